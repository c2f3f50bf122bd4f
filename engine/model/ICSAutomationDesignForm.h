// The batch-job designer's engine form as the controller sees it. Batch jobs are not part of this build yet: the
// design-form factory makes no form of the batch-job kind, so the controller's batch-job operations meet a missing
// form until the automation tool registers one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"

class CMBase;
class CMObject;

class ICSAutomationDesignForm : public virtual ICSForm {
public:
    // Called when a schedule change has been carried out: 0, or an error number.
    using ScheduleCallback = std::function<void(std::int32_t code)>;

    // The job types the designer offers, the jobs of a type available under an object, and the connection types a
    // job type works with.
    virtual std::vector<std::int32_t> availableJobTypes() = 0;
    virtual std::vector<CMObject*> availableJobs(CMBase* object, std::int32_t jobType) = 0;
    virtual std::vector<std::int32_t> connTypesForJobType(std::int32_t jobType) = 0;
    // Adds an available job to the selected jobs at the position (-1 appends); the number the form answers.
    virtual std::int32_t selectJob(CMObject* job, std::int32_t position) = 0;
    virtual void unselectJob(CMObject* job) = 0;
    // Moves a selected job up (negative) or down by the offset.
    virtual void moveSelectedJob(CMObject* job, std::int32_t offset) = 0;
    // Makes the selected job current; the number the form answers.
    virtual std::int32_t selectedJobChanged(CMObject* job) = 0;
    virtual void setUseAttachment(CMObject* job, bool use) = 0;

    // Each answers 0 or the number of an error the error centre keeps.
    virtual std::int32_t sendTestMail() = 0;
    // Fills the list with the names of the log events a run posts.
    virtual std::int32_t prepareRun(std::vector<std::string>& eventNames) = 0;
    virtual std::int32_t run() = 0;
    virtual std::int32_t addSchedule(ScheduleCallback callback) = 0;
    virtual std::int32_t removeSchedule() = 0;
};
