// A fresh settings root per test: XDG_DATA_HOME and the settings folder point into the test's temporary folder,
// the shared managers are made again, and the interface hooks answer from a script and record what was shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/settings/CSInterfaceHooks.h"
#include "bridge/settings/KORKeyChainStore.h"
#include "bridge/settings/PlistManager.h"
#include "bridge/settings/Preferences.h"
#include "bridge/settings/SettingsLog.h"
#include "engine/runtime/AppFolders.h"
#include "tests/support/TempDir.h"

namespace corelline::test {

class SettingsTest : public TempDirTest {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "CORELLINE_SETTINGS_DIR", "DBUS_SESSION_BUS_ADDRESS"}) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        }
        ::setenv("XDG_DATA_HOME", tmp.file("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", tmp.file("config").c_str(), 1);
        ::setenv("CORELLINE_SETTINGS_DIR", tmp.file("settings").c_str(), 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // the keychain's file store
        resetShared();
        STInterfaceHooks hooks;
        hooks.runModalAlert = [this](const STAlert& alert) {
            std::lock_guard guard(lock_);
            modal.push_back(alert);
            return answer;
        };
        hooks.showAlert = [this](const STAlert& alert) {
            std::lock_guard guard(lock_);
            shown.push_back(alert);
        };
        hooks.isDarkTheme = [this] { return dark; };
        CSInterfaceHooks::install(hooks);
        setSettingsLogSink([this](const std::string& line) {
            std::lock_guard guard(lock_);
            log.push_back(line);
        });
    }

    void TearDown() override {
        resetShared();
        CSInterfaceHooks::install({});
        setSettingsLogSink({});
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "CORELLINE_SETTINGS_DIR", "DBUS_SESSION_BUS_ADDRESS"}) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }

    static void resetShared() {
        PlistManager::resetDefaultManager();
        KORKeyChainStore::resetDefaultKeyChainStore();
        resetStandardUserDefaults();
    }

    std::string common() const { return applicationSupportCommonFolder(); }
    std::string productLine() const { return applicationSupportProductLineFolder(); }

    int answer = -1;  // the button the scripted user chooses in a modal alert
    bool dark = false;
    std::vector<STAlert> modal;
    std::vector<STAlert> shown;
    std::vector<std::string> log;

private:
    std::mutex lock_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace corelline::test
