// The saved context: loading projects, servers and jump lists into the root context, and writing projects and
// servers back into the connection data.
#include "engine/session/CSSaveLoadContext.h"

#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSServerInfoReadWrite.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ConnectionDataLock.h"
#include "engine/session/CSJumpReadWrite.h"

namespace {

constexpr const char* kLocalAccount = "0";
constexpr const char* kProjectInfo = "projinfo";

// Reads the connection data into `data` as a dictionary; false when there is none to read.
bool readConnectionData(const STBridgeCallbacks& callbacks, COPlistValue& data) {
    if (!callbacks.readConnectionData) return false;
    COPlistValue loaded;
    if (!callbacks.readConnectionData(loaded)) return false;
    data = loaded.isDictionary() ? std::move(loaded) : COPlistValue::dictionary();
    return true;
}

void writeProjectInfo(const CMProject& project, COPlistValue& info) {
    info.setMember("name", project.name);
    info.setMember("ksyOwnerDivururID", project.ownerAccountId);
    info.setMember("ksyOwnerUserUUID", project.ownerUserId);
    info.setMember("ksyProjectMembersCount", project.memberCount);
    info.setMember("ksyProjectIsInitial", project.initial);
    info.setMember("ksyRole", project.role);
}

}  // namespace

CSSaveLoadContext_MAC::CSSaveLoadContext_MAC(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_serverInfoReadWriteFactory(appFactory->getServerInfoReadWriteFactory()),
      m_jumpReadWriteFactory(appFactory->getJumpReadWriteFactory()) {}

CSSaveLoadContext_MAC::~CSSaveLoadContext_MAC() {
    // A batch left open is ended without writing: its owner did not finish it.
    for (auto& [kind, readWrite] : m_readWriteCache) {
        if (auto* batching = dynamic_cast<IServerInfoReadWriteSupportBatching*>(readWrite.get())) batching->endBatch();
    }
    if (m_batchLock.owns_lock()) m_batchLock.unlock();
}

void CSSaveLoadContext_MAC::refreshAccountKey() {
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (callbacks.cloudAccount) callbacks.cloudAccount(m_accountKey);
}

void CSSaveLoadContext_MAC::loadContext(CMContext* context) {
    if (context == nullptr) return;
    refreshAccountKey();

    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    COPlistValue data;
    if (readConnectionData(callbacks, data)) {
        if (!m_accountKey.empty()) {
            CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Write);
            if (const COPlistValue::Dictionary* projects =
                    data.member(m_accountKey) != nullptr ? data.member(m_accountKey)->asDictionary() : nullptr) {
                for (const auto& [uuid, entry] : *projects) {
                    const COPlistValue* info = entry.member(kProjectInfo);
                    const COPlistValue none;
                    const COPlistValue& fields = info != nullptr ? *info : none;
                    auto read = [&fields](const char* key) {
                        const COPlistValue* value = fields.member(key);
                        return value != nullptr ? value->getString() : std::string();
                    };
                    auto* project = new CMProject;
                    project->name = read("name");
                    project->kind = CMProject::KindCloud;
                    project->cloudProjectId = uuid;
                    const COPlistValue* initial = fields.member("ksyProjectIsInitial");
                    project->initial = initial != nullptr && initial->getBool();
                    project->ownerAccountId = read("ksyOwnerDivururID");
                    project->ownerUserId = read("ksyOwnerUserUUID");
                    const COPlistValue* members = fields.member("ksyProjectMembersCount");
                    project->memberCount = members != nullptr ? static_cast<std::int32_t>(members->getInteger()) : 0;
                    project->role = read("ksyRole");
                    context->insertProject(project, -1);
                }
            }
        }
        CMProject* local = context->getLocalProject();
        CSPropertyAccessorScope lock(m_appFactory, local, CSPropertyAccessorScope::Lock::Write);
        local->name.clear();
        local->kind = CMProject::KindLocal;
        local->ownerAccountId.clear();
        local->ownerUserId.clear();
        local->memberCount = 0;
    }

    for (std::int32_t kind : serverKinds()) {
        std::unique_ptr<ICSServerInfoReadWrite> readWrite(m_serverInfoReadWriteFactory->create(kind));
        if (!readWrite) continue;
        for (CMProject* project : context->getProjects()->items()) readWrite->loadInfos(project, m_accountKey);
        readWrite->loadInfos(context->getLocalProject(), kLocalAccount);
    }

    std::unique_ptr<ICSJumpReadWrite> jumps(m_jumpReadWriteFactory->createJumpReadWrite());
    CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Write);
    jumps->readJumps(context->getRecentJumps(), CMJumpListType::Recents, -1);
    jumps->readJumps(context->getStartupJumps(), CMJumpListType::Startups, -1);
}

void CSSaveLoadContext_MAC::changeProject(CMProject* project, ProjectChange change) {
    if (project == nullptr || !project->isCloudProject()) return;
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (!callbacks.readConnectionData || !callbacks.writeConnectionData) return;
    refreshAccountKey();

    std::lock_guard guard(connectionDataLock());
    COPlistValue data = COPlistValue::dictionary();
    readConnectionData(callbacks, data);
    CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
    // The stored data is written at once; an open batch's copy changes too, so its final write keeps the change.
    auto apply = [&](COPlistValue& target) {
        COPlistValue& account = target.memberDictionary(m_accountKey);
        COPlistValue::Dictionary& projects = *account.asDictionary();
        auto entry = projects.find(project->cloudProjectId);
        switch (change) {
            case ProjectChange::All: {
                if (entry == projects.end() || !entry->second.isDictionary()) {
                    COPlistValue fresh = COPlistValue::dictionary();
                    fresh.setMember(kProjectInfo, COPlistValue::dictionary());
                    entry = projects.insert_or_assign(project->cloudProjectId, std::move(fresh)).first;
                }
                writeProjectInfo(*project, entry->second.memberDictionary(kProjectInfo));
                break;
            }
            case ProjectChange::NameOnly:
                if (entry != projects.end() && entry->second.isDictionary()) {
                    entry->second.memberDictionary(kProjectInfo).setMember("name", project->name);
                }
                break;
            case ProjectChange::Remove:
                if (entry != projects.end()) projects.erase(entry);
                break;
        }
    };
    apply(data);
    callbacks.writeConnectionData(data);
    if (m_batchDictionary) apply(*m_batchDictionary);
}

void CSSaveLoadContext_MAC::saveProject(CMProject* project) { changeProject(project, ProjectChange::All); }

void CSSaveLoadContext_MAC::saveProjectName(CMProject* project) { changeProject(project, ProjectChange::NameOnly); }

void CSSaveLoadContext_MAC::removeProject(CMProject* project) { changeProject(project, ProjectChange::Remove); }

std::string CSSaveLoadContext_MAC::accountKeyOf(CMServer* server) {
    const CMProject* project = findAncestorOfType<CMProject>(server);
    if (project == nullptr || !project->isCloudProject()) return kLocalAccount;
    refreshAccountKey();
    return m_accountKey;
}

ICSServerInfoReadWrite* CSSaveLoadContext_MAC::newReadWrite(CMServer* server) {
    return server != nullptr ? m_serverInfoReadWriteFactory->create(server->getServerType()) : nullptr;
}

void CSSaveLoadContext_MAC::startBatch() {
    m_batching = true;
    if (m_batchDictionary) return;
    // Held until the batch's single write: no other read-change-write of the connection data can slip in between
    // the batch's read and its write and be lost. Renames and deletes made meanwhile change the batch's copy too.
    m_batchLock = std::unique_lock<std::recursive_mutex>(connectionDataLock());
    m_batchDictionary = std::make_unique<COPlistValue>(COPlistValue::dictionary());
    readConnectionData(CSBridgeCallbacks::current(), *m_batchDictionary);
}

void CSSaveLoadContext_MAC::finishBatch() {
    m_batching = false;
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (m_batchDictionary && callbacks.writeConnectionData) callbacks.writeConnectionData(*m_batchDictionary);
    for (auto& [kind, readWrite] : m_readWriteCache) {
        if (auto* batching = dynamic_cast<IServerInfoReadWriteSupportBatching*>(readWrite.get())) batching->endBatch();
    }
    m_readWriteCache.clear();
    m_batchDictionary.reset();
    if (m_batchLock.owns_lock()) m_batchLock.unlock();
}

ICSServerInfoReadWrite* CSSaveLoadContext_MAC::readWriteFor(CMServer* server,
                                                           std::unique_ptr<ICSServerInfoReadWrite>& owned) {
    if (server == nullptr) return nullptr;
    if (!m_batching) {
        owned.reset(newReadWrite(server));
        return owned.get();
    }
    const std::int32_t kind = server->getServerType();
    auto cached = m_readWriteCache.find(kind);
    if (cached == m_readWriteCache.end()) {
        std::unique_ptr<ICSServerInfoReadWrite> readWrite(newReadWrite(server));
        if (!readWrite) return nullptr;
        if (auto* batching = dynamic_cast<IServerInfoReadWriteSupportBatching*>(readWrite.get())) {
            batching->startBatch(m_batchDictionary.get());
        }
        cached = m_readWriteCache.emplace(kind, std::move(readWrite)).first;
    }
    return cached->second.get();
}

void CSSaveLoadContext_MAC::saveServer(CMServer* server) {
    std::unique_ptr<ICSServerInfoReadWrite> owned;
    if (ICSServerInfoReadWrite* readWrite = readWriteFor(server, owned)) readWrite->saveInfo(server, accountKeyOf(server));
}

void CSSaveLoadContext_MAC::saveServerVersion(CMServer* server) {
    std::unique_ptr<ICSServerInfoReadWrite> owned;
    if (ICSServerInfoReadWrite* readWrite = readWriteFor(server, owned)) {
        readWrite->saveVersionInfo(server, accountKeyOf(server));
    }
}

void CSSaveLoadContext_MAC::renameServer(CMServer* server, const std::string& newName) {
    std::unique_ptr<ICSServerInfoReadWrite> owned;
    if (ICSServerInfoReadWrite* readWrite = readWriteFor(server, owned)) {
        readWrite->renameInfo(server, accountKeyOf(server), newName);
    }
}

void CSSaveLoadContext_MAC::removeServer(CMServer* server) {
    std::unique_ptr<ICSServerInfoReadWrite> owned;
    if (ICSServerInfoReadWrite* readWrite = readWriteFor(server, owned)) readWrite->deleteInfo(server, accountKeyOf(server));
}
