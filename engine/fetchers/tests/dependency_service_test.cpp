// The object dependency service: the ACL readers on literal cases and on the server's own ACL texts for awkward role
// names, the usage statements at every version threshold and one below (each also run on the sandbox), and on the
// sandbox a view over a table and a function, a column-owned sequence, a tablespace used by two databases and the
// columns of a table.
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fetchers/CSObjectDependencyService_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tests/support/TablespaceFolder.h"

namespace corelline::test {
namespace {

using Service = CSObjectDependencyService_PGSQL;

// ---- ACL texts

struct ACLCase {
    const char* title;
    std::string text;
    std::int64_t version;
    bool wantGroups;
    bool wantAll;
    std::vector<STACLEntry> entries;
};

class ACLTest : public ::testing::TestWithParam<ACLCase> {};

TEST_P(ACLTest, SplitsItemsIntoGranteePrivilegesAndGrantor) {
    const ACLCase& c = GetParam();
    EXPECT_EQ(parseACL(c.text, c.version, c.wantGroups, c.wantAll), c.entries) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ACLTest,
    ::testing::Values(
        ACLCase{"empty array", "{}", 90600, false, false, {}},
        ACLCase{"no braces", "alice=r/bob", 90600, false, false, {}},
        ACLCase{"PUBLIC", "{=Tc/postgres}", 90600, false, false, {{"postgres", "public", "Tc", true}}},
        ACLCase{"grant option kept", "{alice=r*w/bob,=c/bob}", 90600, false, false,
                {{"bob", "alice", "r*w", false}, {"bob", "public", "c", true}}},
        ACLCase{"group item with wantGroups on 8.0", "{\"group staff=r/bob\"}", 80000, true, false,
                {{"bob", "staff", "r", true}}},
        ACLCase{"group item without flags on 8.0", "{\"group staff=r/bob\"}", 80000, false, false,
                {{"bob", "", "r", false}}},
        ACLCase{"user item with wantGroups on 8.0", "{alice=r/bob}", 80000, true, false, {{"bob", "", "r", false}}},
        ACLCase{"no grantor on 9.x", "{alice=r}", 90600, false, false, {{"", "alice", "", false}}},
        ACLCase{"7.3: the last = separates, no grantor", "{alice=rw}", 70300, false, false,
                {{"", "alice", "rw", false}}},
        ACLCase{"no separator", "{alice}", 90600, false, false, {{}}},
        ACLCase{"quoted name with a quote", R"({"\"a\"\"b\"=r/bob"})", 150000, false, false,
                {{"bob", "a\"b", "r", false}}},
        ACLCase{"quoted name with a comma beside a plain item", R"({"\"c,d\"=rw/bob",alice=r/bob})", 150000, false,
                false, {{"bob", "c,d", "rw", false}, {"bob", "alice", "r", false}}},
        ACLCase{"quoted name with = and a quoted grantor", R"({"\"e=f\"=r/\"G h\""})", 150000, false, false,
                {{"G h", "e=f", "r", false}}}),
    [](const ::testing::TestParamInfo<ACLCase>& info) { return "case" + std::to_string(info.index); });

TEST(ACLLettersTest, LettersAndPrivilegeListsCompareExactly) {
    const std::string letters = "cCdXaxrTtDwUR";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(privilegeFromACLLetter(letters[i]), static_cast<std::int32_t>(i + 1)) << letters[i];
    }
    EXPECT_EQ(privilegeFromACLLetter('W'), 0);
    EXPECT_EQ(privilegeListPropertyId(149, "mview"), -1);
    EXPECT_EQ(privilegeListPropertyId(395, "mview"), 26);
    EXPECT_EQ(privilegeListPropertyId(395, "Catalog"), -1);
    EXPECT_EQ(privilegeListPropertyId(333, "field"), 9);
    EXPECT_EQ(privilegeListPropertyId(532, "sequence"), 18);
    EXPECT_EQ(privilegeListPropertyId(406, "table"), -1);
}

// ---- Statements

struct StatementCase {
    std::int64_t version;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class UsageStatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(UsageStatementTest, HasTheBranchesOfItsVersion) {
    const StatementCase& c = GetParam();
    const std::string text = Service::usingObjectsStatement(c.version, 476, 42) + " | " +
                             Service::usedByObjectsStatement(c.version, 42) + " | " +
                             Service::columnsStatement(c.version, "'s'", "'t'");
    for (const std::string& piece : c.present) EXPECT_NE(text.find(piece), std::string::npos) << piece;
    for (const std::string& piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, UsageStatementTest,
    ::testing::Values(
        StatementCase{70399, {"FROM pg_class C JOIN pg_attribute A", "WHERE nsc.nspname = 's' AND C.relname = 't'"},
                      {"information_schema", "opf", "usrm", "pg_foreign_server"}},
        StatementCase{70400, {"information_schema.columns", "WHERE col.table_schema = 's' AND col.table_name = 't'"},
                      {"opf"}},
        StatementCase{80299, {}, {"opf", "amopr", "usrm"}},
        StatementCase{80300,
                      {"WHEN opf.oid >0 THEN 'a' ", ", opf.opfname", ", opf.opfnamespace", "WHEN opf.oid >0 THEN 'y' ",
                       "LEFT JOIN pg_amproc amproc ON amproc.oid = d.objid "},
                      {"usrm"}},
        StatementCase{80399, {"opf"}, {"usrm"}},
        StatementCase{80400,
                      {"WHEN usrm.umid >0 THEN 'U' ", "LEFT JOIN pg_user_mappings usrm ON usrm.umid = d.refobjid ",
                       "pg_get_userbyid(usrm.umuser)"},
                      {"pg_foreign_server"}},
        StatementCase{90099, {"usrm"}, {"WHEN fs.oid >0 THEN 'F' ", "pg_foreign_table"}},
        StatementCase{90100,
                      {"WHEN fs.oid >0 THEN 'F' WHEN ft.ftrelid >0 THEN 'f' ",
                       "LEFT JOIN pg_foreign_server fs ON fs.oid = d.objid LEFT JOIN pg_foreign_table ft ON ft.ftrelid "
                       "= d.objid "},
                      {}}),
    [](const ::testing::TestParamInfo<StatementCase>& info) { return "v" + std::to_string(info.param.version); });

TEST(UsageStatementKindsTest, KindsChangeTheUsingStatement) {
    EXPECT_NE(Service::usingObjectsStatement(80200, 478, 7).find("WHEN fdw.oid > 0 THEN 'w'"), std::string::npos);
    EXPECT_NE(Service::usingObjectsStatement(80200, 478, 7).find(", fs.srvname"), std::string::npos);
    EXPECT_NE(Service::usingObjectsStatement(80200, 412, 7).find("cl.relname||'.'||att.attname AS depcol, "),
              std::string::npos);
    const std::string view = Service::usingObjectsStatement(150000, 544, 7);
    EXPECT_NE(view.find("WHERE d.refobjid <> 7::OID AND d.objid IN (SELECT DISTINCT objid FROM pg_depend d INNER "
                        "JOIN pg_rewrite r ON r.oid = d.objid WHERE d.refobjid=7::OID AND r.ev_class=7::OID);"),
              std::string::npos);
    EXPECT_NE(Service::usingObjectsStatement(150000, 476, 7).find("WHERE d.objid = 7::OID;"), std::string::npos);
    EXPECT_EQ(Service::kindOfTarget("view", 476), 544);
    EXPECT_EQ(Service::kindOfTarget("Composite Type", 476), 517);
    EXPECT_EQ(Service::kindOfTarget("", 476), 476);
    EXPECT_EQ(Service::kindOfTarget(nullptr, 139), 139);
    EXPECT_EQ(Service::kindOfTarget("RULE", 139), 139);
}

// ---- On the sandbox

class DependencyServiceTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        database_ = new CMCatalog_PGSQL;
        database_->name = PQdb(conn());
        server_->addCatalog(database_);
        service_.reset(app_.getObjectDependencyServiceFactory()->createService(2));
        ASSERT_NE(service_, nullptr);
        EXPECT_EQ(app_.getObjectDependencyServiceFactory()->createService(7), nullptr);
    }
    void TearDown() override {
        closeSessions();
        for (const std::string& name : databases_) exec("DROP DATABASE IF EXISTS \"" + name + "\"");
        for (const std::string& name : tablespaces_) exec("DROP TABLESPACE IF EXISTS \"" + name + "\"");
        for (const std::string& name : roles_) exec("DROP ROLE IF EXISTS " + quotedName(name));
        FetcherTest::TearDown();
    }
    std::uint32_t oidOf(const std::string& sql) {
        PgResult result = exec(sql);
        return static_cast<std::uint32_t>(std::stoul(PQgetvalue(result.get(), 0, 0)));
    }
    // The rows of a result as text, one vector per row.
    static std::vector<std::vector<std::string>> rowsOf(CMSQLResult* result) {
        std::vector<std::vector<std::string>> rows;
        if (result == nullptr || result->dataset == nullptr) return rows;
        for (CMDatasetRow* row : result->dataset->getRows().items()) {
            std::vector<std::string> cells;
            for (std::uint32_t i = 0; i < row->cellCount(); ++i) {
                const CODatasetValue value = row->value(i);
                cells.push_back(value.isNull() ? "<null>" : value.toString());
            }
            rows.push_back(cells);
        }
        return rows;
    }
    std::string q(const std::string& name) const { return "\"" + schema() + "\"." + name; }
    static std::string quotedName(const std::string& name) {
        std::string quoted = "\"";
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + "\"";
    }

    CMCatalog_PGSQL* database_ = nullptr;  // owned by the server
    std::unique_ptr<ICSObjectDependencyService> service_;
    std::vector<std::string> databases_;
    std::vector<std::string> tablespaces_;
    std::vector<std::string> roles_;
};

TEST_F(DependencyServiceTest, EveryVersionsStatementsRunOnTheServer) {
    if (IsSkipped()) return;
    const std::uint32_t oid = oidOf("SELECT 'pg_class'::regclass::oid");
    for (std::int64_t version : {70399, 70400, 80299, 80300, 80399, 80400, 90099, 90100, 150000}) {
        for (const std::string& sql :
             {Service::usingObjectsStatement(version, 476, oid), Service::usingObjectsStatement(version, 478, oid),
              Service::usingObjectsStatement(version, 412, oid), Service::usingObjectsStatement(version, 544, oid),
              Service::usedByObjectsStatement(version, oid), Service::tablespaceObjectsStatement(oid),
              Service::columnsStatement(version, "'pg_catalog'", "'pg_class'")}) {
            PGresult* result = PQexec(conn(), sql.c_str());
            EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << version << ": " << PQerrorMessage(conn());
            PQclear(result);
        }
    }
}

TEST_F(DependencyServiceTest, AViewUsesItsTableAndFunctionAndIsUsedByNothingElse) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + q("base (id int PRIMARY KEY, label text)"));
    exec("CREATE FUNCTION " + q("twice(int) RETURNS int LANGUAGE sql IMMUTABLE AS 'SELECT $1 * 2'"));
    exec("CREATE VIEW " + q("doubled") + " AS SELECT " + q("twice") + "(id) AS d FROM " + q("base"));
    const std::uint32_t view = oidOf("SELECT '" + q("doubled") + "'::regclass::oid");
    const std::uint32_t table = oidOf("SELECT '" + q("base") + "'::regclass::oid");

    CMSQLResult* result = nullptr;
    STObjectUsageTarget target{view, schema().c_str(), "doubled", "view"};  // lower case: kinds ignore case
    ASSERT_EQ(service_->fetchUsingObjects(database_, target, &result), 0);
    std::unique_ptr<CMSQLResult> using_(result);
    std::set<std::pair<std::string, std::string>> kinds;
    for (const auto& row : rowsOf(result)) kinds.emplace(row[0], row[1]);
    EXPECT_TRUE(kinds.count({"r", "base"})) << ::testing::PrintToString(kinds);
    EXPECT_TRUE(kinds.count({"p", "twice"})) << ::testing::PrintToString(kinds);
    EXPECT_FALSE(kinds.count({"v", "doubled"}));  // not its own rule

    ASSERT_EQ(service_->fetchUsedByObjects(database_, STObjectUsageTarget{table, nullptr, nullptr, nullptr}, &result),
              0);
    std::unique_ptr<CMSQLResult> usedBy(result);
    std::set<std::pair<std::string, std::string>> users;
    for (const auto& row : rowsOf(result)) {
        users.emplace(row[0], row[2]);
        if (row[2] == "doubled") {
            EXPECT_EQ(row[1], std::to_string(view));  // the view itself, not its rule
        }
    }
    EXPECT_TRUE(users.count({"v", "doubled"})) << ::testing::PrintToString(users);
    EXPECT_TRUE(users.count({"p", "base_pkey"})) << ::testing::PrintToString(users);

    // A target without OID asks about the model object itself.
    auto* schemaObject = new CMSchema_PGSQL;
    schemaObject->name = schema();
    database_->addSchema(schemaObject);
    auto* viewObject = new CMView_PGSQL;
    viewObject->name = "doubled";
    viewObject->oid = view;
    schemaObject->addView(viewObject);
    EXPECT_EQ(Service::objectOid(viewObject), view);
    ASSERT_EQ(service_->fetchUsingObjects(viewObject, STObjectUsageTarget{}, &result), 0);
    std::unique_ptr<CMSQLResult> own(result);
    EXPECT_EQ(rowsOf(result).size(), rowsOf(using_.get()).size());
}

TEST_F(DependencyServiceTest, AFailingSessionOrStatementGivesItsCodeAndMessage) {
    if (IsSkipped()) return;
    auto* missing = new CMCatalog_PGSQL;
    missing->name = "csd_no_such_database_" + std::to_string(::getpid());
    server_->addCatalog(missing);
    CMSQLResult* result = nullptr;
    std::int32_t code = service_->fetchUsedByObjects(missing, STObjectUsageTarget{1, nullptr, nullptr, nullptr}, &result);
    EXPECT_GT(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("csd_no_such_database_"), std::string::npos);
    EXPECT_EQ(result, nullptr);

    // A tablespace whose server lists that database stops there with the same kind of answer.
    auto* tablespace = new CMTablespace_PGSQL;
    tablespace->oid = 1663;
    server_->addTablespace(tablespace);
    code = service_->fetchTablespaceObjects(tablespace, &result);
    std::unique_ptr<CMSQLResult> partial(result);  // the first database's rows, the caller's
    EXPECT_GT(code, 0);
    EXPECT_FALSE(takeMessage(&app_, code).empty());
}

TEST_F(DependencyServiceTest, AColumnOwnedSequenceNamesItsColumnAndExternalTablesRunNothing) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + q("counted (n serial)"));
    const std::uint32_t sequence = oidOf("SELECT '" + q("counted_n_seq") + "'::regclass::oid");
    CMSQLResult* result = nullptr;
    ASSERT_EQ(service_->fetchUsingObjects(database_, STObjectUsageTarget{sequence, schema().c_str(), "counted_n_seq",
                                                                        "SEQUENCE"},
                                          &result),
              0);
    std::unique_ptr<CMSQLResult> owner(result);
    std::set<std::string> columns;
    for (const auto& row : rowsOf(result)) columns.insert(row[3]);
    EXPECT_TRUE(columns.count("counted.n")) << ::testing::PrintToString(columns);

    CMTable_PGSQL external(480);
    CMSQLResult sentinel(nullptr, nullptr, nullptr);
    result = &sentinel;  // cleared although nothing runs
    EXPECT_EQ(service_->fetchUsingObjects(&external, STObjectUsageTarget{}, &result), 0);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(service_->fetchUsedByObjects(&external, STObjectUsageTarget{}, &result), 0);
    EXPECT_EQ(result, nullptr);
}

TEST_F(DependencyServiceTest, ColumnsInOrderAndNamesMatchExactly) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + q("\"It's\\\" (b int[], \"A c\" text, z numeric)"));
    auto* schemaObject = new CMSchema_PGSQL;
    schemaObject->name = schema();
    database_->addSchema(schemaObject);
    auto* table = new CMTable_PGSQL(476);
    table->name = "It's\\";
    schemaObject->addTable(table);
    CMSQLResult* result = nullptr;
    ASSERT_EQ(service_->fetchColumns(table, STObjectUsageTarget{0, schema().c_str(), "It's\\", nullptr}, &result), 0);
    std::unique_ptr<CMSQLResult> owner(result);
    std::vector<std::string> names;
    for (const auto& row : rowsOf(result)) names.push_back(row[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "A c", "z"}));
    EXPECT_EQ(rowsOf(result)[0][1], "1");  // attndims of int[]

    ASSERT_EQ(service_->fetchColumns(table, STObjectUsageTarget{0, schema().c_str(), "x' OR '1'='1", nullptr},
                                     &result),
              0);
    std::unique_ptr<CMSQLResult> none(result);
    EXPECT_TRUE(rowsOf(result).empty());

    // Only tables and views have columns to ask for.
    EXPECT_EQ(service_->fetchColumns(database_, STObjectUsageTarget{0, schema().c_str(), "It's\\", nullptr}, &result),
              0);
    std::unique_ptr<CMSQLResult> nothing(result);
    EXPECT_TRUE(rowsOf(result).empty());
}

TEST_F(DependencyServiceTest, TheServersOwnACLTextsOfAwkwardNamesReadBack) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + q("guarded (n int)"));
    const std::string stem = "csa" + std::to_string(::getpid());
    std::set<std::string> names;
    for (const char* tail : {"dq\"x", "co,ma", "eq=ual", "Cap", "sl/ash", "back\\slash"}) {
        const std::string name = stem + tail;
        const std::string quoted = quotedName(name);
        exec("CREATE ROLE " + quoted);
        roles_.push_back(name);
        exec("GRANT SELECT ON " + q("guarded") + " TO " + quoted);
        names.insert(name);
    }
    PgResult acl = exec("SELECT relacl::text, current_user FROM pg_class WHERE oid = '" + q("guarded") +
                        "'::regclass");
    const std::string me = PQgetvalue(acl.get(), 0, 1);
    std::set<std::string> granted;
    for (const STACLEntry& entry : parseACL(PQgetvalue(acl.get(), 0, 0), 150000, false, false)) {
        EXPECT_EQ(entry.grantor, me) << PQgetvalue(acl.get(), 0, 0);
        if (entry.grantee == me) continue;
        EXPECT_EQ(entry.privileges, "r") << entry.grantee;
        EXPECT_FALSE(entry.isGroup);
        granted.insert(entry.grantee);
    }
    EXPECT_EQ(granted, names) << PQgetvalue(acl.get(), 0, 0);
    for (const std::string& name : names) exec("REVOKE ALL ON " + q("guarded") + " FROM " + quotedName(name));
}

TEST_F(DependencyServiceTest, ATablespaceUsedByTwoDatabasesListsBothInTurn) {
    if (IsSkipped()) return;
    const std::string folder = makeTablespaceFolder("dep");
    if (folder.empty()) GTEST_SKIP() << "the sandbox has no tablespace folder";
    const std::string stem = "csd_" + std::to_string(::getpid());
    const std::string space = stem + "_ts";
    exec("CREATE TABLESPACE \"" + space + "\" LOCATION '" + folder + "'");
    tablespaces_.push_back(space);
    auto* tablespace = new CMTablespace_PGSQL;
    tablespace->name = space;
    tablespace->oid = oidOf("SELECT oid FROM pg_tablespace WHERE spcname = '" + space + "'");
    server_->addTablespace(tablespace);

    std::map<std::string, std::string> pages;  // database and relation -> pages
    for (const char* suffix : {"_a", "_b"}) {
        const std::string name = stem + suffix;
        exec("CREATE DATABASE \"" + name + "\"");
        databases_.push_back(name);
        std::string info = connInfo() + " dbname=" + name;
        PGconn* other = PQconnectdb(info.c_str());
        ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
        for (const char* sql : {"CREATE TABLE filled (n int, m bigint) TABLESPACE \"%s\"",
                                "CREATE INDEX filled_n ON filled (n) TABLESPACE \"%s\"",
                                "INSERT INTO filled SELECT g, g FROM generate_series(1, 2000) g",
                                "VACUUM ANALYZE filled"}) {
            char text[256];
            std::snprintf(text, sizeof text, sql, space.c_str());
            PGresult* done = PQexec(other, text);
            EXPECT_TRUE(PQresultStatus(done) == PGRES_COMMAND_OK) << PQerrorMessage(other);
            PQclear(done);
        }
        PGresult* sizes = PQexec(other, "SELECT relname, relpages FROM pg_class WHERE relname LIKE 'filled%'");
        for (int i = 0; i < PQntuples(sizes); ++i) pages[name + "." + PQgetvalue(sizes, i, 0)] = PQgetvalue(sizes, i, 1);
        PQclear(sizes);
        PQfinish(other);
        auto* database = new CMCatalog_PGSQL;
        database->name = name;
        server_->addCatalog(database);
    }
    auto* template0 = new CMCatalog_PGSQL;
    template0->name = "template0";
    server_->addCatalog(template0);

    CMSQLResult* result = nullptr;
    ASSERT_EQ(service_->fetchTablespaceObjects(tablespace, &result), 0);
    std::unique_ptr<CMSQLResult> owner(result);
    const auto rows = rowsOf(result);
    ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
    const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
        {stem + "_a", "filled", "filled"}, {stem + "_a", "filled", "filled_n"},
        {stem + "_b", "filled", "filled"}, {stem + "_b", "filled", "filled_n"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::make_tuple(rows[i][0], rows[i][3], rows[i][4]), expected[i]);
        EXPECT_EQ(rows[i][1], "public");
    }
    // Sizes in megabytes with six decimals: the relation's pages at the server's block size.
    PgResult block = exec("SHOW block_size");
    const double blockSize = std::stod(PQgetvalue(block.get(), 0, 0));
    for (const auto& row : rows) {
        const double count = std::stod(pages.at(row[0] + "." + row[4]));
        EXPECT_GT(count, 0.0);
        char megabytes[64];
        std::snprintf(megabytes, sizeof megabytes, "%.6f", count * blockSize / 1024.0 / 1024.0);
        EXPECT_EQ(row[5], megabytes) << row[4];
    }

    // Without databases besides template0 there is nothing to ask.
    closeSessions();
    CMServer_PGSQL lone;
    auto* onlyTemplate = new CMCatalog_PGSQL;
    onlyTemplate->name = "template0";
    lone.addCatalog(onlyTemplate);
    auto* loneSpace = new CMTablespace_PGSQL;
    loneSpace->oid = tablespace->oid;
    lone.addTablespace(loneSpace);
    ASSERT_EQ(service_->fetchTablespaceObjects(loneSpace, &result), 0);
    EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace corelline::test
