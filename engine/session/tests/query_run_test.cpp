// Query runs on the PostgreSQL sandbox: the events of a run, result pages, parameters, notices, the search path of
// a schema target, explain, long statements, stopping from another thread and where a failure stands.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/session/CSExecuteQueryDesignForm.h"
#include "engine/sqlexec/QueryStatementInfo.h"

namespace corelline::test {
namespace {

struct Event {
    std::string kind;  // "started", "finished", "notice"
    std::string text;  // the statement, the message or the notice
    QueryStatementInfo info;
};

// Runs explain with a second statement behind the first, so that one executed text brings two results.
class TwoResultForm final : public CSExecuteQueryDesignForm_RDBMS {
public:
    using CSExecuteQueryDesignForm_RDBMS::CSExecuteQueryDesignForm_RDBMS;
    std::string explainStatement(const std::string& statement) override { return statement + "; SELECT 2 AS b"; }
};

// Stops its own run from another thread while the rows of a result are read in small batches.
class StopInFetchForm final : public CSExecuteQueryDesignForm_RDBMS {
public:
    using CSExecuteQueryDesignForm_RDBMS::CSExecuteQueryDesignForm_RDBMS;
    std::int32_t fetchPageSize() override {
        if (++batches == 3) std::thread([this] { stop(); }).join();
        return 10;
    }
    int batches = 0;
};

class QueryRunTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        catalog_ = new CMCatalog_PGSQL;
        catalog_->name = sandboxLogin().database;
        server_->addCatalog(catalog_);
        model_ = std::make_unique<CMQueryDesignForm>();
        model_->setTargetHolder(catalog_);
        model_->previousTargetHolder = nullptr;
        ICSNotificationCenter* centre = app_.getNotificationCenterFactory()->getShared();
        for (const char* name : {CSNotificationName::CMFormQueryStarted, CSNotificationName::CMFormQueryFinished,
                                 CSNotificationName::CMFormQueryMessageFound, CSNotificationName::CMFormFetchStarted,
                                 CSNotificationName::CMFormFetchCompleted}) {
            const std::string kind = name;
            observers_.emplace_back(centre->addObserver(name, model_.get(), [this, kind](std::string, void*, void* info) {
                std::lock_guard guard(lock_);
                Event event;
                event.kind = kind;
                // The record's texts live only during the post: they are copied here, its pointers not kept.
                if (kind == CSNotificationName::CMFormQueryMessageFound) {
                    event.text = static_cast<const char*>(info);
                } else if (info != nullptr) {
                    event.info = *static_cast<QueryStatementInfo*>(info);
                    event.text = kind == CSNotificationName::CMFormQueryStarted ? event.info.sql : event.info.message;
                    event.info.sql = "";
                    event.info.message = "";
                }
                events_.push_back(event);
                wake_.notify_all();
            }));
        }
        form_ = std::make_unique<CSExecuteQueryDesignForm_PGSQL>(&app_, model_.get(), &context_);
    }
    void TearDown() override {
        if (form_ != nullptr) form_->close();
        form_.reset();
        observers_.clear();
        model_.reset();
        FetcherTest::TearDown();
    }

    void run(const std::string& script, ICSExecuteQueryDesignForm* form = nullptr, bool explain = false) {
        script_ = script;
        model_->sqlText = script_.c_str();
        {
            std::lock_guard guard(lock_);
            events_.clear();
        }
        ICSExecuteQueryDesignForm* target = form != nullptr ? form : form_.get();
        explain ? target->explain() : target->run();
    }
    // The statement events: "started <sql>" and "finished <message>".
    std::vector<std::string> statementEvents() {
        std::lock_guard guard(lock_);
        std::vector<std::string> lines;
        for (const Event& event : events_) {
            if (event.kind == CSNotificationName::CMFormQueryStarted) lines.push_back("started " + event.text);
            if (event.kind == CSNotificationName::CMFormQueryFinished) lines.push_back("finished " + event.text);
        }
        return lines;
    }
    std::vector<Event> eventsOf(const std::string& kind) {
        std::lock_guard guard(lock_);
        std::vector<Event> found;
        for (const Event& event : events_)
            if (event.kind == kind) found.push_back(event);
        return found;
    }
    std::string cell(std::size_t result, std::size_t row, const std::string& column) {
        CMDataset* dataset = model_->results.at(result)->dataset;
        std::unique_ptr<ICSDataset> service(app_.getDatasetFactory()->createDataset(2, dataset, nullptr));
        return service->obtainStringData(dataset->getRows().at(row), column);
    }
    std::int64_t rows(std::size_t result) {
        return static_cast<std::int64_t>(model_->results.at(result)->dataset->getRows().count());
    }
    std::string table() { return "\"" + schema() + "\".t"; }

    CMCatalog_PGSQL* catalog_ = nullptr;  // owned by the server
    std::unique_ptr<CMQueryDesignForm> model_;
    std::unique_ptr<CSExecuteQueryDesignForm_RDBMS> form_;
    std::string script_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<Event> events_;
};

struct RunCase {
    const char* title;
    std::string script;  // "T" stands for the test's table
    std::vector<std::string> events;
    std::vector<std::string> titles;
};

std::string withTable(std::string text, const std::string& table) {
    for (std::size_t at = text.find("T."); at != std::string::npos; at = text.find("T.", at + table.size()))
        text.replace(at, 2, table + " ");
    return text;
}

const RunCase kRunCases[] = {
    {"middle_statement_fails",
     "SELECT 1 AS a;\nSELEC 2;\nSELECT 3",
     {"started SELECT 1 AS a", "finished OK", "started SELEC 2", "finished ERROR:  syntax error at or near \"SELEC\"\n"
      "LINE 1: SELEC 2\n        ^\n"},
     {"Result 1"}},
    {"named_pages",
     "-- name: Customers\nSELECT 1 AS a;\nSELECT 2 AS b /* name: Totals */;\nSELECT 3 AS c",
     {"started -- name: Customers\nSELECT 1 AS a", "finished OK", "started SELECT 2 AS b /* name: Totals */",
      "finished OK", "started SELECT 3 AS c", "finished OK"},
     {"Customers", "Totals", "Result 3"}},
    {"counts_and_numbering",
     "SELECT id FROM T. ORDER BY id; UPDATE T. SET name = 'x'; SELECT id FROM T. FOR UPDATE; DELETE FROM T. WHERE id = 9",
     {"started SELECT id FROM T. ORDER BY id", "finished OK", "started UPDATE T. SET name = 'x'",
      "finished Affected rows: 3", "started SELECT id FROM T. FOR UPDATE", "finished Affected rows: 3",
      "started DELETE FROM T. WHERE id = 9", "finished Affected rows: 0"},
     {"Result 1", "Result 2"}},
};

class QueryRuns : public QueryRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(QueryRuns, PostTheirEventsAndPages) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + table() + " (id int PRIMARY KEY, name text)");
    exec("INSERT INTO " + table() + " VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    const RunCase& c = GetParam();
    run(withTable(c.script, table()));
    std::vector<std::string> expected;
    for (const std::string& line : c.events) expected.push_back(withTable(line, table()));
    EXPECT_EQ(statementEvents(), expected);
    EXPECT_EQ(model_->resultTitles, c.titles);
    EXPECT_EQ(model_->resultRecords.size(), c.titles.size());
    EXPECT_EQ(eventsOf(CSNotificationName::CMFormFetchStarted).size(), 1u);
    EXPECT_EQ(eventsOf(CSNotificationName::CMFormFetchCompleted).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scripts, QueryRuns, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.title); });

TEST_F(QueryRunTest, AFailureReportsWhereItStandsInTheScript) {
    if (IsSkipped()) return;
    run("SELECT 1;\n\n-- comment\nSELECT\n  1 AS a,\n  '\xc3\xa9', nosuchcolumn FROM pg_class;");
    const std::vector<Event> finished = eventsOf(CSNotificationName::CMFormQueryFinished);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].info.line, 1);
    EXPECT_EQ(finished[0].info.errorLine, 0);
    const QueryStatementInfo& failed = finished[1].info;
    EXPECT_EQ(failed.offset, 11);
    EXPECT_EQ(failed.line, 3);  // the comment belongs to the statement
    EXPECT_NE(finished[1].text.find("nosuchcolumn"), std::string::npos);
    EXPECT_EQ(failed.errorLine, 6);
    EXPECT_EQ(failed.errorColumn, 8);  // characters, not bytes
}

TEST_F(QueryRunTest, AnEmptyTextPostsOnlyTheFrame) {
    if (IsSkipped()) return;
    run("");
    EXPECT_TRUE(statementEvents().empty());
    EXPECT_EQ(eventsOf(CSNotificationName::CMFormFetchStarted).size(), 1u);
    EXPECT_EQ(eventsOf(CSNotificationName::CMFormFetchCompleted).size(), 1u);
}

TEST_F(QueryRunTest, ParametersAreAskedOnceAndCancellingRunsNothing) {
    if (IsSkipped()) return;
    std::vector<std::vector<std::string>> asked;
    model_->parameterValuesCallback = [&](std::vector<std::string> names, std::vector<std::string>* values) {
        asked.push_back(names);
        values->push_back("42");
    };
    run("SELECT [$id]::int AS a, [$id]::int AS b;\nSELECT [$id] + 1 AS c");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::vector<std::string>{"id"});
    ASSERT_EQ(model_->results.count(), 2u);
    EXPECT_EQ(cell(0, 0, "a"), "42");
    EXPECT_EQ(cell(0, 0, "b"), "42");
    EXPECT_EQ(cell(1, 0, "c"), "43");

    model_->parameterValuesCallback = [](std::vector<std::string>, std::vector<std::string>*) {};
    const std::string script = "SELECT [$id]::int AS a";
    run(script);
    EXPECT_EQ(statementEvents(), (std::vector<std::string>{"started " + script, "finished User cancelled"}));
    EXPECT_EQ(model_->results.count(), 0u);
}

TEST_F(QueryRunTest, NoticesArriveWithUnixLineBreaks) {
    if (IsSkipped()) return;
    run("DO $$BEGIN RAISE NOTICE 'first%second', E'\\r\\n'; END$$");
    const std::vector<Event> notices = eventsOf(CSNotificationName::CMFormQueryMessageFound);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("first\nsecond"), std::string::npos) << notices[0].text;
    EXPECT_EQ(notices[0].text.find('\r'), std::string::npos);
}

TEST_F(QueryRunTest, ASchemaTargetComesFirstOnTheSearchPath) {
    if (IsSkipped()) return;
    exec("CREATE SCHEMA \"My Schema\"");
    exec("CREATE TABLE \"My Schema\".only_here (v int)");
    auto* mine = new CMSchema_PGSQL;
    mine->name = "My Schema";
    catalog_->addSchema(mine);
    model_->setTargetHolder(mine);
    run("SHOW search_path; SELECT count(*) AS n FROM only_here");
    exec("DROP SCHEMA \"My Schema\" CASCADE");
    ASSERT_EQ(model_->results.count(), 2u);
    EXPECT_EQ(cell(0, 0, "search_path").rfind("\"My Schema\", ", 0), 0u) << cell(0, 0, "search_path");
    EXPECT_EQ(cell(1, 0, "n"), "0");
}

TEST_F(QueryRunTest, SessionsAreKeptBetweenRunsAndGivenBackWhenTheTargetChanges) {
    if (IsSkipped()) return;
    run("SELECT pg_backend_pid() AS pid");
    const std::string first = cell(0, 0, "pid");
    CMConnSession* session = model_->session;
    run("SELECT pg_backend_pid() AS pid");
    EXPECT_EQ(cell(0, 0, "pid"), first);
    EXPECT_EQ(model_->session, session);
    auto* other = new CMSchema_PGSQL;
    other->name = "public";
    catalog_->addSchema(other);
    model_->setTargetHolder(other);
    run("SELECT pg_backend_pid() AS pid");
    EXPECT_EQ(model_->previousTargetHolder, nullptr);
    EXPECT_NE(cell(0, 0, "pid"), first);
}

TEST_F(QueryRunTest, ExplainNamesItsPagesAndKeepsTheRunResults) {
    if (IsSkipped()) return;
    run("SELECT 1 AS a");
    run("SELECT 1 AS a", nullptr, true);
    ASSERT_EQ(model_->explainResults.count(), 1u);
    EXPECT_EQ(model_->explainTitles, std::vector<std::string>{"Explain 1"});
    EXPECT_EQ(model_->explainStatements[0].rfind("EXPLAIN ", 0), 0u);
    EXPECT_EQ(model_->results.count(), 1u);

    TwoResultForm two(&app_, model_.get(), &context_);
    run("SELECT 1 AS a", &two, true);
    EXPECT_EQ(model_->explainTitles, (std::vector<std::string>{"Explain 1", "Explain 1 (2)"}));
    two.close();
    model_->session = nullptr;
}

TEST_F(QueryRunTest, AStatementLongerThanAChunkRunsWhole) {
    if (IsSkipped()) return;
    const std::string big(70 * 1024, 'x');
    run("SELECT 1 AS a;\nSELECT length('" + big + "') AS n -- name: Big\n;SELECT 3 AS c");
    ASSERT_EQ(model_->results.count(), 3u);
    EXPECT_EQ(model_->resultTitles[1], "Big");
    EXPECT_EQ(cell(1, 0, "n"), std::to_string(big.size()));
}

TEST_F(QueryRunTest, TinyChunksRunTheSameStatements) {
    if (IsSkipped()) return;
    const std::string script =
        "SELECT 'gr\xc3\xbc\xc3\x9f;' AS a;\nDO $body$ BEGIN PERFORM 1; END $body$;\nSELECT $$x;y$$ AS b";
    run(script);
    const std::vector<std::string> whole = statementEvents();
    form_->setChunkSizes(3, 2);
    run(script);
    EXPECT_EQ(statementEvents(), whole);
    EXPECT_EQ(cell(1, 0, "b"), "x;y");
}

TEST_F(QueryRunTest, StopEndsASleepingStatementAndTheRun) {
    if (IsSkipped()) return;
    std::thread runner([this] { run("SELECT 1 AS a; SELECT pg_sleep(30); SELECT 3 AS c"); });
    {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [this] {
            for (const Event& event : events_)
                if (event.kind == CSNotificationName::CMFormQueryStarted && event.text.find("pg_sleep") != std::string::npos)
                    return true;
            return false;
        });
    }
    const auto begun = std::chrono::steady_clock::now();
    // The statement may not have reached the server yet: stop until the run ends.
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        while (!done) {
            form_->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    runner.join();
    done = true;
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(20));
    const std::vector<std::string> lines = statementEvents();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[3].find("canceling statement due to user request"), std::string::npos) << lines[3];
    // A stop after the run touches nothing; the next run goes on.
    form_->stop();
    run("SELECT 3 AS c");
    EXPECT_EQ(statementEvents().back(), "finished OK");
}

TEST_F(QueryRunTest, StopDuringAFetchKeepsTheRowsSoFar) {
    if (IsSkipped()) return;
    StopInFetchForm stopping(&app_, model_.get(), &context_);
    run("SELECT g FROM generate_series(1, 1000) g; SELECT 2 AS b", &stopping);
    ASSERT_EQ(model_->results.count(), 1u);
    EXPECT_EQ(rows(0), 30);  // two batches, and the one read while the stop came
    EXPECT_EQ(statementEvents().back(), "finished User cancelled");
    EXPECT_EQ(statementEvents().size(), 2u);
    stopping.close();
    model_->session = nullptr;
}

TEST_F(QueryRunTest, RecordMovesStayWithinTheRows) {
    if (IsSkipped()) return;
    run("SELECT g FROM generate_series(1, 3) g; SELECT 1 AS a WHERE false");
    CMDataset* three = model_->results.at(0)->dataset;
    CMDataset* none = model_->results.at(1)->dataset;
    form_->moveLastRecord(three);
    EXPECT_EQ(model_->resultRecords[0], 2);
    form_->moveNextRecord(three);
    EXPECT_EQ(model_->resultRecords[0], 2);
    form_->moveToRecord(three, 3);
    EXPECT_EQ(model_->resultRecords[0], 3);
    form_->moveToRecord(three, -4);
    EXPECT_EQ(model_->resultRecords[0], 0);
    form_->movePriorRecord(three);
    EXPECT_EQ(model_->resultRecords[0], 0);
    form_->moveNextRecord(none);
    form_->moveLastRecord(none);
    EXPECT_EQ(model_->resultRecords[1], 0);
}

}  // namespace
}  // namespace corelline::test

namespace corelline::test {
namespace {

TEST_F(QueryRunTest, EditableResultsGetTheirOriginAndPostThroughTheRunSession) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + table() + " (id int PRIMARY KEY, name text)");
    exec("CREATE TABLE \"" + schema() + "\".u (id int PRIMARY KEY, other text)");
    exec("INSERT INTO " + table() + " VALUES (1, 'a')");
    exec("INSERT INTO \"" + schema() + "\".u VALUES (1, 'b')");
    run("SELECT * FROM " + table() + "; SELECT t.id, u.other FROM " + table() + " t JOIN \"" + schema() +
        "\".u u USING (id)");
    ASSERT_EQ(model_->results.count(), 2u);
    CMDataset* single = model_->results.at(0)->dataset;
    CMDataset* joined = model_->results.at(1)->dataset;
    CMBase* origin = model_->findResultTable(single);
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->name, "t");
    ASSERT_NE(origin->getParent(), nullptr);
    EXPECT_EQ(origin->getParent()->name, schema());
    EXPECT_EQ(origin->getParent()->getParent(), model_->findResultCatalog(single));
    EXPECT_EQ(model_->findResultCatalog(single)->getParent(), server_);
    EXPECT_EQ(model_->findResultTable(joined), nullptr);

    // An explain keeps the origins of the last run.
    run("SELECT * FROM " + table(), nullptr, true);
    EXPECT_EQ(model_->findResultTable(single), origin);
}

TEST_F(QueryRunTest, EachNoticeIsOneMessageAndOnlyAWholeKeyGivesAnOrigin) {
    if (IsSkipped()) return;
    run("DO $$BEGIN RAISE NOTICE 'one'; RAISE NOTICE 'two'; RAISE NOTICE 'three'; END$$");
    const std::vector<Event> notices = eventsOf(CSNotificationName::CMFormQueryMessageFound);
    ASSERT_EQ(notices.size(), 3u);
    const char* words[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < notices.size(); ++i)
        EXPECT_NE(notices[i].text.find(words[i]), std::string::npos) << notices[i].text;

    exec("CREATE TABLE \"" + schema() + "\".pair (a int, b int, v text, PRIMARY KEY (a, b))");
    exec("CREATE TABLE \"" + schema() + "\".loose (a int, v text)");
    run("SELECT a, v FROM \"" + schema() + "\".pair; SELECT * FROM \"" + schema() + "\".loose; SELECT a, b FROM \"" +
        schema() + "\".pair");
    ASSERT_EQ(model_->results.count(), 3u);
    EXPECT_EQ(model_->findResultTable(model_->results.at(0)->dataset), nullptr);
    EXPECT_EQ(model_->findResultTable(model_->results.at(1)->dataset), nullptr);
    ASSERT_NE(model_->findResultTable(model_->results.at(2)->dataset), nullptr);
    EXPECT_EQ(model_->findResultTable(model_->results.at(2)->dataset)->name, "pair");
}

}  // namespace
}  // namespace corelline::test
