// Child-list property ids of holders and fetch-list codes of name lists.
#include "engine/runtime/HolderChildLists.h"

#include <gtest/gtest.h>

#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(HolderChildLists, PropertyIdsOfChildListsAndInvalidHolders) {
    using namespace ObjectType;
    struct Case {
        int child, holder, propertyId;
    };
    const Case cases[] = {
        {CMTable_PGSQL, CMSchema_PGSQL, 11},
        {CMTablePartitioned_PGSQL, CMSchema_PGSQL, 11},
        {CMView_PGSQL, CMSchema_PGSQL, 12},
        {CMTrigger_PGSQL, CMSchema_PGSQL, 22},
        {TypePseudo_PGSQL, CMSchema_PGSQL, 23},
        {CMSchema_PGSQL, CMCatalog_PGSQL, 23},
        {CMSchema_PGSQL, CMServer_PGSQL, -1},  // schemas live in databases
        {CMCatalog_PGSQL, CMServer_PGSQL, 14},
        {CMSchedule, CMContext, 4},
        {CMSchedule, CMProject, -1},
        {CMSchedule, CMSchema_PGSQL, -1},
        {CMModel, CMProject, 11},
        {CMPrivilegeCollection_MYSQL, CMServer_MYSQL, 0},
        {CMTableField_PGSQL, CMView_PGSQL, -1},
        {CMTable_PGSQL, Unknown, -1},
        {-1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.child << " in " << c.holder);
        EXPECT_EQ(relatedObjectType(c.child, c.holder), c.propertyId);
    }
    // Every kind of PostgreSQL table keeps its parts under the same ids.
    for (const int table : {CMTable_PGSQL, CMTableNormal_PGSQL, CMTableForeign_PGSQL, CMTablePartitioned_PGSQL,
                            CMTableRedshiftExternal_PGSQL}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(relatedObjectType(CMTrigger_PGSQL, table), 23);
        EXPECT_EQ(relatedObjectType(CMTableField_PGSQL, table), 16);
        EXPECT_EQ(relatedObjectType(CMCheck_PGSQL, table), 20);
    }
}

TEST(HolderChildLists, NameListCodesByDatabaseKind) {
    EXPECT_EQ(databaseListKind(NameListKind::Tables, DatabaseType::PostgreSQL), 193);
    EXPECT_EQ(databaseListKind(NameListKind::Tables, DatabaseType::ODBC), -1);
    EXPECT_EQ(databaseListKind(NameListKind::Databases, DatabaseType::MySQL), -1);
    EXPECT_EQ(databaseListKind(NameListKind::Types, DatabaseType::PostgreSQL), 204);
    EXPECT_EQ(databaseListKind(NameListKind::FilterFieldTypes, DatabaseType::MongoDB), 144);
    for (const int kind : {1, 2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(databaseListKind(NameListKind::FilterOperators, kind), 10);
    }
    for (const int kind : {0, 7, 9, -1}) {
        EXPECT_EQ(databaseListKind(NameListKind::FilterOperators, kind), -1);
    }
    EXPECT_EQ(databaseListKind(-1, DatabaseType::PostgreSQL), -1);
    EXPECT_EQ(databaseListKind(17, DatabaseType::PostgreSQL), -1);
}

}  // namespace
}  // namespace corelline::test
