// The saved context: loads the root context at start-up (the cloud projects of the signed-in account, the saved
// connections of every project, the recent and start-up jumps) and writes back the projects and servers that
// change. It never touches files: the connection data comes and goes whole through the bridge's callbacks, and
// the servers are read and written by the connection-settings reader and writer of their database kind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/plist/COPlistValue.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMProject;
class CMServer;
class ICSJumpReadWriteFactory;
class ICSServerInfoReadWrite;
class ICSServerInfoReadWriteFactory;

// No operation reports a failure: missing callbacks make the saves do nothing, missing connection data makes the
// load skip the projects.
class ICSSaveLoadContext {
public:
    virtual ~ICSSaveLoadContext() = default;
    virtual void loadContext(CMContext* context) = 0;
    // Writes the description of a cloud project ("projinfo"); the local project is never written.
    virtual void saveProject(CMProject* project) = 0;
    // Groups server saves into one write of the connection data; each startBatch is paired with a finishBatch.
    virtual void startBatch() = 0;
    virtual void finishBatch() = 0;
    virtual void saveServer(CMServer* server) = 0;
    virtual void saveServerVersion(CMServer* server) = 0;
    // Writes only the name of a cloud project that has a stored entry.
    virtual void saveProjectName(CMProject* project) = 0;
    virtual void renameServer(CMServer* server, const std::string& newName) = 0;
    virtual void removeProject(CMProject* project) = 0;
    virtual void removeServer(CMServer* server) = 0;
    // The edition's display name.
    virtual std::string productName() = 0;
    // The database kinds whose servers the edition loads and saves.
    virtual const std::set<std::int32_t>& serverKinds() = 0;
};

class CSSaveLoadContext_MAC : public ICSSaveLoadContext {
public:
    explicit CSSaveLoadContext_MAC(ICSAppFactory* appFactory);
    ~CSSaveLoadContext_MAC() override;
    CSSaveLoadContext_MAC(const CSSaveLoadContext_MAC&) = delete;
    CSSaveLoadContext_MAC& operator=(const CSSaveLoadContext_MAC&) = delete;

    void loadContext(CMContext* context) override;
    void saveProject(CMProject* project) override;
    void startBatch() override;
    void finishBatch() override;
    void saveServer(CMServer* server) override;
    void saveServerVersion(CMServer* server) override;
    void saveProjectName(CMProject* project) override;
    void renameServer(CMServer* server, const std::string& newName) override;
    void removeProject(CMProject* project) override;
    void removeServer(CMServer* server) override;

private:
    enum class ProjectChange { All, NameOnly, Remove };
    // Refreshes the account key from the cloud callback (kept as it was without one).
    void refreshAccountKey();
    // The key under which the server's records sit: the account for a server of a cloud project, else "0".
    std::string accountKeyOf(CMServer* server);
    // Read, change and write back the entry of a cloud project.
    void changeProject(CMProject* project, ProjectChange change);
    // A new reader and writer for the server's kind, or null.
    ICSServerInfoReadWrite* newReadWrite(CMServer* server);
    // The reader and writer for the server's kind: during a batch the batch's own (made on first use), else a new
    // one handed over in `owned`. Null for a kind no one serves.
    ICSServerInfoReadWrite* readWriteFor(CMServer* server, std::unique_ptr<ICSServerInfoReadWrite>& owned);

    // The readers and writers of the kinds saved during the open batch, by database kind; owned.
    std::map<std::int32_t, std::unique_ptr<ICSServerInfoReadWrite>> m_readWriteCache;
    // The connection data being changed during a batch; absent outside one.
    std::unique_ptr<COPlistValue> m_batchDictionary;
    // The connection data's lock, held from the batch's read to its write.
    std::unique_lock<std::recursive_mutex> m_batchLock;
    std::string m_accountKey;
    ICSAppFactory* m_appFactory;                                  // not owned
    ICSServerInfoReadWriteFactory* m_serverInfoReadWriteFactory;  // not owned
    ICSJumpReadWriteFactory* m_jumpReadWriteFactory;              // not owned
    bool m_batching = false;
};

class ICSSaveLoadContextFactory : public ICSFactory {
public:
    // The edition's saved-context service, owned by the caller.
    virtual ICSSaveLoadContext* create() = 0;
};
