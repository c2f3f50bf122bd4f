// CSJobExecutor: the base of the jobs a batch job runs. A batch job prepares each job (which names the models
// whose log lines it relays) and then executes it; logging, progress, pause and stop belong to each job and its
// flow controller.
#pragma once

#include <cstdint>
#include <set>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMJobInfo;
class CMObject;

class CSJobExecutor {
public:
    CSJobExecutor(ICSAppFactory* appFactory, CMContext* context) : m_appFactory(appFactory), m_context(context) {}
    virtual ~CSJobExecutor() = default;
    CSJobExecutor(const CSJobExecutor&) = delete;
    CSJobExecutor& operator=(const CSJobExecutor&) = delete;

    // Readies the job for the entry and adds the models whose log notifications the batch job relays; 0 to go on.
    virtual std::int32_t prepareJob(CMJobInfo* job, std::set<CMObject*>& models) = 0;
    virtual void jobPrepared() {}
    // Carries the entry out; true when it succeeded.
    virtual bool executeJob(CMJobInfo* job) = 0;
    virtual void jobExecuted() {}

protected:
    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned
};
