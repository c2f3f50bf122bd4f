// The controller's server monitor bridges: each call reaches its operation of a server monitor form with the texts
// in order and answers the form's answer; a null form, a form of another kind, or a model object that is not a
// server changes nothing and answers null or 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/ICSServerMonitorForm.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

class PlainForm : public virtual ICSForm {
public:
    CMForm* getModel() override { return nullptr; }
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}
};

// Stands in for the server monitor form of the monitor tool: records every call.
class RecordingMonitorForm final : public PlainForm, public ICSServerMonitorForm {
public:
    void addServer(CMServer* server) override { calls.push_back("add " + server->name); }
    void removeServer(CMServer* server) override { calls.push_back("remove " + server->name); }
    void startAutoRefresh() override { calls.push_back("start"); }
    void stopAutoRefresh() override { calls.push_back("stop"); }
    void refreshProcesses() override { calls.push_back("processes"); }
    void refreshStatus() override { calls.push_back("status"); }
    void refreshVariables() override { calls.push_back("variables"); }
    CMDataset* processData() override { return &processes; }
    CMDataset* statusData() override { return &status; }
    CMDataset* variableData() override { return &variables; }
    void setVariable(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("set " + a + "|" + b + "|" + c);
    }
    void endProcess(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("end " + a + "|" + b + "|" + c);
    }
    void setAlwaysOnTop(const std::string& a, const std::string& b) override { calls.push_back("pin " + a + "|" + b); }
    void cancelAlwaysOnTop(const std::string& a, const std::string& b) override {
        calls.push_back("unpin " + a + "|" + b);
    }
    void cancelAllAlwaysOnTop() override { calls.push_back("unpin all"); }
    unsigned int pinnedCount() override { return 3; }

    CMDataset processes{ObjectType::CMDataset_PGSQL};
    CMDataset status{ObjectType::CMDataset_PGSQL};
    CMDataset variables{ObjectType::CMDataset_PGSQL};
    std::vector<std::string> calls;
};

// Every bridge, called with the given form and a server, in the order of the expected calls below.
void callEveryBridge(CCDivurur& controller, ICSForm* form, CMBase* server) {
    controller.serverMonitorAddServer(form, server);
    controller.serverMonitorRemoveServer(form, server);
    controller.serverMonitorStartAutoRefresh(form);
    controller.serverMonitorStopAutoRefresh(form);
    controller.serverMonitorRefreshProcesses(form);
    controller.serverMonitorRefreshStatus(form);
    controller.serverMonitorRefreshVariables(form);
    controller.serverMonitorSetVariable(form, "srv", "work_mem", "8MB");
    controller.serverMonitorEndProcess(form, "srv", "4242", "terminate");
    controller.serverMonitorSetAlwaysOnTop(form, "srv", "4242");
    controller.serverMonitorCancelAlwaysOnTop(form, "srv", "4242");
    controller.serverMonitorCancelAllAlwaysOnTop(form);
}

TEST(ServerMonitorBridgeTest, EachBridgeForwardsToAServerMonitorForm) {
    CCDivurur controller;
    RecordingMonitorForm form;
    CMServer_PGSQL server;
    server.name = "srv";
    callEveryBridge(controller, &form, &server);
    const std::vector<std::string> expected = {
        "add srv",   "remove srv", "start", "stop", "processes", "status", "variables", "set srv|work_mem|8MB",
        "end srv|4242|terminate", "pin srv|4242", "unpin srv|4242", "unpin all"};
    EXPECT_EQ(form.calls, expected);
    EXPECT_EQ(controller.serverMonitorProcessData(&form), &form.processes);
    EXPECT_EQ(controller.serverMonitorStatusData(&form), &form.status);
    EXPECT_EQ(controller.serverMonitorVariableData(&form), &form.variables);
    EXPECT_EQ(controller.serverMonitorPinnedCount(&form), 3u);
}

TEST(ServerMonitorBridgeTest, OtherFormsAndObjectsThatAreNoServerChangeNothing) {
    CCDivurur controller;
    CMServer_PGSQL server;
    server.name = "srv";
    PlainForm other;
    for (ICSForm* form : {static_cast<ICSForm*>(&other), static_cast<ICSForm*>(nullptr)}) {
        callEveryBridge(controller, form, &server);
        EXPECT_EQ(controller.serverMonitorProcessData(form), nullptr);
        EXPECT_EQ(controller.serverMonitorStatusData(form), nullptr);
        EXPECT_EQ(controller.serverMonitorVariableData(form), nullptr);
        EXPECT_EQ(controller.serverMonitorPinnedCount(form), 0u);
    }

    RecordingMonitorForm monitor;
    CMCatalog_PGSQL database;
    database.name = "db";
    controller.serverMonitorAddServer(&monitor, &database);
    controller.serverMonitorRemoveServer(&monitor, &database);
    controller.serverMonitorAddServer(&monitor, nullptr);
    EXPECT_TRUE(monitor.calls.empty());
}

}  // namespace
}  // namespace corelline::test
