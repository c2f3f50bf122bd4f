// Opening a database of an open connection (a session connected to it, then its schema list, each step on a
// worker thread while the caller waits and may be stopped) and dropping databases.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/CSObjectDeleter.h"
#include "engine/runtime/ICSAppFactory.h"

class CMCatalog;
class CMContext;
class CSWaitSignal;

class ICSCatalogAction {
public:
    virtual ~ICSCatalogAction() = default;
    // 0 or less on success, else an error number. `operationId` is the caller's operation, asked only whether it
    // was stopped; its stop handler calls interruptWait.
    virtual std::int32_t openCatalog(CMCatalog* catalog, std::int32_t operationId) = 0;
    virtual std::int32_t closeCatalog(CMCatalog* catalog) = 0;
    // Wakes the thread waiting inside openCatalog.
    virtual void interruptWait() = 0;
};

class CSCatalogAction : public ICSCatalogAction {
public:
    CSCatalogAction(ICSAppFactory* appFactory, CMContext* context);
    ~CSCatalogAction() override;
    CSCatalogAction(const CSCatalogAction&) = delete;
    CSCatalogAction& operator=(const CSCatalogAction&) = delete;

    std::int32_t openCatalog(CMCatalog* catalog, std::int32_t operationId) override;
    std::int32_t closeCatalog(CMCatalog*) override { return 0; }
    void interruptWait() override;

    std::int32_t _openCatalog_Connect(CMCatalog* catalog, std::int32_t operationId);
    std::int32_t _openCatalog_Fetch(CMCatalog* catalog, std::int32_t operationId);

protected:
    ICSObjectConnActionFactory* connActionFactory;  // not owned
    // Shared with the steps' workers, so that a worker outliving a stopped caller and the deleted action still
    // signals a live condition (its result cell is shared the same way).
    std::shared_ptr<CSWaitSignal> waitCondition;
    ICSAppFactory* appFactory;  // not owned
    CMContext* context;         // not owned
};

// The PostgreSQL database action: the action of the connection tree and the deleter of databases (code 21).
class CSCatalogAction_PGSQL final : public CSCatalogAction, public CSObjectDeleter {
public:
    CSCatalogAction_PGSQL(ICSAppFactory* appFactory, CMContext* context);

    // Each database is dropped by an execution of its own on a session of the server, after the server's idle
    // pooled sessions on it were closed; the model follows each drop, and the first failure stops the call.
    std::int32_t deleteObject(CMBase* object) override;
    std::int32_t deleteObjects(const COList<CMBase*>& objects) override;
};

class ICSCatalogActionFactory : public ICSFactory {
public:
    // A new action owned by the caller.
    virtual ICSCatalogAction* create(CMContext* context) = 0;
};

class CSCatalogActionFactory final : public ICSCatalogActionFactory {
public:
    explicit CSCatalogActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSCatalogAction* create(CMContext* context) override { return new CSCatalogAction(m_appFactory, context); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
