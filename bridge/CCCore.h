// The interface side's entry to the engine. Before the engine does any work, CCCore fills every engine callback
// slot once: the keychain, the connection, information and schedule data, the cloud account, the application
// folders, the SSH folder and the translations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plist/COPlistValue.h"

class CCDivurur;
class CMObject;
namespace dispatch {
class OperationQueue;
}

class CCCore {
public:
    // The one engine controller, made on the first call (on the main thread) and kept for the process; null once
    // shutDownBackend has run.
    static CCDivurur* backend();
    // At exit, on the main thread: deletes the controller, which takes a started engine down in order (its threads
    // stopped and joined, its context freed). Later calls do nothing.
    static void shutDownBackend();
    // The shared background queue of the windows' engine work, at most 10 operations at once; made on the first
    // call and kept for the process.
    static dispatch::OperationQueue* defaultQueue();
    // The holder whose identifiers code completion caches for the object: its schema for servers of kinds 1, 3, 4,
    // 6 and 8, its database for kinds 2 and 5 (the database of the connection settings for the server itself),
    // none for other kinds; when none is found, the server with acceptServer, else null.
    static CMObject* idCacheObtainFetchHolder(CMObject* object, bool acceptServer);

    // Fills the slots; the first call does it, later calls return at once (from any thread).
    static void initialize();
    // The installers, in the order initialize runs them.
    static void initializeCallback();
    static void initializeKeyChainCallback();
    static void initializeConnDataCallback();
    static void initializeInfoDataCallback();
    static void initializeCloudCallback();
    static void initializeAppSupportFolderCallback();
    static void initializeScheduleDataCallback();
    static void initializeSSHFolderCallback();
    static void initializeLocalizationCallback();

    // The keychain kind of a callback's kind text ("ssh" 1, "httptunnel" 2, "encrypt" 3, "attacheddb" 4, "ssl" its
    // own kind, any other text 0); compared exactly.
    static std::uint32_t keyTypeForKind(const std::string& kind);
    // Copies the translation of `text` in the string table into the 1024-byte buffer, NUL-terminated and cut at a
    // character boundary; a text without a translation is copied itself.
    static void localizeInto(const std::string& table, const char* text, char* buffer);
};

// The signed-in cloud account as the cloud account centre keeps it: info.plist's "ksylogindata" section, with its
// sign-in ticket "tgt" kept in the keychain instead of the file.
namespace CSCloudAccountData {
// A copy of the section with the ticket put back.
COPlistValue accountData();
// Replaces the section's contents (the ticket goes to the keychain) and saves info.plist.
void setAccountData(const COPlistValue& data);
// Removes the section and the stored ticket; the file changes with its next save.
void clearAccountData();
// {"osVersion", "deviceString" (a network hardware address), "deviceType"}.
COPlistValue deviceData();
}  // namespace CSCloudAccountData
