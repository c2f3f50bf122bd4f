// Saving connections into the context.
#include "engine/session/CSObjectSave.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/designforms/save/CSFunctionSaveInRemote_PGSQL.h"
#include "engine/designforms/save/CSObjectSaveInRemote.h"
#include "engine/designforms/save/CSTableSaveInRemote_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDivururCloudServerSave.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringTransform.h"
#include "engine/session/CSSaveLoadContext.h"
#include "engine/session/ConnectionNameRules.h"
#include "engine/session/ConnectionSettingsFolder.h"

namespace {

using Lock = CSPropertyAccessorScope::Lock;

std::int32_t raise(ICSAppFactory* appFactory, const char* code, const char* message) {
    return static_cast<std::int32_t>(reportEngineError(appFactory, code, message));
}

// The cloud side of saving, when the connection's project is a cloud project and an account is signed in; null
// otherwise. `missing` is set when the signed-in cloud cannot save connections.
ICSDivururCloudServerSave* cloudSaveFor(ICSAppFactory* appFactory, CMProject* project, bool& missing) {
    missing = false;
    if (project == nullptr || !project->isCloudProject()) return nullptr;
    ICSDivururCloudCenter* center =
        appFactory->getDivururIDCenterFactory()->getCloudCenter(findAncestorOfType<CMContext>(project));
    if (center == nullptr || !center->isSignedIn()) return nullptr;
    auto* save = dynamic_cast<ICSDivururCloudServerSave*>(center->cloudAction());
    missing = save == nullptr;
    return save;
}

}  // namespace

std::int32_t CSObjectSaveInContext::save(CMDesignForm* model, bool addAsNew, std::int32_t& status) {
    if (model == nullptr) {
        status = 2;
        return 0;
    }
    const std::int32_t mode = model->getDesignMode();
    bool add = addAsNew;
    if (mode == CMDesignForm::DesignNew) add = true;
    if (mode == CMDesignForm::DesignDuplicate && model->getDesignedObject() == nullptr) add = true;
    return saveInContext(model, add, status);
}

void CSObjectSaveInContext::setObjectName(CMObject* object, const std::string& name) {
    auto* named = dynamic_cast<CMBase*>(object);
    if (named == nullptr) return;
    CSPropertyAccessorScope lock(m_appFactory, named, Lock::Write);
    named->name = name;
}

std::int32_t CSServerSaveInContext::saveInContext(CMDesignForm* model, bool addAsNew, std::int32_t& status) {
    auto* edited = model != nullptr ? dynamic_cast<CMServer*>(model->getEditingObject()) : nullptr;
    if (edited == nullptr) {
        status = 2;
        return 0;
    }
    auto* unedited = dynamic_cast<CMServer*>(model->getBaselineObject());
    std::unique_ptr<ICSSaveLoadContext> saved(m_appFactory->getSaveLoadContextFactory()->create());

    std::string name;
    {
        CSPropertyAccessorScope lock(m_appFactory, edited, Lock::Read);
        name = trimString(edited->name);
    }
    if (name.empty()) name = defaultConnectionName(edited->getServerSettings());
    if (name != edited->name) setObjectName(edited, name);

    if (CMServerSettings* settings = edited->getServerSettings()) {
        bool needsFolder = false;
        {
            CSPropertyAccessorScope lock(m_appFactory, settings, Lock::Read);
            needsFolder = trimString(settings->getSavePath()).empty();
        }
        if (needsFolder) {
            const std::string folder = newConnectionSettingsPath(m_appFactory, edited);
            CSPropertyAccessorScope lock(m_appFactory, settings, Lock::Write);
            settings->setSavePath(folder);
        }
    }

    m_uneditedName = !addAsNew && unedited != nullptr ? unedited->name : std::string();
    const std::int32_t checked = validateName(edited, addAsNew, name, status);
    if (checked != 0) return checked;

    const bool nameChanged =
        model->getDesignMode() != CMDesignForm::DesignNew && unedited != nullptr && edited->name != unedited->name;
    if (addAsNew) return addConnection(edited, *saved, status);

    CMProject* project = findAncestorOfType<CMProject>(edited);
    CMServer* stored = nullptr;
    if (unedited != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, project, Lock::Read);
        stored = dynamic_cast<CMServer*>(project->findHolder(unedited->name, edited->getServerType()));
    }
    // The connection left its project while it was being edited: the user's values become a new connection.
    if (stored == nullptr) return addConnection(edited, *saved, status);
    return updateConnection(stored, edited, unedited, name, nameChanged, *saved, status);
}

std::int32_t CSServerSaveInContext::addConnection(CMServer* edited, ICSSaveLoadContext& saved, std::int32_t& status) {
    CMProject* project = findAncestorOfType<CMProject>(edited);
    CMServer* copy = edited->copy();
    {
        CSPropertyAccessorScope lock(m_appFactory, project, Lock::Write);
        lock->insertObject(CMProject::PropServers, copy, -1);
    }
    {
        CSPropertyAccessorScope lock(m_appFactory, copy, Lock::Write);
        copy->connectionId.clear();
        copy->cloudText2.clear();
        copy->cloudText3.clear();
    }
    bool missing = false;
    ICSDivururCloudServerSave* cloud = cloudSaveFor(m_appFactory, project, missing);
    std::int32_t result = missing ? raise(m_appFactory, "", "Not signed in.") : 0;
    if (result == 0 && cloud != nullptr) result = cloud->addServer(copy->name, copy, copy->getObjectType());
    if (result != 0) {
        // Nothing was saved: the copy leaves the project again instead of staying there unsaved.
        {
            CSPropertyAccessorScope lock(m_appFactory, project, Lock::Write);
            lock->removeObject(CMProject::PropServers, copy);
        }
        m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(copy);
        status = 2;
        return result;
    }
    saved.saveServer(copy);
    status = 0;
    return 0;
}

std::int32_t CSServerSaveInContext::updateConnection(CMServer* stored, CMServer* edited, CMServer* unedited,
                                                     const std::string& name, bool nameChanged,
                                                     ICSSaveLoadContext& saved, std::int32_t& status) {
    CMProject* project = findAncestorOfType<CMProject>(edited);
    ICSConnPoolCenter* pools = m_appFactory->getConnPoolCenterFactory()->getPoolCenter(
        stored->getServerType(), findAncestorOfType<CMContext>(project));
    CMConnPool* pool = pools->lockPool(stored);
    std::int32_t result = 0;
    if (pools->hasSessions(pool) || stored->activeSessionCountRef()->load() != 0) {
        result = raise(m_appFactory, "ConnNameErr0103", "Connection is being used.");
    } else {
        bool missing = false;
        ICSDivururCloudServerSave* cloud = cloudSaveFor(m_appFactory, project, missing);
        if (missing) {
            result = raise(m_appFactory, "", "Not signed in.");
        } else if (cloud != nullptr && cloud->isServerChanged(unedited, edited)) {
            result = cloud->updateServer(unedited, edited);
        }
        if (result == 0 && nameChanged) saved.renameServer(stored, name);
    }
    if (result == 0) {
        CMVirtualGroup* group = stored->getVirtualGroup();
        std::unique_ptr<ICSVirtualGroupService> groups;
        COList<CMBase*> members;
        members.add(stored);
        if (group != nullptr) {
            groups.reset(m_appFactory->getVirtualGroupServiceFactory()->create());
            if (groups) groups->removeObjects(members);
        }
        setObjectName(stored, name);
        result = copySettings(stored->getServerSettings(), edited->getServerSettings(), name, status);
        if (group != nullptr && groups) groups->addObjects(members, group);
    }
    if (result == 0) {
        auto* storedPG = dynamic_cast<CMServer_PGSQL*>(stored);
        auto* editedPG = dynamic_cast<CMServer_PGSQL*>(edited);
        if (storedPG != nullptr && editedPG != nullptr) {
            const CMServerSettings_PGSQL& from = *editedPG->getSettings();
            CMServerSettings_PGSQL& to = *storedPG->getSettings();
            CSPropertyAccessorScope lock(m_appFactory, &to, Lock::Write);
            if (from.useSshTunnel) copySSHTunnel(*to.getSshTunnel(), *from.getSshTunnel());
            if (from.useHttpTunnel) copyHTTPTunnel(*to.getHttpTunnel(), *from.getHttpTunnel());
            if (from.useSsl) copySSL(*to.getSsl(), *from.getSsl());
        }
        {
            CSPropertyAccessorScope lock(m_appFactory, stored, Lock::Write);
            copyServerProperties(*stored, *edited);
        }
        saved.saveServer(stored);
    }
    pools->unlockPool(pool);
    status = result != 0 ? 2 : 0;
    return result;
}

std::int32_t CSServerSaveInContext::validateName(CMServer* connection, bool addAsNew, const std::string& name,
                                                 std::int32_t& status) {
    const std::string copy = name;
    return checkConnectionName(connection, addAsNew, copy, status);
}

std::int32_t CSServerSaveInContext::checkConnectionName(CMServer* connection, bool addAsNew, const std::string& name,
                                                        std::int32_t& status) {
    std::string text = name;
    if (!addAsNew) {
        CSPropertyAccessorScope lock(m_appFactory, connection, Lock::Read);
        text = connection->name;
    }
    auto refuse = [&](const char* code, const char* message) {
        status = 2;
        return raise(m_appFactory, code, message);
    };
    switch (connectionNameProblem(text)) {
        case ConnectionNameProblem::Empty:
            return refuse("ConnNameErr0101", "Connection name cannot be empty.");
        case ConnectionNameProblem::InvalidCharacters:
            return refuse("ConnNameErr0102",
                          "Connection name contains invalid characters: '\\', '/', ':', '*', '?', '\"', '<', '>', "
                          "'|'.");
        case ConnectionNameProblem::None:
            break;
    }
    CMProject* project = findAncestorOfType<CMProject>(connection);
    if (project == nullptr) return refuse("ConnNameAssert0001", "No project is selected.");
    bool clash = false;
    {
        CSPropertyAccessorScope lock(m_appFactory, project, Lock::Read);
        const std::int32_t kind = connection->getServerType();
        CMHolder* same = project->findHolder(text, kind);
        if (addAsNew) {
            clash = same != nullptr;
        } else {
            CMHolder* self = project->findHolder(m_uneditedName, kind);
            clash = same != nullptr && same != self;
        }
    }
    if (clash) {
        return refuse("ConnNameErr0001", "Connection with same connection name already exists in the project.");
    }
    return 0;
}

void CSServerSaveInContext::copySSHTunnel(CMConnSSHTunnel& stored, const CMConnSSHTunnel& edited) {
    stored.host = edited.host;
    stored.port = edited.port;
    stored.userName = edited.userName;
    stored.authenticationMethod = edited.authenticationMethod;
    stored.password = edited.savePassword ? edited.password : std::string();
    stored.savePassword = edited.savePassword;
    stored.passphrase = edited.savePassphrase ? edited.passphrase : std::string();
    stored.savePassphrase = edited.savePassphrase;
    stored.privateKey = edited.privateKey;
    stored.compress = edited.compress;
}

void CSServerSaveInContext::copyHTTPTunnel(CMHTTPTunnel& stored, const CMHTTPTunnel& edited) {
    stored.url = edited.url;
    stored.encodeBase64 = edited.encodeBase64;
    stored.usePasswordAuth = edited.usePasswordAuth;
    stored.userName = edited.userName;
    stored.password = edited.savePassword ? edited.password : std::string();
    stored.savePassword = edited.savePassword;
    stored.useCertAuth = edited.useCertAuth;
    stored.clientKey = edited.clientKey;
    stored.clientCert = edited.clientCert;
    stored.caCert = edited.caCert;
    stored.passphrase = edited.passphrase;
    stored.useProxy = edited.useProxy;
    stored.proxyHost = edited.proxyHost;
    stored.proxyPort = edited.proxyPort;
    stored.proxyUserName = edited.proxyUserName;
    stored.proxyPassword = edited.proxySavePassword ? edited.proxyPassword : std::string();
    stored.proxySavePassword = edited.proxySavePassword;
}

void CSServerSaveInContext::copySSL(CMSSL& stored, const CMSSL& edited) {
    stored.useAuthentication = edited.useAuthentication;
    stored.clientKey = edited.clientKey;
    stored.clientCertificate = edited.clientCertificate;
    stored.clientKeyPassPhrase = edited.clientKeyPassPhrase;
    stored.saveClientKeyPassPhrase = edited.saveClientKeyPassPhrase;
    stored.weakCertificateValidation = edited.weakCertificateValidation;
    stored.allowInvalidHostName = edited.allowInvalidHostName;
    stored.caCertificate = edited.caCertificate;
    stored.cipher = edited.cipher;
    stored.verifyCA = edited.verifyCA;
    stored.rootCertificate = edited.rootCertificate;
    stored.revocationList = edited.revocationList;
    stored.mode = edited.mode;
}

void CSServerSaveInContext::copyServerProperties(CMServer& stored, const CMServer& edited) {
    stored.connectionId = edited.connectionId;
    stored.cloudText3 = edited.cloudText3;
    stored.cloudText2 = edited.cloudText2;
    stored.isChanged = edited.isChanged;
    stored.syncUserName = edited.syncUserName;
    stored.syncSSHUserName = edited.syncSSHUserName;
    stored.syncHTTPUserName = edited.syncHTTPUserName;
    stored.flag33 = edited.flag33;
    stored.alternativeUserName = edited.alternativeUserName;
    stored.alternativeSSHUserName = edited.alternativeSSHUserName;
    stored.alternativeHTTPUserName = edited.alternativeHTTPUserName;
    stored.text37 = edited.text37;
    stored.flag21 = edited.flag21;
    stored.text25 = edited.text25;
    stored.text26 = edited.text26;
    stored.value27 = edited.value27;
    stored.value28 = edited.value28;
    stored.value29 = edited.value29;
}

std::int32_t CSServerSaveInContext_PGSQL::copySettings(CMServerSettings* storedSettings,
                                                       CMServerSettings* editedSettings, const std::string&,
                                                       std::int32_t& status) {
    auto* stored = dynamic_cast<CMServerSettings_PGSQL*>(storedSettings);
    auto* edited = dynamic_cast<CMServerSettings_PGSQL*>(editedSettings);
    if (stored == nullptr || edited == nullptr) {
        status = 2;
        return 0;
    }
    CSPropertyAccessorScope lock(m_appFactory, stored, Lock::Write);
    stored->setSessionLimit(edited->getSessionLimit());
    stored->setHost(edited->getHost());
    stored->setPort(edited->getPort());
    stored->setUserName(edited->getUserName());
    stored->setPassword(edited->isSavePassword() ? edited->getPassword() : std::string());
    stored->setSavePassword(edited->isSavePassword());
    stored->setSavePathRecord(*edited->getSavePathRecord());
    stored->setAutoConnect(edited->isAutoConnect());
    stored->setDefaultDatabase(edited->getDefaultDatabase());
    stored->setKeepAlive(edited->isKeepAlive());
    stored->setKeepAliveInterval(edited->getKeepAliveInterval());
    stored->setUseCustomDbList(edited->isUseCustomDbList());
    deleteAllElements(*stored->getCustomDbList());
    if (edited->isUseCustomDbList()) {
        for (CMServerSettingsCustomDbEntry* entry : *edited->getCustomDbList()) {
            stored->getCustomDbList()->add(entry->copy());
        }
    }
    stored->clientDriverEncoding = edited->clientDriverEncoding;
    stored->clientEncoding = edited->clientEncoding;
    stored->useHttpTunnel = edited->useHttpTunnel;
    stored->useSshTunnel = edited->useSshTunnel;
    stored->useSsl = edited->useSsl;
    status = 0;
    return 0;
}

std::string CSServerSaveInContext_PGSQL::defaultConnectionName(CMServerSettings* settings) {
    if (settings == nullptr) return {};
    std::string name;
    {
        CSPropertyAccessorScope lock(m_appFactory, settings, Lock::Read);
        name = settings->getHost() + "_" + std::to_string(static_cast<std::uint32_t>(settings->getPort()));
    }
    return trimString(name);
}

ICSObjectSave* CSObjectSaveFactory::createObjectSave(std::int32_t objectType, CMContext* context) {
    switch (objectType) {
        case ObjectType::CMServer_PGSQL:
            return new CSServerSaveInContext_PGSQL(m_appFactory);
        case ObjectType::CMQuery:
            return new CSObjectSaveInFile;
        // The batch-job form's saver into the context comes with the batch jobs; until then nothing saves it (it
        // is no server object).
        case ObjectType::CMSchedule:
        case ObjectType::CMServer_MARIADB:
        case ObjectType::CMServer_MONGODB:
        case ObjectType::CMServer_MYSQL:
        case ObjectType::CMServer_ORA:
        case ObjectType::CMServer_SQLITE:
        case ObjectType::CMServer_MSSQL:
            return nullptr;
        default:
            return createObjectSaveInRemote(objectType, context);
    }
}

ICSObjectSaveInRemote* CSObjectSaveFactory::createObjectSaveInRemote(std::int32_t objectType, CMContext* context) {
    switch (objectType) {
        case ObjectType::CMCatalog_PGSQL:
            return new CSCatalogSaveInRemote_PGSQL(m_appFactory, context);
        case ObjectType::CMFunction_PGSQL:
            return new CSFunctionSaveInRemote_PGSQL(m_appFactory, context);
        case ObjectType::CMSchema_PGSQL:
            return new CSHolderSaveInRemote(m_appFactory, context);
        case ObjectType::CMTableNormal_PGSQL:
        case ObjectType::CMTableForeign_PGSQL:
        case ObjectType::CMTablePartitioned_PGSQL:
            return new CSTableSaveInRemote_PGSQL(m_appFactory, context);
        case ObjectType::CMView_PGSQL:
            return new CSViewSaveInRemote_PGSQL(m_appFactory, context);
        case ObjectType::CMAggregate_PGSQL:
        case ObjectType::CMCast_PGSQL:
        case ObjectType::CMConversion_PGSQL:
        case ObjectType::CMDomain_PGSQL:
        case ObjectType::CMForeignServer_PGSQL:
        case ObjectType::CMIndex_PGSQL:
        case ObjectType::CMLanguage_PGSQL:
        case ObjectType::CMMaterializedView_PGSQL:
        case ObjectType::CMOperator_PGSQL:
        case ObjectType::CMOperatorClass_PGSQL:
        case ObjectType::CMSequence_PGSQL:
        case ObjectType::CMTablespace_PGSQL:
        case ObjectType::CMTrigger_PGSQL:
        case ObjectType::CMType_PGSQL:
        case ObjectType::CMTypeBase_PGSQL:
        case ObjectType::CMTypeComposite_PGSQL:
        case ObjectType::CMTypeEnum_PGSQL:
        case ObjectType::CMTypeRange_PGSQL:
        // Roles, users, groups and privilege collections save through the PostgreSQL saver until their own
        // privilege saver comes.
        case ObjectType::CMGroup_PGSQL:
        case ObjectType::CMPrivilegeCollection_PGSQL:
        case ObjectType::CMRole_PGSQL:
        case ObjectType::CMUser_PGSQL:
            return new CSObjectSaveInRemote_PGSQL(m_appFactory, context);
        default:
            return new CSObjectSaveInRemote(m_appFactory, context);
    }
}
