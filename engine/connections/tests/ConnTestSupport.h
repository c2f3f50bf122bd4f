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

#include <filesystem>

#include "engine/model/CMSSL.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "tests/support/SshdServer.h"

namespace corelline::test {

// Points the settings' SSH tunnel at the test sshd (its user key, public-key login) and the SSH-folder hook at the
// sshd's empty client folder; with `acceptKeys` every unknown server key is accepted.
inline void useTestSshd(CMServerSettings_PGSQL* settings, const SshdServer& sshd, bool acceptKeys) {
    const std::string client = sshd.clientFolder();
    std::filesystem::remove(client + "/known_hosts");
    CSBridgeCallbacks::setSSHFolderCallback([client] { return client; });
    if (acceptKeys) {
        CSBridgeCallbacks::setSSHHostKeyCallback(
            [](const std::string&, int, const std::string&, const std::string&, const std::string&) { return true; });
    }
    CMConnSSHTunnel* record = settings->getSshTunnel();
    settings->useSshTunnel = true;
    record->host = "127.0.0.1";
    record->port = static_cast<std::uint32_t>(sshd.port());
    record->userName = sshd.userName();
    record->authenticationMethod = CMConnSSHTunnel::AuthPublicKey;
    CMBookmarkedPath key;
    key.setPath(sshd.userKey());
    record->setPrivateKeyFile(key);
}

// Takes the hooks back out.
inline void forgetTestSshd() {
    CSBridgeCallbacks::setSSHFolderCallback(nullptr);
    CSBridgeCallbacks::setSSHHostKeyCallback(nullptr);
}

}  // namespace corelline::test
