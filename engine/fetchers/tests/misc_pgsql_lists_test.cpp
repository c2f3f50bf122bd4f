// PostgreSQL pick lists against the sandbox: when a request reads the server (counted at the connections), the
// object-name, catalog, column and routine lists of a fixture database on PostgreSQL 15, and the catalog
// statements as they are sent.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/fetchers/tests/TrickyDatabase.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSObjectHandles.h"

namespace corelline::test {
namespace {

using Entries = std::vector<STMiscResult>;

bool hasName(const Entries& entries, const std::string& name) {
    return std::any_of(entries.begin(), entries.end(), [&](const STMiscResult& item) { return item.name == name; });
}

std::vector<std::string> namesOf(const Entries& entries) {
    std::vector<std::string> names;
    for (const STMiscResult& item : entries) names.push_back(item.name);
    return names;
}

// Requests against the sandbox, with the statements the connections sent counted in the history log.
class MiscServerTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        history_ = app_.getHistoryLogCenterFactory()->sharedCenter(nullptr);
        ASSERT_NE(history_, nullptr) << "the statements are counted in the history log";
        history_->readLines(0, nullptr, &start_);
    }
    Entries ask(CMMiscInfo kind, CMBase* object, STMiscParams* params, bool refresh, std::int32_t* code = nullptr) {
        std::unique_ptr<ICSMiscFetcher> fetcher(app_.getMiscFetcherFactory()->createFetcher(kind, &context_));
        CSMiscResultList list{{"stale", 9}};
        const std::int32_t result = fetcher->fetchMiscInfo(object, kind, refresh, params, list);
        if (code != nullptr) {
            *code = result;
        } else {
            EXPECT_EQ(result, 0) << kind;
        }
        return Entries(list.begin(), list.end());
    }
    // The statements sent since the last call.
    std::vector<std::string> sent() {
        // With the execute-time field a statement's line ends in its time line; an error's line has none.
        STHistoryLogFilter withTime;
        withTime.fields = {6};
        std::uint64_t total = 0;
        std::vector<std::string> statements;
        for (const std::string& line : history_->readLines(start_, &withTime, &total)) {
            const std::size_t time = line.rfind("\nTime: ");
            if (time != std::string::npos) statements.push_back(line.substr(0, time));
        }
        start_ = total;
        return statements;
    }

    // The statements sent since the last call, without those that set a new session up.
    std::vector<std::string> catalogStatementsSent() {
        std::vector<std::string> statements = sent();
        std::erase_if(statements, [](const std::string& statement) {
            return statement.rfind("SHOW ", 0) == 0 || statement.rfind("SET ", 0) == 0;
        });
        return statements;
    }

    ICSHistoryLogCenter* history_ = nullptr;
    std::uint64_t start_ = 0;
};

// ---- when a request reads the server ----

struct FrameCase {
    CMMiscInfo kind;
    bool refresh;
    bool cached;
    bool failing;  // the request's database does not exist on the server
};

std::string frameCaseName(const ::testing::TestParamInfo<FrameCase>& info) {
    return "kind" + std::to_string(info.param.kind) + (info.param.refresh ? "_refresh" : "_plain") +
           (info.param.cached ? "_cached" : "_empty") + (info.param.failing ? "_failing" : "_ok");
}

class MiscFrameTest : public MiscServerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(MiscFrameTest, ReadsTheServerOnlyWhenTheRuleSaysAndNeverAnswersStale) {
    const FrameCase& c = GetParam();
    auto* database = new CMCatalog_PGSQL;
    database->name = c.failing ? "f23a_no_such_database" : sandboxLogin().database;
    server_->addCatalog(database);
    auto* catalogSchema = new CMSchema_PGSQL;
    catalogSchema->name = "pg_catalog";
    CMBase* object = database;
    std::unique_ptr<STMiscParams> params;
    std::string held;
    std::string fromServer;
    bool fixed = false;
    bool groupA = true;
    switch (c.kind) {
        case miPGSchemas:
            if (c.cached) {
                catalogSchema->name = held = "held schema";
            }
            fromServer = "public";
            break;
        case miPGOperatorFamilies: {
            auto method = std::make_unique<STMiscIndexMethod>();
            method->indexMethod = 2;
            params = std::move(method);
            if (c.cached) database->operatorFamilyCache = {{2, held = "held_family"}};
            fromServer = "integer_ops";
            break;
        }
        case miPGViews: {
            groupA = false;
            object = catalogSchema;
            auto options = std::make_unique<STMiscSchemaObjectOptions>();
            options->includeSystemItems = true;
            params = std::move(options);
            if (c.cached) {
                auto* view = new CMView_PGSQL;
                view->name = held = "held view";
                catalogSchema->addView(view);
            }
            fromServer = "pg_roles";
            break;
        }
        default:
            fixed = true;
            fromServer = "B-Tree";
            break;
    }
    if (c.kind == miPGSchemas && !c.cached) {
        delete catalogSchema;
    } else {
        database->addSchema(catalogSchema);
    }
    sent();

    std::int32_t code = 0;
    const Entries answer = ask(c.kind, object, params.get(), c.refresh, &code);
    const bool fetches = !fixed && (c.refresh || (groupA && !c.cached));
    EXPECT_EQ(!sent().empty(), fetches && !c.failing);
    if (fetches && c.failing) {
        EXPECT_NE(code, 0);
        EXPECT_EQ(answer, Entries{});
        return;
    }
    EXPECT_EQ(code, 0);
    if (!held.empty()) {
        EXPECT_EQ(hasName(answer, held), !fetches) << "a fetch replaces what the model held";
    }
    EXPECT_EQ(hasName(answer, fromServer), fetches || fixed);
}

std::vector<FrameCase> frameCases() {
    std::vector<FrameCase> cases;
    for (CMMiscInfo kind : {miPGSchemas, miPGOperatorFamilies, miPGViews, miPGIndexMethods}) {
        for (bool refresh : {false, true}) {
            for (bool cached : {false, true}) {
                for (bool failing : {false, true}) cases.push_back({kind, refresh, cached, failing});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rules, MiscFrameTest, ::testing::ValuesIn(frameCases()), frameCaseName);

// ---- lists of a fixture database on PostgreSQL 15 ----

class MiscListsTest : public MiscServerTest {
protected:
    void SetUp() override {
        MiscServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture_ = std::make_unique<TrickyDatabase>(conn(), connInfo());
        ASSERT_TRUE(fixture_->loaded);
        ASSERT_TRUE(fixture_->run(
            "SET search_path TO \"Fix \"\"Q\"\" Sch\";"
            "CREATE TYPE \"Span\" AS RANGE (subtype = integer);"
            "CREATE SEQUENCE \"Seq \"\"B\"\"\";"
            "CREATE VIEW \"it's view\" AS SELECT 2 AS c2, 'a'::text AS c1;"
            "CREATE MATERIALIZED VIEW \"Mat \"\"V\"\"\" AS SELECT 1 AS b_col, 'x'::text AS a_col WITH NO DATA;"
            "CREATE FUNCTION \"Over\"(integer) RETURNS integer LANGUAGE sql AS 'SELECT 1';"
            "CREATE FUNCTION \"Over\"(text) RETURNS integer LANGUAGE sql AS 'SELECT 2';"
            "CREATE PROCEDURE \"Proc\"() LANGUAGE sql AS 'SELECT 3';"
            "SET search_path TO public"));
        schema_ = fixture_->addTo(server_);
        // The server's facts first, as when its connection was opened: its version and last system OID.
        std::unique_ptr<ICSObjectFetcher> serverFetcher(app_.getObjectFetcherFactory()->createFetcher(418, &context_));
        ASSERT_EQ(serverFetcher->fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::Detail), 0);
        ASSERT_GT(server_->lastSystemOID, 0u);
        if (server_->serverVersion == 0) server_->serverVersion = PQserverVersion(conn());
        sent();
    }
    void TearDown() override {
        closeSessions();
        fixture_.reset();
        MiscServerTest::TearDown();
    }
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> values;
        PGresult* result = PQexec(fixture_->conn, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQerrorMessage(fixture_->conn);
        for (int row = 0; row < PQntuples(result); ++row) values.emplace_back(PQgetvalue(result, row, 0));
        PQclear(result);
        return values;
    }

    std::unique_ptr<TrickyDatabase> fixture_;
    CMSchema_PGSQL* schema_ = nullptr;
};

TEST_F(MiscListsTest, ObjectNamesOfTheDatabase) {
    const Entries databases = ask(miPGCatalogs, schema_, nullptr, true);
    ASSERT_FALSE(databases.empty());
    EXPECT_EQ(databases.front(), (STMiscResult{"", 0}));
    EXPECT_TRUE(hasName(databases, fixture_->name));
    EXPECT_TRUE(hasName(databases, "template1"));
    STMiscListOptions userDatabases;
    EXPECT_FALSE(hasName(ask(miPGCatalogs, schema_, &userDatabases, false), "template0"));

    STMiscSchemaListOptions userSchemas;
    const Entries schemas = ask(miPGSchemas, fixture_->database, &userSchemas, true);
    EXPECT_TRUE(hasName(schemas, kTrickySchema));
    EXPECT_TRUE(hasName(schemas, "public"));
    EXPECT_FALSE(hasName(schemas, "pg_catalog"));
    EXPECT_FALSE(hasName(schemas, "information_schema"));
    EXPECT_FALSE(hasName(schemas, ""));
    // The handles name the schemas of the model.
    for (const STMiscResult& item : schemas) {
        auto* schema = dynamic_cast<CMSchema_PGSQL*>(CSMiscFetcher::objectOfItem(item));
        ASSERT_NE(schema, nullptr) << item.name;
        EXPECT_EQ(schema->name, item.name);
    }

    // Tables of one kind, and names equal but for case in the order they were read.
    STMiscTableListOptions partitioned;
    partitioned.schemaName = kTrickySchema;
    partitioned.tableObjectType = 479;
    EXPECT_EQ(namesOf(ask(miPGTables, schema_, &partitioned, true)),
              (std::vector<std::string>{"Part \"List\"", "Part Hash", "Part Range"}));
    STMiscTableListOptions every;
    every.schemaName = kTrickySchema;
    every.insertDefaultItem = true;
    const std::vector<std::string> tables = namesOf(ask(miPGTables, schema_, &every, false));
    EXPECT_EQ(tables.front(), "");
    const auto upper = std::find(tables.begin(), tables.end(), "All \"Types\" Table");
    ASSERT_NE(upper, tables.end());
    ASSERT_NE(upper + 1, tables.end());
    std::vector<std::string> caseTwins;
    for (CMTable_PGSQL* table : schema_->getTables()->items()) {
        if (::strcasecmp(table->name.c_str(), "all \"types\" table") == 0) caseTwins.push_back(table->name);
    }
    ASSERT_EQ(caseTwins.size(), 2u);
    EXPECT_EQ(*upper, caseTwins[0]);
    EXPECT_EQ(*(upper + 1), caseTwins[1]);
}

TEST_F(MiscListsTest, SequencesOfEverySchemaWhenNoSchemaIsNamed) {
    STMiscSchemaName unnamed;
    ask(miPGSequences, fixture_->database, &unnamed, true);
    EXPECT_FALSE(sent().empty());
    STMiscSchemaName tricky;
    tricky.schemaName = kTrickySchema;
    // Filled by the request above: answered from the model without a statement.
    const Entries sequences = ask(miPGSequences, schema_, &tricky, false);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(hasName(sequences, "Seq \"B\""));
}

TEST_F(MiscListsTest, CatalogListsReadOnceIntoTheDatabase) {
    STMiscTypeFilter enums;
    enums.schemaName = kTrickySchema;
    enums.useCatalogQuery = true;
    enums.includeEnumTypes = true;
    const std::string moodOid = fixture_->value("SELECT oid FROM pg_type WHERE typname = 'Mood'");
    EXPECT_EQ(ask(miPGTypes, schema_, &enums, true), (Entries{{"Mood", std::stoll(moodOid)}}));
    EXPECT_EQ(catalogStatementsSent(), std::vector<std::string>{CSMiscFetcher_PGSQL::typeStatement()});

    // From the cache: no statement; multiranges come with the ranges; array types last.
    STMiscTypeFilter wide = enums;
    wide.includeRangeTypes = true;
    wide.includeBaseTypes = true;
    wide.insertDefaultItem = true;
    const std::vector<std::string> types = namesOf(ask(miPGTypes, schema_, &wide, false));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(types.front(), "");
    EXPECT_NE(std::find(types.begin(), types.end(), "Span_multirange"), types.end());
    const auto firstArray =
        std::find_if(types.begin() + 1, types.end(), [](const std::string& n) { return n[0] == '_'; });
    ASSERT_NE(firstArray, types.end());
    EXPECT_TRUE(std::all_of(firstArray, types.end(), [](const std::string& n) { return n[0] == '_'; }));
    EXPECT_NE(std::find(firstArray, types.end(), "_Mood"), types.end());

    STMiscSchemaName capitals;
    capitals.schemaName = "PG_CATALOG";
    const Entries collations = ask(miPGCollations, schema_, &capitals, false);
    EXPECT_EQ(collations.front(), (STMiscResult{"", -1}));
    EXPECT_TRUE(hasName(collations, "C"));
    EXPECT_TRUE(hasName(collations, "POSIX"));
    EXPECT_EQ(catalogStatementsSent(), std::vector<std::string>{CSMiscFetcher_PGSQL::collationStatement()});

    EXPECT_TRUE(hasName(ask(miPGForeignDataWrappers, schema_, nullptr, false), "postgres_fdw"));
    EXPECT_EQ(catalogStatementsSent(), std::vector<std::string>{CSMiscFetcher_PGSQL::foreignDataWrapperStatement()});
    EXPECT_TRUE(hasName(ask(miPGForeignDataWrappers, schema_, nullptr, false), "postgres_fdw"));
    EXPECT_TRUE(sent().empty());

    STMiscIndexMethod btree;
    btree.indexMethod = 2;
    const Entries families = ask(miPGOperatorFamilies, schema_, &btree, false);
    EXPECT_TRUE(hasName(families, "integer_ops"));
    EXPECT_FALSE(hasName(families, "gist_int4_ops"));  // btree_gist's family belongs to GiST
    btree.indexMethod = 4;
    EXPECT_TRUE(hasName(ask(miPGOperatorFamilies, schema_, &btree, false), "gist_int4_ops"));
}

TEST_F(MiscListsTest, ColumnListsInColumnOrder) {
    auto* typesView = new CMView_PGSQL;
    typesView->name = "Types \"View\"";
    schema_->addView(typesView);
    auto* quoted = new CMView_PGSQL;
    quoted->name = "it's view";
    schema_->addView(quoted);
    auto* materialized = new CMMaterializedView_PGSQL;
    materialized->name = "Mat \"V\"";
    schema_->addMaterializedView(materialized);

    STMiscFieldListOptions request;
    request.schemaName = kTrickySchema;
    request.objectName = "it's view";
    request.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGViewFields, schema_, &request, true), (Entries{{"", 0}, {"c2", 0}, {"c1", 0}}));
    EXPECT_EQ(quoted->columnCache, (std::vector<std::pair<std::string, std::string>>{{"c2", "int4"}, {"c1", "text"}}));
    EXPECT_TRUE(typesView->columnCache.empty()) << "one view named: one view read";

    // A view the model does not hold: every relation of the schema is read, each held view gets its columns.
    request.objectName = "Checked \"View\"";
    EXPECT_EQ(ask(miPGViewFields, schema_, &request, true), Entries{});
    EXPECT_EQ(typesView->columnCache, (std::vector<std::pair<std::string, std::string>>{{"id", "int4"},
                                                                                       {"Var Char", "varchar"}}));
    request.objectName = "Types \"View\"";
    request.insertDefaultItem = false;
    sent();
    EXPECT_EQ(ask(miPGViewFields, schema_, &request, false), (Entries{{"id", 0}, {"Var Char", 0}}));
    EXPECT_TRUE(sent().empty());

    request.objectName = "Mat \"V\"";
    EXPECT_EQ(ask(miPGMaterializedViewFields, schema_, &request, true), (Entries{{"b_col", 0}, {"a_col", 0}}));

    auto* table = new CMTable_PGSQL(477);
    table->name = "All \"Types\" Table";
    schema_->addTable(table);
    request.objectName = "All \"Types\" Table";
    request.insertDefaultItem = true;
    const Entries fields = ask(miPGTableFields, schema_, &request, true);
    std::vector<std::string> expected{""};
    for (const std::string& name :
         column("SELECT attname FROM pg_attribute WHERE attrelid = '\"Fix \"\"Q\"\" Sch\".\"All \"\"Types\"\" "
                "Table\"'::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum")) {
        expected.push_back(name);
    }
    EXPECT_EQ(namesOf(fields), expected);
}

TEST_F(MiscListsTest, FunctionsFilteredAndOverloadsCollapsed) {
    STMiscFunctionFilter filter;
    filter.schemaName = kTrickySchema;
    filter.includeFunctions = true;
    const Entries plain = ask(miPGFunctions, schema_, &filter, true);
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const STMiscResult& i) { return i.name == "Over"; }), 1);
    EXPECT_FALSE(hasName(plain, "Proc"));
    filter.includeArguments = true;
    const Entries signatures = ask(miPGFunctions, schema_, &filter, false);
    EXPECT_EQ(std::count_if(signatures.begin(), signatures.end(),
                            [](const STMiscResult& i) { return i.name.rfind("\"Over\"(", 0) == 0; }),
              2);
    filter.argumentCount = 1;
    filter.argumentTypeOIDs = "25";
    const Entries textOnly = ask(miPGFunctions, schema_, &filter, false);
    EXPECT_EQ(namesOf(textOnly), std::vector<std::string>{"\"Over\"(text)"});
    filter.argumentCount = -1;
    filter.argumentTypeOIDs = "all";
    filter.includeFunctions = false;
    filter.includeProcedures = true;
    filter.includeArguments = false;
    EXPECT_EQ(namesOf(ask(miPGFunctions, schema_, &filter, false)), std::vector<std::string>{"Proc"});
}

// ---- statements as sent ----

TEST(MiscStatementTest, CatalogStatementsWithEscapedNames) {
    CSAppFactory app;
    CSMiscFetcher_PGSQL fetcher(&app, nullptr);
    EXPECT_EQ(CSMiscFetcher_PGSQL::collationStatement(),
              "SELECT pc.collname, pn.nspname from pg_collation pc join pg_namespace pn on pc.collnamespace = "
              "pn.oid;");
    EXPECT_EQ(CSMiscFetcher_PGSQL::foreignDataWrapperStatement(),
              "SELECT w.oid, w.fdwname, w.fdwowner, w.fdwacl, w.fdwoptions, pg_get_userbyid(w.fdwowner) AS "
              "ownername  from pg_foreign_data_wrapper w");
    EXPECT_EQ(CSMiscFetcher_PGSQL::operatorFamilyStatement(),
              "SELECT f.opfname AS family_name, am.amname AS method FROM pg_opfamily f JOIN pg_am am ON am.oid = "
              "f.opfmethod");
    EXPECT_EQ(CSMiscFetcher_PGSQL::typeStatement(),
              "SELECT t.oid, n.nspname, t.typtype, t.typname FROM pg_type t LEFT JOIN pg_namespace n ON "
              "t.typnamespace = n.oid ORDER BY n.nspname, t.typname");
    const std::string mvHead =
        "SELECT t.relname, a.attname FROM pg_attribute a JOIN pg_class t on a.attrelid = t.oid JOIN pg_namespace s "
        "on t.relnamespace = s.oid WHERE t.relkind = 'm' AND a.attnum > 0 AND NOT a.attisdropped ";
    EXPECT_EQ(fetcher.materializedViewFieldStatement("it's", ""),
              mvHead + "AND s.nspname = 'it''s' ORDER BY t.relname, a.attnum");
    EXPECT_EQ(fetcher.materializedViewFieldStatement("s", "a'b"),
              mvHead + "AND t.relname = 'a''b' AND s.nspname = 's' ORDER BY t.relname, a.attnum");
    const std::string viewHead =
        "SELECT cl.table_schema AS schema_name, cl.table_name as view_name, cl.column_name AS column_name, "
        "cl.udt_name AS data_type FROM information_schema.columns cl WHERE cl.table_schema = ";
    EXPECT_EQ(fetcher.viewFieldStatement("it's", ""),
              viewHead + "'it''s' ORDER BY cl.table_schema, cl.table_name, cl.ordinal_position");
    EXPECT_EQ(fetcher.viewFieldStatement("s", "v'w"),
              viewHead + "'s' AND cl.table_name = 'v''w' ORDER BY cl.table_schema, cl.table_name, "
                         "cl.ordinal_position");
}

TEST(MiscStatementTest, IndexMethodCodesByAccessMethodName) {
    const std::pair<const char*, std::int32_t> codes[] = {{"btree", 2}, {"rtree", 1}, {"gin", 5},  {"hash", 3},
                                                          {"gist", 4},  {"spgist", 6}, {"brin", 7}, {"BTREE", 0},
                                                          {"bloom", 0}, {"", 0}};
    for (const auto& [name, code] : codes) EXPECT_EQ(CSMiscFetcher_PGSQL::indexMethodCode(name), code) << name;
}

}  // namespace
}  // namespace corelline::test
