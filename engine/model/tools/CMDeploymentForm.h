// CMDeploymentForm: the model of the deployment form: the script's statements, the object it runs against, the
// run options and the progress counters the deployment window shows.
#pragma once

#include <cstdint>

#include "engine/model/CMForm.h"
#include "engine/model/tools/CMDeploymentSQL.h"
#include "engine/runtime/COList.h"

class CMBase;

class CMDeploymentForm : public CMForm {
public:
    using StatementList = COList<CMDeploymentSQL*>;

    CMDeploymentForm();
    // Deletes the statements still in the list.
    ~CMDeploymentForm() override;
    CMDeploymentForm(const CMDeploymentForm&) = delete;
    CMDeploymentForm& operator=(const CMDeploymentForm&) = delete;

    // The script in execution order. The form owns the statements in it; whoever takes one out or replaces the
    // list's contents owns (and deletes) what it took.
    StatementList& statements() { return statements_; }
    const StatementList& statements() const { return statements_; }

    bool continueOnError = false;
    bool runMultipleSQL = false;
    std::int32_t statementsPerBatch = 100;
    double progressPercent = 0;
    std::int32_t processedCount = 0;
    std::int32_t totalCount = 0;
    std::int32_t errorCount = 0;
    std::int32_t successCount = 0;
    CMBase* targetObject = nullptr;  // not owned: the server, database or schema the script runs against
    bool useTransaction = false;

private:
    StatementList statements_;
};
