// Small pieces the object actions share: the generation parameters for a server, the session of an object for one
// call, and the error number of a missing service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMConnSession;
class CMContext;
class CMSQLGenParam;
class CMServer;
class ICSObjectConnAction;

namespace objectaction {

// A parameter block from its defaults for statements to run on the server: its database kind and its version as
// both source and target version (defaults without a server).
std::unique_ptr<CMSQLGenParam> makeGenParam(ICSAppFactory* appFactory, CMServer* server);

// Kinds whose actions belong to parts that come later (files and profiles of the tools, projects, reports,
// schedules, virtual groups): the action factories answer null for them until those parts register their actions,
// never the plain deleter or renamer, which would change the model while the file stays as it was.
bool isLaterProductKind(std::int32_t objectType);

// Reports the message through the error centre and answers its number.
std::int32_t reportError(ICSAppFactory* appFactory, const std::string& message);

// One session of an object's server for one call: acquired by `acquire`, given back (not closed) when the scope
// ends. The connection action lives as long as the scope.
class SessionScope {
public:
    SessionScope(ICSAppFactory* appFactory, CMContext* context, std::int32_t kind);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

    // 0 with a session, or the error number (also when the kind has no connection action or no session came).
    std::int32_t acquire(CMBase* object);
    CMConnSession* session() const { return m_session; }
    ICSObjectConnAction* action() const { return m_action.get(); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    std::unique_ptr<ICSObjectConnAction> m_action;
    CMBase* m_object = nullptr;
    CMConnSession* m_session = nullptr;
};

}  // namespace objectaction
