// Compares the PostgreSQL statement splitter with the server's own grammar (libpg_query's split with the parser):
// statement for statement, after dropping our empty and comment-only ranges. Where libpg_query refuses a text, the
// split psql 15 makes when it runs the script against the sandbox decides. Each remaining difference is a row of the
// table below with its reason.
#include <gtest/gtest.h>
#include <pg_query.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/sqlparse/NSplitter.h"

namespace {

using Statements = std::vector<std::string>;

// A statement's text without the blanks and comments around it; empty for a comment-only range.
std::string core(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text.compare(i, 2, "/*") == 0) {
            int depth = 0;
            std::size_t k = i;
            while (k + 1 < text.size()) {
                if (text.compare(k, 2, "/*") == 0) {
                    ++depth;
                    k += 2;
                } else if (text.compare(k, 2, "*/") == 0) {
                    k += 2;
                    if (--depth == 0) break;
                } else {
                    ++k;
                }
            }
            i = k;
        } else {
            break;
        }
    }
    std::size_t end = text.size();
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(i, end - i);
}

Statements ours(const std::string& text) {
    std::unique_ptr<NSplitter> splitter(createSplitter(2));
    splitter->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    Statements out;
    for (const auto& range : splitter->statements()) {
        if (range->end >= range->start) {
            std::string statement = core(text.substr(range->start, range->end - range->start + 1));
            if (!statement.empty()) {
                out.push_back(statement);
            }
        }
    }
    return out;
}

// libpg_query's split, or nothing when its parser refuses the text.
std::optional<Statements> reference(const std::string& text) {
    PgQuerySplitResult result = pg_query_split_with_parser(text.c_str());
    std::optional<Statements> out;
    if (result.error == nullptr) {
        out.emplace();
        for (int k = 0; k < result.n_stmts; ++k) {
            std::string statement = core(text.substr(result.stmts[k]->stmt_location, result.stmts[k]->stmt_len));
            if (!statement.empty()) {
                out->push_back(statement);
            }
        }
    }
    pg_query_free_split_result(result);
    return out;
}

// The statements psql 15 sends to the sandbox for the script, as it echoes them; nothing without a sandbox.
std::optional<Statements> psqlSplit(const std::string& text) {
    const char* conninfo = std::getenv("CORELLINE_TEST_PG");
    if (conninfo == nullptr) {
        return std::nullopt;
    }
    auto folder = std::filesystem::temp_directory_path() / ("pgcompare-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto script = folder / "script.sql";
    std::ofstream(script) << text << "\n;\n";
    auto log = folder / "queries.log";
    // The statements run inside a transaction that is never committed, so that the scripts change nothing; psql's
    // query log marks where each statement it sends begins and ends.
    std::string command = "psql -X -q -v ON_ERROR_STOP=0 -o /dev/null -L '" + log.string() + "' -d '" +
                          std::string(conninfo) + "' -c 'BEGIN' -f '" + script.string() + "' >/dev/null 2>&1";
    Statements out;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(log);
        std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string open = "********* QUERY **********\n";
        const std::string close = "\n**************************\n";
        for (std::size_t at = logged.find(open); at != std::string::npos; at = logged.find(open, at)) {
            at += open.size();
            std::size_t end = logged.find(close, at);
            if (end == std::string::npos) {
                break;
            }
            std::string statement = logged.substr(at, end - at);
            if (!statement.empty() && statement.back() == ';') {
                statement.pop_back();
            }
            statement = core(statement);
            if (!statement.empty() && statement != "BEGIN") {
                out.push_back(statement);
            }
            at = end;
        }
    }
    std::filesystem::remove_all(folder);
    return out;
}

struct Known {
    std::string text;
    const char* reason;
};

// Texts on which our split differs on purpose, with the reason.
const std::vector<Known>& knownDifferences() {
    static const std::vector<Known> rows = {
        {"SELECT undo(1; 2); SELECT 3", "psql keeps a \";\" inside any parentheses; we hold it only inside the action "
                                        "list of a rule, so an unbalanced \"(\" cannot swallow the rest of a script"},
        {"SELECT (1; SELECT 2", "as above: an unclosed parenthesis does not keep later statements from splitting"},
    };
    return rows;
}

const Known* knownDifference(const std::string& text) {
    for (const Known& row : knownDifferences()) {
        if (row.text == text) return &row;
    }
    return nullptr;
}

void compare(const std::string& text) {
    Statements mine = ours(text);
    std::optional<Statements> theirs = reference(text);
    const char* judge = "libpg_query";
    if (!theirs) {
        theirs = psqlSplit(text);
        judge = "psql";
        if (!theirs) {
            if (std::getenv("CI") != nullptr) {
                ADD_FAILURE() << "no PostgreSQL sandbox to let psql decide: " << text;
            }
            return;
        }
    }
    if (const Known* known = knownDifference(text); known != nullptr) {
        EXPECT_NE(mine, *theirs) << "a known difference went away (" << known->reason << "): " << text;
        return;
    }
    EXPECT_EQ(mine, *theirs) << judge << " splits differently: " << text;
}

TEST(PgSplitCompare, CuratedScripts) {
    const std::vector<std::string> scripts = {
        "SELECT 1; SELECT 2",
        "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql; SELECT f();",
        "SELECT $a$ ; $b$ ; $a$;",
        "CREATE RULE r AS ON INSERT TO t DO INSTEAD (INSERT INTO a VALUES (1); INSERT INTO b VALUES (2)); SELECT 1;",
        "CREATE RULE r AS ON INSERT TO t DO INSTEAD NOTHING; SELECT 1;",
        "CREATE RULE r AS ON UPDATE TO t DO ALSO (DELETE FROM a; DELETE FROM b); SELECT 1",
        "DO $$ BEGIN PERFORM 1; END $$; SELECT 1;",
        "SELECT 'it''s; fine'; SELECT 2",
        "SELECT E'a\\'; b'; SELECT 2",
        "SELECT 'C:\\'; SELECT 2",
        "SELECT 1 -- comment; not a split\nSELECT 2;",
        "SELECT \"a;b\" FROM t; SELECT \"\"\"x;\" FROM t",
        "PREPARE p AS SELECT $1; SELECT 2;",
        "SELECT * FROM todo a; SELECT 1;",
        "SELECT my$tbl$x FROM t; SELECT a$b$c FROM t; SELECT 2",
        "SELECT $_x1$;$_x1$; SELECT $\xc3\xa9$;$\xc3\xa9$;",
        "SELECT /* a /* b; */ c; */ 1; SELECT 2",
        "CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; SELECT CASE WHEN true THEN 1 END; END; "
        "SELECT 2;",
        "create or replace procedure p() begin atomic insert into t values (1); end;\nselect 1",
        "BEGIN; SELECT CASE WHEN true THEN 1 END; END;",
        "CREATE TABLE todo (do_it int); SELECT do_it FROM todo;",
        "SELECT 1; /* only a comment */",
        "-- leading comment\nSELECT 1;\n\n-- trailing comment",
        "SELECT U&'d\\0061t;a'; SELECT B'1010'; SELECT X'1F;'",
        "COPY t FROM STDIN WITH (FORMAT csv, DELIMITER ';'); SELECT 1",
        "SELECT undo(1; 2); SELECT 3",
        "SELECT (1; SELECT 2",
        "SELECT 'open; SELECT 2",
    };
    for (const std::string& script : scripts) {
        compare(script);
    }
}

TEST(PgSplitCompare, GeneratedScripts) {
    const std::vector<std::string> statements = {
        "SELECT 1",
        "SELECT 'a;b', \"c;d\" FROM t",
        "SELECT $$;$$, $q$ $$ ; $q$",
        "CREATE FUNCTION f(a int) RETURNS int AS $body$ BEGIN RETURN a; END; $body$ LANGUAGE plpgsql",
        "CREATE FUNCTION g() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; SELECT 2; END",
        "CREATE PROCEDURE p() LANGUAGE sql BEGIN ATOMIC INSERT INTO t VALUES (CASE WHEN true THEN 1 END); END",
        "CREATE RULE r AS ON INSERT TO t DO ALSO (NOTIFY a; NOTIFY b)",
        "SELECT E'\\';' AS x",
        "INSERT INTO t VALUES (1, 'x''y;')",
        "SELECT a /* ; */ FROM t -- ;\n WHERE b = 1",
        "DO $$ BEGIN RAISE NOTICE ';'; END $$",
        "SELECT $1::int",
    };
    const std::vector<std::string> gaps = {";", "; ", ";\n", ";\n-- note;\n", "; /* c; */ ", ";;\n"};
    std::mt19937 random(28);
    for (int round = 0; round < 200; ++round) {
        std::string script;
        int count = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < count; ++k) {
            script += statements[random() % statements.size()];
            if (k + 1 < count || random() % 2 == 0) {
                script += gaps[random() % gaps.size()];
            }
        }
        compare(script);
    }
}

}  // namespace
