// Services of roles, users, groups, tablespaces, privileges, operator classes, schemas and the context: starting
// values, the names they collect, the operator class's JSON form and the schema and context paths.
#include "engine/session/services/CSRole_PGSQL.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMPrivilegeTypeState.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/tests/ObjectServiceTest.h"

namespace corelline::test {
namespace {

using RoleServicesTest = ObjectServiceTest;

TEST_F(RoleServicesTest, ANewRoleInheritsHasNoLimitAndNothingElse) {
    CMRole_PGSQL role;
    role.name = role.oldName = "admin";
    role.oid = 10;
    role.comment = "c";
    role.setPassword("secret");
    role.passwordEncryption = 2;
    role.connectionLimit = 5;
    role.expiryDate = "2030-01-01";
    role.canLogin = role.isSuperuser = role.canCreateDatabases = role.canCreateRoles = true;
    role.canUpdateCatalog = role.canBypassRowSecurity = role.canReplicate = true;
    role.inheritsPrivileges = false;
    auto* memberOf = new CMRoleMember_PGSQL;
    role.addMemberOf(memberOf);
    role.addMember(new CMRoleMember_PGSQL);

    preparator(ObjectType::CMRole_PGSQL)->prepareDesignedObject(&role, 150000);

    EXPECT_EQ(role.name + role.oldName + role.comment + role.password + role.expiryDate, "");
    EXPECT_EQ(role.oid, 0u);
    EXPECT_EQ(role.passwordEncryption, 0);
    EXPECT_EQ(role.connectionLimit, -1);
    EXPECT_TRUE(role.inheritsPrivileges);
    for (bool flag : {role.canLogin, role.isSuperuser, role.canCreateDatabases, role.canCreateRoles,
                      role.canUpdateCatalog, role.canBypassRowSecurity, role.canReplicate}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(role.getMemberOf()->count(), 0u);
    EXPECT_EQ(role.getMembers()->count(), 0u);
    EXPECT_EQ(memberOf->getObjectType(), ObjectType::CMRoleMember_PGSQL);  // kept alive by the garbage centre
}

TEST_F(RoleServicesTest, NewMembersUsersGroupsTablespacesAndSchemasAreEmpty) {
    CMRoleMember_PGSQL member;
    member.name = member.oldName = "r";
    member.granted = member.adminOption = member.isMemberOfEntry = true;
    preparator(ObjectType::CMRoleMember_PGSQL)->prepareNewObject(&member, -1);
    EXPECT_EQ(member.name + member.oldName, "");
    EXPECT_FALSE(member.granted || member.adminOption || member.isMemberOfEntry);

    CMUser_PGSQL user;
    user.name = user.oldName = "u";
    user.oid = 7;
    user.setPassword("pw");
    user.passwordEncryption = 1;
    user.expiryDate = "infinity";
    user.isSuperuser = user.canCreateDatabases = true;
    user.addGroupName("staff");
    preparator(ObjectType::CMUser_PGSQL)->prepareNewObject(&user, -1);
    EXPECT_EQ(user.name + user.oldName + user.password + user.expiryDate, "");
    EXPECT_EQ(user.oid, 0u);
    EXPECT_EQ(user.passwordEncryption, 0);
    EXPECT_FALSE(user.isSuperuser || user.canCreateDatabases);
    EXPECT_EQ(user.groups.count(), 0u);

    CMGroup_PGSQL group;
    group.name = group.oldName = "g";
    group.oid = 3;
    group.addMemberName("u");
    preparator(ObjectType::CMGroup_PGSQL)->prepareNewObject(&group, -1);
    EXPECT_EQ(group.name + group.oldName, "");
    EXPECT_EQ(group.oid, 0u);
    EXPECT_EQ(group.members.count(), 0u);

    // Structure synchronization compares tablespace copies reset the same way.
    auto tablespaces = preparator(ObjectType::CMTablespace_PGSQL);
    for (bool sync : {false, true}) {
        CMTablespace_PGSQL tablespace;
        tablespace.name = tablespace.oldName = tablespace.owner = tablespace.location = "x";
        tablespace.acl = tablespace.comment = "x";
        tablespace.oid = 9;
        if (sync) {
            tablespaces->prepareSyncObject(&tablespace, 1, {});
        } else {
            tablespaces->prepareNewObject(&tablespace, -1);
        }
        EXPECT_EQ(tablespace.name + tablespace.oldName + tablespace.owner + tablespace.location + tablespace.acl +
                      tablespace.comment,
                  "");
        EXPECT_EQ(tablespace.oid, 0u);
    }

    CMSchema_PGSQL schema;
    schema.name = schema.oldName = schema.owner = schema.comment = "s";
    preparator(ObjectType::CMSchema_PGSQL)->prepareNewObject(&schema, -1);
    EXPECT_EQ(schema.name + schema.oldName + schema.owner + schema.comment, "");
}

TEST_F(RoleServicesTest, ANewPrivilegeNamesNoObjectAndHoldsOneEmptyTypeEntry) {
    CMPrivilege_PGSQL privilege;
    privilege.schema = privilege.database = privilege.columnOrArguments = privilege.object = "x";
    privilege.grantee = "alice";
    for (std::int32_t type : {PrivilegeTypeSelect, PrivilegeTypeInsert}) {
        auto* state = new CMPrivilegeTypeState;
        state->type = type;
        state->grantOption = 1;
        privilege.addTypeState(state);
    }
    preparator(ObjectType::CMPrivilege_PGSQL)->prepareNewObject(&privilege, -1);
    EXPECT_EQ(privilege.schema + privilege.database + privilege.columnOrArguments + privilege.object, "");
    EXPECT_EQ(privilege.grantee, "alice");
    ASSERT_EQ(privilege.getTypeStates()->count(), 1u);
    EXPECT_EQ(privilege.getTypeStates()->items()[0]->type, PrivilegeTypeNone);
    EXPECT_EQ(privilege.getTypeStates()->items()[0]->grantOption, 0);
    EXPECT_EQ(namer(ObjectType::CMPrivilege_PGSQL), nullptr);
}

TEST_F(RoleServicesTest, ANewOperatorClassKeepsItsMembers) {
    CMOperatorClass_PGSQL operatorClass;
    operatorClass.name = operatorClass.oldName = operatorClass.owner = "x";
    operatorClass.dataType = operatorClass.dataTypeSchema = operatorClass.storageType = "x";
    operatorClass.storageTypeSchema = operatorClass.operatorFamily = operatorClass.comment = "x";
    operatorClass.isDefault = true;
    operatorClass.indexMethod = IndexMethodGist;
    operatorClass.oid = 5;
    operatorClass.addOperator(new CMOperatorClassOperator_PGSQL);
    preparator(ObjectType::CMOperatorClass_PGSQL)->prepareNewObject(&operatorClass, -1);
    EXPECT_EQ(operatorClass.name + operatorClass.oldName + operatorClass.owner + operatorClass.dataType +
                  operatorClass.dataTypeSchema + operatorClass.storageType + operatorClass.storageTypeSchema +
                  operatorClass.operatorFamily + operatorClass.comment,
              "");
    EXPECT_FALSE(operatorClass.isDefault);
    EXPECT_EQ(operatorClass.indexMethod, IndexMethodNone);
    EXPECT_EQ(operatorClass.oid, 0u);
    EXPECT_EQ(operatorClass.getOperators()->count(), 1u);
}

// Names come from the model only: the name check sees the server's objects, copies with server names keep theirs.
TEST_F(RoleServicesTest, ServerLevelNamesComeFromTheModel) {
    CMServer_PGSQL server;
    auto* role = new CMRole_PGSQL;
    role->name = "admin";
    server.addRole(role);
    auto* user = new CMUser_PGSQL;
    user->name = "bob";
    server.addUser(user);
    auto* group = new CMGroup_PGSQL;
    group->name = "staff";
    server.addGroup(group);
    auto* tablespace = new CMTablespace_PGSQL;
    tablespace->name = "fast";
    server.addTablespace(tablespace);
    auto* database = new CMCatalog_PGSQL;
    server.addCatalog(database);

    struct Row {
        std::int32_t code;
        CMBase* object;
        CMBase* container;
    };
    for (const Row& row :
         {Row{ObjectType::CMRole_PGSQL, role, &server}, Row{ObjectType::CMUser_PGSQL, user, &server},
          Row{ObjectType::CMGroup_PGSQL, group, &server}, Row{ObjectType::CMTablespace_PGSQL, tablespace, database}}) {
        SCOPED_TRACE(row.code);
        auto names = namer(row.code);
        ASSERT_NE(names, nullptr);
        EXPECT_FALSE(names->isNameAvailable(row.object, row.container));
        std::string name;
        EXPECT_EQ(names->generateUniqueName(row.object, "_copy", row.container, false, name), 0);
        EXPECT_EQ(name, row.object->name + "_copy1");
        EXPECT_EQ(names->generateUniqueName(row.object, "_copy", row.container, true, name), 0);
        EXPECT_EQ(name, row.object->name);
    }
    // Roles, users and groups are asked with the server itself; another container collects nothing.
    EXPECT_TRUE(namer(ObjectType::CMRole_PGSQL)->isNameAvailable(role, database));
}

TEST_F(RoleServicesTest, OperatorClassNamesAreTheirIdentifiersInTheSchema) {
    CMSchema_PGSQL schema;
    auto* gist = new CMOperatorClass_PGSQL;
    gist->name = "ops";
    gist->indexMethod = IndexMethodGist;
    schema.addOperatorClass(gist);
    CMOperatorClass_PGSQL btree;
    btree.name = "ops";
    btree.indexMethod = IndexMethodBtree;

    auto names = namer(ObjectType::CMOperatorClass_PGSQL);
    EXPECT_TRUE(names->isNameAvailable(&btree, &schema));  // its identifier "ops(btree)" is free
    EXPECT_TRUE(names->isNameAvailable(gist, &schema));    // the plain name "ops" is not an identifier
    std::string name;
    EXPECT_EQ(names->generateUniqueName(&btree, "_copy", &schema, false, name), 0);
    EXPECT_EQ(name, "ops");
}

TEST_F(RoleServicesTest, OperatorClassJsonCarriesTheIndexMethodByName) {
    CMOperatorClass_PGSQL operatorClass;
    operatorClass.name = "point_ops";
    operatorClass.indexMethod = IndexMethodGist;
    auto json = serializer(ObjectType::CMOperatorClass_PGSQL);
    std::unique_ptr<COJson> document(json->serialize(&operatorClass));
    EXPECT_EQ(document->toString(), R"({"Name":"point_ops","ObjectType":"OperatorClass_PGSQL","IndexMethod":"GiST"})");
    operatorClass.indexMethod = 42;
    document.reset(json->serialize(&operatorClass));
    EXPECT_EQ(document->getMember("IndexMethod")->getString(), "None");

    struct Case {
        const char* text;
        bool made;
        std::int32_t method;
    };
    for (const Case& c : {Case{R"({"Name":"a","ObjectType":"operatorclass_pgsql","IndexMethod":"gist"})", true, 4},
                          Case{R"({"Name":"a","ObjectType":"OperatorClass_PGSQL","IndexMethod":"BRIN"})", true, 7},
                          Case{R"({"Name":"a","ObjectType":"OperatorClass_PGSQL","IndexMethod":"Bitmap"})", true, 0},
                          Case{R"({"Name":"a","ObjectType":"OperatorClass_PGSQL","IndexMethod":4})", true, 0},
                          Case{R"({"Name":"a","ObjectType":"Operator_PGSQL","IndexMethod":"GiST"})", false, 0},
                          Case{R"({"Name":"a","ObjectType":"OperatorClass_PGSQL"})", false, 0},
                          Case{R"({"ObjectType":"OperatorClass_PGSQL","IndexMethod":"GiST"})", false, 0}}) {
        SCOPED_TRACE(c.text);
        COJson input(c.text);
        std::unique_ptr<CMBase> object(json->deserialize(&input));
        ASSERT_EQ(object != nullptr, c.made);
        if (!c.made) continue;
        auto* made = dynamic_cast<CMOperatorClass_PGSQL*>(object.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, "a");
        EXPECT_EQ(made->indexMethod, c.method);
        EXPECT_EQ(made->getParent(), nullptr);
    }
    EXPECT_EQ(json->deserialize(nullptr), nullptr);
}

TEST_F(RoleServicesTest, SchemaPathAndContextSettingsFolder) {
    CMContext context;
    {
        CSPropertyAccessorScope options(&app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropProfileFolder, "/support/Profiles", -1);
    }
    auto* server = new CMServer_PGSQL;
    server->name = "main";
    context.getLocalProject()->addObject(server);
    auto* database = new CMCatalog_PGSQL;
    database->name = "shop";
    server->addCatalog(database);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "sales";
    database->addSchema(schema);

    auto schemas = paths(ObjectType::CMSchema_PGSQL);
    EXPECT_EQ(schemas->obtainObjectPath(schema),
              paths(ObjectType::CMCatalog_PGSQL)->obtainObjectPath(database) + "\\Schemas\\sales");
    CMSchema_PGSQL orphan;
    EXPECT_EQ(schemas->obtainObjectPath(&orphan), "do not return empty string, it is very dangerous");

    EXPECT_EQ(paths(ObjectType::CMContext)->obtainSettingsPath(&context), "/support/Profiles");
}

}  // namespace
}  // namespace corelline::test
