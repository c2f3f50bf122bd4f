// The query execution forms: run, explain and stop the SQL text of a query tab's model statement by statement over
// one session the model keeps between runs, page every result completely into a dataset and append it with its
// name, statement and duration to the model; the PostgreSQL form adds notices, the search path of a schema target
// and the origin of editable results. And the factory that makes the form of a target's server kind.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/session/CSForm.h"
#include "engine/sqlexec/ICSExecuteQueryDesignForm.h"
#include "engine/sqlexec/QueryParameters.h"

class CMConnSessionConfig;
class CMDataset;
class CMQueryDesignForm;
class CMSQLResult;
class ICSConnFactory;
class ICSConnRDBMS;
class ICSDataset;
class ICSDatasetFactory;
class ICSDateTimeService;
class ICSDateTimeServiceFactory;
class ICSNotificationCenter;
class ICSNotificationCenterFactory;
class ICSObjectConnActionFactory;
class ICSPropertyAccessorFactory;
class ICSSQLSplitter;
class ICSSQLSplitterFactory;
struct QueryStatementInfo;

class CSExecuteQueryDesignForm_RDBMS : public CSForm, public virtual ICSExecuteQueryDesignForm {
public:
    CSExecuteQueryDesignForm_RDBMS(ICSAppFactory* appFactory, CMQueryDesignForm* model, CMContext* context);
    ~CSExecuteQueryDesignForm_RDBMS() override;
    CSExecuteQueryDesignForm_RDBMS(const CSExecuteQueryDesignForm_RDBMS&) = delete;
    CSExecuteQueryDesignForm_RDBMS& operator=(const CSExecuteQueryDesignForm_RDBMS&) = delete;

    CMForm* getModel() override;
    // Gives the model's session back to the pool of its (previous) target's server.
    std::int32_t close() override;

    void run() override;
    void explain() override;
    void stop() override;
    void movePriorRecord(CMDataset* dataset) override;
    void moveNextRecord(CMDataset* dataset) override;
    void moveFirstRecord(CMDataset* dataset) override;
    void moveLastRecord(CMDataset* dataset) override;
    void moveToRecord(CMDataset* dataset, std::int64_t record) override;
    // Page controls of document results: nothing for relational servers.
    void goToPage(CMDataset*, std::int32_t) override {}
    std::int64_t pageCount(CMDataset*, std::int64_t) override { return 0; }
    void previousPage(CMDataset*) override {}
    void nextPage(CMDataset*) override {}
    void firstPage(CMDataset*) override {}
    void lastPage(CMDataset*) override {}
    void applyLimit(CMDataset*, bool, std::int64_t) override {}
    void setLimit(CMDataset*, std::int64_t) override {}

    virtual void resetResults(bool explain);
    virtual void beginRun(bool) {}
    virtual void endRun(bool) {}
    virtual void prepareNewSession(CMConnSessionConfig*) {}
    virtual void beforeStatement(bool, const std::string&) {}
    virtual void afterStatement(bool, const std::string&, CMDataset*) {}
    virtual std::string explainStatement(const std::string& statement) { return "EXPLAIN " + statement; }
    virtual void setupSessionConfig(CMConnSessionConfig*, std::vector<std::string>*) {}
    virtual std::int32_t fetchPageSize() { return 1000; }

    // The chunk sizes of the parameter scan and of the run (1 MiB and 64 KiB); tests make them small.
    void setChunkSizes(std::int64_t scanChunkSize, std::int64_t runChunkSize);

protected:
    // One statement of the run; false when the run stops after it.
    bool runStatement(bool explain, const std::string& text, std::int64_t offset, std::int64_t length,
                      std::int32_t number);
    void post(const char* name, void* userInfo);
    void postStatement(const char* name, QueryStatementInfo& info);
    // The error centre's message of the number, consumed there.
    std::string takeMessage(std::int32_t code);
    std::int32_t serverKindOfTarget();
    void addResult(bool explain, CMSQLResult* result, const std::string& title, const std::string& statement,
                   double seconds);
    // Applies a record move to the result of the dataset under the model's lock.
    void moveRecord(CMDataset* dataset, std::int64_t (*move)(std::int64_t current, std::int64_t rows, std::int64_t to),
                    std::int64_t to);

    ICSObjectConnActionFactory* m_objectConnActionFactory;
    ICSConnFactory* m_connFactory;
    ICSPropertyAccessorFactory* m_propertyAccessorFactory;
    ICSDatasetFactory* m_datasetFactory;
    ICSNotificationCenterFactory* m_notificationCenterFactory;
    ICSSQLSplitterFactory* m_splitterFactory;
    ICSDateTimeServiceFactory* m_dateTimeServiceFactory;
    ICSConnRDBMS* m_connection = nullptr;  // owned during a run
    CMQueryDesignForm* m_model;            // not owned

    // While a run holds the model's session: a stop that comes later, or after close gave the session back,
    // cancels nothing.
    bool m_running = false;
    // Per run.
    QueryParameters m_parameters;
    ICSDateTimeService* m_clock = nullptr;
    ICSNotificationCenter* m_notifications = nullptr;
    std::int32_t m_serverKind = 0;
    const char* m_script = nullptr;
    std::int64_t m_scriptLength = 0;
    // The line count up to a byte offset, advanced as the statements go by.
    std::int64_t m_lineCursorOffset = 0;
    std::int64_t m_lineCursorLine = 1;
    std::int64_t m_scanChunkSize = 0x100000;
    std::int64_t m_runChunkSize = 0x10000;

private:
    void runScript(bool explain);
    std::int64_t lineAt(std::int64_t offset);
    // The script line and column of a 1-based character position in the statement as sent.
    void placeError(const std::string& sent, std::int64_t prefixLength, std::int64_t statementOffset,
                    std::int64_t position, QueryStatementInfo& info);
};

class CSExecuteQueryDesignForm_PGSQL final : public CSExecuteQueryDesignForm_RDBMS {
public:
    using CSExecuteQueryDesignForm_RDBMS::CSExecuteQueryDesignForm_RDBMS;

    void beginRun(bool explain) override;
    void prepareNewSession(CMConnSessionConfig* config) override;
    void afterStatement(bool explain, const std::string& statement, CMDataset* dataset) override;
    void setupSessionConfig(CMConnSessionConfig* config, std::vector<std::string>* statements) override;
};

class CSExecuteQueryDesignFormFactory final : public ICSExecuteQueryDesignFormFactory {
public:
    explicit CSExecuteQueryDesignFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSExecuteQueryDesignForm* create(CMQueryDesignForm* model, CMContext* context) override;
    ICSExecuteQueryDesignForm* create(CMQueryDesignForm* model, CMContext* context, std::int32_t serverKind) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
