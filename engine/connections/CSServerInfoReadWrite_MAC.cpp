// Levels, renames, deletes and batches of the connection data.
#include "engine/connections/CSServerInfoReadWrite_MAC.h"

#include <mutex>
#include <utility>

#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ConnectionDataLock.h"

namespace {

// A modifiable copy of the whole connection data; an empty dictionary when there is none or no reader.
COPlistValue freshConnData(const STBridgeCallbacks& callbacks) {
    COPlistValue data;
    if (!callbacks.readConnectionData || !callbacks.readConnectionData(data) || !data.isDictionary()) {
        return COPlistValue::dictionary();
    }
    return data;
}

}  // namespace

COPlistValue& CSServerInfoReadWrite_MAC::childDictionary(COPlistValue& parent, const std::string& key) {
    return parent.memberDictionary(key);
}

std::string CSServerInfoReadWrite_MAC::projectKeyOf(CMServer* server) {
    const CMProject* project = findAncestorOfType<CMProject>(server);
    const std::string id = project != nullptr ? project->cloudProjectId : std::string();
    return id.empty() ? "0" : id;
}

COPlistValue& CSServerInfoReadWrite_MAC::recordsOf(COPlistValue& data, const std::string& accountKey,
                                                   const std::string& projectKey) {
    return childDictionary(childDictionary(childDictionary(data, accountKey), projectKey), serverTypeName());
}

void CSServerInfoReadWrite_MAC::updateConnData(const Change& change) {
    std::lock_guard guard(connectionDataLock());
    if (isBatching()) {
        change(*m_batchDictionary);
        return;
    }
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    // Without a writer nothing could be kept: the store does nothing rather than pretend.
    if (!callbacks.writeConnectionData) return;
    COPlistValue data = freshConnData(callbacks);
    change(data);
    callbacks.writeConnectionData(data);
}

void CSServerInfoReadWrite_MAC::updateStoredConnData(const Change& change) {
    std::lock_guard guard(connectionDataLock());
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (callbacks.writeConnectionData) {
        COPlistValue data = freshConnData(callbacks);
        change(data);
        callbacks.writeConnectionData(data);
    }
    if (isBatching()) change(*m_batchDictionary);
}

void CSServerInfoReadWrite_MAC::renameInfo(CMServer* server, const std::string& accountKey,
                                           const std::string& newName) {
    if (server == nullptr) return;
    const std::string projectKey = projectKeyOf(server);
    const std::string oldName = server->name;
    updateStoredConnData([&](COPlistValue& data) {
        COPlistValue::Dictionary& records = *recordsOf(data, accountKey, projectKey).asDictionary();
        if (oldName == newName) return;
        auto node = records.extract(oldName);
        if (node.empty()) return;  // no record: whatever is stored under the new name stays
        records.insert_or_assign(newName, std::move(node.mapped()));
    });
}

void CSServerInfoReadWrite_MAC::deleteInfo(CMServer* server, const std::string& accountKey) {
    if (server == nullptr) return;
    const std::string projectKey = projectKeyOf(server);
    const std::string name = server->name;
    updateStoredConnData(
        [&](COPlistValue& data) { recordsOf(data, accountKey, projectKey).asDictionary()->erase(name); });
}
