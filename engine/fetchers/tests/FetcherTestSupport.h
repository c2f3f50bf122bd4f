// Shared pieces of the fetcher tests: a PostgreSQL server of the model pointing at the sandbox under a fresh login
// role, kept open so that its pool keeps the sessions the fetchers borrow.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxLogin.h"
#include "tests/support/ServerLogin.h"

namespace corelline::test {

class FetcherTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        role_ = std::make_unique<TestRole>(conn(), "known-pw-1");
        role_->run("ALTER ROLE " + role_->name + " SUPERUSER");
        const SandboxLogin login = sandboxLogin();
        server_ = new CMServer_PGSQL;
        server_->name = "sandbox";
        CMServerSettings_PGSQL* settings = server_->getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(role_->name);
        settings->setDefaultDatabase(login.database);
        settings->setPassword(app_.getSecurityCenterFactory()->getShared()->encryptText("known-pw-1"));
        context_.getLocalProject()->addObject(server_);
        server_->incrementActiveSessions();
    }
    void TearDown() override {
        closeSessions();
        role_.reset();
        PgTest::TearDown();
    }

    // Disconnects and forgets every pooled session of the server.
    void closeSessions() {
        observers_.clear();
        if (server_ != nullptr) {
            ICSConnPoolCenter* pool = app_.getConnPoolCenterFactory()->getPoolCenter(2, &context_);
            for (CMConnSession* session : pool->sessionsOf(server_)) {
                std::unique_ptr<ICSConnRDBMS> connection(
                    app_.getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
                connection->disconnect();
                pool->removeSession(server_, session);
            }
            pool->closePool(server_);
        }
    }

    // Counts the notifications of the name, with their subjects and values.
    void observe(const char* name) {
        ICSNotificationCenter* centre = app_.getNotificationCenterFactory()->getShared();
        observers_.emplace_back(centre->addObserver(name, nullptr, [this](std::string, void* subject, void* info) {
            posted_.emplace_back(subject, *static_cast<std::int32_t*>(info));
        }));
    }

    CSAppFactory app_;
    CMContext context_;
    CMServer_PGSQL* server_ = nullptr;  // owned by the context's project
    std::unique_ptr<TestRole> role_;
    std::vector<std::unique_ptr<ICSObserver>> observers_;
    std::vector<std::pair<void*, std::int32_t>> posted_;
};

}  // namespace corelline::test
