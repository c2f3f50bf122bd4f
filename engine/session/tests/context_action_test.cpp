// The context actions of start-up: which windows the start-up option reopens, in which order and with which one
// shown first, how failures are summed up, and the auto-connect servers asked for project by project.
#include "engine/session/CSContextAction.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {
namespace {

// Records every jump it is handed (name and first flag); jumps named "fail..." fail with one number per name.
class RecordingJumper final : public ICSJumper {
public:
    struct Call {
        std::string name;
        bool first;
    };
    static inline std::vector<Call> calls;
    static inline std::map<std::string, std::uint32_t> failures;
    static inline ICSAppFactory* app = nullptr;

    static ICSJumper* make(ICSAppFactory*, CMContext*) { return new RecordingJumper; }
    std::uint32_t jump(CMJump* jump) override {
        calls.push_back({jump->name, jump->selectHolder});
        if (jump->name.rfind("fail", 0) != 0) return 0;
        auto known = failures.find(jump->name);
        if (known != failures.end()) return known->second;
        const std::uint32_t code = reportEngineError(app, "", "cannot open " + jump->name);
        failures.emplace(jump->name, code);
        return code;
    }
    bool isObjectFormType(std::int32_t) override { return true; }
    bool needsHolder(std::int32_t) override { return true; }
    bool needsObjectLookup(CMBase*, std::int32_t) override { return false; }
    std::int32_t resolveHolder(std::string, std::string, std::int32_t, std::string, std::string, std::int32_t,
                               std::string, std::string, std::string, CMBase*& holder) override {
        holder = nullptr;
        return 0;
    }
};

class ContextActionTest : public ::testing::Test {
protected:
    ContextActionTest() {
        RecordingJumper::calls.clear();
        RecordingJumper::failures.clear();
        RecordingJumper::app = &app;
        app.getJumperFactory()->registerJumper(&RecordingJumper::make);
    }

    static CMJump* jump(const std::string& name, std::int32_t formType) {
        auto* made = new CMJump;
        made->name = name;
        made->formType = formType;
        return made;
    }
    void setStartUpOption(std::int32_t option) {
        CSPropertyAccessorScope options(&app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setInt(CMOptions::PropStartUpOption, option, -1);
    }
    std::vector<std::string> reopened() const {
        std::vector<std::string> names;
        for (const auto& call : RecordingJumper::calls) names.push_back(call.name);
        return names;
    }
    std::unique_ptr<ICSContextAction> action() {
        return std::unique_ptr<ICSContextAction>(app.getContextActionFactory()->create());
    }

    CSAppFactory app;
    CMContext context;
};

struct OptionCase {
    std::int32_t option;
    std::vector<std::string> reopened;
    std::size_t continuesLeft;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << "option " << c.option; }

class StartUpOptionTest : public ContextActionTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(StartUpOptionTest, ReopensTheListsTheOptionNamesEachWindowOnce) {
    context.getAutoSaveJumps()->insertJump(jump("saved-1", 1), -1);
    context.getAutoSaveJumps()->insertJump(jump("saved-2", 2), -1);
    context.insertContinueJump(jump("continue-1", 3), -1);
    // The same window as saved-2: the auto-saved one is reopened in its place, once.
    context.insertContinueJump(jump("continue-as-saved-2", 2), -1);
    context.insertStartupJump(jump("startup-1", 4), -1);
    setStartUpOption(GetParam().option);

    EXPECT_EQ(action()->recoverForms(&context), 0);
    EXPECT_EQ(reopened(), GetParam().reopened);
    EXPECT_EQ(context.getContinueJumps()->count(), GetParam().continuesLeft);
    EXPECT_EQ(context.getStartupJumps()->count(), 1u);
    EXPECT_EQ(context.getAutoSaveJumps()->jumpCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, StartUpOptionTest,
    ::testing::Values(OptionCase{0, {"saved-1", "saved-2"}, 2},
                      OptionCase{1, {"continue-1", "saved-2", "saved-1"}, 0},
                      OptionCase{2, {"startup-1", "saved-1", "saved-2"}, 2}, OptionCase{3, {}, 2},
                      OptionCase{-1, {}, 2}),
    [](const auto& info) { return "option" + std::to_string(info.index); });

TEST_F(ContextActionTest, FailuresKeepTheFirstFlagAndAreSummedUpInOneError) {
    context.getAutoSaveJumps()->insertJump(jump("fail-a", 1), -1);
    context.getAutoSaveJumps()->insertJump(jump("opens", 2), -1);
    context.getAutoSaveJumps()->insertJump(jump("fail-a", 3), -1);
    context.getAutoSaveJumps()->insertJump(jump("opens-too", 4), -1);
    setStartUpOption(0);

    const std::int32_t code = action()->recoverForms(&context);
    ASSERT_GT(code, 0);
    ASSERT_EQ(RecordingJumper::calls.size(), 4u);
    EXPECT_TRUE(RecordingJumper::calls[0].first);
    EXPECT_TRUE(RecordingJumper::calls[1].first) << "no window was reopened before it";
    EXPECT_FALSE(RecordingJumper::calls[2].first);
    EXPECT_FALSE(RecordingJumper::calls[3].first);

    ICSErrorCenter* errors = app.getErrorCenterFactory()->getShared();
    std::string name;
    std::string message;
    EXPECT_FALSE(errors->getError(static_cast<std::int32_t>(RecordingJumper::failures.at("fail-a")), name, message));
    ASSERT_TRUE(errors->takeError(code, name, message));
    EXPECT_EQ(message, "There are errors occured when recovering forms, some of the forms are not able to recover");
}

TEST_F(ContextActionTest, WithoutAJumperNothingIsReopenedAndTheListsStay) {
    app.getJumperFactory()->registerJumper(nullptr);
    context.insertContinueJump(jump("continue-1", 3), -1);
    setStartUpOption(1);
    EXPECT_EQ(action()->recoverForms(&context), 0);
    EXPECT_EQ(context.getContinueJumps()->count(), 1u);
}

TEST_F(ContextActionTest, AutoConnectServersAreAskedForProjectByProjectFirstOfEachFlagged) {
    auto addServer = [](CMProject* project, const std::string& name, bool autoConnect) {
        auto* server = new CMServer_PGSQL;
        server->name = name;
        server->getSettings()->setAutoConnect(autoConnect);
        project->addObject(server);
        return server;
    };
    CMServer_PGSQL* a = addServer(context.getLocalProject(), "a", true);
    addServer(context.getLocalProject(), "b", false);
    CMServer_PGSQL* c = addServer(context.getLocalProject(), "c", true);
    auto* cloud = new CMProject;
    cloud->kind = CMProject::KindCloud;
    context.insertProject(cloud, -1);
    CMServer_PGSQL* d = addServer(cloud, "d", true);
    auto* quiet = new CMProject;
    context.insertProject(quiet, -1);
    addServer(quiet, "e", false);

    std::vector<std::pair<CMBase*, bool>> requests;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::JumpOpenFormForObject, &context, [&](std::string, void*, void* info) {
            const auto* request = static_cast<JumpOpenFormInfo*>(info);
            EXPECT_TRUE(request->isNewObject);
            EXPECT_EQ(request->formType, 0);
            EXPECT_EQ(request->formObjectType, 0);
            EXPECT_EQ(request->object, nullptr);
            requests.emplace_back(request->holder, request->shouldSelectHolder);
        }));
    EXPECT_EQ(action()->openAutoConnectServers(&context), 0);
    EXPECT_EQ(requests, (std::vector<std::pair<CMBase*, bool>>{{a, true}, {c, false}, {d, true}}));
}

}  // namespace
}  // namespace corelline::test
