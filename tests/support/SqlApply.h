// Applies a generated script to the sandbox and reads results back with plain catalog queries.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {

// Runs every statement of the script, in script order, in one transaction with the search path set to the
// schema. Answers the empty text on success; otherwise the server's message of the failing statement (with the
// statement) after rolling back.
// Runs one statement; the empty text on success, else the server's message.
inline std::string runStatement(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    std::string error;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        error = PQresultErrorMessage(result);
        if (error.empty()) {
            error = "failed";
        }
    }
    PQclear(result);
    return error;
}

// Runs every statement of the script, in script order, each on its own outside any transaction (CREATE DATABASE,
// CREATE TABLESPACE); stops at the first failure and answers its message with the statement.
inline std::string applyEachStatement(PGconn* conn, const CMSQLs& script) {
    std::vector<std::string> statements;
    script.copyTo(&statements);
    for (const std::string& statement : statements) {
        const std::string error = runStatement(conn, statement);
        if (!error.empty()) {
            return error + " in: " + statement;
        }
    }
    return {};
}

inline std::string applyScript(PGconn* conn, const std::string& schema, const CMSQLs& script) {
    std::vector<std::string> statements;
    script.copyTo(&statements);
    auto run = [conn](const std::string& sql) { return runStatement(conn, sql); };
    std::string error = run("BEGIN");
    if (error.empty()) {
        char* quoted = PQescapeIdentifier(conn, schema.c_str(), schema.size());
        error = run(std::string("SET LOCAL search_path TO ") + quoted);
        PQfreemem(quoted);
    }
    for (const std::string& statement : statements) {
        if (!error.empty()) {
            break;
        }
        error = run(statement);
        if (!error.empty()) {
            error += " in: " + statement;
        }
    }
    if (!error.empty()) {
        run("ROLLBACK");
        return error;
    }
    return run("COMMIT");
}

// The first column of every row of a query, NULL as "<null>"; one text "<error: …>" when the query fails.
inline std::vector<std::string> queryColumn(PGconn* conn, const std::string& sql,
                                            const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    for (const std::string& value : params) {
        values.push_back(value.c_str());
    }
    PGresult* result = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    std::vector<std::string> rows;
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        rows.push_back(std::string("<error: ") + PQresultErrorMessage(result) + ">");
    } else {
        for (int row = 0; row < PQntuples(result); ++row) {
            rows.push_back(PQgetisnull(result, row, 0) ? "<null>" : PQgetvalue(result, row, 0));
        }
    }
    PQclear(result);
    return rows;
}

// The single value of a query; "<none>" when it gives no row.
inline std::string queryValue(PGconn* conn, const std::string& sql, const std::vector<std::string>& params = {}) {
    std::vector<std::string> rows = queryColumn(conn, sql, params);
    return rows.empty() ? "<none>" : rows.front();
}

}  // namespace corelline::test
