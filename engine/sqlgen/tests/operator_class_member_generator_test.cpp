// The operator class member generators: FUNCTION and OPERATOR clauses with their tails, and an operator class built
// from them on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

struct Members {
    Members() {
        param.serverVersionNumber = 150000;
        functions.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMOperatorClassFunction_PGSQL));
        operators.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMOperatorClassOperator_PGSQL));
    }
    std::string clause(ICSNestedSQLGenerator& generator, CMBase* member, const CSPropertySet& properties) {
        CMSQLs output;
        generator.obtainDefinitionSQL(member, nullptr, properties, {}, output);
        EXPECT_EQ(output.createTags(), (CMSQLs::Tags{0}));
        return output.createSQLs().empty() ? std::string() : output.createSQLs().front();
    }

    CMSQLGenParam param;
    std::unique_ptr<ICSNestedSQLGenerator> functions;
    std::unique_ptr<ICSNestedSQLGenerator> operators;
};

TEST(OperatorClassMemberTest, Clauses) {
    Members members;
    CMOperatorClassFunction_PGSQL function;
    function.name = "btint4cmp(integer,integer)";
    function.functionSchema = "pg_catalog";
    function.supportNumber = 1;
    EXPECT_EQ(members.clause(*members.functions, &function, {0, 1, 2}),
              "FUNCTION 1 \"pg_catalog\".btint4cmp(integer,integer)");
    function.functionSchema.clear();
    EXPECT_EQ(members.clause(*members.functions, &function, {0, 1, 2}), "FUNCTION 1 btint4cmp(integer,integer)");
    EXPECT_EQ(members.clause(*members.functions, &function, {}), "FUNCTION ");

    CMOperatorClassOperator_PGSQL op;
    op.name = "<(integer,integer)";
    op.operatorSchema = "my \"ops\"";
    op.strategyNumber = 1;
    struct Case {
        bool recheck;
        const char* family;
        CSPropertySet properties;
        const char* expected;
    };
    const Case cases[] = {
        {false, "", {0, 1, 2}, "OPERATOR 1 \"my \"\"ops\"\"\".<(integer,integer)"},
        // RECHECK only when the flag is set, FOR ORDER BY only with a family.
        {false, "", {0, 1, 2, 3, 4}, "OPERATOR 1 \"my \"\"ops\"\"\".<(integer,integer)"},
        {true, "", {2, 3}, "OPERATOR 1  RECHECK"},
        {true, "integer_ops", {0, 2, 3}, "OPERATOR 1 \"my \"\"ops\"\"\".<(integer,integer) RECHECK"},
        {false, "Integer Ops", {2, 4}, "OPERATOR 1  FOR ORDER BY \"Integer Ops\""},
    };
    for (const Case& c : cases) {
        op.recheck = c.recheck;
        op.sortFamily = c.family;
        EXPECT_EQ(members.clause(*members.operators, &op, c.properties), c.expected);
    }
    EXPECT_TRUE(writesOnlyDefinitions(*members.functions, &function, &op));
    EXPECT_TRUE(writesOnlyDefinitions(*members.operators, &op, &function));
}

class OperatorClassMemberApplyTest : public PgTest {};

TEST_F(OperatorClassMemberApplyTest, AnOperatorClassTakesTheClauses) {
    Members members;
    CMOperatorClassOperator_PGSQL less;
    less.name = "<(integer,integer)";
    less.operatorSchema = "pg_catalog";
    less.strategyNumber = 1;
    CMOperatorClassOperator_PGSQL equal;
    equal.name = "=(integer,integer)";
    equal.strategyNumber = 3;
    CMOperatorClassFunction_PGSQL compare;
    compare.name = "btint4cmp(integer,integer)";
    compare.functionSchema = "pg_catalog";
    compare.supportNumber = 1;
    const std::string items = members.clause(*members.operators, &less, {0, 1, 2, 3, 4}) + ", " +
                              members.clause(*members.operators, &equal, {0, 1, 2}) + ", " +
                              members.clause(*members.functions, &compare, {0, 1, 2});
    CMSQLs script;
    script.addCreateSQL("CREATE OPERATOR CLASS \"" + schema() + "\".\"Int Ops\" FOR TYPE integer USING btree AS " +
                        items);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT a.amopstrategy || ' ' || a.amopopr::regoperator FROM pg_amop a JOIN pg_opclass c ON "
                          "c.opcfamily = a.amopfamily WHERE c.opcname = 'Int Ops' AND c.opcnamespace = "
                          "$1::regnamespace ORDER BY 1",
                          {schema()}),
              (std::vector<std::string>{"1 <(integer,integer)", "3 =(integer,integer)"}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT p.amprocnum || ' ' || p.amproc FROM pg_amproc p JOIN pg_opclass c ON c.opcfamily = "
                         "p.amprocfamily WHERE c.opcname = 'Int Ops' AND c.opcnamespace = $1::regnamespace",
                         {schema()}),
              "1 btint4cmp");
}

}  // namespace
}  // namespace corelline::test
