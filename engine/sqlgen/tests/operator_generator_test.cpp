// The operator, operator-class and conversion generators: statement texts, and the statements applied to the
// sandbox and read back from the catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/SchemaObjectFixture.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using Statements = CMSQLs::Statements;

TEST(OperatorGeneratorTest, DefinitionSignatureAndEstimators) {
    SchemaObjects objects;
    auto op = objects.make<CMOperator_PGSQL>("===");
    op->operatorFunctionSchema = "pg_catalog";
    op->operatorFunction = "int4eq";
    op->leftType = op->rightType = "int4";
    op->rightTypeSchema = "pg_catalog";
    op->commutator = "===";
    op->commutatorSchema = "s";
    op->negator = "<>";
    op->hashes = true;
    EXPECT_EQ(
        objects.create(op.get(), {0, 11, 7, 9}).createSQLs(),
        (Statements{"CREATE OPERATOR \"s\".=== (PROCEDURE = \"int4eq\", LEFTARG = \"int4\", RIGHTARG = \"int4\")"}));
    EXPECT_EQ(objects.create(op.get(), {0, 10, 12, 11, 9, 17, 18, 19, 21, 22}).createSQLs(),
              (Statements{"CREATE OPERATOR \"s\".=== (PROCEDURE = \"pg_catalog\".\"int4eq\", RIGHTARG = "
                          "\"pg_catalog\".\"int4\", COMMUTATOR = OPERATOR(\"s\".===), NEGATOR = <>, HASHES)"}));
    op->leftType.clear();
    op->owner = "o";
    op->restrictFunction = "eqsel";
    op->restrictFunctionSchema = "pg_catalog";
    objects.param.dropCascade = true;
    CMSQLs output = objects.alter(op.get(), op.get(), {5, 13, 14, 15});
    const std::string head = "ALTER OPERATOR \"s\".===(None,\"pg_catalog\".\"int4\")";
    EXPECT_EQ(output.alterSQLs(),
              (Statements{head + " OWNER TO \"o\"", head + " SET (RESTRICT = \"pg_catalog\".\"eqsel\", JOIN = NONE)"}));
    op->leftType = "int4";
    op->rightType.clear();
    objects.generator(ObjectType::CMOperator_PGSQL)->obtainRenameSQL(op.get(), output);
    objects.generator(ObjectType::CMOperator_PGSQL)->obtainDropSQLs({op.get(), op.get()}, output);
    EXPECT_EQ(output.dropSQLs(), (Statements(2, "DROP OPERATOR \"s\".===(\"int4\",None) CASCADE")));
    EXPECT_EQ(output.alterSQLs().size(), 2u);
}

TEST(OperatorClassGeneratorTest, CreateTexts) {
    SchemaObjects objects;
    auto opclass = objects.make<CMOperatorClass_PGSQL>("ops");
    EXPECT_EQ(objects.create(opclass.get(), {}).createSQLs(),
              (Statements{"CREATE OPERATOR CLASS FOR TYPE \nUSING AS\n"}));
    opclass->isDefault = true;
    opclass->dataTypeSchema = "pg_catalog";
    opclass->dataType = "int4";
    opclass->indexMethod = IndexMethodBtree;
    opclass->operatorFamily = "fam";
    opclass->storageType = "int4";
    CMSQLs operators;
    operators.addCreateSQL("OPERATOR 1 <");
    operators.addCreateSQL("OPERATOR 3 =");
    CMSQLs functions;
    functions.addCreateSQL("FUNCTION 1 btint4cmp(int4,int4)");
    EXPECT_EQ(objects.create(opclass.get(), {0, 7, 8, 9, 10, 12, 13, 14, 15}, {{14, &operators}, {15, &functions}})
                  .createSQLs(),
              (Statements{"CREATE OPERATOR CLASS \"s\".\"ops\" DEFAULT FOR TYPE \"pg_catalog\".\"int4\" \nUSING btree "
                          "FAMILY \"fam\" AS\nOPERATOR 1 <,\nOPERATOR 3 =,\nFUNCTION 1 btint4cmp(int4,int4),\n"
                          "STORAGE \"int4\""}));
    opclass->indexMethod = 42;
    opclass->owner = "o";
    opclass->oldName = "old";
    CMSQLs output = objects.alter(opclass.get(), opclass.get(), {5});
    objects.generator(ObjectType::CMOperatorClass_PGSQL)->obtainRenameSQL(opclass.get(), output);
    EXPECT_EQ(output.alterSQLs(), (Statements{"ALTER OPERATOR CLASS \"s\".\"ops\" USING \nOWNER TO \"o\"",
                                              "ALTER OPERATOR CLASS \"s\".\"old\" USING \nRENAME TO \"ops\""}));
}

TEST(ConversionGeneratorTest, Texts) {
    SchemaObjects objects;
    auto conversion = objects.make<CMConversion_PGSQL>("c");
    conversion->sourceEncoding = "UTF'8";
    conversion->targetEncoding = "LATIN1";
    conversion->functionSchema = "pg_catalog";
    conversion->functionName = "f";
    EXPECT_EQ(objects.create(conversion.get(), {0, 7, 8, 9, 10, 11}).createSQLs(),
              (Statements{"CREATE DEFAULT CONVERSION \"s\".\"c\" \nFOR 'UTF''8' \nTO 'LATIN1' \nFROM "
                          "\"pg_catalog\".\"f\""}));
    EXPECT_EQ(objects.create(conversion.get(), {0}).createSQLs(),
              (Statements{"CREATE CONVERSION \"s\".\"c\" \nFOR \nTO \nFROM "}));
    auto other = std::make_unique<CMSchema_PGSQL>();
    other->name = "t";
    auto second = objects.make<CMConversion_PGSQL>("d", "", other.get());
    auto loose = std::make_unique<CMConversion_PGSQL>();
    loose->name = "e";
    CMSQLs output = objects.alter(conversion.get(), conversion.get(), {6});
    EXPECT_TRUE(output.alterSQLs().empty());
    objects.generator(ObjectType::CMConversion_PGSQL)
        ->obtainDropSQLs({conversion.get(), second.get(), loose.get()}, output);
    objects.generator(ObjectType::CMConversion_PGSQL)->obtainDropSQLs({}, output);
    EXPECT_EQ(output.dropSQLs(), (Statements{"DROP CONVERSION \"s\".\"c\", \"t\".\"d\", \"e\""}));
}

class OperatorApplyTest : public PgTest {};

// A prefix and an infix operator, an operator class whose members come from the member generators, and a
// conversion on a built-in function, created, altered and dropped on the sandbox.
TEST_F(OperatorApplyTest, OperatorsClassesAndConversions) {
    SchemaObjects objects(schema());
    const std::vector<std::string> ns{schema()};
    auto equal = objects.make<CMOperator_PGSQL>("===");
    equal->operatorFunctionSchema = "pg_catalog";
    equal->operatorFunction = "int4eq";
    equal->leftType = equal->rightType = "int4";
    equal->commutator = "===";
    equal->commutatorSchema = schema();
    equal->negator = "<>";
    equal->hashes = equal->merges = true;
    auto minus = objects.make<CMOperator_PGSQL>("~~~");
    minus->operatorFunction = "int4um";
    minus->rightTypeSchema = "pg_catalog";
    minus->rightType = "int4";
    auto opclass = objects.make<CMOperatorClass_PGSQL>("My Ops");
    opclass->dataType = "int4";
    opclass->indexMethod = IndexMethodBtree;
    std::unique_ptr<ICSNestedSQLGenerator> operatorMember(
        app()->getNestedSQLGeneratorFactory()->create(&objects.param, ObjectType::CMOperatorClassOperator_PGSQL));
    std::unique_ptr<ICSNestedSQLGenerator> functionMember(
        app()->getNestedSQLGeneratorFactory()->create(&objects.param, ObjectType::CMOperatorClassFunction_PGSQL));
    CMOperatorClassOperator_PGSQL less;
    less.name = "<(integer,integer)";
    less.operatorSchema = "pg_catalog";
    less.strategyNumber = 1;
    CMOperatorClassOperator_PGSQL same;
    same.name = "=(integer,integer)";
    same.strategyNumber = 3;
    CMOperatorClassFunction_PGSQL compare;
    compare.name = "btint4cmp(integer,integer)";
    compare.functionSchema = "pg_catalog";
    compare.supportNumber = 1;
    CMSQLs operators;
    operatorMember->obtainDefinitionSQL(&less, nullptr, {0, 1, 2}, {}, operators);
    operatorMember->obtainDefinitionSQL(&same, nullptr, {0, 1, 2}, {}, operators);
    CMSQLs functions;
    functionMember->obtainDefinitionSQL(&compare, nullptr, {0, 1, 2}, {}, functions);
    auto conversion = objects.make<CMConversion_PGSQL>("to latin");
    conversion->sourceEncoding = "UTF8";
    conversion->targetEncoding = "LATIN1";
    conversion->functionSchema = "pg_catalog";
    conversion->functionName = "utf8_to_iso8859_1";

    CMSQLs script;
    for (CMSQLs part : {objects.create(equal.get(), {0, 7, 9, 11, 12, 17, 18, 19, 21, 22}),
                        objects.create(minus.get(), {0, 9, 10, 11}),
                        objects.create(opclass.get(), {0, 7, 9, 14, 15}, {{14, &operators}, {15, &functions}}),
                        objects.create(conversion.get(), {0, 7, 8, 9, 10})}) {
        for (const std::string& statement : part.createSQLs()) {
            script.addCreateSQL(statement);
        }
    }
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT oprname || ' ' || oprkind::text || ' ' || oprcom::regoperator::text || ' ' || "
                          "oprnegate::regoperator::text || ' ' || oprcanhash || ' ' || oprcanmerge FROM pg_operator "
                          "WHERE oprnamespace = $1::regnamespace ORDER BY 1",
                          ns),
              (std::vector<std::string>{"=== b ===(integer,integer) <>(integer,integer) true true",
                                        "~~~ l 0 0 false false"}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT count(*) FROM pg_amop a JOIN pg_opclass c ON c.opcfamily = a.amopfamily WHERE "
                         "c.opcname = 'My Ops' AND c.opcnamespace = $1::regnamespace",
                         ns),
              "2");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT conforencoding || ' ' || contoencoding || ' ' || conproc FROM pg_conversion "
                         "WHERE conname = 'to latin' AND connamespace = $1::regnamespace",
                         ns),
              "6 8 utf8_to_iso8859_1");

    // The estimators set, then everything dropped.
    equal->restrictFunction = "eqsel";
    equal->joinFunction = "eqjoinsel";
    CMSQLs edits = objects.alter(equal.get(), equal.get(), {13, 15});
    ASSERT_EQ(applyScript(conn(), schema(), edits), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT oprrest || ' ' || oprjoin FROM pg_operator WHERE oprname = '===' AND "
                         "oprnamespace = $1::regnamespace",
                         ns),
              "eqsel eqjoinsel");
    CMSQLs drops;
    objects.generator(ObjectType::CMOperatorClass_PGSQL)->obtainDropSQL(opclass.get(), drops);
    objects.generator(ObjectType::CMOperator_PGSQL)->obtainDropSQLs({equal.get(), minus.get()}, drops);
    objects.generator(ObjectType::CMConversion_PGSQL)->obtainDropSQLs({conversion.get()}, drops);
    ASSERT_EQ(applyScript(conn(), schema(), drops), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT (SELECT count(*) FROM pg_operator WHERE oprnamespace = $1::regnamespace) + "
                         "(SELECT count(*) FROM pg_opclass WHERE opcnamespace = $1::regnamespace) + (SELECT "
                         "count(*) FROM pg_conversion WHERE connamespace = $1::regnamespace)",
                         ns),
              "0");
}

}  // namespace
}  // namespace corelline::test
