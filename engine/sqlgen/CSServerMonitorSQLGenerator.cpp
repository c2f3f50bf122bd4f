// The server-monitor statements.
#include "engine/sqlgen/CSServerMonitorSQLGenerator.h"

#include "engine/model/CMServer.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

// Decimal digits only, and few enough to be a process id.
bool isProcessId(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return std::stoull(text) <= 2147483647ULL;
}

}  // namespace

std::string CSServerMonitorSQLGenerator_PGSQL::processListSQL(std::uint64_t version) {
    const std::string pid = version < 90200 ? "a.procpid" : "a.pid";
    std::string sql = "SELECT " + pid + " AS \"Id\", a.usename AS \"User\", ";
    if (version > 80099) {
        sql += "a.client_addr AS \"Host\", a.client_port AS \"Port\", ";
    }
    sql += "datname AS \"db\", ";
    sql += version < 90200 ? "current_query" : "query";
    sql += " AS \"Command\", l.mode AS \"State\", ";
    if (version > 70399) {
        sql += "query_start AS \"Time\", ";
    }
    sql += "CASE WHEN c.relname IS NOT NULL THEN 'Locked Object: ' || c.relname ELSE 'Locked Transaction: ' || ";
    sql += version > 80299 ? "l.virtualtransaction" : "textin(xidout(l.transaction))";
    sql += " END AS \"Info\" FROM pg_stat_activity a LEFT JOIN pg_locks l ON " + pid +
           " = l.pid LEFT JOIN pg_class c ON l.relation = c.oid ORDER BY " + pid + " ASC, c.relname ASC";
    return sql;
}

std::string CSServerMonitorSQLGenerator_PGSQL::obtainProcessListSQL(const CMServer* server) {
    return processListSQL(server != nullptr ? server->getServerVersion() : 0);
}

std::string CSServerMonitorSQLGenerator_PGSQL::obtainStatusSQL() {
    const std::string from = " FROM pg_stat_database WHERE datname = current_database()";
    std::string sql = "SELECT 'db_numbackends' AS db, pg_stat_get_db_numbackends(datid) AS status" + from;
    for (const char* name : {"xact_commit", "xact_rollback", "blocks_fetched", "blocks_hit"}) {
        sql += std::string(" UNION ALL SELECT 'db_") + name + "', pg_stat_get_db_" + name + "(datid)" + from;
    }
    return sql;
}

std::string CSServerMonitorSQLGenerator_PGSQL::obtainVariablesSQL() { return "SHOW ALL"; }

std::string CSServerMonitorSQLGenerator_PGSQL::obtainCancelProcessSQL(const void*, const std::string& processId) {
    return isProcessId(processId) ? "SELECT pg_cancel_backend(" + processId + ")" : std::string();
}

std::string CSServerMonitorSQLGenerator_PGSQL::obtainSetVariableSQL(const void*, const std::string& name,
                                                                   const std::string& value) {
    return "SELECT set_config(" + quoteStringLiteral_PGSQL(name, -1) + ", " + quoteStringLiteral_PGSQL(value, -1) +
           ", false)";
}

ICSServerMonitorSQLGenerator* CSServerMonitorSQLGeneratorFactory::createServerMonitorSQLGenerator(
    std::int32_t databaseKind) {
    return databaseKind == DatabaseType::PostgreSQL ? new CSServerMonitorSQLGenerator_PGSQL : nullptr;
}
