// Sub-factories of services that the tools bring: the object-list provider of structure synchronization, the DBF
// reader of imports and the backup form. The tools register the maker of their product when the application factory
// is made; until a product is registered its factory answers null, and a factory never answers for another kind.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CSDbfService;
class ICSForm;
class ICSObjectListProvider;

// Makes the object-list provider of one server kind, owned by the caller.
using CSObjectListProviderMaker = ICSObjectListProvider* (*)(ICSAppFactory* appFactory);

class ICSObjectListProviderFactory : public ICSFactory {
public:
    // No provider is made without a server kind.
    virtual ICSObjectListProvider* create() = 0;
    // The provider of the server kind (PostgreSQL: structure synchronization's), owned by the caller; null for a kind
    // without one.
    virtual ICSObjectListProvider* create(std::int32_t serverKind) = 0;
    virtual void registerProvider(std::int32_t serverKind, CSObjectListProviderMaker maker) = 0;
};

class CSObjectListProviderFactory final : public ICSObjectListProviderFactory {
public:
    explicit CSObjectListProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectListProvider* create() override { return nullptr; }
    ICSObjectListProvider* create(std::int32_t serverKind) override {
        const CSObjectListProviderMaker maker = m_makers.find(serverKind);
        return maker != nullptr ? maker(m_appFactory) : nullptr;
    }
    void registerProvider(std::int32_t serverKind, CSObjectListProviderMaker maker) override {
        m_makers.set(serverKind, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectListProviderMaker> m_makers;
};

// Makes a DBF reader whose texts are converted from the code page (0: none given) to UTF-8, owned by the caller.
using CSDbfServiceMaker = CSDbfService* (*)(ICSAppFactory* appFactory, std::int32_t codePage);

class ICSDbfServiceFactory : public ICSFactory {
public:
    // A reader with code page 0.
    virtual CSDbfService* create() = 0;
    virtual CSDbfService* create(std::int32_t codePage) = 0;
    virtual void registerService(CSDbfServiceMaker maker) = 0;
};

class CSDbfServiceFactory final : public ICSDbfServiceFactory {
public:
    explicit CSDbfServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    CSDbfService* create() override { return create(0); }
    CSDbfService* create(std::int32_t codePage) override {
        const CSDbfServiceMaker maker = m_makers.find(0);
        return maker != nullptr ? maker(m_appFactory, codePage) : nullptr;
    }
    void registerService(CSDbfServiceMaker maker) override { m_makers.set(0, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSDbfServiceMaker> m_makers;
};

// Makes the backup form on a context and its form model, owned by the caller.
using CSBackupFormMaker = ICSForm* (*)(ICSAppFactory* appFactory, CMBase* context, CMBase* model);

class ICSBackupFormFactory : public ICSFactory {
public:
    virtual ICSForm* create(CMBase* context, CMBase* model) = 0;
    virtual void registerForm(CSBackupFormMaker maker) = 0;
};

class CSBackupFormFactory final : public ICSBackupFormFactory {
public:
    explicit CSBackupFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSForm* create(CMBase* context, CMBase* model) override {
        const CSBackupFormMaker maker = m_makers.find(0);
        return maker != nullptr ? maker(m_appFactory, context, model) : nullptr;
    }
    void registerForm(CSBackupFormMaker maker) override { m_makers.set(0, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSBackupFormMaker> m_makers;
};
