// The identifier-cache fill: the factory, the statements at the version threshold and one below, and on the sandbox
// the count, the groups a full fill, a schema and a table hand to a recording cache centre, names with quotes,
// a cancel between statements and a database that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fetchers/CSIdentifierCacheFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSOperationCenter.h"

namespace corelline::test {
namespace {

using Fetcher = CSIdentifierCacheFetcher_PGSQL;

TEST(IdentifierCacheFactoryTest, PostgreSQLOnly) {
    CSAppFactory app;
    CMContext context;
    ICSIdentifierCacheFetcherFactory* factory = app.getIdentifierCacheFetcherFactory();
    EXPECT_EQ(factory->createIdentifierCacheFetcher(1, &context, 7), nullptr);
    std::unique_ptr<ICSIdentifierCacheFetcher> made(factory->createIdentifierCacheFetcher(2, &context, 7));
    ASSERT_NE(dynamic_cast<Fetcher*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<Fetcher*>(made.get())->operationId(), 7);
}

TEST(IdentifierCacheStatementTest, ExactTextAtTheThresholdAndBelow) {
    EXPECT_EQ(Fetcher::tableViewsSQL("", 150000),
              "SELECT n.nspname, c.relname, c.relkind FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = "
              "c.relnamespace WHERE c.relkind = ANY ('{r,v,m}'::char[])  ORDER BY n.nspname, c.relname");
    EXPECT_EQ(Fetcher::tableViewsSQL("it's", 150000),
              "SELECT n.nspname, c.relname, c.relkind FROM pg_class c LEFT JOIN pg_namespace n ON n.oid = "
              "c.relnamespace WHERE c.relkind = ANY ('{r,v,m}'::char[]) AND n.nspname = 'it''s' ORDER BY n.nspname, "
              "c.relname");
    const std::string fieldsHead =
        "SELECT n.nspname, c.relname, a.attname, tp.typname FROM pg_attribute a JOIN pg_class c on a.attrelid = "
        "c.oid JOIN pg_namespace n on c.relnamespace = n.oid JOIN pg_type tp on tp.oid = a.atttypid WHERE "
        "a.attnum > 0";
    EXPECT_EQ(Fetcher::fieldsSQL("", "", 150000), fieldsHead + " ORDER BY nspname, relname");
    EXPECT_EQ(Fetcher::fieldsSQL("s", "a\\b", 150000),
              fieldsHead + " AND nspname = 's' AND relname = E'a\\\\b' ORDER BY nspname, relname");
    const std::string functionsTail =
        "FROM information_schema.routines r LEFT JOIN information_schema.parameters p ON r.specific_name = "
        "p.specific_name ";
    EXPECT_EQ(Fetcher::functionsSQL("s", 90000),
              "SELECT r.routine_schema, r.routine_name , string_agg(p.udt_name, ', ' ORDER BY p.ordinal_position) "
              "AS object_info " + functionsTail +
                  "WHERE routine_schema = 's' GROUP BY p.specific_name, r.routine_schema, r.routine_name ORDER BY "
                  "r.routine_schema");
    EXPECT_EQ(Fetcher::functionsSQL("", 89999),
              "SELECT r.routine_schema, r.routine_name " + functionsTail +
                  " GROUP BY p.specific_name, r.routine_schema, r.routine_name ORDER BY r.routine_schema");
    const std::string count = Fetcher::countSQL("x", 150000);
    EXPECT_NE(count.find("UNION ALL SELECT COUNT(*) FROM pg_attribute"), std::string::npos);
    EXPECT_NE(count.find("tp.oid = a.atttypid"), std::string::npos);
    EXPECT_NE(count.find("NOT a.attisdropped"), std::string::npos);
    EXPECT_NE(count.find("WHERE routine_schema = 'x'"), std::string::npos);
    EXPECT_EQ(Fetcher::countSQL("", 150000).find("routine_schema"), std::string::npos);
}

TEST(IdentifierCacheStatementTest, KindOfARelation) {
    EXPECT_EQ(Fetcher::identifierKindOfRelkind("v"), "View");
    EXPECT_EQ(Fetcher::identifierKindOfRelkind("m"), "MaterializedView");
    EXPECT_EQ(Fetcher::identifierKindOfRelkind("r"), "Table");
    EXPECT_EQ(Fetcher::identifierKindOfRelkind("vm"), "Table");
}

// The stand-in of the cache centre: keeps what it is handed, and may cancel the running operation when a group of
// a kind arrives.
class RecordingCache : public ICSIdentifierCacheCenter {
public:
    using Key = std::tuple<std::string, std::string, std::string, std::string>;  // catalog, schema, holder, type
    struct Group {
        std::vector<std::string> names;
        std::vector<std::string> infos;
    };
    void replaceIdentifiers(CMServer*, const std::string& catalog, const std::string& schema,
                            const std::string& holder, const std::string& type, const std::vector<std::string>& names,
                            const std::vector<std::string>& infos) override {
        ++stores;
        groups[{catalog, schema, holder, type}] = {names, infos};
        if (!cancelOn.empty() && type == cancelOn && cancel) cancel();
    }
    void setUpdateTime(CMServer*, const std::string& catalog, const std::string& schema, std::int64_t time) override {
        updates[{catalog, schema}] = time;
    }
    std::vector<std::string> names(const std::string& catalog, const std::string& schema, const std::string& holder,
                                   const std::string& type) {
        auto found = groups.find({catalog, schema, holder, type});
        return found != groups.end() ? found->second.names : std::vector<std::string>{};
    }
    bool hasType(const std::string& type) {
        for (auto& [key, group] : groups) {
            if (std::get<3>(key) == type) return true;
        }
        return false;
    }
    std::map<Key, Group> groups;
    std::map<std::pair<std::string, std::string>, std::int64_t> updates;
    int stores = 0;
    std::string cancelOn;
    std::function<void()> cancel;
};

class IdentifierCacheTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        name_ = "csf_" + std::to_string(::getpid()) + "_ids";
        exec("DROP DATABASE IF EXISTS \"" + name_ + "\"");
        exec("CREATE DATABASE \"" + name_ + "\"");
        db_ = PQconnectdb((connInfo() + " dbname=" + name_).c_str());
        ASSERT_EQ(PQstatus(db_), CONNECTION_OK);
        run("CREATE SCHEMA s1");
        run("CREATE TABLE s1.t2 (id int, tags text[], gone int)");
        run("ALTER TABLE s1.t2 DROP COLUMN gone");
        run("CREATE TABLE s1.t1 (id int, name varchar(20))");
        run("CREATE VIEW s1.v1 AS SELECT id FROM s1.t1");
        run("CREATE MATERIALIZED VIEW s1.m1 AS SELECT id FROM s1.t1");
        run("CREATE FUNCTION s1.add(a int, b text) RETURNS int LANGUAGE sql AS 'SELECT a'");
        run("CREATE SCHEMA \"it's\"");
        run("CREATE TABLE \"it's\".\"Odd Table\" (\"Col\" int)");
        run("CREATE FUNCTION \"it's\".f() RETURNS int LANGUAGE sql AS 'SELECT 1'");
        app_.getIdentifierCacheCenterFactory()->registerCenter(&cache_);
        std::unique_ptr<ICSObjectFetcher> databases(app_.getObjectFetcherFactory()->createFetcher(21, &context_));
        ASSERT_EQ(databases->fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
        database_ = server_->findCatalog(name_);
        ASSERT_NE(database_, nullptr);
    }
    void TearDown() override {
        app_.getIdentifierCacheCenterFactory()->registerCenter(nullptr);
        if (db_ != nullptr) PQfinish(db_);
        closeSessions();
        if (!name_.empty()) PQclear(PQexec(conn(), ("DROP DATABASE IF EXISTS \"" + name_ + "\"").c_str()));
        FetcherTest::TearDown();
    }
    void run(const std::string& sql) {
        PgResult result(PQexec(db_, sql.c_str()));
        ASSERT_TRUE(PQresultStatus(result.get()) == PGRES_COMMAND_OK || PQresultStatus(result.get()) == PGRES_TUPLES_OK)
            << sql << ": " << PQerrorMessage(db_);
    }
    std::int64_t sumOf(const std::string& sql) {
        PgResult result(PQexec(db_, sql.c_str()));
        std::int64_t sum = 0;
        for (int row = 0; row < PQntuples(result.get()); ++row) sum += std::stoll(PQgetvalue(result.get(), row, 0));
        return sum;
    }
    std::unique_ptr<Fetcher> fetcher(std::int32_t operation) {
        return std::make_unique<Fetcher>(&app_, &context_, operation);
    }
    ICSOperationCenter* operations() { return app_.getOperationCenterFactory()->getShared(); }

    std::string name_;
    PGconn* db_ = nullptr;
    RecordingCache cache_;
    CMCatalog_PGSQL* database_ = nullptr;
};

TEST_F(IdentifierCacheTest, TheCountTakesEachRealColumnOnceAndKeepsEqualCounts) {
    if (IsSkipped()) return;
    // One relation, one column and one routine: three identifiers, not one.
    EXPECT_EQ(sumOf(Fetcher::countSQL("it's", 150000)), 3);
    // s1: t1, t2, v1, m1; id, name, id, tags and the views' id columns; one function.
    const std::int64_t columns = sumOf(
        "SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = "
        "c.relnamespace WHERE n.nspname = 's1' AND a.attnum > 0 AND NOT a.attisdropped");
    EXPECT_EQ(columns, 6);
    EXPECT_EQ(sumOf(Fetcher::countSQL("s1", 150000)), 4 + columns + 1);
    EXPECT_FALSE(fetcher(0)->holderHasTooManyIdentifiers(database_));
}

TEST_F(IdentifierCacheTest, AFullFillHandsEverySchemaKindAndTableOverWhole) {
    if (IsSkipped()) return;
    const std::int32_t operation = operations()->startOperation("IDCacheFetch", database_);
    fetcher(operation)->fetchCatalogIdentifiers(database_);
    operations()->endOperation(operation);
    const std::string& db = name_;
    EXPECT_EQ(cache_.names(db, "s1", "", "Table"), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(cache_.names(db, "s1", "", "View"), (std::vector<std::string>{"v1"}));
    EXPECT_EQ(cache_.names(db, "s1", "", "MaterializedView"), (std::vector<std::string>{"m1"}));
    EXPECT_EQ(cache_.names(db, "it's", "", "Table"), (std::vector<std::string>{"Odd Table"}));
    using Key = RecordingCache::Key;
    const Key t2Key{db, "s1", "t2", "Field"};
    const RecordingCache::Group& t2 = cache_.groups[t2Key];
    EXPECT_EQ(t2.names.size(), 2u);
    EXPECT_EQ(cache_.names(db, "it's", "Odd Table", "Field"), (std::vector<std::string>{"Col"}));
    const Key t1Key{db, "s1", "t1", "Field"};
    const RecordingCache::Group& t1 = cache_.groups[t1Key];
    EXPECT_EQ(t1.infos.size(), 2u);
    const Key functionsKey{db, "s1", "", "Function"};
    const RecordingCache::Group& functions = cache_.groups[functionsKey];
    EXPECT_EQ(functions.names, (std::vector<std::string>{"add"}));
    EXPECT_EQ(functions.infos, (std::vector<std::string>{"int4, text"}));
    EXPECT_FALSE(cache_.names(db, "pg_catalog", "", "Table").empty());
    const std::pair<std::string, std::string> whole{db, ""};
    ASSERT_EQ(cache_.updates.count(whole), 1u);
    EXPECT_GT(cache_.updates[whole], 1700000000);

    // The column types of a table's fields stand beside their names.
    for (const auto& [name, info] : std::map<std::string, std::string>{{"id", "int4"}, {"tags", "_text"}}) {
        const auto at = std::find(t2.names.begin(), t2.names.end(), name) - t2.names.begin();
        ASSERT_LT(static_cast<std::size_t>(at), t2.names.size()) << name;
        EXPECT_EQ(t2.infos[static_cast<std::size_t>(at)], info);
    }
}

TEST_F(IdentifierCacheTest, ASchemaOrATableIsReadAloneWithQuotedNames) {
    if (IsSkipped()) return;
    const std::int32_t operation = operations()->startOperation("IDCacheFetch", database_);
    fetcher(operation)->fetchSchemaIdentifiers(database_, "it's");
    EXPECT_EQ(cache_.names(name_, "it's", "", "Table"), (std::vector<std::string>{"Odd Table"}));
    EXPECT_EQ(cache_.names(name_, "it's", "", "Function"), (std::vector<std::string>{"f"}));
    EXPECT_FALSE(cache_.hasType("Field"));
    EXPECT_TRUE(cache_.names(name_, "s1", "", "Table").empty());
    EXPECT_TRUE(cache_.updates.empty());

    fetcher(operation)->fetchTableIdentifiers(database_, "s1", "t1");
    EXPECT_EQ(cache_.names(name_, "s1", "t1", "Field"), (std::vector<std::string>{"id", "name"}));
    EXPECT_TRUE(cache_.names(name_, "s1", "t2", "Field").empty());
    const int before = cache_.stores;
    fetcher(operation)->fetchTableIdentifiers(database_, "s1", "x' OR '1'='1");
    EXPECT_EQ(cache_.stores, before);
    operations()->endOperation(operation);
}

TEST_F(IdentifierCacheTest, ACancelKeepsWhatWasStoredAndSkipsTheRest) {
    if (IsSkipped()) return;
    for (const char* cancelOn : {"Table", "Field"}) {
        cache_ = RecordingCache();
        const std::int32_t operation = operations()->startOperation("IDCacheFetch", database_);
        cache_.cancelOn = cancelOn;
        cache_.cancel = [&] { operations()->cancelOperation(operation); };
        fetcher(operation)->fetchCatalogIdentifiers(database_);
        operations()->endOperation(operation);
        EXPECT_TRUE(cache_.hasType(cancelOn)) << cancelOn;
        EXPECT_FALSE(cache_.hasType("Function")) << cancelOn;
        EXPECT_TRUE(cache_.updates.empty()) << cancelOn;
        EXPECT_EQ(cache_.hasType("Field"), std::string(cancelOn) == "Field");
    }
    // An operation that is no longer known counts as cancelled: nothing is read.
    cache_ = RecordingCache();
    fetcher(987654)->fetchCatalogIdentifiers(database_);
    EXPECT_EQ(cache_.stores, 0);
}

// The base's helpers as the implementations use them.
class OpenFetcher : public Fetcher {
public:
    using Fetcher::Fetcher;
    using Fetcher::_beginFetch;
    using Fetcher::_endFetch;
    using Fetcher::_queryDataset;
    using Fetcher::_storeIdentifiers;
};

TEST_F(IdentifierCacheTest, StatementsWithoutRowsFailuresAndEmptyGroups) {
    if (IsSkipped()) return;
    OpenFetcher helper(&app_, &context_, 0);
    ASSERT_TRUE(helper._beginFetch(database_));
    int called = 0;
    const auto count = [&](ICSDataset*) { ++called; };
    EXPECT_TRUE(helper._queryDataset(2, "SET search_path TO public", count));
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(helper._queryDataset(2, "SELECT * FROM no_such_relation", count));
    EXPECT_EQ(called, 0);
    // The statement of servers before 9.0 runs on this one too, and gives no parameter lists.
    EXPECT_TRUE(helper._queryDataset(2, Fetcher::functionsSQL("s1", 80400), [&](ICSDataset* dataset) {
        ++called;
        ASSERT_EQ(dataset->obtainRows().count(), 1u);
        EXPECT_EQ(dataset->obtainStringData(dataset->obtainRows().at(0), "object_info"), "");
    }));
    EXPECT_EQ(called, 1);
    helper._storeIdentifiers(server_, name_, "s1", "", "Table", {}, {});
    EXPECT_EQ(cache_.stores, 0);
    helper._endFetch(database_, false);
    EXPECT_FALSE(helper._queryDataset(2, "SELECT 1", count)) << "no connection outside the fetch";
}

TEST_F(IdentifierCacheTest, AnUnreachableDatabaseLeavesNoMessageBehind) {
    if (IsSkipped()) return;
    auto* missing = new CMCatalog_PGSQL;
    missing->name = name_ + "_missing";
    server_->addCatalog(missing);
    ICSErrorCenter* errors = app_.getErrorCenterFactory()->getShared();
    const std::int32_t before = errors->addError("", "marker");
    const std::int32_t operation = operations()->startOperation("IDCacheFetch", missing);
    fetcher(operation)->fetchCatalogIdentifiers(missing);
    EXPECT_FALSE(fetcher(0)->holderHasTooManyIdentifiers(missing));
    operations()->endOperation(operation);
    const std::int32_t after = errors->addError("", "marker");
    EXPECT_GT(after, before + 1) << "the failed session was reported and taken back";
    std::string code, message;
    for (std::int32_t number = before + 1; number < after; ++number) EXPECT_FALSE(errors->getError(number, code, message));
    errors->removeError(before);
    errors->removeError(after);
    EXPECT_EQ(cache_.stores, 0);
}

}  // namespace
}  // namespace corelline::test
