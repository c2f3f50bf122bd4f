// The server, database and schema fetchers: their statements at every version threshold and one below, and on the
// sandbox the fetched servers, databases and schemas compared with the catalog, then altered, renamed, dropped and
// fetched again.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSCatalogFetcher_PGSQL.h"
#include "engine/fetchers/CSSchemaFetcher_PGSQL.h"
#include "engine/fetchers/CSServerFetcher_PGSQL.h"
#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSNames.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace corelline::test {
namespace {

struct Golden {
    std::int64_t version;
    std::string sql;
};

const std::string kDatabaseTail = "d.encoding, pg_encoding_to_char(d.encoding) AS encodingname FROM pg_database d";

class DatabaseStatementTest : public ::testing::TestWithParam<Golden> {};

TEST_P(DatabaseStatementTest, MatchesTheVersionsCatalog) {
    EXPECT_EQ(CSCatalogFetcher_PGSQL::statementFor(GetParam().version, ""), GetParam().sql);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DatabaseStatementTest,
    ::testing::Values(
        Golden{150000,
               "SELECT d.oid, d.datname AS databasename, d.datacl, d.datistemplate, d.datallowconn, "
               "pg_get_userbyid(d.datdba) AS databaseowner, d.datcollate, d.datctype, shobj_description(d.oid, "
               "'pg_database') AS description, d.datconnlimit, t.spcname, " + kDatabaseTail +
                   " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"},
        Golden{90500,
               "SELECT d.oid, d.datname AS databasename, d.datacl, d.datistemplate, d.datallowconn, "
               "pg_get_userbyid(d.datdba) AS databaseowner, d.datcollate, d.datctype, shobj_description(d.oid, "
               "'pg_database') AS description, d.datconnlimit, t.spcname, " + kDatabaseTail +
                   " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"},
        Golden{90499,
               "SELECT d.oid, d.datname AS databasename, d.datacl, pg_get_userbyid(d.datdba) AS databaseowner, "
               "d.datcollate, d.datctype, shobj_description(d.oid, 'pg_database') AS description, d.datconnlimit, "
               "t.spcname, " + kDatabaseTail + " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"},
        Golden{80399,
               "SELECT d.oid, d.datname AS databasename, d.datacl, pg_get_userbyid(d.datdba) AS databaseowner, "
               "shobj_description(d.oid, 'pg_database') AS description, d.datconnlimit, t.spcname, " +
                   kDatabaseTail + " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"},
        Golden{80199,
               "SELECT d.oid, d.datname AS databasename, d.datacl, pg_get_userbyid(d.datdba) AS databaseowner, "
               "des.description, d.datconnlimit, t.spcname, " + kDatabaseTail +
                   " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"
                   " LEFT JOIN pg_description des ON des.objoid = d.oid"},
        Golden{80099,
               "SELECT d.oid, d.datname AS databasename, d.datacl, pg_get_userbyid(d.datdba) AS databaseowner, "
               "des.description, t.spcname, " + kDatabaseTail +
                   " LEFT JOIN pg_tablespace t ON d.dattablespace = t.oid"
                   " LEFT JOIN pg_description des ON des.objoid = d.oid"},
        Golden{70400,
               "SELECT d.oid, d.datname AS databasename, d.datacl, pg_get_userbyid(d.datdba) AS databaseowner, "
               "des.description, d.datpath, " + kDatabaseTail + " LEFT JOIN pg_description des ON des.objoid = d.oid"},
        Golden{70299,
               "SELECT d.oid, d.datname AS databasename, pg_get_userbyid(d.datdba) AS databaseowner, "
               "des.description, d.datpath, " + kDatabaseTail + " LEFT JOIN pg_description des ON des.objoid = d.oid"}),
    [](const ::testing::TestParamInfo<Golden>& info) { return "v" + std::to_string(info.param.version); });

TEST(ServerStatementTest, FifteenAnswersTheLastSystemOidItself) {
    EXPECT_EQ(CSServerFetcher_PGSQL::statementsFor(150000),
              (std::vector<std::string>{"SELECT 16383::oid AS datlastsysoid", "SHOW datestyle"}));
    EXPECT_EQ(CSServerFetcher_PGSQL::statementsFor(149999),
              (std::vector<std::string>{"SELECT DISTINCT datlastsysoid FROM pg_database", "SHOW datestyle"}));
    EXPECT_EQ(CSSchemaFetcher_PGSQL::statementFor("'a'"),
              "SELECT oid, nspname AS schemaname, nspacl, pg_get_userbyid(nspowner) AS schemaowner, "
              "obj_description(oid) AS description FROM pg_namespace WHERE nspname = 'a'");
}

TEST(TablespaceStatementTest, MatchesTheVersionsCatalog) {
    const std::string head = "SELECT oid AS oid, spcname AS name, pg_get_userbyid(spcowner) AS owner, ";
    const std::string comment = "spcacl AS acl, shobj_description(oid, 'pg_tablespace') AS comment ";
    const std::string tail = "FROM pg_tablespace ORDER BY spcname ASC";
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(90200, 1, ""),
              head + "pg_tablespace_location(oid) AS location, " + comment + tail);
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(90199, 1, ""), head + "spclocation AS location, " + comment + tail);
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(80200, 2, ""), head + "spclocation AS location, " + comment + tail);
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(80199, 2, ""),
              head + "spclocation AS location, spcacl AS acl " + tail);
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(80000, 0, "'a'"),
              "SELECT spcname AS name FROM pg_tablespace WHERE spcname = 'a' ORDER BY spcname ASC");
    EXPECT_EQ(CSTablespaceFetcher_PGSQL::statementFor(79999, 1, ""), "");
}

class KindFetchersTest : public FetcherTest {
protected:
    void TearDown() override {
        closeSessions();
        for (const std::string& name : databases_) {
            PQclear(PQexec(conn(), ("ALTER DATABASE \"" + name + "\" IS_TEMPLATE false").c_str()));
            exec("DROP DATABASE IF EXISTS \"" + name + "\"");
        }
        FetcherTest::TearDown();
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int scope = CMFetchScope::Direct) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        return fetcher->fetchObjects(container, scope, CMFetchDetailLevel::Detail);
    }
    std::string one(const std::string& sql) {
        PgResult result = exec(sql);
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }
    std::string newDatabase(const std::string& suffix, const std::string& options = "") {
        const std::string name = "csf_" + std::to_string(::getpid()) + suffix;
        exec("CREATE DATABASE \"" + name + "\"" + options);
        databases_.push_back(name);
        return name;
    }
    std::vector<std::string> databases_;
};

TEST_F(KindFetchersTest, ServerFactsDatabasesAndTheirRefetch) {
    if (IsSkipped()) return;
    observe(CSNotificationName::ServerObjectListFetched);
    EXPECT_EQ(app_.getObjectFetcherFactory()->createFetcher(518, &context_), nullptr);

    std::int32_t announced = 0;
    auto observer = std::unique_ptr<ICSObserver>(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ObjectPropertiesFetched, server_, [&](std::string, void*, void*) { ++announced; }));
    const std::int32_t code = fetch(418, server_);
    ASSERT_EQ(code, 0) << takeMessage(&app_, code);
    EXPECT_EQ(server_->lastSystemOID, 16383u);
    EXPECT_EQ(server_->dateStyle, one("SHOW DateStyle"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(fetch(418, server_, CMFetchScope::WholeCatalog), 0);
    EXPECT_EQ(announced, 2);

    const std::string plain = newDatabase("_plain");
    const std::string odd = newDatabase("_it's\\ Ä");
    const std::string tmpl = newDatabase("_tmpl", " IS_TEMPLATE true");
    exec("COMMENT ON DATABASE \"" + plain + "\" IS 'the plain one'");
    ASSERT_EQ(fetch(21, server_), 0);
    const PgResult catalog = exec(
        "SELECT d.oid, d.datname, pg_get_userbyid(d.datdba), d.datistemplate, d.datallowconn, d.datcollate, "
        "d.encoding, pg_encoding_to_char(d.encoding), t.spcname, coalesce(shobj_description(d.oid, 'pg_database'), ''), "
        "d.datconnlimit FROM pg_database d JOIN pg_tablespace t ON t.oid = d.dattablespace");
    // Other tests make and drop databases of their own meanwhile: compare the ones that stay put.
    const std::set<std::string> steady = {plain, odd, tmpl, "template0", "template1", "postgres"};
    std::set<std::string> compared;
    for (int i = 0; i < PQntuples(catalog.get()); ++i) {
        const std::string name = PQgetvalue(catalog.get(), i, 1);
        if (steady.count(name) == 0) continue;
        compared.insert(name);
        CMCatalog_PGSQL* database = server_->findCatalog(name);
        ASSERT_NE(database, nullptr) << name;
        EXPECT_EQ(std::to_string(database->oid), PQgetvalue(catalog.get(), i, 0));
        EXPECT_EQ(database->oldName, name);
        EXPECT_EQ(database->owner, PQgetvalue(catalog.get(), i, 2));
        EXPECT_EQ(database->isTemplate, std::string(PQgetvalue(catalog.get(), i, 3)) == "t") << name;
        EXPECT_EQ(database->allowsConnections, std::string(PQgetvalue(catalog.get(), i, 4)) == "t");
        EXPECT_EQ(database->collation, PQgetvalue(catalog.get(), i, 5));
        EXPECT_EQ(std::to_string(database->encoding), PQgetvalue(catalog.get(), i, 6));
        EXPECT_EQ(database->encodingName, PQgetvalue(catalog.get(), i, 7));
        EXPECT_EQ(database->tablespace, PQgetvalue(catalog.get(), i, 8));
        EXPECT_EQ(database->comment, PQgetvalue(catalog.get(), i, 9));
        EXPECT_EQ(std::to_string(database->connectionLimit), PQgetvalue(catalog.get(), i, 10));
    }
    EXPECT_EQ(compared, steady);
    EXPECT_TRUE(server_->findCatalog(tmpl)->isTemplate);
    EXPECT_TRUE(server_->findCatalog("template1")->isSystemItem());
    EXPECT_FALSE(server_->findCatalog(plain)->isSystemItem());
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{server_, 21}));

    // One database read again by its name, quote and backslash included; the others are left alone.
    CMCatalog_PGSQL* oddDatabase = server_->findCatalog(odd);
    exec("COMMENT ON DATABASE \"" + odd + "\" IS 'odd one'");
    exec("COMMENT ON DATABASE \"" + plain + "\" IS 'changed'");
    ASSERT_EQ(fetch(21, oddDatabase), 0);
    EXPECT_EQ(oddDatabase->comment, "odd one");
    EXPECT_EQ(server_->findCatalog(plain)->comment, "the plain one");

    // Rename and drop: the list follows, the kept objects stay the same.
    CMCatalog_PGSQL* plainDatabase = server_->findCatalog(plain);
    closeSessions();  // the re-read left a pooled session on the database that is renamed next
    exec("ALTER DATABASE \"" + tmpl + "\" IS_TEMPLATE false");
    exec("ALTER DATABASE \"" + odd + "\" RENAME TO \"" + odd + "2\"");
    databases_.push_back(odd + "2");
    exec("DROP DATABASE \"" + tmpl + "\"");
    ASSERT_EQ(fetch(21, server_), 0);
    EXPECT_EQ(server_->findCatalog(plain), plainDatabase);
    EXPECT_EQ(server_->findCatalog(odd), nullptr);
    EXPECT_EQ(server_->findCatalog(tmpl), nullptr);
    ASSERT_NE(server_->findCatalog(odd + "2"), nullptr);
    EXPECT_EQ(server_->findCatalog(odd + "2")->comment, "odd one");

    // The one-database statement selects exactly its name; a name that would break out of the literal selects
    // nothing.
    const auto rowsFor = [&](const std::string& name) {
        return PQntuples(exec(CSCatalogFetcher_PGSQL::statementFor(150000, quoteStringLiteral_PGSQL(name, 150000))).get());
    };
    EXPECT_EQ(rowsFor(odd + "2"), 1);
    EXPECT_EQ(rowsFor("x' OR '1'='1"), 0);
}

TEST_F(KindFetchersTest, TablespacesOfTheServer) {
    if (IsSkipped()) return;
    observe(CSNotificationName::ServerObjectListFetched);
    ASSERT_EQ(fetch(501, server_), 0);
    const PgResult catalog = exec(
        "SELECT oid, spcname, pg_get_userbyid(spcowner), pg_tablespace_location(oid), coalesce(spcacl::text, '') "
        "FROM pg_tablespace ORDER BY spcname");
    ASSERT_EQ(server_->getTablespaces()->count(), static_cast<std::uint64_t>(PQntuples(catalog.get())));
    for (int i = 0; i < PQntuples(catalog.get()); ++i) {
        auto* tablespace = static_cast<CMTablespace_PGSQL*>(server_->getTablespaces()->at(static_cast<std::uint64_t>(i)));
        EXPECT_EQ(std::to_string(tablespace->oid), PQgetvalue(catalog.get(), i, 0));
        EXPECT_EQ(tablespace->name, PQgetvalue(catalog.get(), i, 1));
        EXPECT_EQ(tablespace->owner, PQgetvalue(catalog.get(), i, 2));
        EXPECT_EQ(tablespace->location, PQgetvalue(catalog.get(), i, 3));
        EXPECT_EQ(tablespace->acl, PQgetvalue(catalog.get(), i, 4));
    }
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{server_, 501}));

    // One tablespace read again; the names only leave the other properties as they were.
    auto* global = server_->findTablespace("pg_global");
    ASSERT_NE(global, nullptr);
    global->comment = "stale";
    ASSERT_EQ(fetch(501, global), 0);
    EXPECT_EQ(global->comment, "");
    std::unique_ptr<ICSObjectFetcher> names(app_.getObjectFetcherFactory()->createFetcher(501, &context_));
    global->owner = "kept";
    ASSERT_EQ(names->fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(server_->findTablespace("pg_global"), global);
    EXPECT_EQ(global->owner, "kept");
    EXPECT_EQ(PQntuples(exec(CSTablespaceFetcher_PGSQL::statementFor(
                                  150000, 1, quoteStringLiteral_PGSQL("x' OR '1'='1", 150000)))
                            .get()),
              0);
}

TEST_F(KindFetchersTest, ACustomDatabaseListIsTakenAsItStands) {
    if (IsSkipped()) return;
    auto* kept = new CMCatalog_PGSQL;
    kept->name = "postgres";
    auto* dropped = new CMCatalog_PGSQL;
    dropped->name = "gone";
    server_->addCatalog(kept);
    server_->addCatalog(dropped);
    CMServerSettings_PGSQL* settings = server_->getSettings();
    settings->setUseCustomDbList(true);
    for (const char* name : {"postgres", "not_on_the_server"}) {
        auto* entry = new CMServerSettingsCustomDbEntry;
        entry->name = name;
        settings->getCustomDbList()->add(entry);
    }
    ASSERT_EQ(fetch(21, server_), 0);
    ASSERT_EQ(server_->getCatalogs()->count(), 2u);
    EXPECT_EQ(server_->getCatalogs()->at(0), kept);
    EXPECT_EQ(server_->getCatalogs()->at(1)->name, "not_on_the_server");
    EXPECT_EQ(kept->oid, 0xFFFFFFFFu);  // nothing was read
}

TEST_F(KindFetchersTest, SchemasOfADatabase) {
    if (IsSkipped()) return;
    const std::string name = newDatabase("_schemas");
    auto* database = new CMCatalog_PGSQL;
    database->name = name;
    server_->addCatalog(database);
    PGconn* admin = conn();
    std::string info = connInfo() + " dbname=" + name;
    PGconn* other = PQconnectdb(info.c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
    auto run = [&](const std::string& sql) {
        PGresult* result = PQexec(other, sql.c_str());
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK) << PQerrorMessage(other);
        PQclear(result);
    };
    run("CREATE SCHEMA sales");
    run("CREATE SCHEMA \"Qu'o\\te\"");
    run("COMMENT ON SCHEMA sales IS 'money'");
    (void)admin;

    observe(CSNotificationName::CatalogObjectListFetched);
    ASSERT_EQ(fetch(406, database), 0);
    PGresult* names = PQexec(other, "SELECT nspname, oid FROM pg_namespace");
    ASSERT_EQ(database->getSchemas()->count(), static_cast<std::uint64_t>(PQntuples(names)));
    for (int i = 0; i < PQntuples(names); ++i) {
        EXPECT_EQ(database->getSchemas()->at(static_cast<std::uint64_t>(i))->name, PQgetvalue(names, i, 0));
    }
    PQclear(names);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], (std::pair<void*, std::int32_t>{database, 406}));
    auto find = [&](const std::string& wanted) -> CMSchema_PGSQL* {
        for (CMBase* schema : database->getSchemas()->items()) {
            if (schema->name == wanted) return static_cast<CMSchema_PGSQL*>(schema);
        }
        return nullptr;
    };
    ASSERT_NE(find("sales"), nullptr);
    EXPECT_EQ(find("sales")->comment, "money");
    CMSchema_PGSQL* quoted = find("Qu'o\\te");
    ASSERT_NE(quoted, nullptr);

    run("COMMENT ON SCHEMA \"Qu'o\\te\" IS 'read again'");
    ASSERT_EQ(fetch(406, quoted), 0);
    EXPECT_EQ(quoted->comment, "read again");
    EXPECT_EQ(fetch(406, quoted, CMFetchScope::WholeCatalog), 0);

    run("DROP SCHEMA sales");
    ASSERT_EQ(fetch(406, database), 0);
    EXPECT_EQ(find("sales"), nullptr);
    EXPECT_EQ(find("Qu'o\\te"), quoted);
    PQfinish(other);
}

}  // namespace
}  // namespace corelline::test
