// Object connection actions: how every piece of engine work that runs SQL for a navigation object (a server, a
// database, a schema or anything below) gets a session of the object's server on the object's database. The
// PostgreSQL action also prepares a freshly lent session: it learns the server version when the session does not
// know it, and switches the session's date style to ISO when the server's setting is another.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMConnSessionConfig;
class CMContext;
class CMObject;
class ICSConnActionFactory;

// Every operation answers 0 or an error number of the error centre. An object without a server answers 0 and
// leaves the out session null: callers check the session before they use it.
class ICSObjectConnAction {
public:
    virtual ~ICSObjectConnAction() = default;
    virtual std::int32_t acquireSession(CMObject* object, CMConnSession** session) = 0;
    // Gives the session back to the server's pool (closed when `close` is set).
    virtual std::int32_t releaseSession(CMObject* object, CMConnSession* session, bool close) = 0;
    // True for a session of the HTTP tunnel; false for null.
    virtual bool isHTTPSession(CMConnSession* session) = 0;
    // Cancels the statement running on the session.
    virtual std::int32_t cancelSession(CMObject* object, CMConnSession* session) = 0;
    // Cancels the running statement and makes the session refuse further statements.
    virtual std::int32_t stopSession(CMObject* object, CMConnSession* session) = 0;
};

class ICSObjectConnActionFactory : public ICSFactory {
public:
    // The action of the server kind (PostgreSQL and ODBC), null for other kinds; owned by the caller.
    virtual ICSObjectConnAction* create(std::int32_t serverKind, CMContext* context) = 0;
    // The same handing the configuration (not owned; may be null) down to the connection action.
    virtual ICSObjectConnAction* create(std::int32_t serverKind, CMConnSessionConfig* config, CMContext* context) = 0;
};

// The error text of callers that were handed no session for an object that needs one.
inline constexpr char kNoSessionForObject[] = "No connection session is available for this object.";

class CSObjectConnActionFactory final : public ICSObjectConnActionFactory {
public:
    explicit CSObjectConnActionFactory(ICSAppFactory* appFactory);
    ICSObjectConnAction* create(std::int32_t serverKind, CMContext* context) override;
    ICSObjectConnAction* create(std::int32_t serverKind, CMConnSessionConfig* config, CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;                 // not owned
    ICSConnActionFactory* m_connActionFactory;  // not owned
};

// Shared members of the two actions; cancel, stop and the HTTP test are the same for both.
class CSObjectConnActionBase : public ICSObjectConnAction {
public:
    CSObjectConnActionBase(ICSAppFactory* appFactory, ICSConnActionFactory* connActionFactory,
                           CMConnSessionConfig* config, CMContext* context);
    std::int32_t releaseSession(CMObject* object, CMConnSession* session, bool close) override;
    bool isHTTPSession(CMConnSession* session) override;
    std::int32_t cancelSession(CMObject* object, CMConnSession* session) override;
    std::int32_t stopSession(CMObject* object, CMConnSession* session) override;

protected:
    ICSAppFactory* m_appFactory;                 // not owned
    ICSConnActionFactory* m_connActionFactory;  // not owned
    CMContext* m_context;                        // not owned
    CMConnSessionConfig* m_sessionConfig;        // not owned; may be null
};

class CSObjectConnAction_PGSQL final : public CSObjectConnActionBase {
public:
    using CSObjectConnActionBase::CSObjectConnActionBase;
    std::int32_t acquireSession(CMObject* object, CMConnSession** session) override;

private:
    // Learns the version of a session that does not know it yet, then sets the date style when needed.
    std::int32_t prepareSession(CMObject* server, CMConnSession* session);
};

// ODBC connections keep their own sessions: acquire lends none.
class CSObjectConnAction_ODBC final : public CSObjectConnActionBase {
public:
    using CSObjectConnActionBase::CSObjectConnActionBase;
    std::int32_t acquireSession(CMObject*, CMConnSession**) override { return 0; }
};
