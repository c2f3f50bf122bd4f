// The callbacks through which the engine reaches what the application keeps for it: stored passwords, the
// connection data, the information property list and the schedules, the cloud account, the application folders
// and the translations. The application installs them once at start-up, before the engine is first used; tests
// install their own. Any of them may be missing, and the engine then skips the work that needs it (no password,
// no dictionary, the untranslated text).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/plist/COPlistValue.h"

// The size of the buffer a translation is written into, its terminating NUL included.
inline constexpr std::size_t kLocalizeBufferSize = 1024;

struct STBridgeCallbacks {
    // Keychain (kind "conn", "ssl", "ssh", "httptunnel", "encrypt", "attacheddb"; user id, project id, connection
    // name, database kind name, account). The load fills the stored password, or leaves the text empty.
    std::function<void(std::string& password, const std::string& kind, const std::string& userId,
                       const std::string& projectId, const std::string& connectionName, const std::string& dbType,
                       const std::string& account)>
        keyChainLoad;
    std::function<void(const std::string& password, const std::string& kind, const std::string& userId,
                       const std::string& projectId, const std::string& connectionName, const std::string& dbType,
                       const std::string& account)>
        keyChainSave;

    // The whole connection data (account key -> project uuid -> project entries), a private copy; false when there
    // is none.
    std::function<bool(COPlistValue& data)> readConnectionData;
    // Replaces the whole connection data and saves it.
    std::function<void(const COPlistValue& data)> writeConnectionData;
    // One section of the information property list (such as "favorites"), a private copy; false when there is no
    // such section.
    std::function<bool(const std::string& key, COPlistValue& value)> readInfoData;
    // Replaces the section's contents and saves the information property list.
    std::function<void(const std::string& key, const COPlistValue& value)> writeInfoData;

    // Cloud: the device description, the stored account of a login kind (load, save, clear), a question to the user
    // answered with one of the offered action codes (-1 for none), the signed-in account's id (empty when nobody is
    // signed in) and the translation of the cloud texts.
    std::function<bool(COPlistValue& data)> cloudDeviceData;
    std::function<bool(const std::string& loginKind, COPlistValue& data)> cloudAccountDataLoad;
    std::function<void(const std::string& loginKind, const COPlistValue& data)> cloudAccountDataSave;
    std::function<void(const std::string& loginKind)> cloudAccountDataClear;
    std::function<int(int questionKind, const std::string& message, const std::vector<int>& actions)>
        cloudAskUserAction;
    std::function<void(std::string& accountId)> cloudAccount;
    // Writes the translation of the text, NUL-terminated, into a zero-filled buffer of kLocalizeBufferSize bytes.
    std::function<void(const char* text, char* buffer)> cloudLocalize;

    // The common application-support folder, and this edition's own folder in it.
    std::function<std::string()> applicationSupportFolder;
    std::function<std::string()> applicationSupportProductLineFolder;

    // The schedules of the batch jobs, a private copy; false when there are none. The save replaces and saves them.
    std::function<bool(COPlistValue& data)> readScheduleData;
    std::function<void(const COPlistValue& data)> writeScheduleData;

    // The SSH folder to use; empty leaves the SSH library's own default in force.
    std::function<std::string()> sshFolder;
    // Asked for an SSH server key that the known-hosts file does not hold yet (host, port, key type, the key's
    // SHA-256 fingerprint and its SHA-1 hash as colon-separated hex): true records the key and logs in. Without
    // it unknown keys are refused.
    std::function<bool(const std::string& host, int port, const std::string& keyType, const std::string& sha256,
                       const std::string& sha1)>
        sshAcceptHostKey;
    // Writes the translation of an engine text as cloudLocalize does.
    std::function<void(const char* text, char* buffer)> localize;
};

// The process-wide set of callbacks. Installing replaces the whole set; each setter fills its own group. A copy is
// handed out so that a caller never runs a callback while another thread installs a new set.
class CSBridgeCallbacks {
public:
    static void install(STBridgeCallbacks callbacks);
    static STBridgeCallbacks current();

    static void setKeyChainCallbacks(decltype(STBridgeCallbacks::keyChainLoad) load,
                                     decltype(STBridgeCallbacks::keyChainSave) save);
    static void setConnDataCallbacks(decltype(STBridgeCallbacks::readConnectionData) load,
                                     decltype(STBridgeCallbacks::writeConnectionData) save);
    static void setInfoDataCallbacks(decltype(STBridgeCallbacks::readInfoData) load,
                                     decltype(STBridgeCallbacks::writeInfoData) save);
    static void setCloudCallbacks(decltype(STBridgeCallbacks::cloudDeviceData) deviceData,
                                  decltype(STBridgeCallbacks::cloudAccountDataLoad) accountDataLoad,
                                  decltype(STBridgeCallbacks::cloudAccountDataSave) accountDataSave,
                                  decltype(STBridgeCallbacks::cloudAccountDataClear) accountDataClear,
                                  decltype(STBridgeCallbacks::cloudAskUserAction) askUserAction,
                                  decltype(STBridgeCallbacks::cloudAccount) userId,
                                  decltype(STBridgeCallbacks::cloudLocalize) localize);
    static void setAppSupportFolderCallbacks(decltype(STBridgeCallbacks::applicationSupportFolder) common,
                                             decltype(STBridgeCallbacks::applicationSupportProductLineFolder) productLine);
    static void setScheduleDataCallbacks(decltype(STBridgeCallbacks::readScheduleData) load,
                                         decltype(STBridgeCallbacks::writeScheduleData) save);
    static void setSSHFolderCallback(decltype(STBridgeCallbacks::sshFolder) folder);
    static void setSSHHostKeyCallback(decltype(STBridgeCallbacks::sshAcceptHostKey) accept);
    static void setLocalizationCallback(decltype(STBridgeCallbacks::localize) localize);
};
