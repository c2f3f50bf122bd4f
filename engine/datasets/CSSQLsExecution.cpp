// Running the statements of a change.
#include "engine/datasets/CSSQLsExecution.h"

#include <vector>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/sqltext/CMSQLs.h"

std::int32_t obtainSendableStatement(ICSAppFactory* appFactory, ICSConnRDBMS* connection, const CMSQLs& sqls,
                                     const std::string& statement, std::string& sendable) {
    sendable = statement;
    const CMSQLs::PasswordEntry* entry = sqls.passwordEntry(statement);
    if (entry == nullptr) return 0;
    std::string verifier;
    if (connection == nullptr || !connection->encryptPassword(entry->password, entry->user, verifier) ||
        verifier.find_first_of("'\\") != std::string::npos) {
        sendable.clear();
        return static_cast<std::int32_t>(reportEngineError(
            appFactory, "", "The password of " + entry->user +
                                " was not sent: the connection could not make its verifier."));
    }
    sendable = entry->before + "'" + verifier + "'" + entry->after;
    return 0;
}

std::int32_t executeSQLs(ICSAppFactory* appFactory, ICSConnRDBMS* connection, const CMSQLs& sqls) {
    if (connection == nullptr) return 0;
    std::vector<std::string> statements;
    sqls.copyTo(&statements);
    for (const std::string& statement : statements) {
        std::string sendable;
        if (const std::int32_t code = obtainSendableStatement(appFactory, connection, sqls, statement, sendable)) {
            return code;
        }
        if (const std::int32_t code = connection->executeAndDiscard(sendable)) return code;
    }
    return 0;
}
