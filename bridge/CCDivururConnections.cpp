// The controller's opening and closing of connections, databases and schemas: each open a named operation that
// windows can stop, the failures turned into events, and the identifier fill started after a database or schema
// has opened.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/objects/CSCatalogAction.h"
#include "engine/objects/CSSchemaAction.h"
#include "engine/objects/ICSServerAction.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/SQLite3Library.h"

namespace {

bool fetchesIdentifiersOfCatalogs(std::int32_t kind) { return kind == 2 || kind == 5; }
bool fetchesIdentifiersOfSchemas(std::int32_t kind) {
    return kind == 1 || kind == 3 || kind == 4 || kind == 6 || kind == 8;
}

// Opens a database or schema under its named operation, unless one of the object runs (true at once): a stop
// ends silently, a failure is reported with the object as subject. `opened` runs after a successful open.
template <typename Action, typename Open, typename Opened>
bool runGuardedOpen(CCDivurur& controller, ICSOperationCenter* operations, const char* name, CMObject* object,
                    Action* action, Open open, Opened opened) {
    const std::int32_t operation =
        operations->startOperationUnlessRunning(name, object, [action] { action->interruptWait(); });
    if (operation == -1) return true;
    const std::int32_t code = open(operation);
    bool done = false;
    if (operations->isOperationCancelled(operation)) {
        controller.errorDiscard(code);
    } else if (code > 0) {
        controller.notifyError(code, object);
    } else {
        done = true;
        opened();
    }
    operations->endOperation(operation);
    return done;
}

}  // namespace

void CCDivurur::postOpenError(std::int32_t code, CMObject* server) {
    std::string name;
    std::string message;
    m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, name, message);
    postNotification(CSNotificationName::CMServerOpenConnectionError, server, message.data());
}

bool CCDivurur::openConnection(CMObject* object, const PasswordPrompt& prompt) {
    auto* server = dynamic_cast<CMServer*>(object);
    if (server == nullptr || m_appFactory == nullptr) return false;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    std::unique_ptr<ICSServerAction> action(
        m_appFactory->getServerActionFactory()->create(server->getServerType(), m_context));
    if (!action) return false;
    ICSServerAction* stopTarget = action.get();
    // Looking for a running open and beginning this one are one step: of two callers only one opens.
    const std::int32_t operation = operations->startOperationUnlessRunning(
        CSOperationName::OpenConnection, server, [stopTarget] { stopTarget->interruptWait(); });
    if (operation == -1) return true;
    bool cancelled = false;
    const std::int32_t code = action->openServer(server, operation, prompt, &cancelled);
    bool opened = false;
    if (cancelled || operations->isOperationCancelled(operation)) {
        errorDiscard(code);
    } else if (code <= 0) {
        opened = true;
    } else {
        postOpenError(code, server);
    }
    operations->endOperation(operation);
    return opened;
}

bool CCDivurur::beginUseServer(CMObject* object, bool connect, const PasswordPrompt& prompt) {
    auto* server = dynamic_cast<CMServer*>(object);
    if (server == nullptr || m_appFactory == nullptr) return false;
    std::unique_ptr<ICSServerAction> action(
        m_appFactory->getServerActionFactory()->create(server->getServerType(), m_context));
    if (!action) return false;
    bool cancelled = false;
    const std::int32_t code = action->beginUseServer(server, connect, prompt, &cancelled);
    if (cancelled) {
        errorDiscard(code);
        return false;
    }
    if (code <= 0) return true;
    postOpenError(code, server);
    return false;
}

bool CCDivurur::closeConnection(CMObject* object) {
    auto* server = dynamic_cast<CMServer*>(object);
    if (server == nullptr || m_appFactory == nullptr) return false;
    std::unique_ptr<ICSServerAction> action(
        m_appFactory->getServerActionFactory()->create(server->getServerType(), m_context));
    if (!action) return false;
    const std::int32_t code = action->endUseServer(server);
    if (code > 0) {
        notifyError(code, nullptr);
        return false;
    }
    return true;
}

bool CCDivurur::disconnectServer(CMObject* object, const CloseConfirmation& confirm) {
    auto* server = dynamic_cast<CMServer*>(object);
    if (server == nullptr || m_appFactory == nullptr) return false;
    if (confirm) {
        bool transactionOpen = false;
        ICSConnPoolCenter* pool =
            m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_context);
        for (CMConnSession* session : pool->sessionsOf(server)) {
            if (session != nullptr && session->inTransaction.load()) transactionOpen = true;
        }
        if (transactionOpen && !confirm(server)) return false;
    }
    // The fills of the server's databases and of their schemas stop first.
    std::vector<CMObject*> databases;
    {
        ICSPropertyAccessor* accessor = propertyAccessorCreateForRead(server);
        if (COReadableList<CMHolder*>* children = server->getObjects()) {
            for (std::uint64_t i = 0; i < children->count(); ++i) databases.push_back(children->at(i));
        }
        propertyAccessorRelease(accessor);
    }
    stopIdentifierCacheFetchesOfChildren(server);
    for (CMObject* database : databases) stopIdentifierCacheFetchesOfChildren(database);
    std::unique_ptr<ICSServerAction> action(
        m_appFactory->getServerActionFactory()->create(server->getServerType(), m_context));
    if (!action) return false;
    const std::int32_t code = action->closeServer(server);
    if (code > 0) {
        notifyError(code, nullptr);
        return false;
    }
    return true;
}

void CCDivurur::startIdentifierTask(CMObject* holder) {
    if (!isSQLite3LibraryLoaded() || m_appFactory == nullptr) return;
    ICSThreadCenter* threads = m_appFactory->getThreadCenterFactory()->getShared();
    threads->startThread([this, holder](std::atomic<bool>*) {
        if (!identifierCacheHasTooManyIdentifiers(holder)) identifierCacheFetchHolder(holder);
    });
}

bool CCDivurur::openCatalog(CMObject* object, bool fetchIdentifiers) {
    auto* catalog = dynamic_cast<CMCatalog*>(object);
    if (catalog == nullptr || m_appFactory == nullptr) return false;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    std::unique_ptr<ICSCatalogAction> action(m_appFactory->getCatalogActionFactory()->create(m_context));
    if (!action) return false;
    return runGuardedOpen(
        *this, operations, CSOperationName::OpenCatalog, catalog, action.get(),
        [&](std::int32_t operation) { return action->openCatalog(catalog, operation); },
        [&] {
            if (fetchIdentifiers && fetchesIdentifiersOfCatalogs(objectServerType(catalog))) {
                startIdentifierTask(catalog);
            }
        });
}

bool CCDivurur::closeCatalog(CMObject* object) {
    auto* catalog = dynamic_cast<CMCatalog*>(object);
    if (catalog == nullptr || m_appFactory == nullptr) return true;
    std::unique_ptr<ICSCatalogAction> action(m_appFactory->getCatalogActionFactory()->create(m_context));
    if (action) action->closeCatalog(catalog);
    return true;
}

bool CCDivurur::openSchema(CMObject* object, bool fetchIdentifiers) {
    auto* schema = dynamic_cast<CMSchema*>(object);
    if (schema == nullptr || m_appFactory == nullptr) return false;
    const std::int32_t kind = objectServerType(schema);
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    std::unique_ptr<ICSSchemaAction> action(m_appFactory->getSchemaActionFactory()->create(kind));
    if (!action) return false;
    return runGuardedOpen(
        *this, operations, CSOperationName::OpenSchema, schema, action.get(),
        [&](std::int32_t operation) { return action->openSchema(schema, operation); },
        [&] {
            if (fetchIdentifiers && fetchesIdentifiersOfSchemas(kind)) startIdentifierTask(schema);
        });
}

bool CCDivurur::closeSchema(CMObject* object) {
    auto* schema = dynamic_cast<CMSchema*>(object);
    if (schema == nullptr || m_appFactory == nullptr) return true;
    std::unique_ptr<ICSSchemaAction> action(m_appFactory->getSchemaActionFactory()->create(objectServerType(schema)));
    if (action) action->closeSchema(schema);
    return true;
}
