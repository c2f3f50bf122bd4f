// A fresh database loaded with the tricky catalog objects of fixtures/tricky_objects.sql, and a database of the
// model for it under the test's server, so that fetchers read exactly those objects. Dropped (sessions forced
// out) when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"

#ifndef CORELLINE_FETCHER_FIXTURES
#error "CORELLINE_FETCHER_FIXTURES names the folder of the fetcher tests' SQL fixtures"
#endif

namespace corelline::test {

// The schema of the fixture's objects.
inline constexpr const char* kTrickySchema = "Fix \"Q\" Sch";

class TrickyDatabase {
public:
    // Creates the database through the admin connection and runs the fixture script in it; `connInfo` is the
    // admin's connection string, whose dbname is replaced.
    TrickyDatabase(PGconn* admin, const std::string& connInfo) : m_admin(admin) {
        static std::atomic<int> counter{0};
        name = "cft_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        exec(m_admin, "CREATE DATABASE " + name);
        conn = PQconnectdb((connInfo + " dbname=" + name).c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            ADD_FAILURE() << "cannot connect to " << name << ": " << PQerrorMessage(conn);
            return;
        }
        std::ifstream file(std::string(CORELLINE_FETCHER_FIXTURES) + "/tricky_objects.sql");
        std::stringstream script;
        script << file.rdbuf();
        loaded = !script.str().empty() && exec(conn, script.str());
        exec(conn, "SET search_path TO public");
    }
    ~TrickyDatabase() {
        if (conn != nullptr) PQfinish(conn);
        exec(m_admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
    TrickyDatabase(const TrickyDatabase&) = delete;
    TrickyDatabase& operator=(const TrickyDatabase&) = delete;

    // Runs SQL in the fixture database; false (and a test failure) when it fails.
    bool run(const std::string& sql) { return exec(conn, sql); }
    // The first column of the first row of a query in the fixture database; empty when there is none.
    std::string value(const std::string& sql) {
        PGresult* result = PQexec(conn, sql.c_str());
        std::string text = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
                               ? PQgetvalue(result, 0, 0)
                               : "";
        PQclear(result);
        return text;
    }

    // Adds the database with the fixture's schema (and public) to the server model; answers the fixture schema.
    CMSchema_PGSQL* addTo(CMServer_PGSQL* server) {
        database = new CMCatalog_PGSQL;
        database->name = name;
        server->addCatalog(database);
        for (const char* schemaName : {"public", kTrickySchema}) {
            auto* schema = new CMSchema_PGSQL;
            schema->name = schemaName;
            database->addSchema(schema);
        }
        return database->findSchema(kTrickySchema);
    }

    std::string name;
    PGconn* conn = nullptr;
    bool loaded = false;
    CMCatalog_PGSQL* database = nullptr;  // owned by the server once added

private:
    static bool exec(PGconn* on, const std::string& sql) {
        PGresult* result = PQexec(on, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        EXPECT_TRUE(ok) << sql.substr(0, 200) << ": " << PQerrorMessage(on);
        PQclear(result);
        return ok;
    }

    PGconn* m_admin;
};

}  // namespace corelline::test
