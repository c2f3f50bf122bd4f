// The relational object maintainer: asks its database's subclass for the statements of an action, runs them on
// sessions of the objects' servers while it writes the maintenance log, keeps the last statement's result for the
// caller and lets the subclass refresh the object list afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/designforms/maintain/ICSObjectMaintainer.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class ICSNotificationCenter;

// One statement to run, the log line written before it, and the object whose session runs it. Items that follow
// each other with the same session object share one session.
struct CSMaintainStatement {
    std::string statement;
    std::string logLine;
    CMBase* sessionObject = nullptr;
};

class CSObjectMaintainerRDBMS : public ICSObjectMaintainer {
public:
    CSObjectMaintainerRDBMS(ICSAppFactory* appFactory, CMContext* context);
    ~CSObjectMaintainerRDBMS() override = default;
    CSObjectMaintainerRDBMS(const CSObjectMaintainerRDBMS&) = delete;
    CSObjectMaintainerRDBMS& operator=(const CSObjectMaintainerRDBMS&) = delete;

    std::int32_t execute(const std::vector<CMBase*>& objects, std::int32_t action, CMSQLResult** result) override;
    void fetchRowsCount(const std::vector<CMBase*>& objects, std::int32_t action) override;

    // The object for whose session the statements on `object` run; the base answers the object itself.
    virtual CMBase* sessionObject(std::int32_t action, CMBase* object);
    // The names of the objects, each read under the object's own read lock, in list order.
    virtual void collectObjectNames(const std::vector<CMBase*>& objects, std::vector<std::string>& names);
    // 0 when the run may go ahead.
    virtual std::int32_t validate(const std::vector<CMBase*>& objects, std::int32_t action, CMSQLResult** result);
    virtual void buildStatements(const std::vector<CMBase*>& objects, std::int32_t action,
                                 std::vector<CSMaintainStatement>& statements) = 0;
    // Refreshes what the run changed; 0 or an error number.
    virtual std::int32_t afterExecute(CMBase* firstObject) = 0;
    virtual void buildRowCountStatements(const std::vector<CMBase*>& objects, std::vector<std::string>& names,
                                         std::vector<std::string>& statements) = 0;

    // Posts one piece of the maintenance log.
    void postMessageLog(const std::string& text);

protected:
    ICSAppFactory* m_appFactory;            // not owned
    CMContext* m_context;                   // not owned
    ICSNotificationCenter* m_notifications;  // the shared centre; not owned

private:
    void postRowCount(const std::string& name, const std::string& count);
    // The message of an error number; the entry leaves the error centre unless `keep` is set.
    std::string errorMessage(std::int32_t code, bool keep);
};
