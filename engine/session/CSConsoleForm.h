// The SQL console: a command line on a database session. Typed lines become statements when they are complete,
// complete statements run on the console's session, and rows, command results, server messages and errors come
// back as text lines posted as "CSConsoleFormUpdateMessageLog" (the model as subject, the text as a zero-ended
// string valid while it is delivered). "CSConsoleFormExit" and "CSConsoleFormClearScreen" ask the window to close or
// to empty its text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"
#include "engine/session/CSForm.h"

class CMConnSession;
class CMConsoleForm;
class CMServerSettings;
class CMSQLResult;
class CMConnSessionConfig;
class ICSConnRDBMS;
class ICSDataset;

class ICSConsoleForm : public virtual ICSForm {
public:
    virtual void setup(CMBase* holder, CMConnSession* session,
                       std::function<std::int32_t(const std::string&)> textWidth) = 0;
    virtual void run() = 0;
    virtual void stop() = 0;
    // True when the window should run the console now.
    virtual bool handleInput(const std::string& text) = 0;
    virtual std::string prompt() = 0;
    virtual std::string currentHistoryEntry() = 0;
    virtual std::string previousHistoryEntry(bool move) = 0;
    virtual std::string nextHistoryEntry(bool move) = 0;
    virtual std::string firstHistoryEntry(bool move) = 0;
    virtual std::string lastHistoryEntry(bool move) = 0;
};

class CSConsoleForm : public CSForm, public ICSConsoleForm {
public:
    CSConsoleForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t dialect);
    ~CSConsoleForm() override;

    CMForm* getModel() override;
    void setup(CMBase* holder, CMConnSession* session,
               std::function<std::int32_t(const std::string&)> textWidth) override;
    void run() override;
    void stop() override;
    bool handleInput(const std::string& text) override;
    std::string currentHistoryEntry() override;
    std::string previousHistoryEntry(bool move) override;
    std::string nextHistoryEntry(bool move) override;
    std::string firstHistoryEntry(bool move) override;
    std::string lastHistoryEntry(bool move) override;

    // The collected server messages of the statement running, in arrival order.
    using Messages = std::vector<std::string>;

protected:
    // Whether the typed line completes the input; sets `queue` when the line is to be queued.
    virtual bool isInputComplete(const std::string& text, const std::string& delimiter, bool& queue) = 0;
    virtual void queueStatements(const std::string& text);
    virtual void setupSessionConfig(CMConnSessionConfig* config, Messages* messages) = 0;
    virtual std::int32_t fetchResultRows(CMSQLResult* result, ICSDataset* dataset);
    virtual void printRowsResult(CMSQLResult* result, ICSDataset* dataset, const std::string& statement,
                                 const Messages& messages, double seconds) = 0;
    virtual std::vector<std::string> commandResultLines(CMSQLResult* result, const std::string& statement,
                                                        bool show) = 0;
    virtual bool isNumericColumn(ICSDataset* dataset, std::int32_t column) = 0;
    // The two table layouts: rows under a header and a dashed line, or inside a box.
    void printAlignedTable(ICSDataset* dataset, const Messages& messages);
    void printBoxedTable(ICSDataset* dataset, double seconds);

    void post(const std::string& text);
    void postName(const char* name);
    bool usesHttpTunnel();
    std::int32_t textWidth(const std::string& text);

    std::unique_ptr<CMConsoleForm> m_model;
    std::int32_t m_dialect;

private:
    // The widths of the columns over every row, and which columns are numeric.
    struct Layout {
        std::vector<std::int32_t> widths;
        std::vector<bool> numeric;
    };
    Layout measure(ICSDataset* dataset);
    // Posts the rows (the last maxRowsShown of them) in blocks; true when a stop ended the printing.
    bool printRows(ICSDataset* dataset, const Layout& layout, bool boxed);
};

// The PostgreSQL console.
class CSConsoleForm_PGSQL : public CSConsoleForm {
public:
    CSConsoleForm_PGSQL(ICSAppFactory* appFactory, CMContext* context) : CSConsoleForm(appFactory, context, 2) {}
    std::string prompt() override;

protected:
    bool isInputComplete(const std::string& text, const std::string& delimiter, bool& queue) override;
    void setupSessionConfig(CMConnSessionConfig* config, Messages* messages) override;
    void printRowsResult(CMSQLResult* result, ICSDataset* dataset, const std::string& statement,
                         const Messages& messages, double seconds) override;
    std::vector<std::string> commandResultLines(CMSQLResult* result, const std::string& statement,
                                                bool show) override;
    bool isNumericColumn(ICSDataset* dataset, std::int32_t column) override;
};

// Makes the console of a dialect: the PostgreSQL console for 2, none for any other dialect. Owned by the caller.
ICSConsoleForm* createConsoleForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t dialect);
