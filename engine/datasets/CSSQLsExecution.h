// Running the statements of a change on a connection. A statement that sets a password is sent with the
// password's verifier, made on the executing connection with the server's own password_encryption, in place of
// the password: the server stores what it would have stored, and neither the statement nor any log of it on either
// side holds the password.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLs;
class ICSConnRDBMS;

// The text to send for one statement of the list: the statement itself, or its verifier form when it carries a
// password entry. 0, or an error number when the connection cannot make the verifier (nothing must be sent then).
std::int32_t obtainSendableStatement(ICSAppFactory* appFactory, ICSConnRDBMS* connection, const CMSQLs& sqls,
                                     const std::string& statement, std::string& sendable);

// Every statement of the list in script order, each on its own; the first failure ends the run and its number is
// returned (0 when all ran).
std::int32_t executeSQLs(ICSAppFactory* appFactory, ICSConnRDBMS* connection, const CMSQLs& sqls);
