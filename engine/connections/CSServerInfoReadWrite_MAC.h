// The database-kind-independent layer of the connection-settings readers and writers: the levels of the connection
// data above the records (account key -> project key -> database-type name -> connection name), renaming and
// deleting records, and batches of stores on the caller's copy of the data.
#pragma once

#include <functional>
#include <string>

#include "engine/connections/ICSServerInfoReadWrite.h"
#include "platform/plist/COPlistValue.h"

class CSServerInfoReadWrite_MAC : public ICSServerInfoReadWrite, public IServerInfoReadWriteSupportBatching {
public:
    explicit CSServerInfoReadWrite_MAC(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ~CSServerInfoReadWrite_MAC() override = default;
    CSServerInfoReadWrite_MAC(const CSServerInfoReadWrite_MAC&) = delete;
    CSServerInfoReadWrite_MAC& operator=(const CSServerInfoReadWrite_MAC&) = delete;

    // Renaming onto the current name, or a server without a stored record, changes nothing.
    void renameInfo(CMServer* server, const std::string& accountKey, const std::string& newName) override;
    void deleteInfo(CMServer* server, const std::string& accountKey) override;
    virtual bool isBatching() const { return m_batchDictionary != nullptr; }
    // The database-type name of the kind's records; also the database type given to the keychain.
    virtual std::string serverTypeName() const = 0;
    void startBatch(COPlistValue* batchDictionary) override { m_batchDictionary = batchDictionary; }
    void endBatch() override { m_batchDictionary = nullptr; }

    using Change = std::function<void(COPlistValue& data)>;

    // The dictionary stored under the key, made (empty) when the entry is missing or holds another kind of value.
    static COPlistValue& childDictionary(COPlistValue& parent, const std::string& key);
    // "0" for the local project (empty identifier), else the project's identifier.
    static std::string projectKeyOf(CMServer* server);

protected:
    // Applies the change to the open batch's copy, or to a fresh copy that is written back at once. The read, the
    // change and the write run under the connection data's lock.
    void updateConnData(const Change& change);
    // Applies the change to a fresh copy written back at once and, while a batch is open, to the batch's copy as
    // well, so the batch's final write keeps it.
    void updateStoredConnData(const Change& change);
    // The records of this kind for the account and project keys, levels made on the way.
    COPlistValue& recordsOf(COPlistValue& data, const std::string& accountKey, const std::string& projectKey);

    ICSAppFactory* m_appFactory;  // not owned

private:
    COPlistValue* m_batchDictionary = nullptr;  // the batch owner's copy; not owned
};
