// Opening, testing, using and closing saved connections; deleting, copying and moving them.
#include "engine/session/CSServerAction.h"

#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnAction.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSWaitedStep.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ICSUserDefinedFilePathAccessCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSSaveLoadContext.h"

namespace {

// Bits of the save-password choices ticked in the prompts of one connect.
enum SaveBit : std::int32_t {
    kSaveDatabase = 1,
    kSaveHttp = 2,
    kSaveHttpProxy = 4,
    kSaveSsh = 8,
    kSaveSshPassphrase = 16,
    kSaveSslKey = 32,
};

constexpr const char* kNoSession = "failed to acquire connection session";

// Overwrites a text that held a password before it is released.
void wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
    text.clear();
}

// The localized format with each "%s" replaced, in order, by the next argument (arguments are never read as a
// format themselves).
std::string formatMessage(const char* format, const std::vector<std::string>& arguments) {
    const std::string localized = localizeString(format);
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < localized.size(); ++i) {
        if (localized[i] == '%' && i + 1 < localized.size() && localized[i + 1] == 's') {
            if (next < arguments.size()) result += arguments[next++];
            ++i;
        } else {
            result += localized[i];
        }
    }
    return result;
}

ICSOperationCenter* operations(ICSAppFactory* appFactory) {
    return appFactory->getOperationCenterFactory()->getShared();
}

ICSNotificationCenter* notifications(ICSAppFactory* appFactory) {
    return appFactory->getNotificationCenterFactory()->getShared();
}

// Stores the server's connection record through the saved context.
void storeServer(ICSAppFactory* appFactory, CMServer* server) {
    std::unique_ptr<ICSSaveLoadContext> saved(appFactory->getSaveLoadContextFactory()->create());
    if (saved == nullptr) return;
    CSPropertyAccessorScope lock(appFactory, server, CSPropertyAccessorScope::Lock::Write);
    saved->saveServer(server);
}

// Sets the save flags whose prompts were ticked, then stores the record once.
void markPasswordsSaved(ICSAppFactory* appFactory, CMServer* server, std::int32_t saveBits) {
    CMServerSettings* settings = server->getServerSettings();
    if (settings == nullptr) return;
    {
        CSPropertyAccessorScope lock(appFactory, settings, CSPropertyAccessorScope::Lock::Write);
        if (saveBits & kSaveDatabase) settings->setSavePassword(true);
        auto* http = dynamic_cast<ICMServerSettingsSupportHTTP*>(settings);
        CMHTTPTunnel* tunnel = http != nullptr ? http->getHttpTunnel() : nullptr;
        if (tunnel != nullptr && (saveBits & kSaveHttp)) tunnel->savePassword = true;
        if (tunnel != nullptr && (saveBits & kSaveHttpProxy)) tunnel->proxySavePassword = true;
        auto* sshSupport = dynamic_cast<ICMServerSettingsSupportSSH*>(settings);
        CMConnSSHTunnel* ssh = sshSupport != nullptr ? sshSupport->getSshTunnel() : nullptr;
        if (ssh != nullptr && (saveBits & kSaveSsh)) ssh->savePassword = true;
        if (ssh != nullptr && (saveBits & kSaveSshPassphrase)) ssh->savePassphrase = true;
        auto* sslSupport = dynamic_cast<ICMServerSettingsSupportSSL*>(settings);
        CMSSL* ssl = sslSupport != nullptr ? sslSupport->getSsl() : nullptr;
        if (ssl != nullptr && (saveBits & kSaveSslKey)) ssl->saveClientKeyPassPhrase = true;
    }
    if (saveBits > 0) storeServer(appFactory, server);
}

// Stores the new password (enciphered) and the record.
void storeNewPassword(ICSAppFactory* appFactory, CMServer* server, const std::string& newPassword) {
    CMServerSettings* settings = server->getServerSettings();
    if (settings == nullptr) return;
    {
        CSPropertyAccessorScope lock(appFactory, settings, CSPropertyAccessorScope::Lock::Write);
        settings->setPassword(appFactory->getSecurityCenterFactory()->getShared()->encryptText(newPassword));
    }
    storeServer(appFactory, server);
}

// Whether the connection's session kind keeps sessions of its own (ODBC): its action lends none.
bool lendsSessions(std::int32_t kind) { return kind != 7; }

// The text of an error number without taking it out of the centre.
std::string errorCodeText(ICSAppFactory* appFactory, std::int32_t number) {
    std::string code;
    std::string message;
    appFactory->getErrorCenterFactory()->getShared()->getError(number, code, message);
    return code;
}

}  // namespace

CSServerAction::CSServerAction(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_objConnActionFactory(appFactory->getObjectConnActionFactory()),
      m_wait(std::make_shared<CSWaitSignal>(appFactory->getSyncConditionFactory()->create())),
      m_context(context) {}

CSServerAction::~CSServerAction() = default;

std::int32_t CSServerAction::childKindOf(std::int32_t serverKind) {
    switch (serverKind) {
        case 2: return 21;
        case 3: return 405;
        case 4: return 407;
        case 5: return 22;
        case 6: return 402;
        case 7: return 404;
        case 8: return 403;
        default: return 404;
    }
}

std::int32_t CSServerAction::raiseUseCount(CMServer* server) {
    CSServerUseLock lock(m_appFactory, server);
    server->incrementActiveSessions();
    return server->activeSessionCountRef()->load();
}

std::int32_t CSServerAction::openServer(CMServer* server, std::int32_t operationId, const PasswordCallback& prompt,
                                        bool* cancelled) {
    bool userCancelled = false;
    if (cancelled != nullptr) *cancelled = false;
    ICSOperationCenter* ops = operations(m_appFactory);
    const std::int32_t count = raiseUseCount(server);
    std::int32_t result = _openServer_Connect(server, operationId, false, prompt, &userCancelled);
    if (userCancelled) {
        if (cancelled != nullptr) *cancelled = true;
        return result;
    }
    if (result != 0 || ops->isOperationCancelled(operationId)) return result;
    notifications(m_appFactory)->postNotification(CSNotificationName::CMServerConnected, server, nullptr);
    if (count == 1) {
        result = _openServer_Info(server, operationId, prompt);
        if (result != 0 || ops->isOperationCancelled(operationId)) return result;
    }
    return _openServer_Fetch(server, operationId);
}

std::int32_t CSServerAction::beginUseServer(CMServer* server, bool connect, const PasswordCallback& prompt,
                                            bool* cancelled) {
    bool userCancelled = false;
    if (cancelled != nullptr) *cancelled = false;
    raiseUseCount(server);
    ICSOperationCenter* ops = operations(m_appFactory);
    // The stop handler reaches the condition through the shared state, never through this action. Looking for a
    // running open and beginning this one are one step, so two users never both connect.
    std::weak_ptr<CSWaitSignal> wait = m_wait;
    const std::int32_t operation = ops->startOperationUnlessRunning(CSOperationName::OpenConnection, server, [wait] {
        if (auto state = wait.lock()) state->signal();
    });
    if (operation == -1) return 0;
    std::int32_t result = 0;
    if (connect) {
        result = _openServer_Connect(server, operation, false, prompt, &userCancelled);
        if (userCancelled && cancelled != nullptr) *cancelled = true;
        if (!userCancelled && result == 0 && !ops->isOperationCancelled(operation) && !server->isOpenedRef()->load()) {
            result = _openServer_Info(server, operation, prompt);
            if (result == 0 && !ops->isOperationCancelled(operation)) server->setOpened(true);
        }
    }
    ops->endOperation(operation);
    return result;
}

std::int32_t CSServerAction::testConnection(CMServer* server, std::int32_t operationId) {
    beginUseServer(server, false, {}, nullptr);
    bool cancelled = false;
    const std::int32_t result = _openServer_Connect(server, operationId, true, {}, &cancelled);
    endUseServer(server);
    return result;
}

std::int32_t CSServerAction::closeServer(CMServer* server) {
    CSServerUseLock lock(m_appFactory, server);
    server->decrementActiveSessions();
    if (server->activeSessionCountRef()->load() != 0) return 0;
    ICSConnPoolCenter* pool =
        m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_context);
    for (CMConnSession* session : pool->sessionsOf(server)) {
        if (session != nullptr) {
            std::unique_ptr<ICSConnRDBMS> connection(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(
                server->getServerType(), session, m_context));
            if (connection != nullptr) {
                if (std::int32_t code = connection->disconnect()) {
                    discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
                }
            }
        }
        pool->removeSession(server, session);
    }
    pool->closePool(server);
    CMServerSettings* settings = server->getServerSettings();
    auto* ssh = dynamic_cast<ICMServerSettingsSupportSSH*>(settings);
    if (ssh != nullptr && ssh->getUseSshTunnel()) {
        m_appFactory->getSSHTunnelPoolCenterFactory()->getCenter()->closeTunnels(server);
    }
    if (settings != nullptr && settings->getSavePathRecord() != nullptr) {
        m_appFactory->getUserDefinedFilePathAccessCenterFactory()->getShared()->stopAccessing(
            *settings->getSavePathRecord());
    }
    server->setOpened(false);
    return 0;
}

void CSServerAction::interruptWait() { m_wait->signal(); }

std::int32_t CSServerAction::runStep(CMServer* server, std::int32_t callerOperation, const char* stepName,
                                     std::function<std::int32_t()> work) {
    return runWaitedStep(m_appFactory, m_wait, server, callerOperation, stepName, std::move(work));
}

bool CSServerAction::collectServerPasswords(CMServer* server, const PasswordCallback& prompt, std::int32_t& saveBits) {
    if (!prompt) return true;
    ICSConnPoolCenter* pools =
        m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_context);
    if (!pools->sessionsOf(server).empty()) return true;

    std::string serverName;
    {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        serverName = server->name;
    }
    CMServerSettings* settings = server->getServerSettings();
    if (settings == nullptr) return true;
    ICSSecurityCenter* security = m_appFactory->getSecurityCenterFactory()->getShared();
    CMProject* project = findAncestorOfType<CMProject>(server);
    const CMInputPasswordType kind = project != nullptr && project->isCloudProject()
                                         ? CMInputPasswordKind::CloudPassword
                                         : CMInputPasswordKind::Password;

    // One prompt: the typed password is stored enciphered and wiped; its save choice joins the bits.
    auto ask = [&](const std::string& message, std::int32_t bit, const std::function<void(const std::string&)>& store) {
        std::string password;
        std::string unused;
        bool save = false;
        password.reserve(1024);
        const bool confirmed = prompt(serverName, message, kind, password, unused, save);
        if (confirmed) {
            const std::string enciphered = security->encryptText(password);
            CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Write);
            store(enciphered);
            if (save) saveBits |= bit;
        }
        wipe(password);
        wipe(unused);
        return confirmed;
    };

    std::string userName;
    std::string host;
    bool savedPassword = true;
    {
        CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
        userName = settings->getUserName();
        host = settings->getHost();
        savedPassword = settings->isSavePassword();
    }
    if (!savedPassword &&
        !ask(formatMessage("Enter database user password for \"%s\" (%s)", {userName, host}), kSaveDatabase,
             [settings](const std::string& text) { settings->setPassword(text); })) {
        return false;
    }

    if (auto* httpSupport = dynamic_cast<ICMServerSettingsSupportHTTP*>(settings)) {
        CMHTTPTunnel* tunnel = nullptr;
        bool askTunnel = false;
        bool askProxy = false;
        std::string tunnelUser;
        std::string url;
        std::string proxyUser;
        std::string proxyHost;
        {
            CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
            tunnel = httpSupport->getUseHttpTunnel() ? httpSupport->getHttpTunnel() : nullptr;
            if (tunnel != nullptr) {
                askTunnel = tunnel->usePasswordAuth && !tunnel->savePassword;
                askProxy = tunnel->useProxy && !tunnel->proxySavePassword;
                tunnelUser = tunnel->userName;
                url = tunnel->url;
                proxyUser = tunnel->proxyUserName;
                proxyHost = tunnel->proxyHost;
            }
        }
        if (askTunnel && !ask(formatMessage("Enter HTTP password for \"%s\"", {tunnelUser}) + "\n(" + url + ")",
                              kSaveHttp, [tunnel](const std::string& text) { tunnel->password = text; })) {
            return false;
        }
        if (askProxy &&
            !ask(formatMessage("Enter HTTP Proxy password for \"%s\"", {proxyUser}) + "\n(" + proxyHost + ")",
                 kSaveHttpProxy, [tunnel](const std::string& text) { tunnel->proxyPassword = text; })) {
            return false;
        }
    }

    if (auto* sshSupport = dynamic_cast<ICMServerSettingsSupportSSH*>(settings)) {
        CMConnSSHTunnel* ssh = nullptr;
        bool askPassword = false;
        bool askPassphrase = false;
        std::string sshUser;
        std::string sshHost;
        std::string keyFile;
        {
            CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
            ssh = sshSupport->getUseSshTunnel() ? sshSupport->getSshTunnel() : nullptr;
            if (ssh != nullptr) {
                askPassword = ssh->authenticationMethod == CMConnSSHTunnel::AuthPassword && !ssh->savePassword;
                askPassphrase = ssh->authenticationMethod == CMConnSSHTunnel::AuthPublicKey && !ssh->savePassphrase;
                sshUser = ssh->userName;
                sshHost = ssh->host;
                keyFile = ssh->privateKey.getPath();
            }
        }
        if (askPassword && !ask(formatMessage("Enter SSH password for \"%s\" (%s)", {sshUser, sshHost}), kSaveSsh,
                                [ssh](const std::string& text) { ssh->password = text; })) {
            return false;
        }
        if (askPassphrase &&
            !ask(formatMessage("Enter SSH passphrase for \"%s\" (%s)", {keyFile, sshHost}), kSaveSshPassphrase,
                 [ssh](const std::string& text) { ssh->passphrase = text; })) {
            return false;
        }
    }

    if (server->getServerType() == 8) {
        if (auto* sslSupport = dynamic_cast<ICMServerSettingsSupportSSL*>(settings)) {
            CMSSL* ssl = nullptr;
            {
                CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
                ssl = sslSupport->getUseSsl() ? sslSupport->getSsl() : nullptr;
                if (ssl != nullptr && (!ssl->useAuthentication || ssl->saveClientKeyPassPhrase)) ssl = nullptr;
            }
            if (ssl != nullptr && !ask(formatMessage("Enter SSL client key password", {}), kSaveSslKey,
                                       [ssl](const std::string& text) { ssl->clientKeyPassPhrase = text; })) {
                return false;
            }
        }
    }
    return true;
}

std::int32_t CSServerAction::_openServer_Connect(CMServer* server, std::int32_t operationId, bool test,
                                                 const PasswordCallback& prompt, bool* cancelled) {
    std::int32_t saveBits = 0;
    if (cancelled != nullptr) *cancelled = false;
    if (!collectServerPasswords(server, prompt, saveBits)) {
        if (cancelled != nullptr) *cancelled = true;
        return 0;
    }
    ICSAppFactory* appFactory = m_appFactory;
    CMContext* context = m_context;
    const std::int32_t kind = server->getServerType();
    PasswordCallback promptCopy = prompt;
    auto work = [appFactory, context, server, kind, saveBits, promptCopy]() -> std::int32_t {
        // Oracle asks for passwords while it connects and reports a changed one: its sessions carry both callbacks.
        std::unique_ptr<CMConnSessionConfig> config;
        if (kind == 3) {
            config.reset(dynamic_cast<CMConnSessionConfig*>(
                appFactory->getObjectFactory()->createObject(ObjectType::CMConnSessionConfig)));
            if (config != nullptr) {
                config->passwordInputCallback = promptCopy;
                config->passwordChangedCallback = [appFactory, server](std::string newPassword) {
                    storeNewPassword(appFactory, server, newPassword);
                    wipe(newPassword);
                };
            }
        }
        std::unique_ptr<ICSObjectConnAction> action(
            appFactory->getObjectConnActionFactory()->create(kind, config.get(), context));
        if (action == nullptr) return static_cast<std::int32_t>(reportEngineError(appFactory, "", kNoSession));
        CMConnSession* session = nullptr;
        std::int32_t code = action->acquireSession(server, &session);
        if (code == 0 && session == nullptr && lendsSessions(kind)) {
            code = static_cast<std::int32_t>(reportEngineError(appFactory, "", kNoSession));
        }
        // Save choices of the prompts take effect only once the connection proved the passwords.
        if (code == 0 && saveBits > 0) markPasswordsSaved(appFactory, server, saveBits);
        // The session stays in the pool; a failed acquire gives back the use it counted.
        action->releaseSession(server, session, false);
        return code;
    };
    return runStep(server, operationId,
                   test ? CSOperationName::TestConnectServer : CSOperationName::ConnectServer, std::move(work));
}

std::int32_t CSServerAction::_openServer_Info(CMServer* server, std::int32_t operationId,
                                              const PasswordCallback& prompt) {
    ICSAppFactory* appFactory = m_appFactory;
    CMContext* context = m_context;
    auto work = [appFactory, context, server]() -> std::int32_t {
        std::int32_t code = 0;
        std::unique_ptr<ICSObjectFetcher> fetcher(
            appFactory->getObjectFetcherFactory()->createFetcher(server->getObjectType(), context));
        if (fetcher != nullptr) code = fetcher->fetchObjects(server, CMFetchScope::Direct, CMFetchDetailLevel::Detail);
        if (code < 0) code = 0;
        if (std::unique_ptr<ICSSaveLoadContext> saved{appFactory->getSaveLoadContextFactory()->create()}) {
            saved->saveServerVersion(server);
        }
        CMServerSettings* settings = server->getServerSettings();
        if (settings != nullptr && settings->getSavePathRecord() != nullptr) {
            const CMBookmarkedPath folder = *settings->getSavePathRecord();
            appFactory->getUserDefinedFilePathAccessCenterFactory()->getShared()->startAccessing(folder);
            std::unique_ptr<ICSFileService> files(appFactory->getFileServiceFactory()->create());
            if (!folder.getPath().empty() && !files->fileExists(folder.getPath())) {
                if (std::uint32_t made = files->createDirectory(folder.getPath())) {
                    discardEngineError(appFactory, made);
                }
            }
        }
        return code;
    };
    const std::int32_t result = runStep(server, operationId, CSOperationName::FetchServerInfo, std::move(work));
    if (result != 0 && server->getServerType() == 1 && errorCodeText(m_appFactory, result) == "1820") {
        const std::int32_t changed = changeExpiredPassword(server, prompt);
        if (changed == 0) {
            discardEngineError(m_appFactory, static_cast<std::uint32_t>(result));
            const std::int32_t again = _openServer_Info(server, operationId, prompt);
            if (again > 0) discardEngineError(m_appFactory, static_cast<std::uint32_t>(again));
            return 0;
        }
        if (changed > 0) return changed;
    }
    return result;
}

std::int32_t CSServerAction::changeExpiredPassword(CMServer* server, const PasswordCallback& prompt) {
    if (!prompt) return -1;
    std::string serverName;
    {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        serverName = server->name;
    }
    std::string unused;
    std::string newPassword;
    bool save = false;
    const bool confirmed = prompt(serverName, localizeString("Password Expired. Please enter a new password"),
                                  CMInputPasswordKind::NewPassword, unused, newPassword, save);
    wipe(unused);
    if (!confirmed) {
        wipe(newPassword);
        return -1;
    }
    std::unique_ptr<ICSObjectConnAction> action(m_objConnActionFactory->create(server->getServerType(), m_context));
    std::unique_ptr<ICSSQLHelper> helper(m_appFactory->getSQLHelperFactory()->createSQLHelper(server->getServerType()));
    if (action == nullptr || helper == nullptr) {
        wipe(newPassword);
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSession));
    }
    CMConnSession* session = nullptr;
    std::int32_t code = action->acquireSession(server, &session);
    if (code == 0 && session == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    if (code == 0) {
        std::unique_ptr<ICSConnRDBMS> connection(
            m_appFactory->getConnFactory()->createConnRDBMSNoConfig(server->getServerType(), session, m_context));
        std::string statement = "ALTER USER USER() IDENTIFIED BY '" + helper->escapeString(newPassword) + "'";
        code = connection != nullptr ? connection->executeAndDiscard(statement)
                                     : static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSession));
        wipe(statement);
    }
    action->releaseSession(server, session, true);
    if (code == 0) storeNewPassword(m_appFactory, server, newPassword);
    wipe(newPassword);
    return code;
}

std::int32_t CSServerAction::_openServer_Fetch(CMServer* server, std::int32_t operationId) {
    std::int32_t childKind = childKindOf(server->getServerType());
    ICSAppFactory* appFactory = m_appFactory;
    CMContext* context = m_context;
    auto work = [appFactory, context, server, childKind]() -> std::int32_t {
        std::unique_ptr<ICSObjectFetcher> fetcher(appFactory->getObjectFetcherFactory()->createFetcher(childKind, context));
        if (fetcher == nullptr) return 0;
        const std::int32_t code = fetcher->fetchObjects(server, CMFetchScope::Direct, CMFetchDetailLevel::Names);
        return code < 0 ? 0 : code;
    };
    const std::int32_t result = runStep(server, operationId, CSOperationName::FetchServerChildList, std::move(work));
    notifications(m_appFactory)->postNotification(CSNotificationName::ServerObjectListFetched, server, &childKind);

    CMServerSettings* settings = server->getServerSettings();
    std::vector<std::string> autoOpen;
    if (settings != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
        if (settings->isUseCustomDbList() && settings->getCustomDbList() != nullptr) {
            for (CMServerSettingsCustomDbEntry* entry : settings->getCustomDbList()->items()) {
                if (entry != nullptr && entry->autoOpen) autoOpen.push_back(entry->name);
            }
        }
    }
    bool first = true;
    for (const std::string& name : autoOpen) {
        CMBase* child = nullptr;
        {
            CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
            child = server->findObject(childKind, name);
        }
        if (child == nullptr) continue;
        JumpOpenFormInfo request;
        request.holder = child;
        request.shouldSelectHolder = first;
        request.isNewObject = true;
        request.formObjectType = child->getObjectType();
        notifications(m_appFactory)->postNotification(CSNotificationName::JumpOpenFormForObject, m_context, &request);
        first = false;
    }
    return result;
}

std::int32_t CSServerAction::deleteObject(CMBase* object) {
    COList<CMBase*> objects;
    objects.add(object);
    return deleteObjects(objects);
}

std::int32_t CSServerAction::deleteObjects(const COList<CMBase*>& objects) {
    std::vector<CMServer*> servers;
    for (CMBase* object : objects.items()) {
        if (auto* server = dynamic_cast<CMServer*>(object)) servers.push_back(server);
    }
    if (servers.empty()) return 0;
    CMProject* project = findAncestorOfType<CMProject>(servers.front());
    std::int32_t refreshKind = servers.front()->getObjectType();

    // The pools stay locked to the end, so that no session is lent for a server while it is deleted.
    std::vector<std::pair<ICSConnPoolCenter*, CMConnPool*>> locked;
    bool inUse = false;
    for (CMServer* server : servers) {
        ICSConnPoolCenter* centre =
            m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_context);
        CMConnPool* pool = centre->lockPool(server);
        locked.emplace_back(centre, pool);
        if (centre->hasSessions(pool)) inUse = true;
    }
    auto unlockAll = [&locked] {
        for (auto& [centre, pool] : locked) centre->unlockPool(pool);
    };
    if (inUse) {
        unlockAll();
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "Server is in use and cannot be deleted."));
    }

    ICSDivururCloudCenter* cloud = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context);
    if (cloud->isSignedIn()) {
        bool deletedOnCloud = false;
        for (CMServer* server : servers) {
            CMProject* owner = findAncestorOfType<CMProject>(server);
            if (owner == nullptr || !owner->isCloudProject()) continue;
            if (std::int32_t code = cloud->cloudAction()->deleteServer(server)) {
                unlockAll();
                if (deletedOnCloud && project != nullptr) {
                    notifications(m_appFactory)->postNotification(CSNotificationName::ProjectObjectListFetched,
                                                                  project, &refreshKind);
                }
                return code;
            }
            deletedOnCloud = true;
        }
    }

    if (std::unique_ptr<ICSSaveLoadContext> saved{m_appFactory->getSaveLoadContextFactory()->create()}) {
        for (CMServer* server : servers) saved->removeServer(server);
    }
    COList<CMBase*> removed;
    for (CMServer* server : servers) {
        CMProject* owner = findAncestorOfType<CMProject>(server);
        if (owner == nullptr) continue;
        CSPropertyAccessorScope lock(m_appFactory, owner, CSPropertyAccessorScope::Lock::Write);
        owner->removeObject(server);
        removed.add(server);
    }
    if (std::unique_ptr<ICSVirtualGroupService> groups{m_appFactory->getVirtualGroupServiceFactory()->create()}) {
        groups->removeObjects(removed);
    }
    // Other parts may still hold the servers (windows, late workers): they are deleted at the end of the run.
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    for (CMBase* server : removed.items()) garbage->addGarbage(server);
    unlockAll();
    if (removed.count() > 0 && project != nullptr) {
        notifications(m_appFactory)->postNotification(CSNotificationName::ProjectObjectListFetched, project,
                                                      &refreshKind);
    }
    return 0;
}

std::int32_t CSServerAction::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    return transferServer(source, target, false, newObject);
}

std::int32_t CSServerAction::moveObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    return transferServer(source, target, true, newObject);
}

std::int32_t CSServerAction::transferServer(CMBase* source, CMBase* target, bool move, CMBase** newObject) {
    if (newObject != nullptr) *newObject = nullptr;
    auto* server = dynamic_cast<CMServer*>(source);
    if (server == nullptr) return 0;
    CMProject* sourceProject = findAncestorOfType<CMProject>(server);
    CMProject* targetProject = findAncestorOfType<CMProject>(target);
    std::int32_t code = 0;
    CMServer* made = nullptr;
    // Only the cloud copies or moves connections; between two local projects nothing is copied or moved here.
    if ((sourceProject != nullptr && sourceProject->isCloudProject()) ||
        (targetProject != nullptr && targetProject->isCloudProject())) {
        ICSDivururCloudAction* cloud =
            m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context)->cloudAction();
        code = move ? cloud->moveServer(server, targetProject, &made) : cloud->copyServer(server, targetProject, &made);
    }
    // A move removes the stored record only when it really produced the connection elsewhere: removing it after
    // a move that did nothing would lose the connection at the next start.
    if (move && code == 0 && made != nullptr) {
        if (std::unique_ptr<ICSSaveLoadContext> saved{m_appFactory->getSaveLoadContextFactory()->create()}) {
            saved->removeServer(server);
        }
    }
    if (made != nullptr) storeServer(m_appFactory, made);
    std::int32_t sourceKind = server->getObjectType();
    if (sourceProject != nullptr) {
        notifications(m_appFactory)->postNotification(CSNotificationName::ProjectObjectListFetched, sourceProject,
                                                      &sourceKind);
    }
    if (made != nullptr && targetProject != nullptr) {
        std::int32_t newKind = made->getObjectType();
        notifications(m_appFactory)->postNotification(CSNotificationName::ProjectObjectListFetched, targetProject,
                                                      &newKind);
    }
    // A failed move hands nothing out; a copy hands out what the cloud made only on success.
    const bool handOut = move ? code == 0 : true;
    if (handOut && made != nullptr) {
        if (auto* group = dynamic_cast<CMVirtualGroup*>(target)) {
            COList<CMBase*> added;
            added.add(made);
            std::unique_ptr<ICSVirtualGroupService> groups(m_appFactory->getVirtualGroupServiceFactory()->create());
            groups->addObjects(added, group);
        }
    }
    if (code == 0 && newObject != nullptr) *newObject = made;
    return code;
}
