// The history log centre: the kept entries and their numbers, "QueryExec.log", filters and log sessions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSHistoryLogCenter.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using corelline::test::TempDir;

namespace {

// A session of any kind, for the header fields.
class KindSession : public CMConnSession {
public:
    explicit KindSession(std::int32_t type) : CMConnSession(type) {}
};

class HistoryLogCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        centre_ = std::make_unique<CSHistoryLogCenter>(&factory_, nullptr);
        centre_->setClock({[this] { return now_; }, [this] { return monotonic_.load(); }});
        now_.year = 2024;
        now_.month = 5;
        now_.day = 6;
        now_.hour = 7;
        now_.minute = 8;
        now_.second = 9;
        session_.serverName = "local";
        session_.backendProcessId = 4711;
    }
    std::string logPath() const { return tmp_.file("logs/QueryExec.log"); }

    CSAppFactory factory_;
    TempDir tmp_;
    std::unique_ptr<CSHistoryLogCenter> centre_;
    STDateTime now_;
    std::atomic<std::int64_t> monotonic_{1'000'000'000};
    CMConnSession_PGSQL session_;
};

TEST_F(HistoryLogCenterTest, QueryLogFileHoldsOneWholeRecordPerEntryMaskedAndPrivate) {
    std::filesystem::create_directories(tmp_.file("logs"));
    tmp_.write("logs/QueryExec.log", "left from the last run\n");
    const std::int32_t id = centre_->openLog(logPath(), true, true);
    const std::int32_t second = centre_->openLog(logPath(), true, true);  // shares the file, empties nothing
    EXPECT_NE(id, second);

    const std::int64_t first = centre_->logStatement(id, &session_, "", "select 1");
    centre_->finishStatement(id, first);
    const std::int64_t failed = centre_->logStatement(second, nullptr, "", "ALTER ROLE r PASSWORD 'secret'");
    centre_->logError(second, failed, &session_, "", "ERROR:  role \"r\" does not exist");

    EXPECT_EQ(first, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(TempDir::read(logPath()),
              "[2024-05-06 07:08:09][local][4711][PGSQL][]\nselect 1\n\n"
              "[2024-05-06 07:08:09][][][][]\nALTER ROLE r PASSWORD '****'\n\n"
              "[2024-05-06 07:08:09][local][4711][PGSQL][]\nERROR:  role \"r\" does not exist\n\n");
    struct stat info{};
    ASSERT_EQ(::stat(logPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A log that keeps no entries writes the bare text.
    const std::int32_t plain = centre_->openLog(tmp_.file("plain.log"), false, false);
    EXPECT_EQ(centre_->logStatement(plain, &session_, "", "text alone"), ICSHistoryLogCenter::kNoEntry);
    EXPECT_EQ(TempDir::read(tmp_.file("plain.log")), "text alone\n\n");
}

TEST_F(HistoryLogCenterTest, AFailedWriteCutsItsRecordBackAndTheEntryStaysInMemory) {
    const std::int32_t id = centre_->openLog(logPath(), true, true);
    centre_->logStatement(id, nullptr, "", "short");
    const std::string before = TempDir::read(logPath());
    {
        corelline::test::FileSizeLimit limit(before.size() + 20);
        centre_->logStatement(id, nullptr, "", std::string(200, 'x'));
    }
    EXPECT_EQ(TempDir::read(logPath()), before);
    std::uint64_t total = 0;
    const auto lines = centre_->readLines(0, nullptr, &total);
    EXPECT_EQ(total, 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(std::string(200, 'x')), std::string::npos);
    // The dropped failure left nothing in the error centre.
    std::string code;
    std::string message;
    EXPECT_FALSE(factory_.getErrorCenterFactory()->getShared()->getError(1, code, message));
}

TEST_F(HistoryLogCenterTest, TrimmingKeepsTheNewestThousandAndTrimmedNumbersNameNothing) {
    const std::int32_t id = centre_->openLog(tmp_.file("q.log"), true, false);
    for (int i = 0; i <= 1000; ++i) centre_->logStatement(id, nullptr, "", "statement " + std::to_string(i));
    std::uint64_t total = 0;
    auto lines = centre_->readLines(0, nullptr, &total);
    EXPECT_EQ(total, 1001u);
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_NE(lines.front().find("\nstatement 1"), std::string::npos);
    EXPECT_TRUE(centre_->readLines(1001, nullptr, &total).empty());
    EXPECT_EQ(centre_->readLines(5000, nullptr, &total).size(), 1000u);
    EXPECT_EQ(centre_->readLines(999, nullptr, &total).size(), 2u);

    // Entry 0 is gone: finishing it does nothing, an error for it is kept without a link.
    monotonic_ += 5'000'000;
    centre_->finishStatement(id, 0);
    centre_->logError(id, 0, &session_, "", "late error");
    STHistoryLogFilter errorsOnly;
    errorsOnly.errorsOnly = true;
    lines = centre_->readLines(0, &errorsOnly, &total);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "late error");
}

TEST_F(HistoryLogCenterTest, FiltersChooseFieldsErrorsAndTextThroughLinks) {
    const std::int32_t id = centre_->openLog(tmp_.file("q.log"), true, false);
    const std::int64_t ok = centre_->logStatement(id, &session_, "", "SELECT 1");
    monotonic_ += 250'000'000;
    centre_->finishStatement(id, ok);
    const std::int64_t bad = centre_->logStatement(id, &session_, "", "SELECT * FROM missing");
    centre_->logError(id, bad, &session_, "", "relation \"missing\" does not exist");
    centre_->logStatement(id, &session_, "", "SELECT pg_sleep(10)");

    struct Case {
        std::set<int> fields;
        bool errorsOnly;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 3, 4, 5, 6}, false, "",
         {"[2024-05-06 07:08:09][local][4711][PGSQL][]\nSELECT 1\nTime: 0.250s",
          "[2024-05-06 07:08:09][local][4711][PGSQL][]\nSELECT * FROM missing\nTime: executing...",
          "[2024-05-06 07:08:09][local][4711][PGSQL][]\nrelation \"missing\" does not exist",
          "[2024-05-06 07:08:09][local][4711][PGSQL][]\nSELECT pg_sleep(10)\nTime: executing..."}},
        {{1, 3}, false, "",
         {"[07:08:09][4711]\nSELECT 1", "[07:08:09][4711]\nSELECT * FROM missing",
          "[07:08:09][4711]\nrelation \"missing\" does not exist", "[07:08:09][4711]\nSELECT pg_sleep(10)"}},
        {{6}, false, "", {"SELECT 1\nTime: 0.250s", "SELECT * FROM missing\nTime: executing...",
                          "relation \"missing\" does not exist", "SELECT pg_sleep(10)\nTime: executing..."}},
        {{}, true, "", {"SELECT * FROM missing", "relation \"missing\" does not exist"}},
        // Capitals match small letters; the statement matches through its error's text.
        {{}, false, "DOES NOT", {"SELECT * FROM missing", "relation \"missing\" does not exist"}},
        {{}, true, "pg_sleep", {}},
    };
    for (const Case& c : cases) {
        STHistoryLogFilter filter;
        filter.fields = c.fields;
        filter.errorsOnly = c.errorsOnly;
        filter.text = c.text;
        std::uint64_t total = 0;
        EXPECT_EQ(centre_->readLines(0, &filter, &total), c.lines) << "filter text '" << c.text << "'";
        EXPECT_EQ(total, 4u);
    }
}

TEST(HistoryLogTextTest, SessionIdAndConnectionTypeFollowTheSessionKind) {
    struct Case {
        std::int32_t type;
        std::int64_t pid;
        std::string id;
        std::string kind;
    };
    const std::vector<Case> cases = {
        {ObjectType::CMConnSession_MYSQL, 7, "000007", "MYSQL"},
        {ObjectType::CMConnSession_MYSQL, 1234567, "234567", "MYSQL"},
        {ObjectType::CMConnSession_PGSQL, 7, "7", "PGSQL"},
        {ObjectType::CMConnSession_MARIADB, 42, "42", "MARIADB"},
        {ObjectType::CMConnSession_MSSQL, 42, "42", "MSSQL"},
        {ObjectType::CMConnSession_ORA, 42, "42", "ORA"},
        {ObjectType::CMConnSession_SQLITE, 0, "0", "SQLITE"},
        {ObjectType::CMConnSession_ODBC, 3, "3", ""},
    };
    for (const Case& c : cases) {
        KindSession session(c.type);
        session.backendProcessId = c.pid;
        EXPECT_EQ(historySessionIdText(&session), c.id) << c.type;
        EXPECT_EQ(historyConnectionTypeText(&session), c.kind) << c.type;
    }
}

TEST_F(HistoryLogCenterTest, LogSessionsHaveOneHolderPerFile) {
    const std::string path = tmp_.file("tools/LogImport.txt");
    std::filesystem::create_directories(tmp_.file("tools"));
    tmp_.write("tools/LogImport.txt", "old");
    std::int32_t first = 0;
    ASSERT_EQ(centre_->acquireLogSession(path, true, &first), 0u);
    EXPECT_EQ(TempDir::read(path), "");
    std::int32_t second = 0;
    const std::uint32_t refused = centre_->acquireLogSession(path, false, &second);
    EXPECT_NE(refused, 0u);
    EXPECT_EQ(second, -1);
    std::string code;
    std::string message;
    ASSERT_TRUE(factory_.getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(refused), code,
                                                                          message));
    EXPECT_EQ(message, "Log session for " + path + " is already acquired.");

    EXPECT_EQ(centre_->writeLogSession(first, "started", true), 0u);
    EXPECT_EQ(centre_->writeLogSession(first, "", true), 0u);
    EXPECT_EQ(centre_->writeLogSession(first, "plain", false), 0u);
    EXPECT_EQ(centre_->writeLogSession(-1, "nowhere", false), 0u);
    centre_->releaseLogSession(first);
    EXPECT_EQ(TempDir::read(path), "[2024-05-06 07:08:09] started\n\nplain\n");

    // Released: the path can be held again, and the old id writes nothing.
    std::int32_t third = 0;
    ASSERT_EQ(centre_->acquireLogSession(path, false, &third), 0u);
    EXPECT_GT(third, first);
    EXPECT_EQ(centre_->writeLogSession(first, "stale", false), 0u);
    EXPECT_EQ(centre_->writeLogSession(third, "again", false), 0u);
    centre_->releaseLogSession(third);
    EXPECT_EQ(TempDir::read(path), "[2024-05-06 07:08:09] started\n\nplain\nagain\n");
}

TEST_F(HistoryLogCenterTest, ThreadsLogFinishAndReadTogether) {
    const std::int32_t id = centre_->openLog(logPath(), true, true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([this, id, t] {
            for (int i = 0; i < 300; ++i) {
                const std::int64_t entry = centre_->logStatement(id, &session_, "", "t" + std::to_string(t));
                if (i % 3 == 0) centre_->logError(id, entry, &session_, "", "e");
                centre_->finishStatement(id, entry);
                if (i % 50 == 0) centre_->readLines(0, nullptr, nullptr);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    centre_->closeAll();
    std::uint64_t total = 0;
    EXPECT_EQ(centre_->readLines(0, nullptr, &total).size(), 1000u);
    EXPECT_EQ(total, 8u * 400u);
    // Every record reached the file whole.
    const std::string bytes = TempDir::read(logPath());
    std::size_t records = 0;
    for (std::size_t at = bytes.find("[2024"); at != std::string::npos; at = bytes.find("\n\n[2024", at + 1)) ++records;
    EXPECT_EQ(records, 8u * 400u);
}

}  // namespace
