// The PostgreSQL server, database and schema holders: their list operations and typed finders, the order of their
// sub-objects, their definition-only copies, and deletion of a whole server with every child deleted exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using PgHoldersTest = LiveObjectTest;

std::vector<CMObject*> objects(std::initializer_list<CMObject*> list) { return list; }

TEST_F(PgHoldersTest, ServerListsAttachRemoveAndFindByExactName) {
    CMServer_PGSQL server;
    auto* role = new Live<CMRole_PGSQL>("Admin");
    auto* user = new Live<CMUser_PGSQL>("bob");
    auto* group = new Live<CMGroup_PGSQL>("staff");
    auto* tablespace = new Live<CMTablespace_PGSQL>("fast");
    server.addRole(role);
    server.addUser(user);
    server.addGroup(group);
    server.addTablespace(tablespace);
    for (CMBase* object : std::vector<CMBase*>{role, user, group, tablespace}) {
        EXPECT_EQ(object->getParent(), &server);
    }

    EXPECT_EQ(server.findRole("Admin"), role);
    EXPECT_EQ(server.findRole("admin"), nullptr);
    EXPECT_EQ(server.findUser("bob"), user);
    EXPECT_EQ(server.findGroup("staff"), group);
    EXPECT_EQ(server.findTablespace("fast"), tablespace);
    // A name found in another list is not answered by the wrong finder.
    EXPECT_EQ(server.findUser("Admin"), nullptr);

    // Removing hands the object back without deleting it or unhooking its parent; a second remove changes nothing.
    server.removeRole(role);
    server.removeRole(role);
    EXPECT_EQ(server.getRoles()->count(), 0u);
    EXPECT_EQ(role->getParent(), &server);
    EXPECT_EQ(server.findRole("Admin"), nullptr);
    delete role;
}

TEST_F(PgHoldersTest, DatabaseAndSchemaPositionsAreChecked) {
    CMServer_PGSQL server;
    auto* first = new Live<CMCatalog_PGSQL>("a");
    auto* second = new Live<CMCatalog_PGSQL>("b");
    auto* front = new Live<CMCatalog_PGSQL>("front");
    auto* pastEnd = new Live<CMCatalog_PGSQL>("past end");
    server.addCatalog(first);
    server.insertCatalog(second, -1);
    server.insertCatalog(front, 0);
    server.insertCatalog(pastEnd, 99);
    EXPECT_EQ(server.getCatalogs()->items(), (std::vector<CMHolder*>{front, first, second, pastEnd}));
    EXPECT_EQ(pastEnd->getParent(), &server);
    EXPECT_EQ(server.findCatalog("front"), front);

    auto* schema = new Live<CMSchema_PGSQL>("public");
    first->insertSchema(schema, 5);
    EXPECT_EQ(first->findSchema("public"), schema);
    EXPECT_EQ(first->findSchema("Public"), nullptr);
    EXPECT_EQ(schema->getParent(), first);
}

TEST_F(PgHoldersTest, SchemaFindersAnswerEveryKindOfTheirList) {
    PgChain chain;
    CMSchema_PGSQL& schema = *chain.schema;
    auto* foreignTable = new Live<CMTableForeign_PGSQL>("Orders");
    auto* range = new Live<CMTypeRange_PGSQL>("span");
    auto* trigger = new Live<CMTrigger_PGSQL>("audit");
    trigger->tableName = "Orders";
    auto* index = new Live<CMIndex_PGSQL>("orders_pkey");
    schema.addTable(foreignTable);
    schema.addType(range);
    schema.addTrigger(trigger);
    schema.addIndex(index);

    EXPECT_EQ(schema.findTable("Orders"), foreignTable);
    EXPECT_EQ(schema.findTable("orders"), nullptr);
    EXPECT_EQ(schema.findObject(ObjectType::CMTableForeign_PGSQL, "Orders"), foreignTable);
    EXPECT_EQ(schema.findType("span"), range);
    EXPECT_EQ(schema.findObject(ObjectType::CMTypeEnum_PGSQL, "span"), range);
    // Triggers are found by table and name.
    EXPECT_EQ(schema.findTrigger("Orders.audit"), trigger);
    EXPECT_EQ(schema.findTrigger("audit"), nullptr);
    EXPECT_EQ(schema.findIndex("orders_pkey"), index);
    EXPECT_EQ(schema.findView("Orders"), nullptr);
    EXPECT_EQ(foreignTable->getParent(), &schema);
    EXPECT_EQ(foreignTable->getSchema(), &schema);
    EXPECT_EQ(foreignTable->getCatalog(), chain.catalog);
    EXPECT_EQ(foreignTable->getServer(), chain.server.get());
}

TEST_F(PgHoldersTest, SchemaProfilesAndGroupsTakeThePositionAndTheProjectsCloudMark) {
    CMProject project;
    project.kind = CMProject::KindCloud;
    auto* server = new CMServer_PGSQL;
    auto* database = new CMCatalog_PGSQL;
    auto* schema = new CMSchema_PGSQL;
    project.addObject(server);
    server->addCatalog(database);
    database->addSchema(schema);

    auto* last = new Live<CMBackupProfile>;
    auto* first = new Live<CMBackupProfile>;
    auto* pastEnd = new Live<CMBackupProfile>;
    schema->insertBackupProfile(last, -1);
    schema->insertBackupProfile(first, 0);
    schema->insertBackupProfile(pastEnd, 7);
    EXPECT_EQ(schema->getBackupProfiles()->items(), (std::vector<CMBackupProfile*>{first, last, pastEnd}));
    EXPECT_EQ(first->getParent(), schema);

    auto* group = new Live<CMVirtualGroup>;
    schema->insertTableGroup(group, -1);
    EXPECT_EQ(group->getParent(), schema);
    EXPECT_TRUE(group->isCloudGroup());

    // Removing keeps the object alive and leaves its parent link; removing it again changes nothing.
    auto* view = new Live<CMView_PGSQL>("v");
    schema->addView(view);
    schema->removeView(view);
    schema->removeView(view);
    EXPECT_EQ(schema->getViews()->count(), 0u);
    EXPECT_EQ(view->getParent(), schema);
    delete view;
}

TEST_F(PgHoldersTest, SubObjectsInTheirOrder) {
    CMServer_PGSQL server;
    auto* db1 = new Live<CMCatalog_PGSQL>("a");
    auto* db2 = new Live<CMCatalog_PGSQL>("b");
    auto* user = new Live<CMUser_PGSQL>("bob");
    server.addCatalog(db1);
    server.addCatalog(db2);
    server.addUser(user);
    EXPECT_EQ(server.getSubObjects(), objects({db1, db2, user, server.getSettings()}));

    auto* schema = new Live<CMSchema_PGSQL>("s");
    auto* foreignServer = new Live<CMForeignServer_PGSQL>("remote");
    auto* plpgsql = new Live<CMLanguage_PGSQL>("plpgsql");
    auto* sql = new Live<CMLanguage_PGSQL>("sql");
    db1->addLanguage(plpgsql);
    db1->addForeignServer(foreignServer);
    db1->addSchema(schema);
    db1->addLanguage(sql);
    EXPECT_EQ(db1->getSubObjects(), objects({schema, foreignServer, plpgsql, sql}));

    auto* sequence = new Live<CMSequence_PGSQL>("seq");
    auto* trigger = new Live<CMTrigger_PGSQL>("t");
    auto* view = new Live<CMView_PGSQL>("v");
    auto* table = new Live<CMTable_PGSQL>("tab");
    schema->addTrigger(trigger);
    schema->addSequence(sequence);
    schema->addView(view);
    schema->addTable(table);
    schema->insertBackupProfile(new Live<CMBackupProfile>, -1);
    schema->insertViewGroup(new Live<CMVirtualGroup>, -1);
    EXPECT_EQ(schema->getSubObjects(), objects({table, view, sequence, trigger}));
}

TEST_F(PgHoldersTest, ServerCopyIsAConnectionDefinition) {
    CMProject project;
    auto* source = new CMServer_PGSQL;
    project.addObject(source);
    source->name = "prod";
    source->oldName = "old";
    source->serverVersion = 150004;
    source->lastSystemOID = 16383;
    source->dateStyle = "ISO, MDY";
    source->flag21 = source->flag22 = source->isChanged = true;
    source->connectionId = "id";
    source->cloudText2 = "two";
    source->cloudText3 = "three";
    source->syncUserName = false;
    source->alternativeUserName = "alt";
    source->text37 = "t37";
    source->text25 = "t25";
    source->value27 = 27;
    source->serverVersionText = "15.4";
    source->getSettings()->setHost("db.example");
    source->getSettings()->setPort(6543);
    source->addCatalog(new Live<CMCatalog_PGSQL>("shop"));
    source->addRole(new Live<CMRole_PGSQL>("admin"));
    source->addUser(new Live<CMUser_PGSQL>("bob"));
    source->getPrivilegeCollection()->addPrivilege(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases,
                                                   new Live<CMPrivilege_PGSQL>);

    std::unique_ptr<CMServer_PGSQL> copy(source->copy());
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMServer_PGSQL);
    EXPECT_EQ(copy->name, "prod");
    EXPECT_EQ(copy->oldName, "");
    EXPECT_EQ(copy->getParent(), &project);
    EXPECT_EQ(project.getObjects()->count(), 1u);  // the copy is in no list
    EXPECT_EQ(copy->serverVersion, 150004);
    EXPECT_EQ(copy->getServerVersion(), 150004u);
    EXPECT_EQ(copy->lastSystemOID, 16383u);
    EXPECT_EQ(copy->dateStyle, "ISO, MDY");
    EXPECT_TRUE(copy->flag21);
    EXPECT_FALSE(copy->flag22);
    EXPECT_TRUE(copy->isChanged);
    EXPECT_EQ(copy->connectionId, "id");
    EXPECT_EQ(copy->cloudText2, "two");
    EXPECT_EQ(copy->cloudText3, "three");
    EXPECT_FALSE(copy->syncUserName);
    EXPECT_EQ(copy->alternativeUserName, "alt");
    EXPECT_EQ(copy->text37, "t37");
    EXPECT_EQ(copy->text25, "");
    EXPECT_EQ(copy->value27, 0);
    EXPECT_EQ(copy->serverVersionText, "");

    ASSERT_NE(copy->getSettings(), source->getSettings());
    EXPECT_EQ(copy->getServerSettings(), copy->getSettings());
    EXPECT_EQ(copy->getSettings()->getHost(), "db.example");
    EXPECT_EQ(copy->getSettings()->getPort(), 6543);

    EXPECT_EQ(copy->getCatalogs()->count(), 0u);
    EXPECT_EQ(copy->getRoles()->count(), 0u);
    EXPECT_EQ(copy->getUsers()->count(), 0u);
    ASSERT_NE(copy->getPrivilegeCollection(), source->getPrivilegeCollection());
    EXPECT_EQ(copy->getPrivilegeCollection()->getParent(), copy.get());
    EXPECT_EQ(copy->getPrivilegeCollection()->getPrivileges(0)->count(), 0u);
    EXPECT_EQ(copy->getPrivilegeCollections()->items(),
              (std::vector<CMPrivilegeCollection_PGSQL*>{copy->getPrivilegeCollection()}));
}

TEST_F(PgHoldersTest, DatabaseAndSchemaCopiesCarryNoContents) {
    PgChain chain(13000);
    CMCatalog_PGSQL& database = *chain.catalog;
    database.name = "shop";
    database.oldName = "shop_old";
    database.owner = "alice";
    database.encoding = 6;
    database.encodingName = "UTF8";
    database.templateName = "template0";
    database.tablespace = "fast";
    database.path = "/data";
    database.collation = "C";
    database.characterClassification = "C.UTF-8";
    database.connectionLimit = 20;
    database.allowsConnections = false;
    database.isTemplate = true;
    database.comment = "main";
    database.oid = 16384;
    database.addCast(new Live<CMCast_PGSQL>);
    database.addLanguage(new Live<CMLanguage_PGSQL>("plpgsql"));
    database.addForeignServer(new Live<CMForeignServer_PGSQL>("remote"));

    std::unique_ptr<CMCatalog_PGSQL> databaseCopy(database.copy());
    EXPECT_EQ(databaseCopy->name, "shop");
    EXPECT_EQ(databaseCopy->oldName, "shop_old");
    EXPECT_EQ(databaseCopy->getParent(), chain.server.get());
    EXPECT_EQ(databaseCopy->owner, "alice");
    EXPECT_EQ(databaseCopy->encoding, 6);
    EXPECT_EQ(databaseCopy->encodingName, "UTF8");
    EXPECT_EQ(databaseCopy->templateName, "template0");
    EXPECT_EQ(databaseCopy->tablespace, "fast");
    EXPECT_EQ(databaseCopy->path, "/data");
    EXPECT_EQ(databaseCopy->collation, "C");
    EXPECT_EQ(databaseCopy->characterClassification, "C.UTF-8");
    EXPECT_EQ(databaseCopy->connectionLimit, 20);
    EXPECT_FALSE(databaseCopy->allowsConnections);
    EXPECT_TRUE(databaseCopy->isTemplate);
    EXPECT_EQ(databaseCopy->comment, "main");
    EXPECT_EQ(databaseCopy->oid, 0xFFFFFFFFu);
    EXPECT_FALSE(databaseCopy->isSystemItem());  // the unknown OID is above 13000
    EXPECT_TRUE(databaseCopy->getSubObjects().empty());
    EXPECT_EQ(chain.server->getCatalogs()->count(), 1u);

    CMSchema_PGSQL& schema = *chain.schema;
    schema.oldName = "public";
    schema.owner = "alice";
    schema.comment = "standard";
    schema.oid = 2200;
    schema.addTable(new Live<CMTable_PGSQL>("t"));
    schema.addView(new Live<CMView_PGSQL>("v"));
    std::unique_ptr<CMSchema_PGSQL> schemaCopy(schema.copy());
    EXPECT_EQ(schemaCopy->name, "public");
    EXPECT_EQ(schemaCopy->oldName, "public");
    EXPECT_EQ(schemaCopy->owner, "alice");
    EXPECT_EQ(schemaCopy->comment, "standard");
    EXPECT_EQ(schemaCopy->oid, 2200u);
    EXPECT_EQ(schemaCopy->getParent(), &database);
    EXPECT_TRUE(schemaCopy->getSubObjects().empty());
    EXPECT_EQ(schema.getTables()->count(), 1u);
}

TEST_F(PgHoldersTest, DeletingAServerDeletesEveryChildOnce) {
    auto* server = new CMServer_PGSQL;
    for (const char* name : {"shop", "crm"}) {
        auto* database = new Live<CMCatalog_PGSQL>(name);
        server->addCatalog(database);
        database->addCast(new Live<CMCast_PGSQL>);
        database->addForeignServer(new Live<CMForeignServer_PGSQL>("remote"));
        database->addLanguage(new Live<CMLanguage_PGSQL>("plpgsql"));
        database->addQuery(new Live<CMQuery>);
        for (const char* schemaName : {"public", "audit"}) {
            auto* schema = new Live<CMSchema_PGSQL>(schemaName);
            database->addSchema(schema);
            auto* table = new Live<CMTable_PGSQL>("orders");
            table->insertField(new Live<CMTableField_PGSQL>("id"), -1);
            table->setPrimaryKey(new Live<CMPrimaryKey_PGSQL>("orders_pkey"));
            schema->addTable(table);
            schema->addView(new Live<CMView_PGSQL>("v"));
            schema->addFunction(new Live<CMFunction_PGSQL>("f"));
            schema->addAggregate(new Live<CMAggregate_PGSQL>("a"));
            schema->addConversion(new Live<CMConversion_PGSQL>("c"));
            schema->addDomain(new Live<CMDomain_PGSQL>("d"));
            schema->addIndex(new Live<CMIndex_PGSQL>("i"));
            schema->addOperator(new Live<CMOperator_PGSQL>("+"));
            schema->addMaterializedView(new Live<CMMaterializedView_PGSQL>("m"));
            schema->addOperatorClass(new Live<CMOperatorClass_PGSQL>("o"));
            schema->addSequence(new Live<CMSequence_PGSQL>("s"));
            schema->addTrigger(new Live<CMTrigger_PGSQL>("t"));
            schema->addType(new Live<CMTypeBase_PGSQL>("ty"));
            schema->insertBackupProfile(new Live<CMBackupProfile>, -1);
            schema->insertTableImportProfile(new Live<CMTableImportProfile>, -1);
            schema->insertTableExportProfile(new Live<CMTableExportProfile>, -1);
            schema->insertViewExportProfile(new Live<CMViewExportProfile>, -1);
            schema->insertMaterializedViewExportProfile(new Live<CMMaterializedViewExportProfile>, -1);
            schema->insertTableGroup(new Live<CMVirtualGroup>, -1);
            schema->insertViewGroup(new Live<CMVirtualGroup>, -1);
            schema->insertFunctionGroup(new Live<CMVirtualGroup>, -1);
            schema->insertIndexGroup(new Live<CMVirtualGroup>, -1);
            schema->insertTriggerGroup(new Live<CMVirtualGroup>, -1);
            schema->insertMaterializedViewGroup(new Live<CMVirtualGroup>, -1);
            schema->addReport(new Live<CMReport>);
        }
    }
    server->addUser(new Live<CMUser_PGSQL>("bob"));
    server->addRole(new Live<CMRole_PGSQL>("admin"));
    server->addGroup(new Live<CMGroup_PGSQL>("staff"));
    server->addTablespace(new Live<CMTablespace_PGSQL>("fast"));
    server->addQuery(new Live<CMQuery>);
    server->getPrivilegeCollection()->addPrivilege(CMPrivilegeCollectionBase_PGSQL::PrivilegesOnTables,
                                                   new Live<CMPrivilege_PGSQL>);

    // A table taken out before the server goes is the caller's and survives it.
    CMSchema_PGSQL* schema = server->findCatalog("shop")->findSchema("public");
    CMTable_PGSQL* kept = schema->findTable("orders");
    schema->removeTable(kept);

    const int livingBefore = LiveObjects::count;
    EXPECT_GT(livingBefore, 100);
    delete server;
    EXPECT_EQ(LiveObjects::count, 3);  // the kept table, its column and its primary key
    EXPECT_EQ(kept->getFields()->count(), 1u);
    delete kept;
}

}  // namespace
}  // namespace corelline::test
