// Object connection actions: how every piece of engine work that runs SQL for a navigation object (a server, a
// database, a schema or anything below) gets a session of the object's server on the object's database. The
// PostgreSQL action also prepares a freshly lent session: it learns the server version when the session does not
// know it, and switches the session's date style to ISO when the server's setting is another.
#pragma once

#include <cstdint>

#include "engine/datasets/ICSObjectConnAction.h"

class ICSConnActionFactory;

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
