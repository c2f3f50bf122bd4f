// Pasting objects into a schema on the sandbox: views, materialized views (with their indexes), indexes, triggers,
// procedures and tables with their rows, checks, excludes, indexes, triggers, rules and primary-key cluster, each
// fetched back from the server; a failing row copy and a cancelled one leave no table; the paste actions by kind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/objects/CSObjectCopier.h"
#include "engine/objects/CSTableAction_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/HeldSession.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

class PasteTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        other = schema() + "_b";
        exec("CREATE SCHEMA " + other);
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        held = std::make_unique<HeldSession>(&app, &context, sandbox->catalog);
        // What opening the connection reads: the objects up to this one are the server's own.
        sandbox->server->lastSystemOID = 16383;
        target = new CMSchema_PGSQL;
        target->name = other;
        sandbox->catalog->addSchema(target);
        for (CMSchema_PGSQL* s : {sandbox->schema, target}) {
            PgResult oid = exec("SELECT oid FROM pg_namespace WHERE nspname = '" + s->name + "'");
            CSPropertyAccessorScope scope(&app, s, CSPropertyAccessorScope::Lock::Write);
            scope->setUInt(CMSchema_PGSQL::PropOid, static_cast<std::uint32_t>(std::stoul(PQgetvalue(oid.get(), 0, 0))),
                           -1);
        }
    }
    void TearDown() override {
        held.reset();
        sandbox.reset();
        if (conn() != nullptr && !other.empty()) exec("DROP SCHEMA IF EXISTS " + other + " CASCADE");
        PgTest::TearDown();
    }

    // The container's list of the kind; with `object`, also that object read again with its children, as a
    // designer reads it.
    void fetch(std::int32_t objectType, CMBase* container, int detail = CMFetchDetailLevel::DetailWithChildren) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(objectType, &context));
        ASSERT_NE(fetcher, nullptr) << objectType;
        ASSERT_LT(fetcher->fetchObjects(container, CMFetchScope::Direct, detail), 1);
    }
    template <class T>
    static T* named(COObjectList<T>* list, const std::string& name) {
        for (T* object : *list) {
            if (object->name == name) return object;
        }
        return nullptr;
    }
    // The paste of the object into the schema: its status, and the new model object in `made`.
    std::int32_t paste(CMBase* source, CMSchema_PGSQL* into, bool copyData = false) {
        made = nullptr;
        std::unique_ptr<ICSObjectCopier> copier(
            app.getObjectCopierFactory()->create(source->getObjectType(), &context));
        EXPECT_NE(copier, nullptr);
        if (copier == nullptr) return -100;
        return copier->pasteObject(source, into, copyData, &made);
    }
    // A paste that must succeed, with the engine's message when it did not.
    ::testing::AssertionResult pasted(CMBase* source, CMSchema_PGSQL* into, bool copyData = false) {
        const std::int32_t status = paste(source, into, copyData);
        if (status < 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "paste failed with " << status << ": " << errorMessage(status);
    }
    std::string scalar(const std::string& sql) {
        PgResult result = exec(sql);
        return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "<none>";
    }
    bool relationExists(const std::string& schemaName, const std::string& relation) {
        return scalar("SELECT count(*) FROM pg_class WHERE relnamespace = '" + schemaName +
                      "'::regnamespace AND relname = '" + relation + "'") == "1";
    }
    std::string errorMessage(std::int32_t number) {
        std::string code;
        std::string message;
        app.getErrorCenterFactory()->getShared()->takeError(number, code, message);
        return message;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<HeldSession> held;
    CMSchema_PGSQL* target = nullptr;  // owned by the catalog
    std::string other;
    CMBase* made = nullptr;
};

TEST_F(PasteTest, ViewTakesAFreeNameAndKeepsItsQuery) {
    exec("CREATE TABLE t (a int)");
    exec("CREATE VIEW v AS SELECT a + 1 AS b FROM t");
    fetch(ObjectType::CMView_PGSQL, sandbox->schema);
    CMView_PGSQL* view = named(sandbox->schema->getViews(), "v");
    ASSERT_NE(view, nullptr);

    ASSERT_TRUE(pasted(view, sandbox->schema));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "v_copy1");
    EXPECT_EQ(made->getParent(), sandbox->schema);
    ASSERT_TRUE(pasted(view, sandbox->schema));
    EXPECT_EQ(made->name, "v_copy2");
    ASSERT_TRUE(pasted(view, target));
    EXPECT_EQ(made->name, "v");
    EXPECT_EQ(made->getParent(), target);
    EXPECT_EQ(named(target->getViews(), "v"), made);

    const std::string source = scalar("SELECT pg_get_viewdef('" + schema() + ".v'::regclass)");
    EXPECT_EQ(scalar("SELECT pg_get_viewdef('" + schema() + ".v_copy2'::regclass)"), source);
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_views WHERE schemaname = '" + other + "' AND viewname = 'v'"), "1");
}

TEST_F(PasteTest, MaterializedViewIndexesAreNamedAfreshForTheNewView) {
    exec("CREATE TABLE t (a int)");
    exec("CREATE MATERIALIZED VIEW mv AS SELECT a FROM t");
    exec("CREATE INDEX idx ON mv (a)");
    exec("CREATE TABLE " + other + ".holder (a int)");
    exec("CREATE INDEX idx ON " + other + ".holder (a)");
    fetch(ObjectType::CMMaterializedView_PGSQL, sandbox->schema);
    CMMaterializedView_PGSQL* view = named(sandbox->schema->getMaterializedViews(), "mv");
    ASSERT_NE(view, nullptr);
    fetch(ObjectType::CMIndex_PGSQL, view);
    ASSERT_EQ(view->getIndexes()->count(), 1u);

    ASSERT_TRUE(pasted(view, target));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "mv");

    ASSERT_TRUE(pasted(view, sandbox->schema));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "mv_copy1");
    EXPECT_EQ(
        scalar("SELECT tablename FROM pg_indexes WHERE schemaname = '" + schema() + "' AND indexname = 'idx_copy1'"),
        "mv_copy1");
    EXPECT_EQ(scalar("SELECT tablename FROM pg_indexes WHERE schemaname = '" + other + "' AND indexname = 'idx_copy1'"),
              "mv");
}

TEST_F(PasteTest, IndexGoesOnTheTableOfItsNameOrFailsWithoutOne) {
    exec("CREATE TABLE t (a int)");
    exec("CREATE INDEX ix ON t (a)");
    fetch(ObjectType::CMIndex_PGSQL, sandbox->schema, CMFetchDetailLevel::ListColumns);
    CMIndex_PGSQL* index = named(sandbox->schema->getIndexes(), "ix");
    ASSERT_NE(index, nullptr);

    // No table t in the other schema: the server refuses and no model object is made.
    const std::int32_t refused = paste(index, target);
    EXPECT_GT(refused, 0);
    EXPECT_NE(errorMessage(refused), "");
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(target->getIndexes()->count(), 0u);

    exec("CREATE TABLE " + other + ".t (a int)");
    ASSERT_TRUE(pasted(index, target));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "ix");
    EXPECT_EQ(scalar("SELECT tablename FROM pg_indexes WHERE schemaname = '" + other + "' AND indexname = 'ix'"), "t");

    // In its own schema the name is taken: a second index on the same table.
    ASSERT_TRUE(pasted(index, sandbox->schema));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "ix_copy1");
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_index WHERE indrelid = '" + schema() + ".t'::regclass"), "2");
}

TEST_F(PasteTest, TriggerNameIsFreeAmongItsTablesTriggers) {
    exec("CREATE TABLE t (a int)");
    exec("CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    exec("CREATE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION touch()");
    exec("CREATE TABLE " + other + ".t (a int)");
    exec("CREATE TRIGGER trg BEFORE INSERT ON " + other + ".t FOR EACH ROW EXECUTE FUNCTION " + schema() + ".touch()");
    fetch(ObjectType::CMTrigger_PGSQL, sandbox->schema, CMFetchDetailLevel::ListColumns);
    CMTrigger_PGSQL* trigger = named(sandbox->schema->getTriggers(), "trg");
    ASSERT_NE(trigger, nullptr);

    ASSERT_TRUE(pasted(trigger, target));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "trg_copy1");
    EXPECT_EQ(
        scalar("SELECT count(*) FROM pg_trigger WHERE tgrelid = '" + other + ".t'::regclass AND NOT tgisinternal"),
        "2");
    EXPECT_EQ(made->getUniqueIdentifier(), "t.trg_copy1");

    ASSERT_TRUE(pasted(trigger, sandbox->schema));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "trg_copy1");

    // Neither a table nor a view of the trigger's table name: the name is kept and the server refuses.
    exec("DROP TABLE " + other + ".t");
    const std::int32_t refused = paste(trigger, target);
    EXPECT_GT(refused, 0);
    EXPECT_NE(errorMessage(refused), "");
    EXPECT_EQ(made, nullptr);
}

TEST_F(PasteTest, ProcedureKeepsItsKind) {
    exec("CREATE PROCEDURE pr(a int4) LANGUAGE plpgsql AS $$BEGIN RAISE NOTICE '%', a; END$$");
    fetch(ObjectType::CMFunction_PGSQL, sandbox->schema);
    CMFunction_PGSQL* procedure = named(sandbox->schema->getFunctions(), "pr");
    ASSERT_NE(procedure, nullptr);
    ASSERT_EQ(procedure->kind, CMFunction_PGSQL::KindProcedure);

    ASSERT_TRUE(pasted(procedure, target));
    auto* copy = dynamic_cast<CMFunction_PGSQL*>(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind, CMFunction_PGSQL::KindProcedure);
    EXPECT_EQ(
        scalar("SELECT prokind FROM pg_proc WHERE pronamespace = '" + other + "'::regnamespace AND proname = 'pr'"),
        "p");

    // In its own schema the copy is written from its properties under the new name, not from the stored text
    // (which would replace the source).
    ASSERT_TRUE(pasted(procedure, sandbox->schema));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "pr_copy1");
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_proc WHERE pronamespace = '" + schema() +
                     "'::regnamespace AND proname IN ('pr', 'pr_copy1') AND prokind = 'p'"),
              "2");
}

// What a table is made of on the server, for comparing a copy with its source.
struct TableFacts {
    std::string rows, checks, excludes, foreignKeys, indexes, triggers, rules, clusteredOnPrimaryKey;
    bool operator==(const TableFacts&) const = default;
};

void PrintTo(const TableFacts& f, std::ostream* os) {
    *os << "rows " << f.rows << ", checks " << f.checks << ", excludes " << f.excludes << ", foreign keys "
        << f.foreignKeys << ", indexes " << f.indexes << ", triggers " << f.triggers << ", rules " << f.rules
        << ", clustered on the primary key " << f.clusteredOnPrimaryKey;
}

class TablePasteTest : public PasteTest {
protected:
    TableFacts factsOf(const std::string& relation) {
        const std::string oid = "'" + relation + "'::regclass";
        TableFacts facts;
        facts.rows = scalar("SELECT count(*) FROM " + relation);
        facts.checks = scalar("SELECT count(*) FROM pg_constraint WHERE conrelid = " + oid + " AND contype = 'c'");
        facts.excludes = scalar("SELECT count(*) FROM pg_constraint WHERE conrelid = " + oid + " AND contype = 'x'");
        facts.foreignKeys = scalar("SELECT count(*) FROM pg_constraint WHERE conrelid = " + oid + " AND contype = 'f'");
        facts.indexes = scalar("SELECT count(*) FROM pg_index WHERE indrelid = " + oid);
        facts.triggers = scalar("SELECT count(*) FROM pg_trigger WHERE tgrelid = " + oid + " AND NOT tgisinternal");
        facts.rules = scalar("SELECT count(*) FROM pg_rewrite WHERE ev_class = " + oid);
        facts.clusteredOnPrimaryKey =
            scalar("SELECT count(*) FROM pg_index WHERE indrelid = " + oid + " AND indisprimary AND indisclustered");
        return facts;
    }
};

TEST_F(TablePasteTest, TableWithEverythingIsFetchedBackEqual) {
    exec("CREATE TABLE parent (id int PRIMARY KEY)");
    exec("INSERT INTO parent VALUES (1), (2)");
    exec(
        "CREATE TABLE orders (id int PRIMARY KEY, qty int CHECK (qty > 0), pid int REFERENCES parent (id), "
        "period int4range, \"Note \"\"x\"\"\" text, EXCLUDE USING gist (period WITH &&))");
    exec("CREATE INDEX orders_qty ON orders (qty)");
    exec("CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    exec("CREATE TRIGGER trg BEFORE UPDATE ON orders FOR EACH ROW EXECUTE FUNCTION touch()");
    exec("CREATE TABLE audit (id int)");
    exec("CREATE RULE keep AS ON DELETE TO orders DO ALSO INSERT INTO audit VALUES (OLD.id)");
    exec("ALTER TABLE orders CLUSTER ON orders_pkey");
    exec(
        "INSERT INTO orders SELECT n, n, 1 + n % 2, int4range(n * 10, n * 10 + 5), 'n' || n "
        "FROM generate_series(1, 50) AS n");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "orders");
    ASSERT_NE(table, nullptr);
    const TableFacts source = factsOf(schema() + ".orders");
    ASSERT_EQ(source, (TableFacts{"50", "1", "1", "1", "3", "1", "1", "1"}));

    ASSERT_TRUE(pasted(table, sandbox->schema, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "orders_copy1");
    EXPECT_EQ(named(sandbox->schema->getTables(), "orders_copy1"), made);
    EXPECT_EQ(factsOf(schema() + ".orders_copy1"), source);
    EXPECT_EQ(scalar("SELECT count(*) FROM (SELECT * FROM " + schema() + ".orders EXCEPT SELECT * FROM " + schema() +
                     ".orders_copy1) AS d"),
              "0");

    // Into another schema of the database: the same name is free there.
    ASSERT_TRUE(pasted(table, target, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "orders");
    EXPECT_EQ(factsOf(other + ".orders"), source);

    // Without rows: the structure alone.
    ASSERT_TRUE(pasted(table, sandbox->schema, false));
    EXPECT_EQ(made->name, "orders_copy2");
    TableFacts empty = source;
    empty.rows = "0";
    EXPECT_EQ(factsOf(schema() + ".orders_copy2"), empty);
}

TEST_F(TablePasteTest, TableClusteredOnAnotherIndexIsClusteredOnItsCopy) {
    exec("CREATE TABLE t (id int PRIMARY KEY, a int)");
    exec("CREATE INDEX t_a ON t (a)");
    exec("ALTER TABLE t CLUSTER ON t_a");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "t");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pasted(table, sandbox->schema, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "t_copy1");
    // The index is created with its cluster setting, under the name it got in the schema.
    EXPECT_EQ(scalar("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE i.indrelid = '" +
                     schema() + ".t_copy1'::regclass AND i.indisclustered"),
              "t_a_copy1");
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_index WHERE indrelid = '" + schema() + ".t_copy1'::regclass"), "2");
}

TEST_F(TablePasteTest, ForeignTableIsPastedWithoutRows) {
    exec("CREATE EXTENSION IF NOT EXISTS file_fdw");
    const std::string server = schema() + "_files";
    exec("CREATE SERVER " + server + " FOREIGN DATA WRAPPER file_fdw");
    // Reading its rows would fail: the file does not exist.
    exec("CREATE FOREIGN TABLE ft (a int) SERVER " + server + " OPTIONS (filename '/nonexistent/rows.csv')");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "ft");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getObjectType(), ObjectType::CMTableForeign_PGSQL);

    EXPECT_TRUE(pasted(table, target, true));
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_foreign_table WHERE ftrelid = '" + other + ".ft'::regclass"), "1");
    exec("DROP SERVER " + server + " CASCADE");
}

TEST_F(TablePasteTest, NamesWithQuotesDotsBlanksAndAccentsAreQuotedEverywhere) {
    const std::string odd = "Ordér \"x\". y";
    exec("CREATE TABLE \"Ordér \"\"x\"\". y\" (\"a.b c\" int PRIMARY KEY)");
    exec("CREATE INDEX \"ix \"\"1\"\".é\" ON \"Ordér \"\"x\"\". y\" ((\"a.b c\" * 2))");
    exec("INSERT INTO \"Ordér \"\"x\"\". y\" SELECT generate_series(1, 7)");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), odd);
    ASSERT_NE(table, nullptr);

    ASSERT_TRUE(pasted(table, sandbox->schema, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, odd + "_copy1");
    const std::string copy = schema() + ".\"Ordér \"\"x\"\". y_copy1\"";
    EXPECT_EQ(scalar("SELECT count(*) FROM " + copy), "7");
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_index WHERE indrelid = '" + copy + "'::regclass"), "2");
}

TEST_F(TablePasteTest, PartitionedTableIsPastedWithItsPartitionsAndRows) {
    exec("CREATE TABLE parted (id int) PARTITION BY RANGE (id)");
    exec("CREATE TABLE parted_low PARTITION OF parted FOR VALUES FROM (0) TO (10)");
    exec("CREATE TABLE parted_high PARTITION OF parted FOR VALUES FROM (10) TO (20)");
    exec("INSERT INTO parted SELECT generate_series(0, 19)");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "parted");
    ASSERT_NE(table, nullptr);

    ASSERT_TRUE(pasted(table, sandbox->schema, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "parted_copy1");
    EXPECT_EQ(scalar("SELECT count(*) FROM pg_inherits WHERE inhparent = '" + schema() + ".parted_copy1'::regclass"),
              "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM " + schema() + ".parted_low_copy1"), "10");
    EXPECT_EQ(scalar("SELECT count(*) FROM " + schema() + ".parted_copy1"), "20");
}

TEST_F(TablePasteTest, RowsAreNotCopiedIntoAnotherDatabase) {
    exec("CREATE TABLE t (id int)");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "t");
    ASSERT_NE(table, nullptr);
    // A schema of the same name in another database of the server: the row copy would read that database's t.
    auto* otherDatabase = new CMCatalog_PGSQL;
    otherDatabase->name = "another_database";
    sandbox->server->addCatalog(otherDatabase);
    auto* sameName = new CMSchema_PGSQL;
    sameName->name = schema();
    otherDatabase->addSchema(sameName);

    const std::int32_t refused = paste(table, sameName, true);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(errorMessage(refused),
              "A table's rows can be pasted only into a schema of the database that holds the table.");
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(sameName->getTables()->count(), 0u);
    EXPECT_FALSE(relationExists(schema(), "t_copy1"));
}

TEST_F(TablePasteTest, FailingRowCopyLeavesNoTable) {
    exec("CREATE TABLE parent (id int PRIMARY KEY)");
    exec("CREATE TABLE child (pid int)");
    exec("INSERT INTO child VALUES (99)");
    // The source's key was never checked against its rows; the copy's key is, and refuses them.
    exec("ALTER TABLE child ADD FOREIGN KEY (pid) REFERENCES parent (id) NOT VALID");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "child");
    ASSERT_NE(table, nullptr);
    const std::uint64_t tablesBefore = sandbox->schema->getTables()->count();

    const std::int32_t status = paste(table, sandbox->schema, true);
    EXPECT_GT(status, 0);
    EXPECT_NE(errorMessage(status), "");
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(relationExists(schema(), "child_copy1"));
    EXPECT_EQ(sandbox->schema->getTables()->count(), tablesBefore);
}

TEST_F(TablePasteTest, CancelPasteStopsALongCopyAndLeavesNoTable) {
    exec("CREATE TABLE big (id int)");
    exec("INSERT INTO big SELECT generate_series(1, 1000)");
    fetch(ObjectType::CMTable_PGSQL, sandbox->schema);
    CMTable_PGSQL* table = named(sandbox->schema->getTables(), "big");
    ASSERT_NE(table, nullptr);
    std::unique_ptr<ICSObjectCopier> copier(app.getObjectCopierFactory()->create(table->getObjectType(), &context));
    ASSERT_NE(copier, nullptr);
    EXPECT_EQ(copier->cancelPaste(), 0);  // nothing runs yet

    // The row copy waits for this lock until it is cancelled.
    exec("BEGIN");
    exec("LOCK TABLE big IN ACCESS EXCLUSIVE MODE");
    std::atomic<std::int32_t> status{-100};
    CMBase* newObject = nullptr;
    std::thread worker([&] { status = copier->pasteObject(table, sandbox->schema, true, &newObject); });
    bool waiting = false;
    for (int i = 0; i < 2000 && !waiting; ++i) {
        waiting = scalar("SELECT count(*) FROM pg_locks WHERE relation = '" + schema() +
                         ".big'::regclass AND NOT granted") != "0";
        if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(waiting);
    EXPECT_LT(copier->cancelPaste(), 1);
    worker.join();
    exec("ROLLBACK");

    EXPECT_GT(status.load(), 0);
    EXPECT_NE(errorMessage(status.load()), "");
    EXPECT_EQ(newObject, nullptr);
    EXPECT_FALSE(relationExists(schema(), "big_copy1"));
    EXPECT_EQ(copier->cancelPaste(), 0);  // nothing runs any more
}

TEST(PasteActions, KindsThatCanBePasted) {
    CSAppFactory app;
    CMContext context;
    for (std::int32_t code : {139, 226, 266, 418, 476, 477, 478, 479, 506, 544}) {
        std::unique_ptr<ICSObjectCopier> copier(app.getObjectCopierFactory()->create(code, &context));
        EXPECT_NE(copier, nullptr) << code;
        if (copier != nullptr && code != 418) {
            CMBase* untouched = nullptr;
            EXPECT_EQ(copier->moveObject(nullptr, nullptr, false, &untouched), 0);
        }
    }
    for (std::int32_t code : {412, 480, 21, 406, 0}) {
        std::unique_ptr<ICSObjectCopier> copier(app.getObjectCopierFactory()->create(code, &context));
        EXPECT_EQ(copier, nullptr) << code;
    }
}

}  // namespace
}  // namespace corelline::test
