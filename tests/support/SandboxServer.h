// A PostgreSQL server in a context's local project that logs in to the sandbox as its superuser, with the sandbox
// database under it and, when a schema name is given, that schema under the database. The pool of the server is
// closed when the helper goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/SandboxLogin.h"

namespace corelline::test {

struct SandboxServer {
    SandboxServer(ICSAppFactory* app, CMContext* context, const std::string& schemaName = "")
        : app(app), context(context) {
        const SandboxLogin login = sandboxLogin();
        server = new CMServer_PGSQL;
        server->name = "sandbox";
        CMServerSettings_PGSQL* settings = server->getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(login.user);
        settings->setDefaultDatabase(login.database);
        settings->setPassword(app->getSecurityCenterFactory()->getShared()->encryptText(login.password));
        context->getLocalProject()->addObject(server);
        catalog = new CMCatalog_PGSQL;
        catalog->name = login.database;
        server->addCatalog(catalog);
        if (!schemaName.empty()) {
            schema = new CMSchema_PGSQL;
            schema->name = schemaName;
            catalog->addSchema(schema);
        }
    }
    // Opens one session on the schema (else the database) and gives it back, so that the server knows its version
    // as it does once the connection tree has opened it. 0, or the error number.
    std::int32_t connectOnce() {
        std::unique_ptr<ICSObjectConnAction> action(app->getObjectConnActionFactory()->create(2, context));
        CMObject* holder = schema != nullptr ? static_cast<CMObject*>(schema) : static_cast<CMObject*>(catalog);
        CMConnSession* session = nullptr;
        const std::int32_t code = action->acquireSession(holder, &session);
        if (session != nullptr) action->releaseSession(holder, session, false);
        return code;
    }
    ~SandboxServer() { app->getConnPoolCenterFactory()->getPoolCenter(2, context)->closePool(server); }
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    ICSAppFactory* app;
    CMContext* context;
    CMServer_PGSQL* server = nullptr;    // owned by the context's project
    CMCatalog_PGSQL* catalog = nullptr;  // owned by the server
    CMSchema_PGSQL* schema = nullptr;    // owned by the catalog
};

}  // namespace corelline::test
