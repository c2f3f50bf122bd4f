// Small service factories that sit with the design-form core. Each keeps the application factory and makes one
// product on request, owned by the caller, or answers null for a request it does not serve. Products that live on
// higher floors (or come with later parts of the engine) are made through the maker registered for them; until one
// is registered the factory answers null.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class ICSArchiveService;
class ICSDataPumpImportForm;
class ICSDivururCloudCenter;
class ICSFirewallRuleForm;
class ICSFunctionAction;
class ICSObjectMaintainer;

// The database-kind codes the factories below dispatch on.
inline constexpr std::int32_t kFactoryKindPostgreSQL = 2;
inline constexpr std::int32_t kFactoryKindODBC = 7;

// The cloud centre of a context (the cloud collaboration engine registers its maker).
using CSDivururCloudCenterMaker = ICSDivururCloudCenter* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSDivururCloudCenterFactory : public ICSFactory {
public:
    virtual ICSDivururCloudCenter* create(CMContext* context) = 0;
    virtual void registerMaker(CSDivururCloudCenterMaker maker) = 0;
};

class CSDivururCloudCenterFactory final : public ICSDivururCloudCenterFactory {
public:
    explicit CSDivururCloudCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDivururCloudCenter* create(CMContext* context) override;
    void registerMaker(CSDivururCloudCenterMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSDivururCloudCenterMaker> m_makers;
};

// Data-pump import forms are not part of the PostgreSQL edition: always null.
class ICSDataPumpImportFormFactory : public ICSFactory {
public:
    virtual ICSDataPumpImportForm* create() = 0;
};

class CSDataPumpImportFormFactory final : public ICSDataPumpImportFormFactory {
public:
    explicit CSDataPumpImportFormFactory(ICSAppFactory*) {}
    ICSDataPumpImportForm* create() override { return nullptr; }
};

// Firewall-rule forms are not part of the PostgreSQL edition: always null.
class ICSFirewallRuleFormFactory : public ICSFactory {
public:
    virtual ICSFirewallRuleForm* create() = 0;
};

class CSFirewallRuleFormFactory final : public ICSFirewallRuleFormFactory {
public:
    explicit CSFirewallRuleFormFactory(ICSAppFactory*) {}
    ICSFirewallRuleForm* create() override { return nullptr; }
};

// The maintainer of an object for a database kind: PostgreSQL only.
using CSObjectMaintainerMaker = ICSObjectMaintainer* (*)(ICSAppFactory* appFactory, CMBase* object);

class ICSObjectMaintainerFactory : public ICSFactory {
public:
    // Null for every kind but PostgreSQL (2), and while no maker is registered.
    virtual ICSObjectMaintainer* create(CMBase* object, std::int32_t databaseKind) = 0;
    virtual void registerMaker(CSObjectMaintainerMaker maker) = 0;
};

class CSObjectMaintainerFactory final : public ICSObjectMaintainerFactory {
public:
    explicit CSObjectMaintainerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectMaintainer* create(CMBase* object, std::int32_t databaseKind) override;
    void registerMaker(CSObjectMaintainerMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectMaintainerMaker> m_makers;
};

// The function action of a server kind: 2 the PostgreSQL action (made with the action context), 7 the plain one.
using CSFunctionActionMaker = ICSFunctionAction* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSFunctionActionFactory : public ICSFactory {
public:
    // Null for any other kind, and for a kind whose maker is not registered.
    virtual ICSFunctionAction* create(std::int32_t kind, CMContext* context) = 0;
    virtual void registerMaker(std::int32_t kind, CSFunctionActionMaker maker) = 0;
};

class CSFunctionActionFactory final : public ICSFunctionActionFactory {
public:
    explicit CSFunctionActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSFunctionAction* create(std::int32_t kind, CMContext* context) override;
    void registerMaker(std::int32_t kind, CSFunctionActionMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSFunctionActionMaker> m_makers;
};

// The archive service of the backups (made through the maker the backup registers).
using CSArchiveServiceMaker = ICSArchiveService* (*)(ICSAppFactory* appFactory);

class ICSArchiveServiceFactory : public ICSFactory {
public:
    virtual ICSArchiveService* create() = 0;
    virtual void registerMaker(CSArchiveServiceMaker maker) = 0;
};

class CSArchiveServiceFactory final : public ICSArchiveServiceFactory {
public:
    explicit CSArchiveServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSArchiveService* create() override;
    void registerMaker(CSArchiveServiceMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSArchiveServiceMaker> m_makers;
};
