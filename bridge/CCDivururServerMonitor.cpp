// The controller's bridges of the server monitor window: each checks that the window's form is a server monitor
// form and forwards the call to it.
#include "bridge/CCDivurur.h"
#include "engine/model/CMServer.h"
#include "engine/model/ICSServerMonitorForm.h"

namespace {

ICSServerMonitorForm* monitorOf(ICSForm* form) { return dynamic_cast<ICSServerMonitorForm*>(form); }

}  // namespace

void CCDivurur::serverMonitorAddServer(ICSForm* form, CMBase* object) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    auto* server = dynamic_cast<CMServer*>(object);
    if (monitor != nullptr && server != nullptr) monitor->addServer(server);
}

void CCDivurur::serverMonitorRemoveServer(ICSForm* form, CMBase* object) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    auto* server = dynamic_cast<CMServer*>(object);
    if (monitor != nullptr && server != nullptr) monitor->removeServer(server);
}

void CCDivurur::serverMonitorStartAutoRefresh(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->startAutoRefresh();
}

void CCDivurur::serverMonitorStopAutoRefresh(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->stopAutoRefresh();
}

void CCDivurur::serverMonitorRefreshProcesses(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->refreshProcesses();
}

CMDataset* CCDivurur::serverMonitorProcessData(ICSForm* form) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    return monitor != nullptr ? monitor->processData() : nullptr;
}

unsigned int CCDivurur::serverMonitorPinnedCount(ICSForm* form) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    return monitor != nullptr ? monitor->pinnedCount() : 0;
}

void CCDivurur::serverMonitorRefreshStatus(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->refreshStatus();
}

CMDataset* CCDivurur::serverMonitorStatusData(ICSForm* form) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    return monitor != nullptr ? monitor->statusData() : nullptr;
}

void CCDivurur::serverMonitorRefreshVariables(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->refreshVariables();
}

CMDataset* CCDivurur::serverMonitorVariableData(ICSForm* form) {
    ICSServerMonitorForm* monitor = monitorOf(form);
    return monitor != nullptr ? monitor->variableData() : nullptr;
}

void CCDivurur::serverMonitorSetVariable(ICSForm* form, const std::string& first, const std::string& second,
                                         const std::string& third) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->setVariable(first, second, third);
}

void CCDivurur::serverMonitorEndProcess(ICSForm* form, const std::string& first, const std::string& second,
                                        const std::string& third) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->endProcess(first, second, third);
}

void CCDivurur::serverMonitorSetAlwaysOnTop(ICSForm* form, const std::string& server, const std::string& processId) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->setAlwaysOnTop(server, processId);
}

void CCDivurur::serverMonitorCancelAlwaysOnTop(ICSForm* form, const std::string& server,
                                               const std::string& processId) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->cancelAlwaysOnTop(server, processId);
}

void CCDivurur::serverMonitorCancelAllAlwaysOnTop(ICSForm* form) {
    if (ICSServerMonitorForm* monitor = monitorOf(form)) monitor->cancelAllAlwaysOnTop();
}
