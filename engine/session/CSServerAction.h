// The server action: opening, testing, using and closing saved connections, and deleting, copying and moving
// them. Every step that waits on the network runs on a worker thread while the caller waits, so that a stop
// request wakes the caller at once; the worker then finishes on its own and its late result is discarded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/objects/ICSObjectCopier.h"
#include "engine/objects/ICSObjectDeleter.h"
#include "engine/objects/ICSServerAction.h"

class ICSObjectConnActionFactory;
class CSWaitSignal;

class CSServerAction final : public ICSServerAction, public ICSObjectDeleter, public ICSObjectCopier {
public:
    CSServerAction(ICSAppFactory* appFactory, CMContext* context);
    ~CSServerAction() override;
    CSServerAction(const CSServerAction&) = delete;
    CSServerAction& operator=(const CSServerAction&) = delete;

    std::int32_t openServer(CMServer* server, std::int32_t operationId, const PasswordCallback& prompt,
                            bool* cancelled) override;
    std::int32_t testConnection(CMServer* server, std::int32_t operationId) override;
    std::int32_t closeServer(CMServer* server) override;
    std::int32_t beginUseServer(CMServer* server, bool connect, const PasswordCallback& prompt,
                                bool* cancelled) override;
    std::int32_t endUseServer(CMServer* server) override { return closeServer(server); }
    void interruptWait() override;
    std::int32_t flushServer(CMServer*, std::int32_t) override { return 0; }

    std::int32_t deleteObject(CMBase* object) override;
    std::int32_t deleteObjects(const COList<CMBase*>& objects) override;
    std::int32_t emptyObject(CMBase*) override { return 0; }
    std::int32_t emptyObjects(const COList<CMBase*>&) override { return 0; }
    std::int32_t truncateObject(CMBase*) override { return 0; }
    std::int32_t truncateObjects(const COList<CMBase*>&) override { return 0; }

    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
    std::int32_t moveObject(CMBase* source, CMBase* target, bool flag, CMBase** newObject) override;
    // A server copy runs no statement that could be cancelled.
    std::int32_t cancelPaste() override { return 0; }

    // The child kind fetched when a server of the kind opens (21 databases for PostgreSQL).
    static std::int32_t childKindOf(std::int32_t serverKind);

private:
    std::int32_t raiseUseCount(CMServer* server);
    std::int32_t _openServer_Connect(CMServer* server, std::int32_t operationId, bool test,
                                     const PasswordCallback& prompt, bool* cancelled);
    std::int32_t _openServer_Info(CMServer* server, std::int32_t operationId, const PasswordCallback& prompt);
    std::int32_t _openServer_Fetch(CMServer* server, std::int32_t operationId);
    // Asks for every password the settings do not keep; false when the user cancelled.
    bool collectServerPasswords(CMServer* server, const PasswordCallback& prompt, std::int32_t& saveBits);
    // 0, a positive code, or -1 when the user cancelled.
    std::int32_t changeExpiredPassword(CMServer* server, const PasswordCallback& prompt);
    // Runs the work on a worker thread under its own operation and waits for it or for a stop of the caller's
    // operation. 0 without doing anything when a step of that name already runs on the server.
    // The paste (copy) and move of a connection, both through the cloud.
    std::int32_t transferServer(CMBase* source, CMBase* target, bool move, CMBase** newObject);
    std::int32_t runStep(CMServer* server, std::int32_t callerOperation, const char* stepName,
                         std::function<std::int32_t()> work);

    ICSAppFactory* m_appFactory;                       // not owned
    ICSObjectConnActionFactory* m_objConnActionFactory;  // not owned
    // The wake-up condition, shared with the workers so that a worker outliving a stopped action still finds it.
    std::shared_ptr<CSWaitSignal> m_wait;
    CMContext* m_context;  // not owned
};

class CSServerActionFactory final : public ICSServerActionFactory {
public:
    explicit CSServerActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSServerAction* create(std::int32_t, CMContext* context) override {
        return new CSServerAction(m_appFactory, context);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
