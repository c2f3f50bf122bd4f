// The SQL file executor: runs a script file against the connection of a server, database or schema as a long job.
// It reads the file in pieces, converts each piece from the file's code page to UTF-8, splits it with the splitter
// of the server's dialect, runs the statements one by one or in batches, counts them in its model and reports each
// step as a log line ("MessageLogUpdateMessage", the model as subject). The window starts, pauses, resumes and
// stops a run through the form's flow controller; batch jobs run it through the job interface.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/model/ICSForm.h"
#include "engine/runtime/CSJobExecutor.h"
#include "engine/session/CSForm.h"

class CMConnSession;
class CMSQLFileExecutorForm;
class ICSConnRDBMS;
class ICSFlowController;
class ICSPropertyAccessor;

class ICSSQLFileExecutorForm : public virtual ICSForm {
public:
    virtual void formHook() {}
    virtual ICSFlowController* getFlowController() = 0;
    // Readies the model for the target's server and wires the flow controller; after setObject, before a run.
    virtual void prepare() = 0;
    // The run; true when it neither failed nor counted an error.
    virtual bool execute() = 0;
    // The flow controller's stop: cancels the statement running on the session.
    virtual void onStop() = 0;
};

class CSSQLFileExecutorForm : public CSForm, public ICSSQLFileExecutorForm, public CSJobExecutor {
public:
    // A statement longer than this never fits a read: the run fails with a message rather than reading on.
    static constexpr std::int64_t kMaxReadSize = 64LL * 1024 * 1024;

    // Makes the form with a new model of its own.
    CSSQLFileExecutorForm(ICSAppFactory* appFactory, CMContext* context);
    ~CSSQLFileExecutorForm() override;

    CMForm* getModel() override;
    ICSFlowController* getFlowController() override;
    void prepare() override;
    bool execute() override;
    void onStop() override;

    virtual std::int32_t openConnection();
    virtual void closeConnection();
    virtual void logErrorCode(std::int32_t code);
    virtual void logExecution(std::int32_t code, const std::string& text, std::int32_t count,
                              ICSPropertyAccessor* accessor);

    std::int32_t prepareJob(CMJobInfo* job, std::set<CMObject*>& models) override;
    bool executeJob(CMJobInfo* job) override;

protected:
    // Both bases keep the application factory and the context they were made with: the form's are used.
    using CSForm::m_appFactory;
    using CSForm::m_context;

private:

    void postLine(const std::string& line);
    std::int32_t executeStatement(const std::string& text, bool batch);
    // The error line of a failed statement: where it stands in the file.
    void logPosition(std::int64_t line, std::int64_t column);
    // Moves a statement's start (line and byte column in the file) on to the server's error position, a character
    // number within the statement; nothing when the server gave none.
    static void advanceToCharacter(const std::string& statement, std::int64_t character, std::int64_t& line,
                                   std::int64_t& column);

    std::unique_ptr<CMSQLFileExecutorForm> m_model;
    std::unique_ptr<ICSFlowController> m_flow;
    // Guards the session between the run's open and close and a stop from another thread.
    std::mutex m_sessionLock;
    std::unique_ptr<ICSConnRDBMS> m_connection;
    CMConnSession* m_session = nullptr;  // borrowed from the server's pool while open
    std::int32_t m_serverKind = 0;
    std::string m_prefix = "[SQL] ";
};

// The jobs of batch jobs by job type: 11 makes an SQL file executor (with a new model of its own); every other type
// makes none. Owned by the caller.
CSJobExecutor* createJobExecutor(ICSAppFactory* appFactory, CMContext* context, std::int32_t jobType);
