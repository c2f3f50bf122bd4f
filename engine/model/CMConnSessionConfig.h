// CMConnSessionConfig: what a relational connection does beyond connecting: the statements that restore the session
// after every on-demand connect, the per-result events its owner wants to hear about, the password prompts and
// whether its statements go to the history log. The connection that receives it owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

// Events a connection reports to its owner's callback.
using CMConnSessionExtraInfoKey = std::int32_t;
enum : CMConnSessionExtraInfoKey {
    kExtraInfoCommandStatus = 0,  // text and detail: the command status of a result
    kExtraInfoMaintenance = 2,    // registered by the maintenance executor; no driver produces it
    kExtraInfoTunnelText = 5,     // text and detail: the informational text of an HTTP-tunnel result
    kExtraInfoNotice = 6,         // text: a server notice; detail empty
};

// The kind of a password prompt (connection, SSH, HTTP tunnel, SSL pass phrase, expired password ...).
using CMInputPasswordType = std::int32_t;

class CMConnSessionConfig : public CMObject {
public:
    using ExtraInfoCallback =
        std::function<void(CMConnSessionExtraInfoKey key, const std::string& text, const std::string& detail, void*)>;
    // Connection name, message, prompt kind, password, new password, save flag; true when the user confirmed.
    using PasswordInputCallback = std::function<bool(const std::string& connectionName, const std::string& message,
                                                     CMInputPasswordType kind, std::string& password,
                                                     std::string& newPassword, bool& savePassword)>;
    using PasswordChangedCallback = std::function<void(std::string newPassword)>;

    CMConnSessionConfig();
    CMConnSessionConfig(const CMConnSessionConfig& other);

    void addStatement(const std::string& text) { statements.push_back(text); }
    // Before the position (0 = first); a position past the end appends.
    void insertStatement(const std::string& text, std::size_t index);
    // The first statement with exactly this text; nothing when none has it.
    void removeStatement(const std::string& text);
    // A key already present keeps its value.
    void setParameter(const std::string& key, const std::string& value) { parameters.emplace(key, value); }
    void removeParameter(const std::string& key) { parameters.erase(key); }
    // False, with `value` untouched, when the key is missing.
    bool getParameter(const std::string& key, std::string& value) const;
    void addEventType(CMConnSessionExtraInfoKey key) { eventTypes.insert(key); }
    bool hasEventType(CMConnSessionExtraInfoKey key) const { return eventTypes.count(key) != 0; }

    std::vector<std::string> statements;
    std::map<std::string, std::string> parameters;
    std::set<CMConnSessionExtraInfoKey> eventTypes;
    ExtraInfoCallback extraInfoCallback;
    PasswordInputCallback passwordInputCallback;
    PasswordChangedCallback passwordChangedCallback;
    bool writeHistory = true;
};
