// Statement splitters of every dialect: the frame's range rules, the dialect case tables, re-splitting and the
// statement at an offset.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/sqlparse/NSplitter.h"

namespace {

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

Ranges rangesOf(const NSplitter& splitter) {
    Ranges out;
    for (const auto& r : splitter.statements()) {
        out.emplace_back(r->start, r->end);
    }
    return out;
}

std::vector<std::string> split(int dialect, const std::string& text) {
    std::unique_ptr<NSplitter> splitter(createSplitter(dialect));
    splitter->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    std::vector<std::string> out;
    for (const auto& r : splitter->statements()) {
        out.push_back(r->end < r->start ? std::string() : text.substr(r->start, r->end - r->start + 1));
    }
    return out;
}

struct SplitCase {
    int dialect;
    std::string text;
    std::vector<std::string> statements;
};

class SplitCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCases, CutsTheTextIntoItsStatements) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(split(c.dialect, c.text), c.statements) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    PostgreSQL, SplitCases,
    testing::Values(
        SplitCase{2, "SELECT 1; SELECT 2", {"SELECT 1", " SELECT 2"}},
        SplitCase{2,
                  "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql; SELECT f();",
                  {"CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql", " SELECT f()"}},
        SplitCase{2, "SELECT $a$ ; $b$ ; $a$;", {"SELECT $a$ ; $b$ ; $a$"}},
        SplitCase{2,
                  "CREATE RULE r AS ON INSERT TO t DO INSTEAD (INSERT INTO a VALUES (1); INSERT INTO b VALUES (2)); "
                  "SELECT 1;",
                  {"CREATE RULE r AS ON INSERT TO t DO INSTEAD (INSERT INTO a VALUES (1); INSERT INTO b VALUES (2))",
                   " SELECT 1"}},
        SplitCase{2, "CREATE RULE r AS ON INSERT TO t DO INSTEAD NOTHING; SELECT 1;",
                  {"CREATE RULE r AS ON INSERT TO t DO INSTEAD NOTHING", " SELECT 1"}},
        SplitCase{2, "CREATE RULE r AS ON UPDATE TO t DO ALSO(DELETE FROM a; DELETE FROM b);x",
                  {"CREATE RULE r AS ON UPDATE TO t DO ALSO(DELETE FROM a; DELETE FROM b)", "x"}},
        SplitCase{2, "DO $$ BEGIN PERFORM 1; END $$; SELECT 1;", {"DO $$ BEGIN PERFORM 1; END $$", " SELECT 1"}},
        SplitCase{2, "SELECT 'it''s; fine'; SELECT 2", {"SELECT 'it''s; fine'", " SELECT 2"}},
        SplitCase{2, "SELECT E'a\\'; b'; SELECT 2", {"SELECT E'a\\'; b'", " SELECT 2"}},
        SplitCase{2, "SELECT 1 -- comment; not a split\nSELECT 2;", {"SELECT 1 -- comment; not a split\nSELECT 2"}},
        SplitCase{2, "SELECT \"a;b\" FROM t; SELECT \"\"\"x;\"", {"SELECT \"a;b\" FROM t", " SELECT \"\"\"x;\""}},
        SplitCase{2, "SELECT 1; /* unterminated; x", {"SELECT 1", " /* unterminated; x"}},
        SplitCase{2, "SELECT 1; 'open; x", {"SELECT 1", " 'open; x"}},
        SplitCase{2, "SELECT 1; $q$ open; x", {"SELECT 1", " $q$ open; x"}},
        // A delimiter survives a failed or partial token.
        SplitCase{2, "PREPARE p AS SELECT $1; SELECT 2;", {"PREPARE p AS SELECT $1", " SELECT 2"}},
        SplitCase{2, "SELECT * FROM todo a; SELECT 1;", {"SELECT * FROM todo a", " SELECT 1"}},
        SplitCase{2, "SELECT $abc; SELECT 2", {"SELECT $abc", " SELECT 2"}},
        SplitCase{2, "SELECT undo(1; 2); x", {"SELECT undo(1", " 2)", " x"}},
        // Dollar quoting: no tag opens inside an identifier; tag characters are the server's.
        SplitCase{2, "SELECT my$tbl$x; SELECT a$b$c; SELECT 2", {"SELECT my$tbl$x", " SELECT a$b$c", " SELECT 2"}},
        SplitCase{2, "SELECT $_x1$;$_x1$; SELECT $\xc3\xa9$;$\xc3\xa9$;",
                  {"SELECT $_x1$;$_x1$", " SELECT $\xc3\xa9$;$\xc3\xa9$"}},
        SplitCase{2, "SELECT $1x$; SELECT 2", {"SELECT $1x$", " SELECT 2"}},
        // Backslashes escape only inside E'...' (standard conforming strings).
        SplitCase{2, "SELECT 'C:\\'; SELECT 2", {"SELECT 'C:\\'", " SELECT 2"}},
        SplitCase{2, "SELECT e'\\''; SELECT 2", {"SELECT e'\\''", " SELECT 2"}},
        SplitCase{2, "SELECT xe'\\'; SELECT 2", {"SELECT xe'\\'", " SELECT 2"}},
        // Block comments nest.
        SplitCase{2, "SELECT /* a /* b; */ c; */ 1; SELECT 2", {"SELECT /* a /* b; */ c; */ 1", " SELECT 2"}},
        // BEGIN ATOMIC bodies of SQL routines stay whole.
        SplitCase{2,
                  "CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; SELECT CASE WHEN true THEN 1 "
                  "END; END; SELECT 2;",
                  {"CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; SELECT CASE WHEN true THEN 1 "
                   "END; END",
                   " SELECT 2"}},
        SplitCase{2, "create or replace procedure p() begin atomic insert into t values (1); end;\nselect 1",
                  {"create or replace procedure p() begin atomic insert into t values (1); end", "\nselect 1"}},
        SplitCase{2, "BEGIN; SELECT CASE WHEN a THEN 1 END; END;", {"BEGIN", " SELECT CASE WHEN a THEN 1 END", " END"}},
        SplitCase{2, "CREATE FUNCTION f(begin int) RETURNS int AS 'select 1'; SELECT 2",
                  {"CREATE FUNCTION f(begin int) RETURNS int AS 'select 1'", " SELECT 2"}}));

INSTANTIATE_TEST_SUITE_P(
    Frame, SplitCases,
    testing::Values(SplitCase{2, "", {}}, SplitCase{2, "a;;b", {"a", "", "b"}}, SplitCase{2, ";x", {"", "x"}},
                    SplitCase{2, "SELECT 1;", {"SELECT 1"}}, SplitCase{2, "SELECT 1;\n", {"SELECT 1", "\n"}},
                    SplitCase{2, std::string("SELECT '\0;'; \xff\xfe;x", 17), {std::string("SELECT '\0;'", 11), " \xff\xfe", "x"}}));

INSTANTIATE_TEST_SUITE_P(
    MySQL, SplitCases,
    testing::Values(
        SplitCase{1, "SELECT 1; SELECT 2;", {"SELECT 1", " SELECT 2"}},
        SplitCase{1,
                  "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; END$$\nDELIMITER ;\nSELECT 2;",
                  {"CREATE PROCEDURE p() BEGIN SELECT 1; END", "SELECT 2"}},
        SplitCase{1, "CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END; SELECT 3;",
                  {"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END", " SELECT 3"}},
        SplitCase{1,
                  "CREATE PROCEDURE p() BEGIN IF a THEN SELECT 1; END IF; WHILE b DO SET c = 1; END WHILE; END; "
                  "SELECT 3;",
                  {"CREATE PROCEDURE p() BEGIN IF a THEN SELECT 1; END IF; WHILE b DO SET c = 1; END WHILE; END",
                   " SELECT 3"}},
        SplitCase{1, "CREATE TABLE IF NOT EXISTS t (a INT); SELECT 1;",
                  {"CREATE TABLE IF NOT EXISTS t (a INT)", " SELECT 1"}},
        SplitCase{1, "CREATE VIEW v AS SELECT IF(a, 1, 2) FROM t; SELECT 1;",
                  {"CREATE VIEW v AS SELECT IF(a, 1, 2) FROM t", " SELECT 1"}},
        SplitCase{1, "SELECT 1\nDELIMITER //\nSELECT 2//", {"SELECT 2"}},
        SplitCase{1, "DELIMITER //\nSELECT 1; SELECT 2//", {"SELECT 1; SELECT 2"}},
        SplitCase{1, "  delimiter$$ ignored rest\r\nSELECT 1$$", {"SELECT 1"}},
        SplitCase{1, "SELECT 1 DELIMITER $$\nSELECT 2;", {"SELECT 1 DELIMITER $$\nSELECT 2"}},
        SplitCase{1, "SELECT 'a;' \"b;\" `c;` # d;\n-- e;\n/* f; */ 1; SELECT --g; 2",
                  {"SELECT 'a;' \"b;\" `c;` # d;\n-- e;\n/* f; */ 1", " SELECT --g", " 2"}},
        SplitCase{1, "CREATE PROCEDURE p() BEGIN lbl: LOOP SELECT 1; END LOOP lbl; END; SELECT 2",
                  {"CREATE PROCEDURE p() BEGIN lbl: LOOP SELECT 1; END LOOP lbl; END", " SELECT 2"}},
        SplitCase{1, "CREATE PROCEDURE p() BEGIN SET v = IF(a, 1, 2); SELECT 1; END; SELECT 2",
                  {"CREATE PROCEDURE p() BEGIN SET v = IF(a, 1, 2); SELECT 1; END", " SELECT 2"}},
        SplitCase{1, "CREATE PROCEDURE p() BEGIN SET v = (SELECT 1); IF a THEN SELECT 1; END IF; END; SELECT 2",
                  {"CREATE PROCEDURE p() BEGIN SET v = (SELECT 1); IF a THEN SELECT 1; END IF; END", " SELECT 2"}},
        SplitCase{1, "CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2;", {"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2;"}}));

INSTANTIATE_TEST_SUITE_P(
    SQLServer, SplitCases,
    testing::Values(
        SplitCase{5, "SELECT 1\nGO\nSELECT 2", {"SELECT 1\n", "\nSELECT 2"}},
        SplitCase{5, "SELECT 1\n  go 5  \r\nSELECT 2", {"SELECT 1\n", "\r\nSELECT 2"}},
        SplitCase{5, "SELECT 1\nGO -- no\nSELECT 2", {"SELECT 1\nGO -- no\nSELECT 2"}},
        SplitCase{5, "SELECT 1; SELECT 2", {"SELECT 1", " SELECT 2"}},
        SplitCase{5, "CREATE PROCEDURE p AS BEGIN SELECT 1; SELECT 2; END; SELECT 3",
                  {"CREATE PROCEDURE p AS BEGIN SELECT 1; SELECT 2; END; SELECT 3"}},
        SplitCase{5, "CREATE OR ALTER PROCEDURE p AS SELECT 1; SELECT 2",
                  {"CREATE OR ALTER PROCEDURE p AS SELECT 1", " SELECT 2"}},
        SplitCase{5, "IF 1 = 1 SELECT 1; ELSE SELECT 2; SELECT 3;", {"IF 1 = 1 SELECT 1; ELSE SELECT 2", " SELECT 3"}},
        SplitCase{5, "IF 1 = 1 SELECT 1; SELECT 2; SELECT 3;", {"IF 1 = 1 SELECT 1; SELECT 2", " SELECT 3"}},
        SplitCase{5, "BEGIN TRANSACTION; UPDATE t SET a = 1; COMMIT;", {"BEGIN TRANSACTION; UPDATE t SET a = 1; COMMIT;"}},
        SplitCase{5, "MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE; SELECT 1;",
                  {"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE;", " SELECT 1"}},
        SplitCase{5, "lbl: SELECT 1; SELECT 2", {"lbl: SELECT 1; SELECT 2"}},
        SplitCase{5, "SELECT 'a;', [b;]]c], \"d;\"; SELECT 2", {"SELECT 'a;', [b;]]c], \"d;\"", " SELECT 2"}}));

INSTANTIATE_TEST_SUITE_P(
    SQLite, SplitCases,
    testing::Values(
        SplitCase{4,
                  "CREATE TRIGGER t AFTER INSERT ON a BEGIN INSERT INTO b VALUES (1); UPDATE c SET x = 1; END; SELECT 1;",
                  {"CREATE TRIGGER t AFTER INSERT ON a BEGIN INSERT INTO b VALUES (1); UPDATE c SET x = 1; END",
                   " SELECT 1"}},
        SplitCase{4, "CREATE TRIGGER t AFTER INSERT ON a BEGIN SELECT CASE WHEN 1 THEN 2 END; END; SELECT 1;",
                  {"CREATE TRIGGER t AFTER INSERT ON a BEGIN SELECT CASE WHEN 1 THEN 2 END; END", " SELECT 1"}},
        SplitCase{4, "CREATE TEMP TRIGGER t BEFORE DELETE ON a BEGIN DELETE FROM b; END; SELECT 1",
                  {"CREATE TEMP TRIGGER t BEFORE DELETE ON a BEGIN DELETE FROM b; END", " SELECT 1"}},
        // "--" starts a comment whatever follows; "[...]" quotes an identifier; "#" is an ordinary character.
        SplitCase{4, "SELECT 1; --comment; SELECT 2", {"SELECT 1", " --comment; SELECT 2"}},
        SplitCase{4, "SELECT [a;b], `c;d` FROM t; SELECT 2", {"SELECT [a;b], `c;d` FROM t", " SELECT 2"}},
        SplitCase{4, "SELECT 1 # x; SELECT 2", {"SELECT 1 # x", " SELECT 2"}}));

INSTANTIATE_TEST_SUITE_P(
    Oracle, SplitCases,
    testing::Values(
        SplitCase{3, "SELECT 1 FROM dual; SELECT 2 FROM dual;", {"SELECT 1 FROM dual", " SELECT 2 FROM dual"}},
        SplitCase{3, "CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;\n/\nSELECT 1 FROM dual;",
                  {"CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;\n", "\nSELECT 1 FROM dual"}},
        SplitCase{3, "BEGIN NULL; END;", {"BEGIN NULL; END;"}},
        SplitCase{3, "SELECT begin FROM t; SELECT 2 FROM dual;", {"SELECT begin FROM t; SELECT 2 FROM dual;"}},
        SplitCase{3, "SELECT begin_date FROM t; SELECT 2 FROM dual;", {"SELECT begin_date FROM t", " SELECT 2 FROM dual"}},
        SplitCase{3, "CREATE TABLE t (a INT); SELECT 1 FROM dual;", {"CREATE TABLE t (a INT)", " SELECT 1 FROM dual"}},
        SplitCase{3, "<<lbl>> NULL; x;\n.\ny", {"<<lbl>> NULL; x;\n", "\ny"}},
        SplitCase{3, "BEGIN NULL; END;\n / \nx", {"BEGIN NULL; END;\n / \nx"}},
        SplitCase{3, "SELECT ';' \"a;\" -- b;\n/* c; */ 1 FROM dual; x", {"SELECT ';' \"a;\" -- b;\n/* c; */ 1 FROM dual", " x"}}));

INSTANTIATE_TEST_SUITE_P(
    MongoDB, SplitCases,
    testing::Values(
        SplitCase{6, "db.a.find({x: 1}); db.b.find()", {"db.a.find({x: 1})", " db.b.find()"}},
        SplitCase{6, "function f() { return 1 }\ndb.a.find()", {"function f() { return 1 }", "\ndb.a.find()"}},
        SplitCase{6, "if (a) { x() } else { y() }", {"if (a) { x() } else { y() }"}},
        SplitCase{6, "try { a() } catch (e) { b() } finally { c() }", {"try { a() } catch (e) { b() } finally { c() }"}},
        SplitCase{6, "do { i++ } while (i < 3);x", {"do { i++ } while (i < 3)", "x"}},
        SplitCase{6, "if (a) b(); else c();", {"if (a) b(); else c()"}},
        SplitCase{6, "f = function () { g() }.bind(o); x", {"f = function () { g() }.bind(o)", " x"}},
        SplitCase{6, "a(\"};\"); b('};'); /* }; */ c() // };\n", {"a(\"};\")", " b('};')", " /* }; */ c() // };\n"}},
        SplitCase{6, "function f() { }; x", {"function f() { }", "", " x"}}));

// The frame's interface operations over PostgreSQL ranges.
TEST(SplitterFrame, FindsTheStatementThatOwnsAnOffset) {
    std::string text = "SELECT 1; SELECT 2; SELECT 3";
    std::unique_ptr<NSplitter> s(createSplitter(2));
    EXPECT_EQ(s->findStatement(0), nullptr);
    s->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    ASSERT_EQ(rangesOf(*s), (Ranges{{0, 7}, {9, 17}, {19, 27}}));
    EXPECT_EQ(s->findStatement(8)->start, 0);  // the delimiter belongs to the statement before it
    EXPECT_EQ(s->findStatement(9)->start, 9);
    EXPECT_EQ(s->findStatement(500)->start, 19);
    EXPECT_EQ(s->findStatement(-1)->start, 19);  // offsets compare unsigned
}

TEST(SplitterFrame, ResplitKeepsTheRangesBeforeTheOffsetsStatement) {
    std::string text = "SELECT 1; SELECT 2; SELECT 3; SELECT 4";
    std::unique_ptr<NSplitter> s(createSplitter(2));
    s->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    const StatementRange* first = s->statements()[0].get();
    const StatementRange* second = s->statements()[1].get();
    text[22] = ';';  // "SELECT 3" becomes "SE;ECT 3"
    s->resplitFrom(text.data(), static_cast<std::int64_t>(text.size()), 23);
    EXPECT_EQ(s->statements()[0].get(), first);
    EXPECT_EQ(s->statements()[1].get(), second);
    EXPECT_EQ(rangesOf(*s), (Ranges{{0, 7}, {9, 17}, {19, 21}, {23, 27}, {29, 37}}));
    s->resplitFrom(text.data(), static_cast<std::int64_t>(text.size()), 3);
    EXPECT_NE(s->statements()[0].get(), nullptr);
    EXPECT_EQ(rangesOf(*s).size(), 5u);
}

TEST(SplitterFrame, MakesSplittersOnlyForKnownDialects) {
    EXPECT_EQ(createSplitter(0), nullptr);
    EXPECT_EQ(createSplitter(7), nullptr);
    for (int d = 1; d <= 6; ++d) {
        std::unique_ptr<NSplitter> s(createSplitter(d));
        EXPECT_NE(s, nullptr);
    }
}

TEST(SplitterFrame, RefusesALengthBeyondThirtyTwoBits) {
    std::unique_ptr<NSplitter> s(createSplitter(2));
    const char text[] = "SELECT 1; SELECT 2";
    // The text is never read: the length alone is refused.
    s->split(text, (std::int64_t{1} << 32) + 5, 0);
    EXPECT_TRUE(s->statements().empty());
    s->split(text, 18, 19);  // a start beyond the end
    EXPECT_TRUE(s->statements().empty());
}

TEST(SplitterMySQL, DelimiterDefinitionsFollowTheSplitStart) {
    std::string text = "SELECT 1;\nDELIMITER //\nSELECT 2//\nSELECT 3//";
    std::unique_ptr<NSplitter> s(createSplitter(1));
    s->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    EXPECT_STREQ(s->currentDelimiter(), "//");
    ASSERT_EQ(s->statements().size(), 3u);
    // From the third statement on the definition before it stays in force.
    s->resplitFrom(text.data(), static_cast<std::int64_t>(text.size()), static_cast<std::int64_t>(text.find("SELECT 3")));
    EXPECT_STREQ(s->currentDelimiter(), "//");
    EXPECT_EQ(s->statements().size(), 3u);
    // From the start it is dropped and found again.
    s->splitAll(text.data(), 9);
    EXPECT_STREQ(s->currentDelimiter(), ";");
    s->setDelimiter("", 0);
    EXPECT_STREQ(s->currentDelimiter(), ";");
}

TEST(SplitterMSSQL, GoOnlyModeSplitsOnlyAtBatchSeparators) {
    std::string text = "SELECT 1; SELECT 2\nGO\nSELECT 3";
    std::unique_ptr<NSplitter> s(createSplitter(5));
    s->setGoOnly(true);
    s->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(rangesOf(*s), (Ranges{{0, 18}, {21, 29}}));
}

// Generated scripts of every dialect: ranges in order inside the text, and a re-split from any statement start
// giving what a whole split gives.
TEST(SplitterFrame, GeneratedScriptsKeepTheFrameRules) {
    const std::vector<std::string> pieces = {
        "SELECT 1", ";", " ", "\n", "'a;b'", "\"x;y\"", "$$ a; $$", "$t$;$t$", "/* c; */", "-- d;\n", "(", ")",
        "DO INSTEAD (", "BEGIN", "END", "CREATE PROCEDURE p() ", "CREATE FUNCTION f() ", "IF", "THEN", "CASE",
        "DELIMITER $$\n", "$$", "GO\n", "\nGO", "[e;]", "`f;`", "#", "{", "}", "else", "E'\\';'", "\xc3\xa9", "/\n",
        "<<l>>", "MERGE", "x", std::string("\0", 1)};
    std::mt19937 random(28);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int count = static_cast<int>(random() % 60);
        for (int k = 0; k < count; ++k) {
            text += pieces[random() % pieces.size()];
        }
        auto len = static_cast<std::int64_t>(text.size());
        for (int dialect = 1; dialect <= 6; ++dialect) {
            std::unique_ptr<NSplitter> whole(createSplitter(dialect));
            whole->splitAll(text.data(), len);
            Ranges all = rangesOf(*whole);
            std::int64_t previousEnd = -1;
            for (auto [start, end] : all) {
                ASSERT_GE(start, 0);
                ASSERT_LE(end, len - 1);
                ASSERT_GE(end, start - 1);
                ASSERT_GT(start, previousEnd) << dialect << " " << text;
                previousEnd = end;
            }
            for (auto [start, end] : all) {
                std::unique_ptr<NSplitter> again(createSplitter(dialect));
                again->splitAll(text.data(), len);
                again->resplitFrom(text.data(), len, start);
                ASSERT_EQ(rangesOf(*again), all) << dialect << " from " << start << ": " << testing::PrintToString(text);
            }
        }
    }
}

}  // namespace
