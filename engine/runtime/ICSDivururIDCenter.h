// The cloud collaboration service as the engine's object actions see it: whether an account is signed in, and
// the cloud side of deleting, copying and moving connections of cloud projects. The cloud engine registers its
// centre here; until it does, the factory's own centre answers that nobody is signed in and refuses every cloud
// change with "Not signed in.".
#pragma once

#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMDivururCloudContextInfo;
class CSDivururCloudCallbackHandler;
class CSDivururCloudResponder;
class CMProject;
class CMServer;
class CMVirtualGroup;

// The cloud centre's action part: every operation answers 0 or an error number of the error centre.
class ICSDivururCloudAction {
public:
    virtual ~ICSDivururCloudAction() = default;
    virtual std::int32_t deleteServer(CMServer* server) = 0;
    // On success *newServer receives the copy or the moved connection, placed in the target project.
    virtual std::int32_t copyServer(CMServer* server, CMProject* targetProject, CMServer** newServer) = 0;
    virtual std::int32_t moveServer(CMServer* server, CMProject* targetProject, CMServer** newServer) = 0;
    // Virtual groups of a cloud project: a new group, a renamed one (with its old name), changed members, a
    // removed group.
    virtual std::int32_t addVirtualGroup(CMVirtualGroup*) { return 0; }
    virtual std::int32_t renameVirtualGroup(CMVirtualGroup*, const std::string& /*oldName*/) { return 0; }
    virtual std::int32_t updateVirtualGroup(CMVirtualGroup*) { return 0; }
    virtual std::int32_t removeVirtualGroup(CMVirtualGroup*) { return 0; }
    // Downloads the avatars of the users the JSON text lists (within the operation group, or none); the responder
    // then posts "DivururCloudAccountDownloadUserAvatarsInJsonCompleted" with the caller's value as subject and the
    // resulting text (empty on failure). 0 or an error number.
    virtual std::int32_t downloadUserAvatarsInJson(const std::string& /*json*/, void* /*callerValue*/,
                                                   void* /*operationGroup*/) {
        return 0;
    }
};

class ICSDivururCloudCenter {
public:
    virtual ~ICSDivururCloudCenter() = default;
    virtual bool isSignedIn() = 0;
    // The signed-in account's user identifier; empty when none.
    virtual std::string accountIdentifier() = 0;
    // The centre's action part; lives as long as the centre.
    virtual ICSDivururCloudAction* cloudAction() = 0;
    // Adds or updates a file object's file in the cloud copy of its project: 0 or an error number.
    virtual std::int32_t updateFile(CMBase*) { return 0; }
    // The folder of the cloud projects' virtual groups file; empty when there is none.
    virtual std::string vgroupJsonDirectory() { return {}; }
    // What the cloud-sync library's callbacks reach through the centre that owns its context: the responder that
    // turns account events into engine events, the handler of the registered callbacks, the context whose project
    // list the projects are, and the project index. Null for a centre without a library context.
    virtual CSDivururCloudResponder* responder() { return nullptr; }
    virtual CSDivururCloudCallbackHandler* getCallbackHandler() { return nullptr; }
    virtual CMContext* getProjectContext() { return nullptr; }
    virtual CMDivururCloudContextInfo* getCloudContextInfo() { return nullptr; }
    // Hands the account's login data to the application's account-data store; 0.
    virtual std::int32_t saveLoginData() { return 0; }
    // The engine's start makes the centre's two account objects (the cloud account and the second account); its end
    // shuts both down. A centre without accounts of its own has nothing to do.
    virtual void setUpAccounts() {}
    virtual void shutDownAccounts() {}
    // Whether the signed-in user's login has run out (then nothing is fetched for that user).
    virtual bool loginHasExpired() { return false; }
    // Starts fetching the cloud projects with their servers and virtual groups and returns at once: 0 or an error
    // number.
    virtual std::int32_t fetchProjectsServersVirtualGroupsAsync() { return 0; }
};

class ICSDivururIDCenterFactory : public ICSFactory {
public:
    // The cloud centre for the context: the registered one, else the factory's signed-out centre. Not owned.
    virtual ICSDivururCloudCenter* getCloudCenter(CMContext* context) = 0;
    // The cloud engine hands in its centre (null gives the signed-out centre back); the caller keeps ownership
    // and keeps it alive while registered.
    virtual void registerCloudCenter(ICSDivururCloudCenter* center) = 0;
};

class CSDivururIDCenterFactory final : public ICSDivururIDCenterFactory {
public:
    explicit CSDivururIDCenterFactory(ICSAppFactory* appFactory) : m_signedOut(appFactory) {}

    ICSDivururCloudCenter* getCloudCenter(CMContext*) override {
        ICSDivururCloudCenter* registered = m_registered.load();
        return registered != nullptr ? registered : &m_signedOut;
    }
    void registerCloudCenter(ICSDivururCloudCenter* center) override { m_registered.store(center); }

private:
    // Nobody signed in: no account, and every cloud change fails.
    class SignedOutCenter final : public ICSDivururCloudCenter, public ICSDivururCloudAction {
    public:
        explicit SignedOutCenter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
        bool isSignedIn() override { return false; }
        std::string accountIdentifier() override { return {}; }
        ICSDivururCloudAction* cloudAction() override { return this; }
        // A private folder of this run (0700, made once), standing in for the sync library's folder.
        std::string vgroupJsonDirectory() override {
            std::call_once(m_folderOnce, [this] {
                const char* tmp = std::getenv("TMPDIR");
                std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/cloud-vgroups-XXXXXX";
                if (::mkdtemp(pattern.data()) != nullptr) m_folder = pattern;
            });
            return m_folder;
        }
        std::int32_t deleteServer(CMServer*) override { return refuse(); }
        std::int32_t copyServer(CMServer*, CMProject*, CMServer** newServer) override {
            if (newServer != nullptr) *newServer = nullptr;
            return refuse();
        }
        std::int32_t moveServer(CMServer*, CMProject*, CMServer** newServer) override {
            if (newServer != nullptr) *newServer = nullptr;
            return refuse();
        }

    private:
        std::once_flag m_folderOnce;
        std::string m_folder;
        std::int32_t refuse() {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "Not signed in."));
        }
        ICSAppFactory* m_appFactory;
    };

    SignedOutCenter m_signedOut;
    std::atomic<ICSDivururCloudCenter*> m_registered{nullptr};
};
