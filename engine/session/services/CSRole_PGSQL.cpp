// Roles, role members, users, groups, tablespaces and privileges: used names and starting values.
#include "engine/session/services/CSRole_PGSQL.h"

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeTypeState.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/session/services/CSPathProviderRegistration.h"
#include "engine/session/services/CSSchema_PGSQL.h"

namespace {

// The container itself when it is a PostgreSQL server (roles, users and groups are asked with the server only).
CMServer_PGSQL* serverContainer(CMBase* container) { return dynamic_cast<CMServer_PGSQL*>(container); }

// Entries taken out of a reset object's list may still be shown somewhere: the garbage centre keeps them.
template <class List>
void discardEntries(ICSAppFactory* appFactory, List* list) {
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    const auto entries = list->items();
    list->clear();
    for (auto* entry : entries) garbage->addGarbage(entry);
}

}  // namespace

void CSRole_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, serverContainer(container), {CMServer_PGSQL::PropRoles});
}

void CSRole_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* role = dynamic_cast<CMRole_PGSQL*>(object);
    if (role == nullptr) return;
    role->name.clear();
    role->oldName.clear();
    role->oid = 0;
    role->comment.clear();
    role->canLogin = false;
    role->setPassword("");
    role->passwordEncryption = 0;
    role->connectionLimit = -1;
    role->expiryDate.clear();
    role->isSuperuser = false;
    role->canCreateDatabases = false;
    role->canCreateRoles = false;
    role->inheritsPrivileges = true;
    role->canUpdateCatalog = false;
    role->canBypassRowSecurity = false;
    role->canReplicate = false;
    discardEntries(CSObjectNamer::m_appFactory, role->getMemberOf());
    discardEntries(CSObjectNamer::m_appFactory, role->getMembers());
}

void CSRoleMember_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, serverContainer(container), {CMServer_PGSQL::PropRoles});
}

void CSRoleMember_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* member = dynamic_cast<CMRoleMember_PGSQL*>(object);
    if (member == nullptr) return;
    member->name.clear();
    member->oldName.clear();
    member->granted = false;
    member->adminOption = false;
    member->isMemberOfEntry = false;
}

void CSUser_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, serverContainer(container), {CMServer_PGSQL::PropUsers});
}

void CSUser_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* user = dynamic_cast<CMUser_PGSQL*>(object);
    if (user == nullptr) return;
    user->name.clear();
    user->oldName.clear();
    user->oid = 0;
    user->setPassword("");
    user->passwordEncryption = 0;
    user->expiryDate.clear();
    user->isSuperuser = false;
    user->canCreateDatabases = false;
    user->clearMemberships();
}

void CSGroup_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, serverContainer(container), {CMServer_PGSQL::PropGroups});
}

void CSGroup_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* group = dynamic_cast<CMGroup_PGSQL*>(object);
    if (group == nullptr) return;
    group->oid = 0;
    group->name.clear();
    group->oldName.clear();
    group->clearMembers();
}

void CSTablespace_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMServer_PGSQL>(container), {CMServer_PGSQL::PropTablespaces});
}

void CSTablespace_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* tablespace = dynamic_cast<CMTablespace_PGSQL*>(object);
    if (tablespace == nullptr) return;
    tablespace->name.clear();
    tablespace->oldName.clear();
    tablespace->owner.clear();
    tablespace->location.clear();
    tablespace->oid = 0;
    tablespace->acl.clear();
    tablespace->comment.clear();
}

void CSTablespace_PGSQL::prepareSyncObject(CMBase* object, std::int32_t /*genParamValue*/,
                                           const CMSQLGenParam::NameMappings& /*nameMappings*/) {
    prepareNewObject(object, 0);
}

void CSPrivilege_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* privilege = dynamic_cast<CMPrivilege_PGSQL*>(object);
    if (privilege == nullptr) return;
    privilege->schema.clear();
    privilege->database.clear();
    privilege->columnOrArguments.clear();
    privilege->object.clear();
    discardEntries(CSObjectNamer::m_appFactory, privilege->getTypeStates());
    privilege->addTypeState(new CMPrivilegeTypeState);
}

void registerRoleServices(ICSAppFactory* appFactory) {
    constexpr unsigned kNamedKind = kNamerRole | kSerializerRole | kValuePreparatorRole;
    registerObjectService<CSRole_PGSQL>(appFactory, {ObjectType::CMRole_PGSQL}, kNamedKind);
    registerObjectService<CSRoleMember_PGSQL>(appFactory, {ObjectType::CMRoleMember_PGSQL}, kValuePreparatorRole);
    registerObjectService<CSUser_PGSQL>(appFactory, {ObjectType::CMUser_PGSQL}, kNamedKind);
    registerObjectService<CSGroup_PGSQL>(appFactory, {ObjectType::CMGroup_PGSQL}, kNamedKind);
    registerObjectService<CSTablespace_PGSQL>(appFactory, {ObjectType::CMTablespace_PGSQL}, kNamedKind);
    registerObjectService<CSOperatorClass_PGSQL>(appFactory, {ObjectType::CMOperatorClass_PGSQL}, kNamedKind);
    registerObjectService<CSPrivilege_PGSQL>(appFactory, {ObjectType::CMPrivilege_PGSQL}, kValuePreparatorRole);
    registerObjectService<CSSchema_PGSQL>(appFactory, {ObjectType::CMSchema_PGSQL}, kValuePreparatorRole);
    registerPathProvider<CSSchema_PGSQL>(appFactory, ObjectType::CMSchema_PGSQL);
    registerPathProvider<CSContext>(appFactory, ObjectType::CMContext);
}
