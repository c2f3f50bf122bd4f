// Sub-factories of the tool windows' engine forms (data and structure synchronization, data transfer, find in
// database and the find builder, restore) and of the restore service. Each tool registers the maker of its product
// when it is built in; until then the factory answers null, and the windows and the controller meet a missing form.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class ICSCopyObjects;
class ICSDataSyncForm;
class ICSDataTransferForm;
class ICSFileAction;
class ICSFindInDBForm;
class ICSForm;
class ICSRestore;
class ICSRestoreForm;
class ICSScheduleAction;
class ICSStructureSyncForm;

// A factory with one registrable maker; the product belongs to the caller.
template <class Product, class... Args>
class ICSToolMakerFactory : public ICSFactory {
public:
    using Maker = Product* (*)(ICSAppFactory* appFactory, Args... args);
    virtual Product* create(Args... args) = 0;
    // Replaces the maker; a null maker stops serving.
    virtual void registerMaker(Maker maker) = 0;
};

template <class Interface, class Product, class... Args>
class CSToolMakerFactory : public Interface {
public:
    using Maker = typename Interface::Maker;
    explicit CSToolMakerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    Product* create(Args... args) override {
        const Maker maker = m_makers.find(0);
        return maker != nullptr ? maker(m_appFactory, args...) : nullptr;
    }
    void registerMaker(Maker maker) override { m_makers.set(0, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<Maker> m_makers;
};

// The forms on a context and their form model.
class ICSDataSyncFormFactory : public ICSToolMakerFactory<ICSDataSyncForm, CMBase*, CMBase*> {};
class CSDataSyncFormFactory final
    : public CSToolMakerFactory<ICSDataSyncFormFactory, ICSDataSyncForm, CMBase*, CMBase*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSStructureSyncFormFactory : public ICSToolMakerFactory<ICSStructureSyncForm, CMBase*, CMBase*> {};
class CSStructureSyncFormFactory final
    : public CSToolMakerFactory<ICSStructureSyncFormFactory, ICSStructureSyncForm, CMBase*, CMBase*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSDataTransferFormFactory : public ICSToolMakerFactory<ICSDataTransferForm, CMBase*, CMBase*> {};
class CSDataTransferFormFactory final
    : public CSToolMakerFactory<ICSDataTransferFormFactory, ICSDataTransferForm, CMBase*, CMBase*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSFindInDBFormFactory : public ICSToolMakerFactory<ICSFindInDBForm, CMBase*, CMBase*> {};
class CSFindInDBFormFactory final
    : public CSToolMakerFactory<ICSFindInDBFormFactory, ICSFindInDBForm, CMBase*, CMBase*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSRestoreFormFactory : public ICSToolMakerFactory<ICSRestoreForm, CMBase*, CMBase*> {};
class CSRestoreFormFactory final
    : public CSToolMakerFactory<ICSRestoreFormFactory, ICSRestoreForm, CMBase*, CMBase*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

// The find builder on a context for a server kind.
class ICSFindBuilderFormFactory : public ICSToolMakerFactory<ICSForm, CMBase*, std::int32_t> {};
class CSFindBuilderFormFactory final
    : public CSToolMakerFactory<ICSFindBuilderFormFactory, ICSForm, CMBase*, std::int32_t> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

// The restore service of a kind (0: the system's own backup format).
class ICSRestoreFactory : public ICSToolMakerFactory<ICSRestore, std::int32_t> {};
class CSRestoreFactory final : public CSToolMakerFactory<ICSRestoreFactory, ICSRestore, std::int32_t> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

// The tools' services that the object list's actions use, each made for the context.
class ICSFileActionFactory : public ICSToolMakerFactory<ICSFileAction, CMContext*> {};
class CSFileActionFactory final : public CSToolMakerFactory<ICSFileActionFactory, ICSFileAction, CMContext*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSScheduleActionFactory : public ICSToolMakerFactory<ICSScheduleAction, CMContext*> {};
class CSScheduleActionFactory final
    : public CSToolMakerFactory<ICSScheduleActionFactory, ICSScheduleAction, CMContext*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};

class ICSCopyObjectsFactory : public ICSToolMakerFactory<ICSCopyObjects, CMContext*> {};
class CSCopyObjectsFactory final : public CSToolMakerFactory<ICSCopyObjectsFactory, ICSCopyObjects, CMContext*> {
public:
    using CSToolMakerFactory::CSToolMakerFactory;
};
