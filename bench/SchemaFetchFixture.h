// The schema-fetch fixture shared by the catalog benchmarks: a database of its own with one schema of 5,000 tables
// of ten columns, each table with a primary key, a foreign key to the table before it, a unique key, a check and
// one more index. Built on first use in a run (kept when a complete one is there already), in batches so that no
// transaction holds more locks than the server allows.
#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corelline::bench {

struct SchemaFetchFixture {
    static constexpr const char* kDatabase = "corelline_schema_bench";
    static constexpr const char* kSchema = "bench";
    static constexpr int kTables = 5000;
    static constexpr int kColumns = 10;
    static constexpr int kBatch = 250;

    // The sandbox's connection text with the database replaced.
    static std::string connInfo(const std::string& database) {
        const char* info = std::getenv("CORELLINE_TEST_PG");
        return std::string(info != nullptr ? info : "") + " dbname=" + database;
    }

    // Builds the fixture unless it is complete; exits the program when it cannot.
    static void ensure() {
        static const bool built = [] {
            PGconn* admin = open(connInfo("postgres"));
            PGresult* found = PQexec(admin, "SELECT 1 FROM pg_database WHERE datname = 'corelline_schema_bench'");
            const bool exists = PQntuples(found) == 1;
            PQclear(found);
            if (!exists) run(admin, "CREATE DATABASE corelline_schema_bench");
            PQfinish(admin);

            PGconn* conn = open(connInfo(kDatabase));
            PGresult* done = PQexec(conn, "SELECT count(*) FROM pg_tables WHERE schemaname = 'bench'");
            const bool complete = PQresultStatus(done) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(done, 0, 0)) ==
                                                                                  kTables;
            PQclear(done);
            if (!complete) {
                std::fprintf(stderr, "schema fixture: building %d tables\n", kTables);
                run(conn, "DROP SCHEMA IF EXISTS bench CASCADE; CREATE SCHEMA bench");
                for (int first = 1; first <= kTables; first += kBatch) {
                    const int last = first + kBatch - 1 < kTables ? first + kBatch - 1 : kTables;
                    run(conn, "DO $$ BEGIN FOR i IN " + std::to_string(first) + " .. " + std::to_string(last) +
                                  " LOOP EXECUTE format('CREATE TABLE bench.t%s (id int PRIMARY KEY, "
                                  "ref int REFERENCES bench.t%s (id), code text UNIQUE, qty int CHECK (qty >= 0), "
                                  "label varchar(40), amount numeric(12,2), created timestamptz, flag bool, "
                                  "note text, grp int)', i, greatest(i - 1, 1)); "
                                  "EXECUTE format('CREATE INDEX t%s_grp ON bench.t%s (grp)', i, i); "
                                  "END LOOP; END $$");
                }
                run(conn, "ANALYZE");
            }
            PQfinish(conn);
            return true;
        }();
        (void)built;
    }

private:
    static PGconn* open(const std::string& info) {
        PGconn* conn = PQconnectdb(info.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            std::fprintf(stderr, "schema fixture: cannot connect: %s", PQerrorMessage(conn));
            std::exit(1);
        }
        return conn;
    }
    static void run(PGconn* conn, const std::string& sql) {
        PGresult* result = PQexec(conn, sql.c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "schema fixture: %s", PQerrorMessage(conn));
            std::exit(1);
        }
        PQclear(result);
    }
};

}  // namespace corelline::bench
