// PostgreSQL servers.
#include "engine/model/CMServer_PGSQL.h"

#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

CMServer_PGSQL::CMServer_PGSQL()
    : CMServer(ObjectType::CMServer_PGSQL),
      settings_(std::make_unique<CMServerSettings_PGSQL>()),
      privilegeCollection_(std::make_unique<CMPrivilegeCollection_PGSQL>()),
      privilegeCollections_(std::make_unique<COObjectList<CMPrivilegeCollection_PGSQL>>()) {
    privilegeCollection_->setParent(this);
    privilegeCollections_->add(privilegeCollection_.get());
}

CMServer_PGSQL::~CMServer_PGSQL() {
    settings_.reset();
    deleteChildHoldersOfType<CMCatalog_PGSQL>();
    deleteListElementsInOrder(users_, roles_, groups_, tablespaces_);
    privilegeCollections_->clear();
    privilegeCollections_.reset();
    privilegeCollection_.reset();
}

std::vector<CMObject*> CMServer_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects = CMServer::getSubObjects();
    appendSubObjects(subObjects, *users_, *roles_, *groups_, *tablespaces_);
    subObjects.push_back(settings_.get());
    return subObjects;
}

CMServer_PGSQL* CMServer_PGSQL::copy() const {
    auto* copied = new CMServer_PGSQL;
    copied->name = name;
    copied->setParent(getParent());
    copied->settings_.reset(settings_->clone());
    copied->serverVersion = serverVersion;
    copied->lastSystemOID = lastSystemOID;
    copied->dateStyle = dateStyle;
    copied->flag21 = flag21;
    copied->isChanged = isChanged;
    copied->cloudText3 = cloudText3;
    copied->cloudText2 = cloudText2;
    copied->connectionId = connectionId;
    copied->syncUserName = syncUserName;
    copied->syncSSHUserName = syncSSHUserName;
    copied->syncHTTPUserName = syncHTTPUserName;
    copied->flag33 = flag33;
    copied->alternativeUserName = alternativeUserName;
    copied->alternativeSSHUserName = alternativeSSHUserName;
    copied->alternativeHTTPUserName = alternativeHTTPUserName;
    copied->text37 = text37;
    return copied;
}

std::int32_t CMServer_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

COObjectListView* CMServer_PGSQL::getObjectList(std::int32_t objectType) const {
    switch (objectType) {
        case ObjectType::CMCatalog_PGSQL:
            return &holderList();
        case ObjectType::CMGroup_PGSQL:
            return groups_.get();
        case ObjectType::CMPrivilegeCollection_PGSQL:
            return privilegeCollections_.get();
        case ObjectType::CMQueryExportProfile:
            return queryExportProfileListView();
        case ObjectType::CMQuery:
            return queryListView();
        case ObjectType::CMRole_PGSQL:
            return roles_.get();
        case ObjectType::CMTablespace_PGSQL:
            return tablespaces_.get();
        case ObjectType::CMUser_PGSQL:
            return users_.get();
        default:
            return nullptr;
    }
}

CMServerSettings* CMServer_PGSQL::getServerSettings() const { return settings_.get(); }

std::uint64_t CMServer_PGSQL::getServerVersion() const {
    // A session opened on an already known server records the number only through setServerVersionNumber.
    return serverVersion > 0 ? static_cast<std::uint64_t>(serverVersion) : getServerVersionNumber();
}

void CMServer_PGSQL::addCatalog(CMCatalog_PGSQL* catalog) { addObject(catalog); }

void CMServer_PGSQL::insertCatalog(CMCatalog_PGSQL* catalog, int index) { insertObject(catalog, index); }

void CMServer_PGSQL::removeCatalog(CMCatalog_PGSQL* catalog) { removeObject(catalog); }

void CMServer_PGSQL::addUser(CMUser_PGSQL* user) { attachAndInsert<CMUser_PGSQL>(*users_, this, user, -1); }

void CMServer_PGSQL::addRole(CMRole_PGSQL* role) { attachAndInsert<CMRole_PGSQL>(*roles_, this, role, -1); }

void CMServer_PGSQL::addGroup(CMGroup_PGSQL* group) { attachAndInsert<CMGroup_PGSQL>(*groups_, this, group, -1); }

void CMServer_PGSQL::addTablespace(CMTablespace_PGSQL* tablespace) {
    attachAndInsert<CMTablespace_PGSQL>(*tablespaces_, this, tablespace, -1);
}

void CMServer_PGSQL::removeUser(CMUser_PGSQL* user) { users_->remove(user); }

void CMServer_PGSQL::removeRole(CMRole_PGSQL* role) { roles_->remove(role); }

void CMServer_PGSQL::removeGroup(CMGroup_PGSQL* group) { groups_->remove(group); }

void CMServer_PGSQL::removeTablespace(CMTablespace_PGSQL* tablespace) { tablespaces_->remove(tablespace); }

CMCatalog_PGSQL* CMServer_PGSQL::findCatalog(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMCatalog_PGSQL>(*this, ObjectType::CMCatalog_PGSQL, uniqueIdentifier);
}

CMUser_PGSQL* CMServer_PGSQL::findUser(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMUser_PGSQL>(*this, ObjectType::CMUser_PGSQL, uniqueIdentifier);
}

CMRole_PGSQL* CMServer_PGSQL::findRole(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMRole_PGSQL>(*this, ObjectType::CMRole_PGSQL, uniqueIdentifier);
}

CMGroup_PGSQL* CMServer_PGSQL::findGroup(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMGroup_PGSQL>(*this, ObjectType::CMGroup_PGSQL, uniqueIdentifier);
}

CMTablespace_PGSQL* CMServer_PGSQL::findTablespace(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMTablespace_PGSQL>(*this, ObjectType::CMTablespace_PGSQL, uniqueIdentifier);
}
