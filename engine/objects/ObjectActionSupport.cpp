// Shared pieces of the object actions.
#include "engine/objects/ObjectActionSupport.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSErrorReport.h"

namespace objectaction {

std::unique_ptr<CMSQLGenParam> makeGenParam(ICSAppFactory* appFactory, CMServer* server) {
    auto param = std::make_unique<CMSQLGenParam>();
    if (server == nullptr) return param;
    std::uint64_t version = 0;
    {
        CSPropertyAccessorScope lock(appFactory, server, CSPropertyAccessorScope::Lock::Read);
        version = server->getServerVersion() > 0 ? server->getServerVersion() : server->getServerVersionNumber();
    }
    param->serverType = server->getServerType();
    param->serverVersionNumber = version;
    param->setServerVersion(static_cast<int>(version));
    return param;
}

bool isLaterProductKind(std::int32_t objectType) {
    switch (objectType) {
        case 15:   // backup file
        case 270:  // model
        case 362:  // backup profile
        case 366:  // export profiles of materialized views and queries
        case 367:
        case 368:  // SQL Server backup profile
        case 369:  // table export, table import and view export profiles
        case 370:
        case 371:
        case 372:  // project
        case 377:  // saved query
        case 386:  // report
        case 401:  // schedule
        case 547:  // virtual group
            return true;
        default:
            return false;
    }
}

std::int32_t reportError(ICSAppFactory* appFactory, const std::string& message) {
    return static_cast<std::int32_t>(reportEngineError(appFactory, "", message));
}

SessionScope::SessionScope(ICSAppFactory* appFactory, CMContext* context, std::int32_t kind)
    : m_appFactory(appFactory), m_action(appFactory->getObjectConnActionFactory()->create(kind, context)) {}

SessionScope::~SessionScope() {
    if (m_action != nullptr && m_session != nullptr) {
        if (const std::int32_t code = m_action->releaseSession(m_object, m_session, false); code > 0) {
            discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        }
    }
}

std::int32_t SessionScope::acquire(CMBase* object) {
    if (m_action == nullptr) return reportError(m_appFactory, kNoSessionForObject);
    if (const std::int32_t code = m_action->acquireSession(object, &m_session); code > 0) {
        m_session = nullptr;
        return code;
    }
    if (m_session == nullptr) return reportError(m_appFactory, kNoSessionForObject);
    m_object = object;
    return 0;
}

}  // namespace objectaction
