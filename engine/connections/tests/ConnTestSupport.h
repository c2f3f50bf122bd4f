// Shared pieces of the connection tests: the sandbox's connection settings as a server settings object (password
// enciphered as the model keeps it), sessions with their locks, and waiting for a condition with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/ICSSyncLock.h"
#include "tests/support/SandboxLogin.h"

namespace corelline::test {

// Settings of the sandbox's login; the password enciphered by the security centre.
inline CMServerSettings_PGSQL* sandboxSettings(ICSAppFactory* appFactory, const SandboxLogin& login) {
    auto* settings = new CMServerSettings_PGSQL;
    settings->setHost(login.host);
    settings->setPort(login.port);
    settings->setUserName(login.user);
    settings->setDefaultDatabase(login.database);
    settings->setPassword(appFactory->getSecurityCenterFactory()->getShared()->encryptText(login.password));
    return settings;
}

// A PostgreSQL session with its two locks, outside any pool.
struct TestSession {
    TestSession(ICSAppFactory* appFactory, CMServerSettings_PGSQL* settings, const std::string& database) {
        session.connectionLock = appFactory->getSyncLockFactory()->createRecursiveMutex();
        session.statementLock = appFactory->getSyncLockFactory()->createRecursiveMutex();
        session.setServerSettings(settings);
        session.databaseName = database;
    }
    ~TestSession() {
        delete session.connectionLock;
        delete session.statementLock;
    }
    CMConnSession_PGSQL session;
};

// Polls until the condition holds or five seconds passed; the condition's last answer.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace corelline::test

#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {

// Takes the error out of the factory's error centre; its message ("" when there is none).
inline std::string takeMessage(ICSAppFactory* appFactory, std::int32_t number) {
    std::string code;
    std::string message;
    appFactory->getErrorCenterFactory()->getShared()->takeError(number, code, message);
    return message;
}

}  // namespace corelline::test
