// The server monitor form as the controller reaches it: the monitored servers, auto refresh, the process, status
// and variable data of the grids, setting variables, ending processes and keeping processes at the head of the
// process list. Each call works on the form's own model and workers.
#pragma once

#include <string>

#include "engine/model/ICSForm.h"

class CMDataset;
class CMServer;

class ICSServerMonitorForm : public virtual ICSForm {
public:
    // Adds the server to the monitored servers unless it is there already.
    virtual void addServer(CMServer* server) = 0;
    virtual void removeServer(CMServer* server) = 0;
    // Each does nothing when auto refresh already runs (start) or does not run (stop).
    virtual void startAutoRefresh() = 0;
    virtual void stopAutoRefresh() = 0;
    virtual void refreshProcesses() = 0;
    virtual void refreshStatus() = 0;
    virtual void refreshVariables() = 0;
    // The datasets the grids show (the process list's first field is "Server"); owned by the form, or null.
    virtual CMDataset* processData() = 0;
    virtual CMDataset* statusData() = 0;
    virtual CMDataset* variableData() = 0;
    virtual void setVariable(const std::string& first, const std::string& second, const std::string& third) = 0;
    virtual void endProcess(const std::string& first, const std::string& second, const std::string& third) = 0;
    // Keeps a process (server text, process id text) at the head of the process list, or releases it.
    virtual void setAlwaysOnTop(const std::string& server, const std::string& processId) = 0;
    virtual void cancelAlwaysOnTop(const std::string& server, const std::string& processId) = 0;
    virtual void cancelAllAlwaysOnTop() = 0;
    // The number of kept processes, which lead the process list.
    virtual unsigned int pinnedCount() = 0;
};
