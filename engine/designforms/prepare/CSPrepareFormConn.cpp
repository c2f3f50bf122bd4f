// The connection designer's prepare form.
#include "engine/designforms/prepare/CSPrepareFormConn.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// The object-type code of the server model of a database kind; 0 for a kind without one.
std::int32_t serverTypeOfKind(std::int32_t databaseKind) {
    switch (databaseKind) {
        case 1: return ObjectType::CMServer_MYSQL;
        case 2: return ObjectType::CMServer_PGSQL;
        case 3: return ObjectType::CMServer_ORA;
        case 4: return ObjectType::CMServer_SQLITE;
        case 5: return ObjectType::CMServer_MSSQL;
        case 6: return ObjectType::CMServer_MARIADB;
        case 8: return ObjectType::CMServer_MONGODB;
        default: return 0;
    }
}

}  // namespace

CSPrepareFormConn::CSPrepareFormConn(ICSAppFactory* appFactory, CMContext* context, std::int32_t databaseKind)
    : CSPrepareForm(appFactory, context), m_databaseKind(databaseKind) {}

CSPrepareForm* CSPrepareFormConn::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormConn(appFactory, context, 2);
}

std::int32_t CSPrepareFormConn::prepareExisting(ICSForm* form, CMBase* object) {
    const std::int32_t result = CSPrepareForm::prepareExisting(form, object);
    copyCustomDbList(modelOf(form));
    return result;
}

std::int32_t CSPrepareFormConn::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    auto* edited = dynamic_cast<CMBase*>(model->editedObject);
    CMBase* project = obtainParentHolder(edited);
    std::int32_t listType = edited != nullptr ? edited->getObjectType() : 0;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::ProjectObjectListFetched, project, &listType);
    if (CMBase* found = findDesignedObject(project, model)) {
        model->designedObject = found;
        if (rebuild) {
            _afterPrepare(form);
            model->modified = false;
        }
        model->designMode = CMDesignForm::DesignExisting;
        model->prepared = true;
    }
    copyCustomDbList(model);
    return 0;
}

void CSPrepareFormConn::_prepareDuplicateFromSource(ICSForm* form, CMBase* source) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || source == nullptr) return;
    if (model->ownsCopies && model->editedObject != model->uneditedObject) discard(model->editedObject);
    model->editedObject = source->copy();
    if (model->objectChangedCallback) model->objectChangedCallback(form, model->editedObject);
}

CMBase* CSPrepareFormConn::newObject(CMBase* parent) {
    const std::int32_t type = serverTypeOfKind(m_databaseKind);
    if (type == 0) return nullptr;
    CMObject* made = m_appFactory->getObjectFactory()->createObject(type);
    auto* server = dynamic_cast<CMServer*>(made);
    if (server == nullptr) {
        delete made;
        return nullptr;
    }
    server->setParent(parent);
    return server;
}

CMBase* CSPrepareFormConn::obtainParentHolder(CMBase* object) { return findAncestorOfType<CMProject>(object); }

CMBase* CSPrepareFormConn::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    auto* project = dynamic_cast<CMProject*>(holder);
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    if (project == nullptr || edited == nullptr) return nullptr;
    return project->findHolder(edited->name, m_databaseKind);
}

void CSPrepareFormConn::copyCustomDbList(CMDesignForm* model) {
    auto* listModel = dynamic_cast<CMConnDesignFormCustomDbListSupport*>(model);
    if (listModel == nullptr) return;
    auto* server = dynamic_cast<CMServer*>(model->editedObject);
    CMServerSettings* settings = server != nullptr ? server->getServerSettings() : nullptr;
    CSPropertyAccessorScope settingsRead(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
    CSPropertyAccessorScope modelWrite(m_appFactory, listModel, CSPropertyAccessorScope::Lock::Write);
    COList<CMServerSettingsCustomDbEntry*>& list = listModel->getCustomDbList();
    for (CMServerSettingsCustomDbEntry* entry : list.items()) discard(entry);
    list.clear();
    COList<CMServerSettingsCustomDbEntry*>* source = settings != nullptr ? settings->getCustomDbList() : nullptr;
    if (source == nullptr) return;
    for (CMServerSettingsCustomDbEntry* entry : source->items()) list.add(entry->copy());
}
