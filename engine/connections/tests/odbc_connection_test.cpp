// The ODBC connection and dataset against the sandbox through unixODBC and the PostgreSQL Unicode driver
// (configured in a temporary ODBCSYSINI): connect, results and row counts, transactions, catalog calls,
// diagnostics, a lost link, and cell values; the driver-manager and SQLite loaders and the UTF-8/UTF-16 converter.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/connections/CSConnRDBMS_ODBC.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ODBCLibrary.h"
#include "engine/runtime/SQLite3Library.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxLogin.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";

class OdbcTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        std::ofstream(folder_.file("odbcinst.ini")) << "[PostgreSQL Unicode]\nDriver=" << kDriver << "\n";
        std::ofstream(folder_.file("odbc.ini")) << "";
        ASSERT_TRUE(loadODBCLibrary(kODBCLibraryPath));
        settings_.connectionString = "Driver={PostgreSQL Unicode};Server=" + login_.host +
                                     ";Port=" + std::to_string(login_.port) + ";Database=" + login_.database +
                                     ";Uid=" + login_.user + ";Pwd={" + login_.password + "};";
        exec("CREATE TABLE " + schema() + ".items (id int PRIMARY KEY, name text)");
        exec("CREATE TABLE " + schema() + ".parts (item int REFERENCES " + schema() + ".items(id))");
    }
    void TearDown() override {
        if (conn_) conn_->disconnect();
        conn_.reset();
        unloadODBCLibrary();
        PgTest::TearDown();
    }

    ICSConnRDBMS_ODBC* connection() {
        conn_.reset(factory_.getConnFactory()->createSelfOwnedODBCConn(&settings_, nullptr, nullptr));
        return dynamic_cast<ICSConnRDBMS_ODBC*>(conn_.get());
    }
    CMConnSession* session() { return dynamic_cast<CSConnRDBMS*>(conn_.get())->getSession(); }
    std::pair<std::string, std::string> take(std::int32_t code) {
        std::string kind;
        std::string message;
        factory_.getErrorCenterFactory()->getShared()->takeError(code, kind, message);
        return {kind, message};
    }
    // Every row of the result in rowsets of `rowset` (0: one row per call); the rows per call.
    std::vector<std::int64_t> fetchAll(CMSQLResult* result, std::int64_t rowset) {
        std::unique_ptr<ICSDataset> rows(factory_.getDatasetFactory()->createDataset(7, result->dataset, nullptr));
        std::vector<std::int64_t> calls;
        EXPECT_EQ(rows->fetchFields(result), 0);
        for (;;) {
            std::int64_t fetched = 0;
            const std::int32_t code = rows->fetchRows(result, rowset, fetched);
            EXPECT_EQ(code, 0) << take(code).second;
            if (fetched == 0 || code != 0) break;
            calls.push_back(fetched);
            if (rowset <= 0) break;
        }
        return calls;
    }
    std::int32_t backendPid() {
        CMSQLResult* result = nullptr;
        const std::int32_t code = conn_->executeQuery("SELECT pg_backend_pid()", &result);
        if (code != 0 || result == nullptr) {
            ADD_FAILURE() << take(code).second;
            return 0;
        }
        fetchAll(result, 1);
        const std::string pid(result->dataset->rowAt(0)->value(0).bytes());
        conn_->freeResult(result);
        return std::stoi(pid);
    }

    SandboxLogin login_;
    TempDir folder_;
    ScopedEnvironment sysini_{"ODBCSYSINI", folder_.path().c_str()};
    ScopedEnvironment ini_{"ODBCINI", folder_.file("odbc.ini").c_str()};
    CSAppFactory factory_;
    CMServerSettings_ODBC settings_;
    std::unique_ptr<ICSConnRDBMS> conn_;
};

TEST_F(OdbcTest, ConnectsCountsRowsAndRollsBack) {
    ICSConnRDBMS_ODBC* odbc = connection();
    ASSERT_NE(odbc, nullptr);
    const std::int32_t connected = odbc->connect();
    ASSERT_EQ(connected, 0) << take(connected).second;
    EXPECT_GT(session()->serverVersion, 15000) << "the version text's digits";

    CMSQLResult* result = nullptr;
    ASSERT_EQ(odbc->execute("INSERT INTO " + schema() + ".items SELECT g, 'n' || g FROM generate_series(1, 5) g",
                            &result),
              0);
    EXPECT_EQ(result->dataset, nullptr);
    EXPECT_EQ(result->affectedRows, 5u);
    odbc->freeResult(result);
    ASSERT_EQ(odbc->execute("DELETE FROM " + schema() + ".items WHERE false", &result), 0);
    EXPECT_EQ(result->dataset, nullptr);
    EXPECT_EQ(result->affectedRows, 0u) << "no data";
    odbc->freeResult(result);

    ASSERT_EQ(odbc->beginTransaction(), 0);
    EXPECT_TRUE(session()->inTransaction);
    EXPECT_EQ(odbc->executeAndDiscard("DELETE FROM " + schema() + ".items"), 0);
    ASSERT_EQ(odbc->rollback(), 0);
    EXPECT_FALSE(session()->inTransaction);
    EXPECT_EQ(PQntuples(exec("SELECT * FROM " + schema() + ".items").get()), 5);

    ASSERT_EQ(odbc->catalogTables("", schema(), "", "TABLE", &result), 0);
    fetchAll(result, 10);
    std::vector<std::string> tables;
    for (std::uint64_t i = 0; i < result->dataset->getRows().count(); ++i) {
        tables.emplace_back(result->dataset->rowAt(static_cast<std::int32_t>(i))->value(2).bytes());
    }
    EXPECT_EQ(tables, (std::vector<std::string>{"items", "parts"}));
    delete result;
    ASSERT_EQ(odbc->catalogPrimaryKeys("", schema(), "items", &result), 0);
    fetchAll(result, 10);
    EXPECT_EQ(result->dataset->getRows().count(), 1u);
    delete result;
    ASSERT_EQ(odbc->catalogForeignKeys("", schema(), "items", "", schema(), "parts", &result), 0);
    fetchAll(result, 10);
    EXPECT_EQ(result->dataset->getRows().count(), 1u);
    delete result;
}

TEST_F(OdbcTest, FailuresCarryOneDiagnosticLinePerRecordAndALostLinkIsRepairedOnce) {
    ICSConnRDBMS_ODBC* odbc = connection();
    ASSERT_EQ(odbc->connect(), 0);
    const std::int32_t failed = odbc->executeAndDiscard("SELECT * FROM no_such_table");
    ASSERT_NE(failed, 0);
    auto [kind, message] = take(failed);
    EXPECT_EQ(kind, "0");
    EXPECT_EQ(message.rfind("[42P01] ", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(")\n")) << message;

    // The first statement after the server ended the session hears why; from then on the link counts as lost.
    exec("SELECT pg_terminate_backend(" + std::to_string(backendPid()) + ")");
    const std::int32_t ended = odbc->executeAndDiscard("SELECT 1");
    ASSERT_NE(ended, 0);
    EXPECT_NE(take(ended).second.find("57P01"), std::string::npos);
    const std::int32_t rerun = odbc->executeAndDiscard("SELECT 1");
    EXPECT_EQ(rerun, 0) << "run again on a new connection: " << take(rerun).second;

    ASSERT_EQ(odbc->beginTransaction(), 0);
    exec("SELECT pg_terminate_backend(" + std::to_string(backendPid()) + ")");
    take(odbc->executeAndDiscard("SELECT 1"));
    const std::int32_t lost = odbc->executeAndDiscard("SELECT 1");
    ASSERT_NE(lost, 0) << "never run again inside a transaction";
    EXPECT_NE(take(lost).second.find("08S01"), std::string::npos);
}

TEST_F(OdbcTest, CellsComeAsTextAndBytesWhole) {
    ICSConnRDBMS_ODBC* odbc = connection();
    ASSERT_EQ(odbc->connect(), 0);
    CMSQLResult* result = nullptr;
    const std::string wide(300, 'w');
    ASSERT_EQ(odbc->executeQuery("SELECT '2024-01-02 12:30:45.5'::timestamp(3) AS stamp, "
                                 "12345.678901234567890123::numeric AS exact, "
                                 "1.7976931348623157e308::float8 AS big, 5e-324::float8 AS tiny, "
                                 "'\\x0001ff'::bytea AS raw, repeat('é', 300)::varchar AS unsized, "
                                 "NULL::text AS nothing, ''::text AS empty, 42 AS n",
                                 &result),
              0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(fetchAll(result, 100), std::vector<std::int64_t>{1});
    CMDatasetRow* row = result->dataset->rowAt(0);
    EXPECT_EQ(row->value(0).bytes(), "2024-01-02 12:30:45.500");
    EXPECT_EQ(row->value(1).bytes(), "12345.678901234567890123") << "a value longer than its buffer comes whole";
    const auto readDouble = [](std::string_view text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    EXPECT_EQ(readDouble(row->value(2).bytes()), 1.7976931348623157e308);
    EXPECT_EQ(readDouble(row->value(3).bytes()), 5e-324);
    EXPECT_EQ(row->value(4).bytes(), std::string("\x00\x01\xff", 3));
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "é";
    EXPECT_EQ(row->value(5).bytes(), accents);
    EXPECT_TRUE(row->value(6).isNull());
    EXPECT_FALSE(row->value(7).isNull());
    EXPECT_EQ(row->value(7).length(), 0u);
    EXPECT_EQ(row->value(8).bytes(), "42");
    odbc->freeResult(result);

    ASSERT_EQ(odbc->executeQuery("SELECT repeat('x', 3 * 1024 * 1024) AS long_text", &result), 0);
    fetchAll(result, 0);
    EXPECT_EQ(result->dataset->rowAt(0)->value(0).bytes(), std::string(3 * 1024 * 1024, 'x'));
    odbc->freeResult(result);

    ASSERT_EQ(odbc->executeQuery("SELECT g FROM generate_series(1, 250) g", &result), 0);
    EXPECT_EQ(fetchAll(result, 100), (std::vector<std::int64_t>{100, 100, 50}));
    EXPECT_EQ(result->dataset->rowAt(249)->value(0).bytes(), "250");
    odbc->freeResult(result);
}

TEST_F(OdbcTest, WithoutTheDriverManagerNothingConnects) {
    while (odbcLibraryLoadCount() > 0) unloadODBCLibrary();
    EXPECT_FALSE(isODBCLibraryLoaded());
    ICSConnRDBMS_ODBC* odbc = connection();
    const std::int32_t code = odbc->connect();
    ASSERT_NE(code, 0);
    EXPECT_EQ(take(code).second, "ODBC library is not loaded.");
    EXPECT_EQ(static_cast<CMConnSession_ODBC*>(session())->environmentHandle, nullptr);
    conn_.reset();
    ASSERT_TRUE(loadODBCLibrary(kODBCLibraryPath));
}

TEST(OdbcLoaderTest, LoadsCountAndFailedOpensLeaveNothing) {
    const int before = odbcLibraryLoadCount();
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadODBCLibrary("/nonexistent/libodbc.so.2"), before > 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (before == 0) {
        EXPECT_FALSE(isODBCLibraryLoaded());
        EXPECT_EQ(odbcLibraryLoadCount(), 0);
        EXPECT_NE(printed.find("nonexistent"), std::string::npos) << "the loader's error text";
    } else {
        unloadODBCLibrary();
    }
    ASSERT_TRUE(loadODBCLibrary(kODBCLibraryPath));
    ASSERT_TRUE(loadODBCLibrary("any other path while loaded"));
    EXPECT_EQ(odbcLibraryLoadCount(), before + 2);
    EXPECT_NE(odbcEntryPoints().SQLDriverConnectW, nullptr);
    unloadODBCLibrary();
    EXPECT_TRUE(isODBCLibraryLoaded());
    unloadODBCLibrary();
    EXPECT_EQ(isODBCLibraryLoaded(), before > 0);
    EXPECT_EQ(odbcLibraryLoadCount(), before);
}

TEST(OdbcLoaderTest, VersionTextsBecomeTheirDigits) {
    EXPECT_EQ(CSConnRDBMS_ODBC::versionNumber("09.05.0004"), 9050004);
    EXPECT_EQ(CSConnRDBMS_ODBC::versionNumber("15"), 15);
    EXPECT_EQ(CSConnRDBMS_ODBC::versionNumber("v1"), 0);
}

TEST(WideTextTest, ConvertsBothWaysAndStopsAtTheFirstZero) {
    for (const std::string& text : {std::string("plain ASCII"), std::string("àéîõü ÆØÅ"), std::string("𝄞 and 😀")}) {
        const CSWideString wide = utf8ToWString(text);
        EXPECT_EQ(wstringToUTF8(wide), text);
    }
    EXPECT_EQ(utf8ToWString("😀").size(), 2u) << "a surrogate pair";
    EXPECT_EQ(wstringToUTF8(CSWideString(u"ab\0cd", 5)), "ab");
    EXPECT_EQ(utf8ToWString(std::string("ab\0cd", 5)), u"ab");
    EXPECT_EQ(wstringToUTF8(CSWideString(1, static_cast<char16_t>(0xD800))), "\xEF\xBF\xBD") << "unpaired surrogate";
    EXPECT_EQ(utf8ToWString("\xC3"), CSWideString(1, static_cast<char16_t>(0xFFFD))) << "cut sequence";
}

TEST(SQLiteLoaderTest, AWrongPathFailsAndAnOrdinaryBuildAnnouncesItsMissingFunctions) {
    if (!isSQLite3LibraryLoaded()) {
        EXPECT_FALSE(loadSQLite3Library("/nonexistent/libsqlite3.so"));
        EXPECT_FALSE(loadSQLite3Library(""));
        EXPECT_FALSE(isSQLite3LibraryLoaded());
        testing::internal::CaptureStdout();
        ASSERT_TRUE(loadSQLite3Library(kSQLite3DefaultLibrary));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "sqlite3_key_v2 is not supported\nsqlite3_rekey_v2 is not supported\n"
                  "sqlite3_user_authenticate is not supported\nsqlite3_user_add is not supported\n"
                  "sqlite3_user_change is not supported\nsqlite3_user_delete is not supported\n");
    }
    const int count = sqlite3LibraryLoadCount();
    EXPECT_TRUE(loadSQLite3Library("ignored while loaded"));
    EXPECT_EQ(sqlite3LibraryLoadCount(), count + 1);
    ASSERT_NE(sqlite3EntryPoints().sqlite3_libversion_number, nullptr);
    EXPECT_GT(sqlite3EntryPoints().sqlite3_libversion_number(), 3000000);
}

TEST(OdbcSettingsTest, ACloneCarriesTheConnectionStringAndStandsAlone) {
    CMServerSettings_ODBC settings;
    EXPECT_EQ(settings.getServerType(), 7);
    EXPECT_EQ(settings.connectionString, "");
    settings.connectionString = "DSN=warehouse";
    settings.setSessionLimit(4);
    std::unique_ptr<CMServerSettings_ODBC> clone(settings.clone());
    settings.connectionString = "DSN=other";
    EXPECT_EQ(clone->connectionString, "DSN=warehouse");
    EXPECT_EQ(clone->getSessionLimit(), 4u);
}

}  // namespace
}  // namespace corelline::test
