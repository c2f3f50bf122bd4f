// The callbacks through which the engine reaches what the application keeps for it: the connection data and the
// information property list, the signed-in cloud account and the application-support folder. The application
// installs them at start-up, before the engine is first used; tests install their own. Any of them may be missing,
// and the engine then skips the work that needs it.
#pragma once

#include <functional>
#include <string>

#include "platform/plist/COPlistValue.h"

struct STBridgeCallbacks {
    // The whole connection data (account key -> project uuid -> project entries); false when there is none.
    std::function<bool(COPlistValue& data)> readConnectionData;
    // Replaces the whole connection data.
    std::function<void(const COPlistValue& data)> writeConnectionData;
    // One top-level entry of the information property list (such as "favorites"); false when it is missing.
    std::function<bool(const std::string& key, COPlistValue& value)> readInfoData;
    std::function<void(const std::string& key, const COPlistValue& value)> writeInfoData;
    // Fills the identifier of the signed-in cloud account (empty when nobody is signed in).
    std::function<void(std::string& accountId)> cloudAccount;
    // The common application-support folder.
    std::function<std::string()> applicationSupportFolder;
};

// The process-wide set of callbacks. Installing replaces the whole set; a copy is handed out so that a caller
// never runs a callback while another thread installs a new set.
class CSBridgeCallbacks {
public:
    static void install(STBridgeCallbacks callbacks);
    static STBridgeCallbacks current();
};
