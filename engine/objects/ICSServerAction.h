// The server action as its callers see it: opening a saved connection (password prompts, a first session, the
// server's information and databases), testing one, the use count of tools, and closing with every pooled
// session. The same action deletes, copies and moves connections (as deleter and copier).
#pragma once

#include <cstdint>

#include "engine/model/CMConnSessionConfig.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMServer;

// Kinds of password prompt the server action asks.
namespace CMInputPasswordKind {
inline constexpr CMInputPasswordType Password = 0;         // a password with the save-password choice
inline constexpr CMInputPasswordType CloudPassword = 1;    // the same for a connection of a cloud project
inline constexpr CMInputPasswordType NewPassword = 2;      // only a new password (expired password)
inline constexpr CMInputPasswordType PasswordAndNew = 3;   // password, new password and confirmation
}  // namespace CMInputPasswordKind

// Every operation answers 0 or an error number of the error centre. `cancelled` is set only when the user
// cancelled a password prompt (the result is then 0).
class ICSServerAction {
public:
    using PasswordCallback = CMConnSessionConfig::PasswordInputCallback;

    virtual ~ICSServerAction() = default;
    // The caller has begun "OpenConnection" (operationId) with a stop handler calling interruptWait, and ends it.
    // Every open, successful or not, is matched by one closeServer.
    virtual std::int32_t openServer(CMServer* server, std::int32_t operationId, const PasswordCallback& prompt,
                                    bool* cancelled) = 0;
    // Connects with the settings as they stand (no prompt); the caller has begun "TestConnection".
    virtual std::int32_t testConnection(CMServer* server, std::int32_t operationId) = 0;
    // Lowers the use count; the last user's close ends every pooled session, the SSH tunnels and the access to
    // the settings folder.
    virtual std::int32_t closeServer(CMServer* server) = 0;
    virtual std::int32_t beginUseServer(CMServer* server, bool connect, const PasswordCallback& prompt,
                                        bool* cancelled) = 0;
    virtual std::int32_t endUseServer(CMServer* server) = 0;
    // Wakes the thread waiting in a step of this action.
    virtual void interruptWait() = 0;
    virtual std::int32_t flushServer(CMServer* server, std::int32_t option) = 0;
};

class ICSServerActionFactory : public ICSFactory {
public:
    // A new action for every server kind, owned by the caller.
    virtual ICSServerAction* create(std::int32_t serverKind, CMContext* context) = 0;
};
