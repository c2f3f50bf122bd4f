// The SQL file executor against the sandbox: scripts run in a test schema (the run's search path), read in pieces
// as small as a few bytes, per statement and in batches; its counters, progress and log lines; a missing file, a
// failed connection, a stop from another thread and a batch job.
#include "engine/session/CSSQLFileExecutorForm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJobInfo.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSQLFileExecutorForm.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

using F = CMSQLFileExecutorForm;

class SQLFileExecutorTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        server = sandbox->server;
        target = sandbox->schema;
    }
    void TearDown() override {
        sandbox.reset();
        PgTest::TearDown();
    }

    std::string writeScript(const std::string& bytes, const std::string& name = "script.sql") {
        const std::string path = (folder.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    struct Outcome {
        bool succeeded = false;
        std::vector<std::string> lines;
        std::int32_t queries = 0, processed = 0, errors = 0;
        double progress = 0;
    };
    // Runs the script through the flow controller, as the window does, collecting the log lines.
    Outcome run(CSSQLFileExecutorForm& form, const std::string& path, std::int32_t readSize = 65536,
                bool continueOnError = true, bool batch = false, std::int32_t encoding = 65001,
                std::int32_t batchSize = 100) {
        form.setObject(target);
        form.prepare();
        {
            CSPropertyAccessorScope model(&app, form.getModel(), CSPropertyAccessorScope::Lock::Write);
            model->setString(F::PropFilePath, path, -1);
            model->setInt(F::PropReadSize, readSize, -1);
            model->setBool(F::PropContinueOnError, continueOnError, -1);
            model->setBool(F::PropRunMultipleQueries, batch, -1);
            model->setInt(F::PropEncoding, encoding, -1);
            model->setInt(F::PropBatchSize, batchSize, -1);
        }
        Outcome outcome;
        std::mutex linesLock;
        ICSNotificationCenter* centre = app.getNotificationCenterFactory()->getShared();
        std::unique_ptr<ICSObserver> observer(centre->addObserver(
            CSNotificationName::MessageLogUpdateMessage, form.getModel(), [&](std::string, void*, void* info) {
                std::lock_guard guard(linesLock);
                outcome.lines.emplace_back(static_cast<const char*>(info));
            }));
        outcome.succeeded = form.execute();
        observer.reset();
        CSPropertyAccessorScope model(&app, form.getModel(), CSPropertyAccessorScope::Lock::Read);
        outcome.queries = model->getInt(F::PropQueryCount, -1);
        outcome.processed = model->getInt(F::PropProcessedCount, -1);
        outcome.errors = model->getInt(F::PropErrorCount, -1);
        outcome.progress = model->getDouble(F::PropProgress, -1);
        return outcome;
    }
    std::vector<std::string> rows(const std::string& query) { return queryColumn(conn(), query, {}); }
    std::string table(const std::string& name) const { return "\"" + schema() + "\"." + name; }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    CMServer_PGSQL* server = nullptr;  // owned by the context's project
    CMSchema_PGSQL* target = nullptr;  // owned by its catalog
    TempDir folder;
};

// A script whose statements land in the test schema through the run's search path, with a dollar body, a quoted
// semicolon and multi-byte text that reads in pieces must not break.
const std::string kScript =
    "CREATE TABLE t (id int, label text);\n"
    "INSERT INTO t VALUES (1, 'a;b');\n"
    "CREATE FUNCTION f() RETURNS text LANGUAGE plpgsql AS $body$ BEGIN RETURN 'x;y'; END $body$;\n"
    "INSERT INTO t VALUES (2, f());\n"
    "INSERT INTO t VALUES (3, 'größer → ✓');\n";

TEST_F(SQLFileExecutorTest, PiecesOfAnySizeRunTheSameStatements) {
    // Whole, and read in pieces down to two bytes: one statement per run of the whole script every time.
    for (std::int32_t readSize : {65536, 64, 7, 3, 2}) {
        SCOPED_TRACE(readSize);
        exec("DROP TABLE IF EXISTS " + table("t"));
        exec("DROP FUNCTION IF EXISTS " + table("f()"));
        CSSQLFileExecutorForm form(&app, &context);
        const Outcome outcome = run(form, writeScript(kScript), readSize);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.queries, 5);
        EXPECT_EQ(outcome.processed, 5);
        EXPECT_EQ(outcome.errors, 0);
        EXPECT_DOUBLE_EQ(outcome.progress, 100.0);
        ASSERT_FALSE(outcome.lines.empty());
        EXPECT_EQ(outcome.lines.front(), "[SQL] Query script start");
        EXPECT_EQ(outcome.lines.back(), "[SQL] Finished successfully");
        EXPECT_EQ(rows("SELECT string_agg(id || '=' || label, ' ' ORDER BY id) FROM " + table("t")),
                  std::vector<std::string>{"1=a;b 2=x;y 3=größer → ✓"});
    }
}

TEST_F(SQLFileExecutorTest, FailuresAsATable) {
    struct Case {
        const char* name;
        std::string script;
        bool continueOnError;
        int queries, processed, errors;
        const char* last;
        bool full;              // progress reaches 100
        const char* position;   // the "[ERR] Line" line (where the server places the error), empty when none
    };
    const std::string five = "SELECT 1;\nSELECT 2;\n  SELECT * FROM missing_table;\nSELECT 4;\nSELECT 5;\n";
    const Case cases[] = {
        {"empty", "", true, 0, 0, 0, "[SQL] Finished successfully", true, ""},
        {"third of five stops", five, false, 5, 2, 1, "[SQL] Finished unsuccessfully", false,
         "[ERR] Line 3, column 17"},
        {"third of five goes on", five, true, 5, 4, 1, "[SQL] Finished with error", true, "[ERR] Line 3, column 17"},
        {"error on a later line of its statement", "SELECT 1;\nSELECT 'é',\n  nosuchcol FROM pg_class;\n", true, 2,
         1, 1, "[SQL] Finished with error", true, "[ERR] Line 3, column 3"},
        {"open quote at the end", "SELECT 1;\nSELECT 'open", true, 2, 1, 1, "[SQL] Finished with error", true,
         "[ERR] Line 2, column 8"},
        {"open dollar body at the end", "SELECT 1;\nDO $$ BEGIN", true, 2, 1, 1, "[SQL] Finished with error", true,
         "[ERR] Line 2, column 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without going on after an error no further piece is read, so only a whole read counts every statement.
        const std::vector<std::int32_t> readSizes =
            c.continueOnError ? std::vector<std::int32_t>{65536, 5} : std::vector<std::int32_t>{65536};
        for (std::int32_t readSize : readSizes) {
            CSSQLFileExecutorForm form(&app, &context);
            const Outcome outcome = run(form, writeScript(c.script), readSize, c.continueOnError);
            EXPECT_EQ(outcome.succeeded, c.errors == 0);
            EXPECT_EQ(outcome.queries, c.queries);
            EXPECT_EQ(outcome.processed, c.processed);
            EXPECT_EQ(outcome.errors, c.errors);
            EXPECT_EQ(outcome.progress == 100.0, c.full) << outcome.progress;
            ASSERT_FALSE(outcome.lines.empty());
            EXPECT_EQ(outcome.lines.back(), c.last);
            int errLines = 0;
            bool positioned = false;
            for (const std::string& line : outcome.lines) {
                if (line.rfind("[ERR] ", 0) == 0) ++errLines;
                if (line == c.position) positioned = true;
            }
            EXPECT_EQ(errLines, c.errors * 3);
            EXPECT_EQ(positioned, c.errors > 0);
        }
    }
}

TEST_F(SQLFileExecutorTest, StatementLongerThanAReadRunsOnceWhole) {
    const std::string value(5000, 'v');
    exec("CREATE TABLE " + table("long_one") + " (v text)");
    CSSQLFileExecutorForm form(&app, &context);
    const Outcome outcome = run(form, writeScript("INSERT INTO long_one VALUES ('" + value + "');\n"), 16);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.processed, 1);
    EXPECT_EQ(rows("SELECT length(v) FROM " + table("long_one")), std::vector<std::string>{"5000"});
}

TEST_F(SQLFileExecutorTest, MissingFileAndFailedConnectionFailTheRunWithoutCountingAnything) {
    {
        CSSQLFileExecutorForm form(&app, &context);
        const Outcome outcome = run(form, (folder.path() / "absent.sql").string());
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.lines.back(), "[SQL] Finished unsuccessfully");
        bool reported = false;
        for (const std::string& line : outcome.lines) reported |= line.find("absent.sql does not exist") != std::string::npos;
        EXPECT_TRUE(reported);
    }
    {
        server->getSettings()->setPassword(app.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
        server->getSettings()->setUserName("no_such_login_role");
        CSSQLFileExecutorForm form(&app, &context);
        const Outcome outcome = run(form, writeScript("SELECT 1;\nSELECT 2;\n"));
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.processed, 0);
        EXPECT_EQ(outcome.lines.back(), "[SQL] Finished unsuccessfully");
        EXPECT_EQ(outcome.lines.size(), 3u);  // the start, the connection's error, the end
        EXPECT_EQ(outcome.lines[1].rfind("[ERR] ", 0), 0u) << outcome.lines[1];
    }
}

TEST_F(SQLFileExecutorTest, BatchModeSendsOnePieceOfStatementsAtOnceAndCountsAFailedBatchWhole) {
    exec("CREATE TABLE " + table("b") + " (n int)");
    std::string script;
    for (int n = 1; n <= 250; ++n) script += "INSERT INTO b VALUES (" + std::to_string(n) + ")\n;";
    CSSQLFileExecutorForm form(&app, &context);
    Outcome outcome = run(form, writeScript(script), 65536, true, true);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.processed, 250);
    EXPECT_EQ(rows("SELECT count(*) FROM " + table("b")), std::vector<std::string>{"250"});

    // One implicit transaction: a failing statement takes the whole batch with it, and VACUUM is refused inside.
    CSSQLFileExecutorForm second(&app, &context);
    outcome = run(second, writeScript("INSERT INTO b VALUES (0);\nVACUUM b;\nINSERT INTO b VALUES (0);\n"), 65536,
                  true, true);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errors, 3);
    EXPECT_EQ(outcome.processed, 0);
    EXPECT_EQ(rows("SELECT count(*) FROM " + table("b") + " WHERE n = 0"), std::vector<std::string>{"0"});
}

TEST_F(SQLFileExecutorTest, CodePageTextArrivesAsUTF8WhateverTheReadsCut) {
    struct Case {
        std::int32_t codePage;
        const char* value;  // in the code page
        const char* expected;
    };
    const Case cases[] = {
        {1252, "caf\xE9 \x80", "café €"},
        // Two-byte characters, which reads of 1 to 5 bytes cut in every place.
        {936, "\xD6\xD0\xCE\xC4 a\xD6\xD0", "中文 a中"},
        {932, "\x93\xFA\x96\x7B\x8C\xEA", "日本語"},
    };
    exec("CREATE TABLE " + table("cp") + " (v text)");
    for (const Case& c : cases) {
        for (std::int32_t readSize : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(std::to_string(c.codePage) + " read " + std::to_string(readSize));
            exec("TRUNCATE " + table("cp"));
            CSSQLFileExecutorForm form(&app, &context);
            const Outcome outcome = run(form, writeScript("INSERT INTO cp VALUES ('" + std::string(c.value) + "');\n"),
                                        readSize, true, false, c.codePage);
            EXPECT_TRUE(outcome.succeeded);
            EXPECT_EQ(rows("SELECT v FROM " + table("cp")), std::vector<std::string>{c.expected});
        }
    }
}

TEST_F(SQLFileExecutorTest, StopFromAnotherThreadCancelsTheRunningStatement) {
    CSSQLFileExecutorForm form(&app, &context);
    const std::string path = writeScript("SELECT pg_sleep(60);\nSELECT 2;\n");
    std::thread stopper([&] {
        // The stop arrives while the statement runs (or, at worst, before it: the run then ends at once).
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        form.getFlowController()->stop();
    });
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = run(form, path);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_LT(outcome.progress, 100.0);
    EXPECT_EQ(outcome.processed, 0);
}

TEST_F(SQLFileExecutorTest, BatchJobRunsItsFileWithoutGoingOnAfterAnError) {
    class ScriptFile : public CMFile {
    public:
        ScriptFile() : CMFile(0) {}
        std::string getPath() const override { return path; }
        void setPath(const std::string& value) override { path = value; }
        std::string path;
    };
    exec("CREATE TABLE " + table("j") + " (n int)");
    ScriptFile file;
    file.setPath(writeScript("INSERT INTO j VALUES (1);\nSELECT broken;\nINSERT INTO j VALUES (2);\n"));
    file.setParent(target);
    CMJobInfo job;
    job.name = "nightly";
    job.fileObject = &file;

    EXPECT_EQ(std::unique_ptr<CSJobExecutor>(createJobExecutor(&app, &context, 10)), nullptr);
    std::unique_ptr<CSJobExecutor> made(createJobExecutor(&app, &context, 11));
    auto& form = dynamic_cast<CSSQLFileExecutorForm&>(*made);
    std::set<CMObject*> models;
    EXPECT_EQ(form.prepareJob(&job, models), 0);
    EXPECT_EQ(models, std::set<CMObject*>{form.getModel()});
    EXPECT_FALSE(form.executeJob(&job));
    EXPECT_EQ(rows("SELECT string_agg(n::text, ',') FROM " + table("j")), std::vector<std::string>{"1"});

    CMJobInfo empty;
    empty.name = "lost";
    std::vector<std::string> lines;
    ICSNotificationCenter* centre = app.getNotificationCenterFactory()->getShared();
    std::unique_ptr<ICSObserver> observer(centre->addObserver(
        CSNotificationName::MessageLogUpdateMessage, form.getModel(),
        [&](std::string, void*, void* info) { lines.emplace_back(static_cast<const char*>(info)); }));
    EXPECT_FALSE(form.executeJob(&empty));
    observer.reset();
    EXPECT_EQ(lines, std::vector<std::string>{"[ERR] File lost does not exist"});
}

}  // namespace
}  // namespace corelline::test
