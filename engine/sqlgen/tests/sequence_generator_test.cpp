// The sequence generator: CREATE with its option lines and setval, the ALTER statement with the owning column,
// rename and the drop of a list; a sequence with every option placed on the sandbox and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// Schema s holding sequence q, and the generator.
struct Sequences {
    explicit Sequences(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        schema->name = schemaName;
        sequence = new CMSequence_PGSQL;
        sequence->name = "q";
        sequence->oldName = "Old q";
        schema->addSequence(sequence);
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMSequence_PGSQL));
    }
    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMSequence_PGSQL* sequence = nullptr;
    std::unique_ptr<ICSSQLGenerator> generator;
};

TEST(SequenceGeneratorTest, CreateWritesTheOptionLinesAndSetval) {
    Sequences s;
    CMSequence_PGSQL& q = *s.sequence;
    q.increment = 2;
    q.minimumValue = -1;
    q.maximumValue = 100;
    q.startValue = 5;
    q.cache = 3;
    q.lastValue = 7;
    CMSQLs out;
    s.generator->obtainCreateSQLs(&q, s.schema.get(), {0, 10, 11, 13, 8, 15, 16, 9}, {}, out);
    EXPECT_EQ(out.createSQLs(), CMSQLs::Statements{"CREATE SEQUENCE \"s\".\"q\" \nINCREMENT 2\nMINVALUE  -1\n"
                                                   "MAXVALUE 100\nSTART 5\nCACHE 3\nNO CYCLE "});
    EXPECT_EQ(out.alterSQLs(), CMSQLs::Statements{"SELECT setval('\"s\".\"q\"', 7, false)"});

    q.noMinimum = true;
    q.noMaximum = true;
    q.isCycled = true;
    CMSQLs bare;
    s.generator->obtainCreateSQLs(&q, s.schema.get(), {11, 12, 13, 14, 16}, {}, bare);
    EXPECT_EQ(bare.createSQLs(), CMSQLs::Statements{"CREATE SEQUENCE \nNO MINVALUE \nNO MAXVALUE \nCYCLE "});
}

TEST(SequenceGeneratorTest, AlterWritesOnlyWhatItsSetHolds) {
    struct Case {
        CSPropertySet changed;
        CMSQLs::Statements statements;
    };
    const Case cases[] = {
        {{5}, {"ALTER SEQUENCE \"s\".\"q\" OWNER TO \"Owner\""}},
        {{18}, {}},
        {{17}, {"SELECT setval('\"s\".\"q\"', 9, true)"}},
        {{10, 12, 13, 16, 18, 19},
         {"ALTER SEQUENCE \"s\".\"q\"\nINCREMENT 4\nNO MINVALUE\nMAXVALUE 10\nCYCLE\nOWNED BY \"s\".\"t\".\"Id\""}},
    };
    for (const Case& c : cases) {
        Sequences s;
        CMSequence_PGSQL& q = *s.sequence;
        q.owner = "Owner";
        q.lastValue = 9;
        q.isCalled = true;
        q.increment = 4;
        q.noMinimum = true;
        q.maximumValue = 10;
        q.isCycled = true;
        q.ownedByTable = "t";
        q.ownedByColumn = "Id";
        CMSQLs out;
        s.generator->obtainAlterSQLs(&q, &q, c.changed, {}, out);
        EXPECT_EQ(out.alterSQLs(), c.statements);
    }
    Sequences s;
    CMSQLs none;
    s.generator->obtainAlterSQLs(s.sequence, s.sequence, {18, 19}, {}, none);
    EXPECT_EQ(none.alterSQLs(), CMSQLs::Statements{"ALTER SEQUENCE \"s\".\"q\"\nOWNED BY NONE"});
}

TEST(SequenceGeneratorTest, RenameAndDrops) {
    Sequences s;
    auto* other = new CMSequence_PGSQL;
    other->name = "r\"2";
    s.schema->addSequence(other);
    s.param.dropCascade = true;
    CMSQLs out;
    s.generator->obtainRenameSQL(s.sequence, out);
    s.generator->obtainDropSQL(s.sequence, out);
    s.generator->obtainDropSQLs({s.sequence, other}, out);
    s.generator->obtainDropSQLs({}, out);
    EXPECT_EQ(out.alterSQLs(), CMSQLs::Statements{"ALTER SEQUENCE \"s\".\"Old q\" RENAME TO \"q\""});
    EXPECT_EQ(out.dropSQLs(), (CMSQLs::Statements{"DROP SEQUENCE \"s\".\"q\" CASCADE",
                                                  "DROP SEQUENCE \"s\".\"q\", \"s\".\"r\"\"2\" CASCADE"}));
}

class SequenceApplyTest : public PgTest {};

TEST_F(SequenceApplyTest, ASequenceWithEveryOptionIsPlacedOwnedRenamedAndDroppedWithAnother) {
    exec("CREATE TABLE t (\"Id\" bigint)");
    Sequences s(schema());
    CMSequence_PGSQL& q = *s.sequence;
    q.increment = 5;
    q.minimumValue = 10;
    q.maximumValue = 1000;
    q.startValue = 20;
    q.cache = 4;
    q.isCycled = true;
    q.lastValue = 35;
    q.isCalled = true;
    q.comment = "it's a \\ sequence";
    q.ownedByTable = "t";
    q.ownedByColumn = "Id";
    CMSQLs script;
    s.generator->obtainCreateSQLs(&q, s.schema.get(), {0, 8, 9, 10, 11, 13, 15, 16}, {}, script);
    s.generator->obtainAlterSQLs(&q, s.schema.get(), {7, 18, 19}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string read =
        "SELECT increment_by || ' ' || min_value || ' ' || max_value || ' ' || start_value || ' ' || cache_size || ' ' "
        "|| cycle || ' ' || last_value FROM pg_sequences WHERE schemaname = $1 AND sequencename = $2";
    EXPECT_EQ(queryValue(conn(), read, {schema(), "q"}), "5 10 1000 20 4 true 35");
    EXPECT_EQ(queryValue(conn(), "SELECT nextval($1::regclass)", {schema() + ".q"}), "40");
    EXPECT_EQ(queryValue(conn(), "SELECT pg_get_serial_sequence($1, 'Id')", {schema() + ".t"}), schema() + ".q");
    EXPECT_EQ(queryValue(conn(), "SELECT obj_description($1::regclass, 'pg_class')", {schema() + ".q"}),
              "it's a \\ sequence");

    // Renamed, its value placed again and its owning column let go; then dropped with a second sequence.
    q.oldName = "q";
    q.name = "Renamed q";
    q.lastValue = 100;
    q.isCalled = false;
    q.ownedByTable.clear();
    q.ownedByColumn.clear();
    CMSQLs rename;
    s.generator->obtainRenameSQL(&q, rename);
    ASSERT_EQ(applyScript(conn(), schema(), rename), "");
    CMSQLs edit;
    s.generator->obtainAlterSQLs(&q, &q, {9, 17, 18, 19}, {}, edit);
    ASSERT_EQ(applyScript(conn(), schema(), edit), "");
    EXPECT_EQ(queryValue(conn(), "SELECT nextval($1::regclass)", {schema() + ".\"Renamed q\""}), "100");
    EXPECT_EQ(queryValue(conn(), "SELECT coalesce(pg_get_serial_sequence($1, 'Id'), '-')", {schema() + ".t"}), "-");
    exec("CREATE SEQUENCE other");
    auto* other = new CMSequence_PGSQL;
    other->name = "other";
    s.schema->addSequence(other);
    CMSQLs drop;
    s.generator->obtainDropSQLs({&q, other}, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_sequences WHERE schemaname = $1", {schema()}), "0");
}

}  // namespace
}  // namespace corelline::test
