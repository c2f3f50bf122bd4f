// Prepare forms of the PostgreSQL object designers.
#include "engine/designforms/prepare/CSPrepareFormDesign_PGSQL.h"

#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHolder.h"
#include "engine/runtime/ICSErrorCenter.h"

CMBase* findInHolderByKey(CMBase* holder, CMDesignForm* model, std::int32_t lookupType, CSDesignLookupKey key) {
    auto* objects = dynamic_cast<CMHolder*>(holder);
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    if (objects == nullptr || edited == nullptr) return nullptr;
    return objects->findObject(lookupType,
                               key == CSDesignLookupKey::Name ? edited->name : edited->getUniqueIdentifier());
}

CSPrepareForm* CSPrepareFormDomainDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormDomainDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormDomainDesign_PGSQL::newObject(CMBase* parent) {
    auto* domain = new CMDomain_PGSQL();
    if (dynamic_cast<CMSchema_PGSQL*>(parent) != nullptr) domain->setParent(parent);
    return domain;
}

CSPrepareForm* CSPrepareFormFunctionDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormFunctionDesign_PGSQL(appFactory, context);
}

std::int32_t CSPrepareFormFunctionDesign_PGSQL::prepareNew(ICSForm* form, CMBase* parent) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    CMBase* created = newObject(parent);
    _initNewObject(created);
    setBaseline(model, created);
    model->designMode = CMDesignForm::DesignNew;
    if (findAncestorOfType<CMSchema_PGSQL>(created) == nullptr) {
        // Nothing could save a function outside a schema: the designer must not open as if prepared.
        return m_appFactory->getErrorCenterFactory()->getShared()->addError(
            "", "A new function can only be designed in a schema.");
    }
    model->preparedServerVersion = serverVersionOf(created);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = true;
    return 0;
}

CSPrepareForm* CSPrepareFormSchemaDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormSchemaDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormSchemaDesign_PGSQL::newObject(CMBase* parent) {
    auto* schema = new CMSchema_PGSQL();
    schema->setParent(findAncestorOfType<CMCatalog_PGSQL>(parent));
    return schema;
}

CMBase* CSPrepareFormSchemaDesign_PGSQL::obtainParentHolder(CMBase* object) {
    return findAncestorOfType<CMCatalog_PGSQL>(object);
}

CMBase* CSPrepareFormSchemaDesign_PGSQL::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    return dynamic_cast<CMSchema_PGSQL*>(findInHolderByKey(findAncestorOfType<CMCatalog_PGSQL>(holder), model,
                                                           ObjectType::CMSchema_PGSQL,
                                                           CSDesignLookupKey::UniqueIdentifier));
}

CSPrepareForm* CSPrepareFormTriggerDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormTriggerDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormTriggerDesign_PGSQL::newObject(CMBase* parent) {
    auto* trigger = new CMTrigger_PGSQL();
    trigger->setParent(parent);
    return trigger;
}

CMBase* CSPrepareFormTriggerDesign_PGSQL::obtainParentHolder(CMBase* object) {
    if (CMTable_PGSQL* table = findAncestorOfType<CMTable_PGSQL>(object)) return table;
    return findAncestorOfType<CMSchema_PGSQL>(object);
}

CMBase* CSPrepareFormTriggerDesign_PGSQL::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    if (edited == nullptr) return nullptr;
    if (auto* table = dynamic_cast<CMTable_PGSQL*>(holder)) {
        const COObjectList<CMTrigger_PGSQL>* triggers = table->getTriggers();
        if (triggers == nullptr || triggers->count() == 0) return nullptr;
        const CMHolder* owner = findAncestorOfType<CMHolder>(table->getParent());
        return findByUniqueIdentifier<CMTrigger_PGSQL>(*triggers, edited->getUniqueIdentifier(),
                                                       owner == nullptr || owner->isCaseSensitive());
    }
    if (dynamic_cast<CMSchema_PGSQL*>(holder) != nullptr) {
        return dynamic_cast<CMTrigger_PGSQL*>(findInHolderByKey(holder, model, ObjectType::CMTrigger_PGSQL,
                                                                CSDesignLookupKey::UniqueIdentifier));
    }
    return nullptr;
}
