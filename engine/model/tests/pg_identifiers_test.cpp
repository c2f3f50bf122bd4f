// Unique identifiers of the PostgreSQL model classes and the holders' dispatch of object-type codes to their lists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

// What a case builds: the object whose identifier is checked, and whatever must live with it.
struct Built {
    std::shared_ptr<void> keepAlive;
    const CMBase* object;
};

template <class T>
Built alone(std::function<void(T&)> fill) {
    auto object = std::make_shared<T>();
    fill(*object);
    return {object, object.get()};
}

TEST(PgIdentifiers, UniqueIdentifierByClass) {
    struct Case {
        std::string description;
        std::function<Built()> build;
        std::string identifier;
    };
    const std::vector<Case> cases = {
        {"server: name and kind suffix", [] { return alone<CMServer_PGSQL>([](auto& s) { s.name = "prod"; }); },
         "prod_PGSQL"},
        {"server without a name", [] { return alone<CMServer_PGSQL>([](auto&) {}); }, "_PGSQL"},
        {"database: the name", [] { return alone<CMCatalog_PGSQL>([](auto& d) { d.name = "shop"; }); }, "shop"},
        {"table: the name", [] { return alone<CMTableForeign_PGSQL>([](auto& t) { t.name = "orders"; }); }, "orders"},
        {"trigger: table, dot, name",
         [] {
             return alone<CMTrigger_PGSQL>([](auto& t) {
                 t.tableName = "orders";
                 t.name = "audit";
             });
         },
         "orders.audit"},
        {"trigger without a table", [] { return alone<CMTrigger_PGSQL>([](auto& t) { t.name = "audit"; }); }, ".audit"},
        {"rule: table, dot, name",
         [] {
             return alone<CMRule_PGSQL>([](auto& r) {
                 r.tableName = "v";
                 r.name = "_RETURN";
             });
         },
         "v._RETURN"},
        {"index entry in its index: name and position",
         [] {
             auto index = std::make_shared<CMIndex_PGSQL>();
             index->addField(new CMIndexField_PGSQL);
             index->addField(new CMIndexField_PGSQL);
             auto* third = new CMIndexField_PGSQL;
             third->name = "lower(name)";
             index->addField(third);
             return Built{index, third};
         },
         "lower(name)(2)"},
        {"index entry outside an index: the name",
         [] { return alone<CMIndexField_PGSQL>([](auto& f) { f.name = "a"; }); }, "a"},
        {"cast with empty schemas keeps both dots",
         [] {
             return alone<CMCast_PGSQL>([](auto& c) {
                 c.sourceType = "int4";
                 c.targetType = "text";
             });
         },
         ".int4 -> .text"},
        {"operator without operands", [] { return alone<CMOperator_PGSQL>([](auto& o) { o.name = "~~"; }); },
         "~~(None,None)"},
        {"prefix operator with a schema",
         [] {
             return alone<CMOperator_PGSQL>([](auto& o) {
                 o.name = "~~";
                 o.rightType = "int4";
                 o.rightTypeSchema = "public";
             });
         },
         "~~(None,public.int4)"},
        {"prefix operator without a schema",
         [] {
             return alone<CMOperator_PGSQL>([](auto& o) {
                 o.name = "~~";
                 o.rightType = "int4";
             });
         },
         "~~(None,int4)"},
        {"binary operator",
         [] {
             return alone<CMOperator_PGSQL>([](auto& o) {
                 o.name = "||";
                 o.leftType = o.rightType = "text";
                 o.leftTypeSchema = o.rightTypeSchema = "pg_catalog";
             });
         },
         "||(pg_catalog.text,pg_catalog.text)"},
        {"operator class with a method",
         [] {
             return alone<CMOperatorClass_PGSQL>([](auto& c) {
                 c.name = "int4_ops";
                 c.indexMethod = IndexMethodBtree;
             });
         },
         "int4_ops(btree)"},
        {"operator class without a method",
         [] { return alone<CMOperatorClass_PGSQL>([](auto& c) { c.name = "int4_ops"; }); }, "int4_ops()"},
        {"operator class with an unknown method",
         [] {
             return alone<CMOperatorClass_PGSQL>([](auto& c) {
                 c.name = "int4_ops";
                 c.indexMethod = 8;
             });
         },
         "int4_ops()"},
        {"aggregate argument: mode, argument name, type",
         [] {
             return alone<CMAggregateInputType_PGSQL>([](auto& a) {
                 a.mode = 1;
                 a.argumentName = "x";
                 a.name = "int4";
             });
         },
         "1xint4"},
        {"aggregate argument without a name",
         [] {
             return alone<CMAggregateInputType_PGSQL>([](auto& a) {
                 a.mode = 1;
                 a.name = "int4";
             });
         },
         "1int4"},
        {"server privilege collection: @ and the server's current name",
         [] {
             auto server = std::make_shared<CMServer_PGSQL>();
             server->name = "prod";
             server->name = "live";
             return Built{server, server->getPrivilegeCollection()};
         },
         "@live"},
        {"privilege collection outside a server: its name",
         [] { return alone<CMPrivilegeCollection_PGSQL>([](auto& c) { c.name = "grants"; }); }, "grants"},
    };
    for (const Case& c : cases) {
        Built built = c.build();
        EXPECT_EQ(built.object->getUniqueIdentifier(), c.identifier) << c.description;
    }
}

TEST(PgIdentifiers, ObjectListDispatchByCode) {
    PgChain chain;
    CMServer_PGSQL& server = *chain.server;
    CMCatalog_PGSQL& database = *chain.catalog;
    CMSchema_PGSQL& schema = *chain.schema;
    // Every list a holder hands out is also readable generically.
    auto view = [](auto* list) {
        const auto* generic = dynamic_cast<const COObjectListView*>(list);
        EXPECT_NE(generic, nullptr);
        return generic;
    };

    struct Case {
        const CMHolder* holder;
        std::int32_t code;
        const COObjectListView* list;  // null: the holder keeps no list for the code
    };
    const Case cases[] = {
        {&server, ObjectType::CMCatalog_PGSQL, view(server.getCatalogs())},
        {&server, ObjectType::CMGroup_PGSQL, view(server.getGroups())},
        {&server, ObjectType::CMPrivilegeCollection_PGSQL, view(server.getPrivilegeCollections())},
        {&server, ObjectType::CMQueryExportProfile, view(server.getQueryExportProfiles())},
        {&server, ObjectType::CMQuery, view(server.getQueries())},
        {&server, ObjectType::CMRole_PGSQL, view(server.getRoles())},
        {&server, ObjectType::CMTablespace_PGSQL, view(server.getTablespaces())},
        {&server, ObjectType::CMUser_PGSQL, view(server.getUsers())},
        {&server, ObjectType::CMVirtualGroup, nullptr},
        {&server, ObjectType::CMSchema_PGSQL, nullptr},
        {&server, ObjectType::CMAggregate_PGSQL, nullptr},
        {&database, ObjectType::CMCast_PGSQL, view(database.getCasts())},
        {&database, ObjectType::CMForeignServer_PGSQL, view(database.getForeignServers())},
        {&database, ObjectType::CMLanguage_PGSQL, view(database.getLanguages())},
        {&database, ObjectType::CMQueryExportProfile, view(database.getQueryExportProfiles())},
        {&database, ObjectType::CMQuery, view(database.getQueries())},
        {&database, ObjectType::CMSchema_PGSQL, view(database.getSchemas())},
        {&database, ObjectType::CMVirtualGroup, nullptr},
        {&database, ObjectType::CMCatalog_PGSQL, nullptr},
        {&database, ObjectType::CMTable_PGSQL, nullptr},
        {&schema, ObjectType::CMTable_PGSQL, view(schema.getTables())},
        {&schema, ObjectType::CMTableNormal_PGSQL, view(schema.getTables())},
        {&schema, ObjectType::CMTableForeign_PGSQL, view(schema.getTables())},
        {&schema, ObjectType::CMTablePartitioned_PGSQL, view(schema.getTables())},
        {&schema, ObjectType::CMTableRedshiftExternal_PGSQL, view(schema.getTables())},
        {&schema, ObjectType::CMView_PGSQL, view(schema.getViews())},
        {&schema, ObjectType::CMFunction_PGSQL, view(schema.getFunctions())},
        {&schema, ObjectType::CMAggregate_PGSQL, view(schema.getAggregates())},
        {&schema, ObjectType::CMConversion_PGSQL, view(schema.getConversions())},
        {&schema, ObjectType::CMDomain_PGSQL, view(schema.getDomains())},
        {&schema, ObjectType::CMIndex_PGSQL, view(schema.getIndexes())},
        {&schema, ObjectType::CMOperator_PGSQL, view(schema.getOperators())},
        {&schema, ObjectType::CMMaterializedView_PGSQL, view(schema.getMaterializedViews())},
        {&schema, ObjectType::CMOperatorClass_PGSQL, view(schema.getOperatorClasses())},
        {&schema, ObjectType::CMSequence_PGSQL, view(schema.getSequences())},
        {&schema, ObjectType::CMTrigger_PGSQL, view(schema.getTriggers())},
        {&schema, ObjectType::CMType_PGSQL, view(schema.getTypes())},
        {&schema, ObjectType::CMTypeBase_PGSQL, view(schema.getTypes())},
        {&schema, ObjectType::CMTypeComposite_PGSQL, view(schema.getTypes())},
        {&schema, ObjectType::CMTypeEnum_PGSQL, view(schema.getTypes())},
        {&schema, ObjectType::CMTypeRange_PGSQL, view(schema.getTypes())},
        {&schema, ObjectType::CMBackupProfile, view(schema.getBackupProfiles())},
        {&schema, ObjectType::CMTableImportProfile, view(schema.getTableImportProfiles())},
        {&schema, ObjectType::CMTableExportProfile, view(schema.getTableExportProfiles())},
        {&schema, ObjectType::CMViewExportProfile, view(schema.getViewExportProfiles())},
        {&schema, ObjectType::CMMaterializedViewExportProfile, view(schema.getMaterializedViewExportProfiles())},
        {&schema, ObjectType::CMQuery, view(schema.getQueries())},
        {&schema, ObjectType::CMReport, view(schema.getReports())},
        {&schema, ObjectType::CMQueryExportProfile, view(schema.getQueryExportProfiles())},
        {&schema, ObjectType::CMBackupFile, nullptr},
        {&schema, ObjectType::CMTypeCompositeMember_PGSQL, nullptr},
        {&schema, ObjectType::TypePseudo_PGSQL, nullptr},
        {&schema, ObjectType::CMView_SQLITE, nullptr},
        {&schema, ObjectType::CMVirtualGroup, nullptr},
        {&schema, ObjectType::CMTableField_PGSQL, nullptr},
        {&schema, ObjectType::CMSchema_PGSQL, nullptr},
        {&schema, -1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.holder->getObjectList(c.code), c.list) << c.holder->name << " code " << c.code;
        // A code without a list finds nothing and touches no list.
        if (c.list == nullptr) {
            EXPECT_EQ(c.holder->findObject(c.code, ""), nullptr);
        }
    }
}

TEST(PgIdentifiers, PrivilegeCollectionLookupWritesNothing) {
    CMServer_PGSQL server;
    server.name = "prod";
    const COObjectListView* collections = server.getObjectList(ObjectType::CMPrivilegeCollection_PGSQL);
    ASSERT_EQ(collections->objectCount(), 1u);
    CMBase* collection = collections->objectAt(0);
    EXPECT_EQ(collection, server.getPrivilegeCollection());
    EXPECT_EQ(collection->getName(), "@prod");
    server.name = "live";
    EXPECT_EQ(collection->getName(), "@live");
    EXPECT_EQ(server.findObject(ObjectType::CMPrivilegeCollection_PGSQL, "@live"), collection);
    EXPECT_EQ(server.findObject(ObjectType::CMPrivilegeCollection_PGSQL, "@prod"), nullptr);
    // The stored name was never written by the look-ups.
    EXPECT_EQ(collection->name, "");
}

}  // namespace
}  // namespace corelline::test
