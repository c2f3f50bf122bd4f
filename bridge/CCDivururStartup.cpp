// Bringing the engine up at launch (centres, saved context, virtual groups, jump lists), the start-up steps that
// reopen windows and connections, the cloud refresh after a sign-in, and taking the engine down again in order.
#include <memory>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/session/CSContextAction.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/CSSaveLoadContext.h"

namespace {

// The jump lists in the order they are loaded: favourites, recent items, continue, start-up, auto-saved work.
constexpr std::int32_t kStartupJumpLists[] = {0, 1, 2, 3, 4};

// The group kinds a project holds: its connections' groups and its models' groups.
constexpr std::int32_t kProjectGroupKinds[] = {CMVirtualGroupType::Connection, CMVirtualGroupType::Model};

}  // namespace

bool CCDivurur::startEngine() {
    // Paths first: the shared provider is made for this context on this first request.
    m_appFactory->getAppPathProviderFactory()->getShared(m_context);

    ICSDivururCloudCenter* accounts = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context);
    accounts->setUpAccounts();
    m_cloudAccount = accounts;

    m_appFactory->getSSHTunnelPoolCenterFactory()->getCenter()->start();
    // No JavaScript executor pool runs in this system: there is nothing to start for it.

    {
        std::unique_ptr<ICSSaveLoadContext> saved(m_appFactory->getSaveLoadContextFactory()->create());
        if (saved) saved->loadContext(m_context);
    }

    {
        std::unique_ptr<ICSVirtualGroupService> groups(m_appFactory->getVirtualGroupServiceFactory()->create());
        std::vector<CMProject*> projects{m_context->getLocalProject()};
        if (m_cloudAccount->isSignedIn()) {
            // The list is copied under the context's lock and released before the fetches, which take it for writing.
            CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
            for (CMProject* project : m_context->getProjects()->items()) projects.push_back(project);
        }
        for (CMProject* project : projects) {
            for (std::int32_t kind : kProjectGroupKinds) groups->fetchVirtualGroups(project, kind);
        }
    }

    for (std::int32_t kind : kStartupJumpLists) {
        std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kind, m_context));
        if (manager) manager->loadJumps();
    }
    m_engineStarted = true;
    return true;
}

namespace {

// One call of a start-up context action: the result code, with the action deleted before it returns.
template <class Call>
std::int32_t runContextAction(ICSAppFactory* appFactory, Call call) {
    std::unique_ptr<ICSContextAction> action(appFactory->getContextActionFactory()->create());
    return action ? call(*action) : 0;
}

}  // namespace

bool CCDivurur::contextRestoreStartup() {
    const std::int32_t code =
        runContextAction(m_appFactory, [this](ICSContextAction& action) { return action.recoverForms(m_context); });
    if (code < 1) return true;
    notifyError(code, nullptr);
    return false;
}

bool CCDivurur::contextOpenStartupServers() {
    const std::int32_t code = runContextAction(
        m_appFactory, [this](ICSContextAction& action) { return action.openAutoConnectServers(m_context); });
    if (code < 1) return true;
    notifyError(code, nullptr);
    return false;
}

bool CCDivurur::divururCloudRefreshAfterSignIn(std::int32_t status) {
    if (status != 0) return true;
    ICSDivururCloudCenter* account = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context);
    if (account->isSignedIn() && !account->loginHasExpired()) divururCloudFetchProjectsServersVirtualGroupsAsync();
    return true;
}

void CCDivurur::divururCloudFetchProjectsServersVirtualGroupsAsync() {
    ICSDivururCloudCenter* account = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context);
    // A refresh that cannot start is housekeeping: the next sign-in or tree refresh tries again.
    errorDiscard(account->fetchProjectsServersVirtualGroupsAsync());
}

void CCDivurur::stopIdentifierCacheFetches(CMObject* server) {
    if (m_appFactory == nullptr) return;
    if (dynamic_cast<CMServer*>(server) == nullptr) {
        m_appFactory->getOperationCenterFactory()->getShared()->cancelOperationsNamed(CSOperationName::IDCacheFetch);
        return;
    }
    stopIdentifierCacheFetchesOfChildren(server);
}

void CCDivurur::shutDownEngine() {
    stopIdentifierCacheFetches(nullptr);
    if (ICSIdentifierCacheCenter* cache = m_appFactory->getIdentifierCacheCenterFactory()->getShared()) {
        cache->closeAllDatabases();
    }
    if (ICSSSHTunnelPoolCenter* tunnels = m_appFactory->getSSHTunnelPoolCenterFactory()->findCenter()) {
        tunnels->closeAll();
    }
    m_appFactory->getThreadCenterFactory()->getShared()->stopAllThreads();
    // No JavaScript executor pool ran: nothing to shut down for it.
    if (m_cloudAccount != nullptr) m_cloudAccount->shutDownAccounts();
    m_cloudAccount = nullptr;
    m_engineStarted = false;
}
