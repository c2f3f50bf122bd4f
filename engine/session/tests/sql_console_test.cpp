// The SQL console on a sandbox session: typed input into statements (pending text, exit, quit, clear), the
// history keys, the aligned table and the boxed table of the worked example, blocks of rows and the last rows of a
// long result, command status lines, errors, and a stop from another thread.
#include "engine/session/CSConsoleForm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/model/CMConsoleForm.h"
#include "engine/model/CMContext.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

// The PostgreSQL console printing its tables boxed.
class BoxedConsole : public CSConsoleForm_PGSQL {
public:
    using CSConsoleForm_PGSQL::CSConsoleForm_PGSQL;

protected:
    void printRowsResult(CMSQLResult*, ICSDataset* dataset, const std::string&, const Messages&,
                         double seconds) override {
        printBoxedTable(dataset, seconds);
    }
};

class SQLConsoleTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context);
        action.reset(app.getObjectConnActionFactory()->create(2, &context));
        ASSERT_EQ(action->acquireSession(sandbox->catalog, &session), 0);
        console.reset(static_cast<CSConsoleForm*>(createConsoleForm(&app, &context, 2)));
        console->setup(sandbox->catalog, session, nullptr);
        listen(*console);
    }
    void TearDown() override {
        observers.clear();
        console.reset();
        if (session != nullptr) action->releaseSession(sandbox->catalog, session, true);
        sandbox.reset();
        PgTest::TearDown();
    }
    void listen(CSConsoleForm& form) {
        ICSNotificationCenter* centre = app.getNotificationCenterFactory()->getShared();
        for (const char* name : {CSNotificationName::CSConsoleFormUpdateMessageLog, CSNotificationName::CSConsoleFormExit,
                                 CSNotificationName::CSConsoleFormClearScreen}) {
            observers.emplace_back(
                centre->addObserver(name, form.getModel(), [this](std::string event, void*, void* info) {
                    std::lock_guard guard(lock);
                    posted.push_back(info != nullptr ? std::string(static_cast<const char*>(info)) : "<" + event + ">");
                }));
        }
    }
    // Types the line and, when the console asks for it, runs; what the run posted.
    std::vector<std::string> type(CSConsoleForm& form, const std::string& line) {
        {
            std::lock_guard guard(lock);
            posted.clear();
        }
        if (form.handleInput(line)) form.run();
        std::lock_guard guard(lock);
        return posted;
    }
    std::vector<std::string> queued(CSConsoleForm& form) {
        CSPropertyAccessorScope model(&app, form.getModel(), CSPropertyAccessorScope::Lock::Read);
        std::vector<std::string> statements;
        for (std::int32_t i = 0; i < model->getCount(CMConsoleForm::PropStatements); ++i) {
            statements.push_back(model->getString(CMConsoleForm::PropStatements, i));
        }
        return statements;
    }
    std::string pending(CSConsoleForm& form) {
        CSPropertyAccessorScope model(&app, form.getModel(), CSPropertyAccessorScope::Lock::Read);
        return model->getString(CMConsoleForm::PropPendingText, -1);
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<ICSObjectConnAction> action;
    CMConnSession* session = nullptr;
    std::unique_ptr<CSConsoleForm> console;
    std::vector<std::unique_ptr<ICSObserver>> observers;
    std::mutex lock;
    std::vector<std::string> posted;
};

const char* kExample = "SELECT * FROM (VALUES (1, 'a'), (10, NULL)) AS v(id, name);";

TEST_F(SQLConsoleTest, AlignedAndBoxedTablesOfTheWorkedExample) {
    EXPECT_EQ(type(*console, kExample),
              (std::vector<std::string>{" id | name ", "----+------", "  1 | a    \n 10 |      ", "(2 rows)", " "}));

    BoxedConsole boxed(&app, &context);
    boxed.setup(sandbox->catalog, session, nullptr);
    listen(boxed);
    const std::vector<std::string> lines = type(boxed, kExample);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"+----+------+", "| id | name |", "+----+------+",
                                        "|  1 | a    |\n| 10 | NULL |", "+----+------+"}));
    EXPECT_EQ(lines[5].rfind("2 rows in set (", 0), 0u) << lines[5];
    EXPECT_EQ(lines[5].substr(lines[5].size() - 5), " sec)");
    EXPECT_EQ(lines[6], " ");
}

TEST_F(SQLConsoleTest, RowsGoInBlocksAndOnlyTheLastThousandArePrinted) {
    std::vector<std::string> lines = type(*console, "SELECT n FROM generate_series(1, 45) AS n;");
    ASSERT_EQ(lines.size(), 7u);
    auto linesIn = [](const std::string& block) { return std::count(block.begin(), block.end(), '\n') + 1; };
    EXPECT_EQ(linesIn(lines[2]), 20);
    EXPECT_EQ(linesIn(lines[3]), 20);
    EXPECT_EQ(linesIn(lines[4]), 5);
    EXPECT_EQ(lines[5], "(45 rows)");

    lines = type(*console, "SELECT n FROM generate_series(1, 1500) AS n;");
    ASSERT_EQ(lines.size(), 2u + 50u + 2u);
    EXPECT_EQ(lines[0], "  n   ");  // the widths are measured over all 1500 rows
    EXPECT_EQ(lines[2].substr(0, lines[2].find('\n')), "  501 ");
    EXPECT_EQ(lines[51].substr(lines[51].rfind('\n') + 1), " 1500 ");
    EXPECT_EQ(lines[52], "(1500 rows)");
}

TEST_F(SQLConsoleTest, TypedLinesBecomeStatementsWhenComplete) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> statements;
        std::string pending;
    };
    const Case cases[] = {
        {{"select 1"}, {}, "select 1"},
        {{"select 1", "from pg_class;"}, {"select 1\nfrom pg_class"}, ""},
        {{"select 1; select"}, {"select 1"}, "select"},
        // The pending text joins the next line once; a line after that does not bring it back.
        {{"select", "2;", "3;"}, {"select\n2", "3"}, ""},
        {{"exit;"}, {"exit"}, ""},
        {{""}, {}, ""},
    };
    for (const Case& c : cases) {
        CSConsoleForm_PGSQL form(&app, &context);
        form.setup(sandbox->catalog, session, nullptr);
        for (const std::string& line : c.lines) form.handleInput(line);
        EXPECT_EQ(queued(form), c.statements) << c.lines.front();
        EXPECT_EQ(pending(form), c.pending) << c.lines.front();
    }
}

TEST_F(SQLConsoleTest, ExitQuitAndClearAreCommandsAndTheHistoryKeysWalkTheInput) {
    for (const char* exit : {"EXIT", "  quit  "}) {
        CSConsoleForm_PGSQL form(&app, &context);
        listen(form);
        EXPECT_EQ(type(form, exit), std::vector<std::string>{"<CSConsoleFormExit>"});
    }
    EXPECT_EQ(type(*console, "Clear"), std::vector<std::string>{"<CSConsoleFormClearScreen>"});

    CSConsoleForm_PGSQL form(&app, &context);
    for (const char* line : {"one", "two", "three"}) form.handleInput(line);
    EXPECT_EQ(form.previousHistoryEntry(true), "three");
    EXPECT_EQ(form.previousHistoryEntry(true), "two");
    EXPECT_EQ(form.nextHistoryEntry(true), "three");
    EXPECT_EQ(form.nextHistoryEntry(true), "");
    EXPECT_EQ(form.firstHistoryEntry(false), "one");
    EXPECT_EQ(form.lastHistoryEntry(true), "three");
    EXPECT_EQ(form.currentHistoryEntry(), "three");
    EXPECT_EQ(console->prompt(), session->databaseName + "=# ");
}

TEST_F(SQLConsoleTest, CommandStatusErrorsAndMessages) {
    const std::string users = "\"" + schema() + "\".users";
    EXPECT_EQ(type(*console, "CREATE TABLE " + users + " (n int);"), (std::vector<std::string>{"CREATE TABLE"}));
    EXPECT_EQ(type(*console, "INSERT INTO " + users + " VALUES (1), (2), (3);"),
              (std::vector<std::string>{"INSERT 0 3"}));
    exec("CREATE TABLE \"" + schema() + "\".items (n int)");
    exec("INSERT INTO \"" + schema() + "\".items VALUES (1), (2), (3)");
    EXPECT_EQ(type(*console, "UPDATE \"" + schema() + "\".items SET n = n + 1;"),
              (std::vector<std::string>{"UPDATE 3", " "}));
    EXPECT_EQ(type(*console, "SELECT n FROM \"" + schema() + "\".items WHERE n > 100;"),
              (std::vector<std::string>{"Empty set", " "}));
    const std::vector<std::string> failed = type(*console, "SELECT * FROM no_such_table_here;");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("no_such_table_here"), std::string::npos);
    EXPECT_EQ(type(*console, "DO $$ BEGIN RAISE NOTICE 'hello'; END $$;"),
              (std::vector<std::string>{"NOTICE:  hello\n", "DO", " "}));
}

TEST_F(SQLConsoleTest, StopEndsTheRunAndTheSessionServesTheNextRun) {
    console->handleInput("SELECT pg_sleep(60); SELECT 1 AS after;");
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        console->stop();
    });
    const auto started = std::chrono::steady_clock::now();
    console->run();
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    {
        std::lock_guard guard(lock);
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[1], "Connection is stopped.");
    }
    EXPECT_TRUE(queued(*console).empty());
    EXPECT_EQ(type(*console, "SELECT 7 AS seven;"),
              (std::vector<std::string>{" seven ", "-------", "     7 ", "(1 row)", " "}));
}

}  // namespace
}  // namespace corelline::test
