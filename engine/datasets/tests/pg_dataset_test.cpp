// The PostgreSQL dataset on the sandbox server: whole results and single-row streams, bytea in both output formats,
// errors, terminations and cancels in the middle of a stream, and row statements applied and read back.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/datasets/CSDataset.h"
#include "engine/datasets/CSDatasetBinaryFetcher.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDatasetSQLProvider.h"
#include "engine/datasets/ICSHTTPTunnel.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

std::string cellText(const CMDataset& dataset, int row, int column) {
    const CODatasetValue value = dataset.rowAt(row)->value(static_cast<std::uint32_t>(column));
    return std::string(value.bytes());
}

class PgDatasetTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        session_.nativeConnection = conn();
        session_.serverVersion = PQserverVersion(conn());
        exec("SET TimeZone = 'UTC'");
        exec("SET DateStyle = 'ISO, YMD'");
        exec("SET extra_float_digits = 1");
    }

    void TearDown() override {
        for (auto& result : results_) finish(result.get());
        results_.clear();
        PgTest::TearDown();
    }

    // The statement sent in single-row mode; the result holds the first native result, as the connection hands it.
    CMSQLResult* stream(const std::string& sql) {
        EXPECT_EQ(PQsendQuery(conn(), sql.c_str()), 1) << PQerrorMessage(conn());
        EXPECT_EQ(PQsetSingleRowMode(conn()), 1);
        return keep(PQgetResult(conn()));
    }

    // The statement run whole: the result holds every row in one native result.
    CMSQLResult* whole(const std::string& sql) {
        PGresult* native = PQexec(conn(), sql.c_str());
        EXPECT_EQ(PQresultStatus(native), PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(conn());
        return keep(native);
    }

    CMSQLResult* keep(PGresult* native) {
        results_.push_back(std::make_unique<CMSQLResult>(
            &session_, new CMDataset_PGSQL(session_.serverVersion, 65001), native));
        return results_.back().get();
    }

    // What the connection does when it finishes a result: free the held native result and read the rest.
    void finish(CMSQLResult* result) {
        PQclear(static_cast<PGresult*>(result->nativeResult));
        result->nativeResult = nullptr;
        while (PGresult* rest = PQgetResult(conn())) PQclear(rest);
    }

    std::unique_ptr<ICSDataset> service(CMSQLResult* result, std::int64_t start = -1) {
        ICSDatasetFactory* factory = app()->getDatasetFactory();
        return std::unique_ptr<ICSDataset>(start < 0 ? factory->createDataset(2, result->dataset, nullptr)
                                                     : factory->createStreamingDataset(2, result->dataset, nullptr,
                                                                                       start));
    }

    // All rows of a statement, fetched whole.
    CMDataset& fetchAll(const std::string& sql) {
        CMSQLResult* result = whole(sql);
        std::int64_t fetched = 0;
        EXPECT_EQ(service(result)->fetchRows(result, 0, fetched), 0);
        return *result->dataset;
    }

    CMConnSession_PGSQL session_;
    std::vector<std::unique_ptr<CMSQLResult>> results_;
};

constexpr const char* kSeries = "SELECT g FROM generate_series(1, 250) g";

TEST_F(PgDatasetTest, StreamAndWholeResultReadInPagesAcrossCalls) {
    for (bool streaming : {true, false}) {
        CMSQLResult* result = streaming ? stream(kSeries) : whole(kSeries);
        auto dataset = service(result, streaming ? 0 : -1);
        std::vector<std::int64_t> pages;
        for (int call = 0; call < 4; ++call) {
            std::int64_t fetched = -1;
            EXPECT_EQ(dataset->fetchRows(result, 100, fetched), 0);
            pages.push_back(fetched);
        }
        EXPECT_EQ(pages, (std::vector<std::int64_t>{100, 100, 50, 0})) << streaming;
        EXPECT_EQ(result->fetchedRows(), 250);
        ASSERT_EQ(result->dataset->getRows().count(), 250u);
        EXPECT_EQ(cellText(*result->dataset, 0, 0), "1");
        EXPECT_EQ(cellText(*result->dataset, 249, 0), "250");
        EXPECT_EQ(dataset->obtainInt(result->dataset->rowAt(100), "g"), 101);
    }
}

TEST_F(PgDatasetTest, StreamStartsAtTheGivenPositionAndRefusesToScrollPastTheEnd) {
    CMSQLResult* result = stream(kSeries);
    auto dataset = service(result, 200);
    std::int64_t fetched = 0;
    EXPECT_EQ(dataset->fetchRows(result, 0, fetched), 0);
    EXPECT_EQ(fetched, 50);
    EXPECT_EQ(cellText(*result->dataset, 0, 0), "201");
    finish(result);

    CMSQLResult* beyond = stream(kSeries);
    auto far = service(beyond, 300);
    const std::int32_t code = far->fetchRows(beyond, 0, fetched);
    EXPECT_NE(code, 0);
    EXPECT_EQ(messageOf(static_cast<std::uint32_t>(code)), "Cannot scroll PostgreSQL dataset to the position.");
    EXPECT_EQ(fetched, 0);
}

TEST_F(PgDatasetTest, AFailingRowStopsTheStreamAndKeepsTheRowsBeforeIt) {
    CMSQLResult* result = stream("SELECT g, 1 / (g - 201) AS q FROM generate_series(1, 250) g");
    auto dataset = service(result, 0);
    std::int64_t fetched = 0;
    const std::int32_t code = dataset->fetchRows(result, 0, fetched);
    ASSERT_NE(code, 0);
    EXPECT_NE(messageOf(static_cast<std::uint32_t>(code)).find("division by zero"), std::string::npos);
    EXPECT_EQ(fetched, 200);
    EXPECT_EQ(result->fetchedRows(), 200);
    EXPECT_EQ(result->dataset->getRows().count(), 200u);
    EXPECT_EQ(cellText(*result->dataset, 199, 0), "200");
}

TEST_F(PgDatasetTest, ABackendTerminatedMidFetchReportsTheServersMessage) {
    const std::string pid = std::to_string(PQbackendPID(conn()));
    CMSQLResult* result = stream("SELECT generate_series(1, 100000000) AS g");
    auto dataset = service(result, 0);
    std::int64_t fetched = 0;
    ASSERT_EQ(dataset->fetchRows(result, 10, fetched), 0);
    PGconn* other = PQconnectdb(connInfo().c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    PQclear(PQexec(other, ("SELECT pg_terminate_backend(" + pid + ")").c_str()));
    PQfinish(other);
    const std::int32_t code = dataset->fetchRows(result, 0, fetched);
    ASSERT_NE(code, 0);
    EXPECT_FALSE(messageOf(static_cast<std::uint32_t>(code)).empty());
    EXPECT_GE(result->dataset->getRows().count(), 10u);
    EXPECT_EQ(static_cast<std::uint64_t>(result->fetchedRows()), result->dataset->getRows().count());
    finish(result);
    results_.clear();
}

TEST_F(PgDatasetTest, ACancelFromAnotherThreadEndsTheFetchWithTheServersMessage) {
    CMSQLResult* result = stream("SELECT generate_series(1, 100000000) AS g");
    auto dataset = service(result, 0);
    PGcancel* cancel = PQgetCancel(conn());
    std::thread canceller([&] {
        while (result->fetchedRows() < 1000) std::this_thread::yield();
        char error[256];
        PQcancel(cancel, error, sizeof error);
    });
    std::int64_t fetched = 0;
    const std::int32_t code = dataset->fetchRows(result, 0, fetched);
    canceller.join();
    PQfreeCancel(cancel);
    ASSERT_NE(code, 0);
    EXPECT_NE(messageOf(static_cast<std::uint32_t>(code)).find("cancel"), std::string::npos);
    EXPECT_GE(fetched, 1000);
    EXPECT_EQ(static_cast<std::uint64_t>(fetched), result->dataset->getRows().count());
}

TEST_F(PgDatasetTest, ByteaInBothOutputFormatsNullAndEmpty) {
    const std::string sql =
        "SELECT b, b IS NULL AS n FROM (VALUES ('\\x00005c27ff41'::bytea), ('\\x'::bytea), (NULL::bytea), "
        "('\\x5c78414243'::bytea)) v(b)";
    const std::string first("\x00\x00\x5C\x27\xFF\x41", 6);
    for (const char* format : {"hex", "escape"}) {
        for (std::int64_t version : {session_.serverVersion, std::int64_t{80400}}) {
            exec(std::string("SET bytea_output = ") + format);
            session_.serverVersion = version;
            const CMDataset& dataset = fetchAll(sql);
            ASSERT_EQ(dataset.getRows().count(), 4u);
            EXPECT_EQ(cellText(dataset, 0, 0), first) << format << version;
            EXPECT_FALSE(dataset.rowAt(1)->value(0).isNull()) << format;
            EXPECT_EQ(dataset.rowAt(1)->value(0).length(), 0u) << format;
            EXPECT_TRUE(dataset.rowAt(2)->value(0).isNull()) << format;
            EXPECT_EQ(cellText(dataset, 3, 0), "\\xABC") << format;
            EXPECT_EQ(dataset.fieldTypeAt(0), 14);
        }
        session_.serverVersion = PQserverVersion(conn());
    }
}

TEST_F(PgDatasetTest, ColumnsTypesNullsAndUpdatability) {
    exec("CREATE TABLE t (id int PRIMARY KEY, note text, at date, ok bool)");
    exec("INSERT INTO t VALUES (1, '', '2020-05-01', true), (2, NULL, NULL, false)");
    CMSQLResult* result = whole("SELECT id, note, id + 1 AS expr, at, ok FROM t ORDER BY id");
    auto dataset = service(result);
    std::int64_t fetched = 0;
    ASSERT_EQ(dataset->fetchRows(result, 0, fetched), 0);
    CMDataset& model = *result->dataset;
    EXPECT_TRUE(dataset->isFieldUpdatable(0));
    EXPECT_FALSE(dataset->isFieldUpdatable(2));
    auto* id = dynamic_cast<CMDatasetField_PGSQL*>(model.fieldAt(0));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->typeOid, 23);
    EXPECT_NE(id->tableOid, 0);
    EXPECT_EQ(id->tableColumn, 1);
    EXPECT_EQ(id->secondName, "id");
    EXPECT_FALSE(dataset->obtainDataIsNull(model.rowAt(0), "note"));
    EXPECT_EQ(dataset->obtainStringData(model.rowAt(0), "note"), "");
    EXPECT_TRUE(dataset->obtainDataIsNull(model.rowAt(1), "note"));
    EXPECT_EQ(dataset->obtainDateTime(model.rowAt(0), "at").day, 1);
    EXPECT_TRUE(dataset->obtainBool(model.rowAt(0), "ok"));
    EXPECT_FALSE(dataset->obtainBool(model.rowAt(1), "ok"));
}

// ---- row statements applied to real tables and read back

struct Edit {
    std::string column;
    std::optional<std::string> value;  // as typed; nullopt is SQL NULL
    std::optional<std::string> readBack;  // as the server shows it afterwards
};

class AppliedStatementsTest : public PgDatasetTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Marks the key and serial columns, as the dataset helper does from the catalog.
    static void markColumns(CMDataset& dataset, const std::vector<std::string>& keys, const std::string& serial) {
        for (std::uint64_t i = 0; i < dataset.getFields().count(); ++i) {
            auto* field = static_cast<CMDatasetField_PGSQL*>(dataset.getFields().at(i));
            for (const std::string& key : keys) {
                field->primaryKey = field->primaryKey || field->name == key;
            }
            field->autoIncrement = field->name == serial;
        }
    }

    std::int32_t indexOf(const CMDataset& dataset, const std::string& column) {
        const CMDatasetField* field = dataset.findField(column);
        EXPECT_NE(field, nullptr) << column;
        return field != nullptr ? field->index : -1;
    }

    // Runs the provider's one statement and gives back the rows it returned.
    CMDataset& run(const ICSDatasetSQLProvider::Statements& statements) {
        EXPECT_EQ(statements.size(), 1u);
        PGresult* native = PQexec(conn(), statements.front().c_str());
        const ExecStatusType status = PQresultStatus(native);
        EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            << statements.front() << ": " << PQerrorMessage(conn());
        CMSQLResult* result = keep(native);
        std::int64_t fetched = 0;
        service(result)->fetchRows(result, 0, fetched);
        return *result->dataset;
    }

    void expectRow(const CMDataset& dataset, int row, const std::vector<Edit>& edits) {
        ASSERT_EQ(dataset.getRows().count(), 1u) << "the statement should find exactly one row";
        for (const Edit& edit : edits) {
            const CODatasetValue value = dataset.rowAt(row)->value(static_cast<std::uint32_t>(indexOf(dataset, edit.column)));
            if (!edit.readBack) {
                EXPECT_TRUE(value.isNull()) << edit.column;
            } else {
                EXPECT_EQ(std::string(value.bytes()), *edit.readBack) << edit.column;
            }
        }
    }
};

const char* const kAllTypes =
    "\"na\"\"me's\" text, j json, p point, iv interval, u uuid, n numeric(10,3), f float8, ts timestamptz, "
    "m mood, b bytea";
const char* const kAllValues =
    "'first', '{\"a\": 1}', '(1,2)', '1 day', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', 1.5, 0.25, "
    "'2020-01-02 03:04:05+00', 'sad', decode('00ff', 'hex')";

std::vector<Edit> editsOfEveryType() {
    return {{"na\"me's", "it's \\ \"quoted\"", "it's \\ \"quoted\""},
            {"j", "{\"k\": \"it's\"}", "{\"k\": \"it's\"}"},
            {"p", "(3,4)", "(3,4)"},
            {"iv", "1 day 02:00:00", "1 day 02:00:00"},
            {"u", "B0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A12", "b0eebc99-9c0b-4ef8-bb6d-6bb9bd380a12"},
            {"n", "12.5", "12.500"},
            {"f", "2.5", "2.5"},
            {"ts", "2021-03-04 05:06:07+00", "2021-03-04 05:06:07+00"},
            {"m", "happy", "happy"},
            {"b", std::string("\x00\x5C\x27\xFF", 4), std::string("\x00\x5C\x27\xFF", 4)}};
}

// One table per key shape: the serial key, an identity key, a composite key and no key at all.
struct TableShape {
    const char* name;
    std::string columns;
    std::vector<std::string> keys;
    std::string serial;
    std::string firstValues;
};

const TableShape kShapes[] = {
    {"serial", "id serial PRIMARY KEY", {"id"}, "id", "DEFAULT"},
    {"identity", "id int GENERATED ALWAYS AS IDENTITY PRIMARY KEY", {"id"}, "id", "DEFAULT"},
    {"composite", "k1 int, k2 text, PRIMARY KEY (k1, k2)", {"k1", "k2"}, "", "1, 'x''y'"},
    {"nokey", "k1 int", {}, "", "1"},
};

TEST_P(AppliedStatementsTest, UpdateInsertAndDeleteReadBackWhatWasEdited) {
    exec(std::string("SET standard_conforming_strings = ") + GetParam());
    exec("SET escape_string_warning = off");
    exec("CREATE TYPE mood AS ENUM ('sad', 'ok', 'happy')");
    std::unique_ptr<ICSDatasetSQLProvider> provider(app()->getDatasetSQLProviderFactory()->createDatasetSQLProvider(69));
    const int version = static_cast<int>(session_.serverVersion);
    const std::string schemaName = schema();
    for (const TableShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const std::string table = std::string("T\"ab'") + shape.name;
        const std::string quoted = "\"" + std::string("T\"\"ab'") + shape.name + "\"";
        exec("CREATE TABLE " + quoted + " (" + shape.columns + ", " + kAllTypes + ")");
        exec("INSERT INTO " + quoted + " VALUES (" + shape.firstValues + ", " + kAllValues + ")");

        // Update every column of the fetched row, then read the row back by its new values.
        CMDataset& fetched = fetchAll("SELECT * FROM " + quoted);
        ASSERT_EQ(fetched.getRows().count(), 1u);
        markColumns(fetched, shape.keys, shape.serial);
        auto grid = app()->getDatasetFactory()->createDatasetOfType(69, &fetched);
        const std::vector<Edit> edits = editsOfEveryType();
        for (const Edit& edit : edits) {
            grid->updateData(indexOf(fetched, edit.column), 0, edit.value ? edit.value->data() : nullptr,
                             edit.value ? edit.value->size() : 0);
        }
        ICSDatasetSQLProvider::Statements statements;
        provider->obtainUpdateSQLs(*fetched.rowAt(0), fetched.getFields(), table, schemaName, version, false,
                                   statements);
        run(statements);
        provider->obtainUpdatedRowSQLs(*fetched.rowAt(0), fetched.getFields(), table, schemaName, version, false,
                                       statements);
        expectRow(run(statements), 0, edits);

        // A new row with the same values; the serial and identity keys are left to the server.
        grid->addRow();
        CMDatasetRow* added = fetched.rowAt(1);
        if (shape.serial.empty()) {
            for (const std::string& key : shape.keys) {
                const std::string value = key == "k1" ? "2" : "z";
                grid->updateData(indexOf(fetched, key), 1, value.data(), value.size());
            }
            if (shape.keys.empty()) grid->updateData(indexOf(fetched, "k1"), 1, "2", 1);
        }
        for (const Edit& edit : edits) {
            grid->updateData(indexOf(fetched, edit.column), 1, edit.value ? edit.value->data() : nullptr,
                             edit.value ? edit.value->size() : 0);
        }
        provider->obtainInsertSQLs(*added, fetched.getFields(), table, schemaName, version, false, true, statements);
        CMDataset& returned = run(statements);
        ASSERT_EQ(returned.getRows().count(), 1u);
        const std::string key = shape.serial.empty() ? "" : cellText(returned, 0, 0);
        provider->obtainInsertedRowSQLs(*added, fetched.getFields(), table, schemaName, version, key, false,
                                        statements);
        CMDataset& insertedBack = run(statements);
        expectRow(insertedBack, 0, edits);
        if (!shape.serial.empty()) {
            EXPECT_EQ(cellText(insertedBack, 0, 0), key);
        }

        // Delete the first row by what was fetched after the update.
        CMDataset& current = fetchAll("SELECT * FROM " + quoted + " ORDER BY 1 LIMIT 1");
        ASSERT_EQ(current.getRows().count(), 1u);
        markColumns(current, shape.keys, shape.serial);
        provider->obtainDeleteSQLs(*current.rowAt(0), current.getFields(), table, schemaName, version, statements);
        run(statements);
        PgResult left = exec("SELECT count(*) FROM " + quoted);
        EXPECT_EQ(std::string(PQgetvalue(left.get(), 0, 0)), "1");
        delete grid;
    }
}

INSTANTIATE_TEST_SUITE_P(StandardConformingStrings, AppliedStatementsTest, ::testing::Values("on", "off"));

// ---- the full-value fetcher and the HTTP tunnel's service, through stand-ins of the connection layer

// Every sub-factory of the engine's factory, with the connection and tunnel factories replaced.
class StandInAppFactory : public ICSAppFactory {
public:
    StandInAppFactory(ICSConnFactory* connections, ICSHTTPTunnelFactory* tunnels)
        : connections_(connections), tunnels_(tunnels) {}

#define CORELLINE_SUB_FACTORY(X) \
    ICS##X##Factory* get##X##Factory() override { return pick(CSAppFactory::instance()->get##X##Factory()); }
#define CORELLINE_RESERVED_FACTORY() \
    ICSFactory* getReservedFactory() override { return nullptr; }
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY

private:
    template <class F>
    F* pick(F* engine) { return engine; }
    ICSConnFactory* pick(ICSConnFactory*) { return connections_; }
    ICSHTTPTunnelFactory* pick(ICSHTTPTunnelFactory*) { return tunnels_; }

    ICSConnFactory* connections_;
    ICSHTTPTunnelFactory* tunnels_;
};

// A thin connection on the fixture's libpq connection, which the fixture owns outside any pool; it runs only the
// query it is given.
class TestConnection : public ICSConnRDBMS {
public:
    explicit TestConnection(CMConnSession_PGSQL* session) : session_(session) {}
    std::int32_t executeQuery(const std::string& sql, CMSQLResult** result) override {
        *result = nullptr;
        PGresult* native = PQexec(session_->nativeConnection, sql.c_str());
        if (PQresultStatus(native) != PGRES_TUPLES_OK) {
            PQclear(native);
            return app()->getErrorCenterFactory()->getShared()->addError("",
                                                                         PQerrorMessage(session_->nativeConnection));
        }
        *result = new CMSQLResult(session_, new CMDataset_PGSQL(session_->serverVersion), native);
        return 0;
    }
    void releaseResult(CMSQLResult* result) override {
        if (result != nullptr) PQclear(static_cast<PGresult*>(result->nativeResult));
        if (result != nullptr) result->nativeResult = nullptr;
    }
    void freeResult(CMSQLResult* result) override {
        releaseResult(result);
        delete result;
    }
    std::int32_t connect() override { return unused(); }
    std::int32_t disconnect() override { return unused(); }
    std::int32_t useDatabase(const std::string&) override { return unused(); }
    std::int32_t cancel() override { return unused(); }
    std::int32_t stop() override { return unused(); }
    std::int32_t executeAndDiscard(const std::string&) override { return unused(); }
    std::int32_t execute(const std::string&, CMSQLResult** result) override {
        *result = nullptr;
        return unused();
    }
    std::int32_t nextResult(CMSQLResult*, CMSQLResult** next) override {
        *next = nullptr;
        return unused();
    }
    std::int32_t beginTransaction() override { return unused(); }
    std::int32_t commit() override { return unused(); }
    std::int32_t rollback() override { return unused(); }

private:
    static std::int32_t unused() {
        ADD_FAILURE() << "the fetcher called a connection operation it does not need";
        return -1;
    }

    CMConnSession_PGSQL* session_;
};

class TestConnFactory : public ICSConnFactory {
public:
    ICSConnRDBMS* createConnRDBMSNoConfig(std::int32_t kind, CMConnSession* session, CMObject*) override {
        ++made;
        auto* pg = dynamic_cast<CMConnSession_PGSQL*>(session);
        return kind == 2 && pg != nullptr ? new TestConnection(pg) : nullptr;
    }
    ICSConn* createConn(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override { return none(); }
    ICSConnRDBMS* createConnRDBMS(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    ICSConnRDBMS* createConnRDBMSForTarget(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    ICSConnRDBMS* createRowStreamingConnNoConfig(std::int32_t, CMConnSession*, CMObject*) override { return none(); }
    ICSConnRDBMS* createRowStreamingConn(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    ICSConnRDBMS* createRowStreamingConnRDBMS(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    ICSConnRDBMS* createODBCConnNoConfig(CMConnSession*, CMObject*) override { return none(); }
    ICSConnRDBMS* createODBCConn(CMConnSession*, CMConnSessionConfig*, CMObject*) override { return none(); }
    ICSConnRDBMS* createSelfOwnedODBCConnNoConfig(CMServerSettings*, CMObject*) override { return none(); }
    ICSConnRDBMS* createSelfOwnedODBCConn(CMServerSettings*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    ICSConn* createDocumentConnNoConfig(std::int32_t, CMConnSession*, CMObject*) override { return none(); }
    ICSConn* createDocumentConn(std::int32_t, CMConnSession*, CMConnSessionConfig*, CMObject*) override {
        return none();
    }
    static ICSConnRDBMS* none() {
        ADD_FAILURE() << "the fetcher asked for a connection other than the plain relational one";
        return nullptr;
    }
    int made = 0;
};

TEST_F(PgDatasetTest, FullValueFetcherReplacesTheGridCellByAColumnOfAnyCase) {
    exec("CREATE TABLE blobs (id int PRIMARY KEY, \"DATA\" bytea, other text)");
    exec("INSERT INTO blobs VALUES (1, '\\x00112233445566778899', 'x'), (2, NULL, 'y')");
    CMDataset& grid = fetchAll("SELECT id, '\\xff'::bytea AS data, other FROM blobs ORDER BY id");
    static_cast<CMDatasetField_PGSQL*>(grid.fieldAt(0))->primaryKey = true;
    static_cast<CMDatasetField_PGSQL*>(grid.fieldAt(1))->secondName = "DATA";
    grid.rowAt(0)->setEditedValue(1, "edit", 4);
    TestConnFactory connections;
    StandInAppFactory factory(&connections, nullptr);
    CSDatasetBinaryFetcher fetcher(&factory, nullptr, &grid, &session_, schema(), "blobs");
    fetcher.fetchFullValue(1, 0);
    EXPECT_EQ(cellText(grid, 0, 1), std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99", 10));
    EXPECT_FALSE(grid.rowAt(0)->isValueEdited(1));
    fetcher.fetchFullValue(1, 9);  // no such row: nothing runs
    fetcher.fetchFullValue(1, 1);
    EXPECT_TRUE(grid.rowAt(1)->value(1).isNull());
    EXPECT_EQ(connections.made, 2);

    // Without a connection layer the row stays as it was.
    StandInAppFactory none(nullptr, nullptr);
    CSDatasetBinaryFetcher idle(&none, nullptr, &grid, &session_, schema(), "blobs");
    grid.rowAt(1)->setValue(1, "keep", 4);
    idle.fetchFullValue(1, 1);
    EXPECT_EQ(cellText(grid, 1, 1), "keep");
}

// A tunnel reader over a canned reply: two fields and three rows. The requests are not used here.
class CannedTunnel : public ICSHTTPTunnel {
public:
    std::int32_t connect(const std::string&, std::int32_t&, std::string&) override { return 0; }
    std::int32_t disconnect() override { return 0; }
    std::int32_t executeQuery(const std::string&, const std::string&, COBuffer*&, std::int32_t&,
                              std::string&) override {
        return 0;
    }
    std::int32_t cancel() override { return 0; }
    std::int32_t readResultHeader(CMSQLResult*, std::int32_t&, std::string&, std::string&) override { return 0; }
    std::int32_t skipResult(CMSQLResult*) override { return 0; }
    std::int32_t readFields(CMSQLResult* result, bool build) override {
        if (result->dataset->getFields().count() == 0 && build) {
            for (const char* name : {"id", "name"}) {
                auto* field = new CMDatasetField_PGSQL();
                field->name = field->secondName = name;
                field->typeOid = std::string(name) == "id" ? 23 : 25;
                result->dataset->addField(field);
            }
        }
        return 0;
    }
    std::int32_t readRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched, bool build) override {
        readFields(result, build);
        static const char* const rows[][2] = {{"1", "one"}, {"2", "two"}, {"3", nullptr}};
        auto next = static_cast<std::size_t>(result->fetchedRows());
        for (; next < 3 && (maximum == 0 || fetched < maximum); ++next) {
            auto* row = new CMDatasetRow(result->dataset);
            for (const char* cell : rows[next]) row->appendValue(cell, cell != nullptr ? std::strlen(cell) : 0);
            result->dataset->addRow(row);
            result->addFetchedRow();
            ++fetched;
        }
        return 0;
    }
};

class CannedTunnelFactory : public ICSHTTPTunnelFactory {
public:
    ICSHTTPTunnel* createHTTPTunnel(std::int32_t kind, void*, void*) override {
        return kind == 2 ? new CannedTunnel() : nullptr;
    }
};

TEST(HTTPDatasetTest, ReadsTheTunnelsReplyThroughItsReader) {
    CannedTunnelFactory tunnels;
    StandInAppFactory factory(nullptr, &tunnels);
    CMSQLResult result(nullptr, new CMDataset_PGSQL_HTTP(), nullptr);
    CSDataset_PGSQL_HTTP dataset(&factory, result.dataset);
    std::int64_t fetched = 0;
    EXPECT_EQ(dataset.fetchRows(&result, 2, fetched), 0);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(dataset.fetchRows(&result, 2, fetched), 0);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(dataset.obtainStringData(result.dataset->rowAt(1), "name"), "two");
    EXPECT_TRUE(dataset.obtainDataIsNull(result.dataset->rowAt(2), "name"));

    // Without a tunnel reader the service says so.
    StandInAppFactory none(nullptr, nullptr);
    CMSQLResult other(nullptr, new CMDataset_PGSQL_HTTP(), nullptr);
    CSDataset_PGSQL_HTTP unreachable(&none, other.dataset);
    const std::int32_t code = unreachable.fetchFields(&other);
    EXPECT_EQ(messageOf(static_cast<std::uint32_t>(code)), "The HTTP tunnel is not available.");
}

}  // namespace
}  // namespace corelline::test
