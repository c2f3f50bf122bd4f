// The program's command-line run: which argument lists are one, the exit statuses of a command that succeeded,
// failed or never ran because the engine did not start, and what a run leaves behind (the log folder in the
// options, no error entry). A test command manager stands in for the automation tool's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLineRun.h"
#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSCommandManager.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// What the test manager saw, and the error number of its last failed run.
struct ManagerLog {
    std::vector<std::vector<std::string>> runs;
    std::int32_t lastFailure = 0;
};
ManagerLog managerLog;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Knows one command, "--batch-jobs" followed by a job; the job "broken" fails.
class TestCommandManager final : public ICSCommandManager {
public:
    explicit TestCommandManager(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    bool isCommandLineRun(const std::vector<std::string>& arguments) override {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (equalsIgnoringCase(arguments[i], "--batch-jobs")) return true;
            // An option's value is never an option itself.
            if (!arguments[i].empty() && (arguments[i][0] == '-' || arguments[i][0] == '/')) ++i;
        }
        return false;
    }
    std::int32_t run(const std::vector<std::string>& arguments) override {
        managerLog.runs.push_back(arguments);
        if (arguments.back() != "broken") return 0;
        managerLog.lastFailure =
            m_appFactory->getErrorCenterFactory()->getShared()->addError("", "The batch job \"broken\" failed.");
        return managerLog.lastFailure;
    }

private:
    ICSAppFactory* m_appFactory;
};

ICSCommandManager* makeTestManager(ICSAppFactory* appFactory, CMContext*) { return new TestCommandManager(appFactory); }

class CommandLineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        managerLog = {};
        factory.getCommandManagerFactory()->registerMaker(&makeTestManager);
    }

    std::optional<int> run(const std::vector<std::string>& arguments, bool engineStarts = true) {
        return runCommandLineIfAsked(controller, arguments, [&] {
            ++starts;
            return engineStarts;
        });
    }
    std::string logFolder() {
        CSPropertyAccessorScope options(&factory, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Read);
        return options->getString(CMOptions::PropLogFolder, -1);
    }

    TempDir home;
    ScopedEnvironment data{"XDG_DATA_HOME", home.file("data").c_str()};
    CSAppFactory factory;
    CMContext context;
    CCDivurur controller{&factory, &context};
    int starts = 0;
};

struct NoCommandCase {
    const char* what;
    std::vector<std::string> arguments;
};

TEST_F(CommandLineRunTest, ArgumentsThatAreNoCommandLineStartTheApplicationWithoutRunningAnything) {
    const std::vector<NoCommandCase> cases{
        {"no argument", {}},
        {"a window system's own argument", {"-psn_0_4242"}},
        {"an option no command knows", {"--frobnicate", "x"}},
        {"the command taken as another option's value", {"--frobnicate", "--batch-jobs", "job"}},
    };
    for (const NoCommandCase& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(run(each.arguments), std::nullopt);
    }
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(managerLog.runs.empty());
    EXPECT_EQ(logFolder(), "") << "the windowed application sets its own folders";
}

TEST_F(CommandLineRunTest, ACommandEndsWithZeroOnSuccessAndOneOnFailureLeavingNoErrorEntry) {
    EXPECT_EQ(run({"--BATCH-JOBS", "nightly"}), std::optional<int>(kCommandLineSucceeded));
    EXPECT_EQ(run({"--batch-jobs", "broken"}), std::optional<int>(kCommandLineFailed));
    EXPECT_EQ(starts, 2);
    ASSERT_EQ(managerLog.runs.size(), 2U);
    EXPECT_EQ(managerLog.runs[0], (std::vector<std::string>{"--BATCH-JOBS", "nightly"}));

    std::string code;
    std::string message;
    EXPECT_FALSE(factory.getErrorCenterFactory()->getShared()->getError(managerLog.lastFailure, code, message))
        << "the manager logged the failure; a run without windows keeps no entry to show";
    EXPECT_EQ(logFolder(), home.file("data") + "/Halvenstrom Tamberlin/Divurur CC/Divurur for PostgreSQL/Logs");
}

TEST_F(CommandLineRunTest, AnEngineThatDoesNotStartEndsWithMinusOneAndRunsNoCommand) {
    EXPECT_EQ(run({"--batch-jobs", "nightly"}, false), std::optional<int>(kCommandLineEngineNotStarted));
    EXPECT_TRUE(managerLog.runs.empty());
    EXPECT_EQ(static_cast<std::uint8_t>(kCommandLineEngineNotStarted), 255) << "the status the shell sees";
}

TEST_F(CommandLineRunTest, WithoutACommandManagerNothingIsACommandLine) {
    factory.getCommandManagerFactory()->registerMaker(nullptr);
    EXPECT_EQ(run({"--batch-jobs", "nightly"}), std::nullopt);
    EXPECT_FALSE(controller.runCommandLine({"--batch-jobs", "nightly"}));
    EXPECT_TRUE(managerLog.runs.empty());
}

}  // namespace
}  // namespace corelline::test
