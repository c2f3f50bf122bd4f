// The generator frame: name lookups, drops in order, refusals, the two generator factories and the comment
// generator (target texts, and every target applied to the sandbox).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSCommentSQLGenerator.h"
#include "engine/sqlgen/CSGridFSFormFactory.h"
#include "engine/sqlgen/CSSQLGenerator.h"
#include "engine/sqlgen/CSSQLGeneratorFactory.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

// A generator whose DROP names the object, to see the shared operations of the base at work.
class NamingGenerator final : public CSSQLGenerator {
public:
    explicit NamingGenerator(CMSQLGenParam* param) : CSSQLGenerator(app(), param) {}
    void obtainCreateSQLs(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainAlterSQLs(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQL(CMBase* object, CMSQLs& output) override {
        if (object->name.find('!') != std::string::npos) {
            refuse("the name holds a bang");
            return;
        }
        output.addDropSQL("DROP X " + qualify(obtainSchemaName(object), object->name) + (cascades() ? " CASCADE" : ""));
    }
    void refuseNow(const std::string& message) { refuse(message); }
};

struct Tree {
    Tree() {
        a->name = "a";
        b->name = "b";
        inA->name = "in_a";
        inA->setParent(a.get());
        inB->name = "in_b";
        inB->setParent(b.get());
        loose->name = "loose";
    }
    std::unique_ptr<CMSchema_PGSQL> a = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMSchema_PGSQL> b = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> inA = std::make_unique<CMTable_PGSQL>(477);
    std::unique_ptr<CMTable_PGSQL> inB = std::make_unique<CMTable_PGSQL>(477);
    std::unique_ptr<CMTable_PGSQL> loose = std::make_unique<CMTable_PGSQL>(477);
};

TEST(GeneratorFrameTest, NameLookupsPreferTheSecondObject) {
    CMSQLGenParam param;
    NamingGenerator generator(&param);
    Tree tree;
    EXPECT_EQ(generator.obtainSchemaName(tree.inA.get()), "a");
    EXPECT_EQ(generator.obtainSchemaName(tree.a.get()), "a");  // a schema is its own
    EXPECT_EQ(generator.obtainSchemaName(tree.loose.get()), "");
    EXPECT_EQ(generator.obtainSchemaName(nullptr), "");
    EXPECT_EQ(generator.obtainSchemaName(tree.inB.get(), tree.inA.get()), "a");
    EXPECT_EQ(generator.obtainSchemaName(tree.inB.get(), nullptr), "b");
    EXPECT_EQ(generator.obtainSchemaName(tree.inB.get(), tree.loose.get()), "b");
    EXPECT_EQ(generator.obtainSchemaName(tree.loose.get(), tree.loose.get()), "");

    EXPECT_EQ(generator.obtainObjectName(tree.inA.get(), tree.inB.get()), "in_b");
    EXPECT_EQ(generator.obtainObjectName(tree.inA.get(), nullptr), "in_a");
    EXPECT_EQ(generator.obtainObjectName(tree.inA.get(), tree.a.get()), "in_a");  // the parent holder
    EXPECT_EQ(generator.obtainObjectName(nullptr, nullptr), "");
}

TEST(GeneratorFrameTest, DropsRunInOrderAndARefusalWritesNothing) {
    CMSQLGenParam param;
    param.dropCascade = true;
    NamingGenerator generator(&param);
    Tree tree;
    CMSQLs output;
    generator.obtainDropSQLs({}, output);
    EXPECT_FALSE(output.hasSQL());
    tree.loose->name = "Mixed \"Q\"";
    generator.obtainDropSQLs({tree.inA.get(), tree.inB.get(), tree.loose.get()}, output);
    EXPECT_EQ(output.dropSQLs(), (CMSQLs::Statements{"DROP X \"a\".\"in_a\" CASCADE", "DROP X \"b\".\"in_b\" CASCADE",
                                                      "DROP X \"Mixed \"\"Q\"\"\" CASCADE"}));
    EXPECT_EQ(generator.refusal(), 0);

    CMSQLs refused;
    tree.loose->name = "no!";
    generator.obtainDropSQL(tree.loose.get(), refused);
    EXPECT_FALSE(refused.hasSQL());
    ASSERT_NE(generator.refusal(), 0);
    std::string code;
    std::string message;
    EXPECT_TRUE(app()->getErrorCenterFactory()->getShared()->takeError(generator.refusal(), code, message));
    EXPECT_EQ(message, "the name holds a bang");
}

ICSSQLGenerator* makeFull(ICSAppFactory*, CMSQLGenParam* param) { return new NamingGenerator(param); }
ICSSQLGenerator* makeByProperty(ICSAppFactory*, CMSQLGenParam* param) {
    auto* generator = new NamingGenerator(param);
    generator->refuseNow("by property");
    return generator;
}

TEST(GeneratorFactoryTest, CodesWithoutAGeneratorGiveNullAndRoutinesFollowTheFullDefinitionFlag) {
    CSAppFactory factory;
    CMSQLGenParam param;
    auto* top = static_cast<CSSQLGeneratorFactory*>(factory.getSQLGeneratorFactory());
    ICSNestedSQLGeneratorFactory* nested = factory.getNestedSQLGeneratorFactory();
    for (int code : {-1, 518, 99999}) {
        EXPECT_EQ(top->create(&param, code), nullptr) << code;
    }
    for (int code : {-1, 476, 406, 99999}) {
        EXPECT_EQ(nested->create(&param, code), nullptr) << code;
    }
    EXPECT_EQ(top->create(nullptr, 477), nullptr);

    top->registerFunctionGenerators(&makeFull, &makeByProperty);
    std::unique_ptr<ICSSQLGenerator> full(top->create(&param, ObjectType::CMFunction_PGSQL));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->refusal(), 0);
    param.fullDefinition = false;
    std::unique_ptr<ICSSQLGenerator> byProperty(top->create(&param, ObjectType::CMFunction_PGSQL));
    ASSERT_NE(byProperty, nullptr);
    EXPECT_NE(byProperty->refusal(), 0);
    app()->getErrorCenterFactory()->getShared()->removeError(byProperty->refusal());
}

TEST(GeneratorFactoryTest, TheGridFSFormFactoryMakesNothing) {
    CMTable_PGSQL model(477);
    EXPECT_EQ(app()->getGridFSFormFactory()->create(nullptr, nullptr), nullptr);
    EXPECT_EQ(app()->getGridFSFormFactory()->create(&model, &model), nullptr);
}

TEST(CommentGeneratorTest, OnlyPostgreSQLHasACommentGenerator) {
    ICSCommentSQLGeneratorFactory* factory = app()->getCommentSQLGeneratorFactory();
    for (int kind : {0, 1, 3, 7, 8}) {
        EXPECT_EQ(factory->createCommentSQLGenerator(kind, 150000), nullptr) << kind;
    }
    std::unique_ptr<ICSCommentSQLGenerator> first(factory->createCommentSQLGenerator(2, 150000));
    std::unique_ptr<ICSCommentSQLGenerator> second(factory->createCommentSQLGenerator(2, 150000));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

// A small model: schema s with table t (column c, primary key pk, check ck), domain d with check dc, and the
// other kinds the comment generator names.
struct CommentModel {
    explicit CommentModel(const std::string& schemaName) {
        schema->name = schemaName;
        table->name = "T b";
        table->setParent(schema.get());
        auto* column = new CMTableField_PGSQL;
        column->name = "c\"q";
        table->insertField(column, -1);
        auto* pk = new CMPrimaryKey_PGSQL;
        pk->name = "pk";
        table->setPrimaryKey(pk);
        auto* check = new CMCheck_PGSQL;
        check->name = "ck";
        table->insertCheck(check, -1);
        domain->name = "d";
        domain->setParent(schema.get());
        auto* domainCheck = new CMCheck_PGSQL;
        domainCheck->name = "dc";
        domain->addCheck(domainCheck);
    }
    CMBase* column() const { return table->getFields()->at(0); }
    CMBase* primaryKey() const { return table->getPrimaryKey(); }
    CMBase* check() const { return table->getChecks()->at(0); }
    CMBase* domainCheck() const { return domain->getChecks()->at(0); }

    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> table = std::make_unique<CMTable_PGSQL>(477);
    std::unique_ptr<CMDomain_PGSQL> domain = std::make_unique<CMDomain_PGSQL>();
};

std::string commentOn(CMBase* object, CMBase* context = nullptr, std::int64_t version = 150000) {
    std::unique_ptr<ICSCommentSQLGenerator> generator(
        app()->getCommentSQLGeneratorFactory()->createCommentSQLGenerator(2, version));
    CMSQLs output;
    const bool written = generator->obtainCommentSQL(object, context, output);
    EXPECT_EQ(written, !output.comments().empty());
    return output.comments().empty() ? "<none>" : output.comments().front();
}

TEST(CommentGeneratorTest, TargetsOfTheKinds) {
    CommentModel m("s");
    m.table->comment = "it's";
    EXPECT_EQ(commentOn(m.table.get()), "COMMENT ON TABLE \"s\".\"T b\" IS 'it''s'");
    m.table->comment = "a\\b";
    EXPECT_EQ(commentOn(m.table.get()), "COMMENT ON TABLE \"s\".\"T b\" IS E'a\\\\b'");
    m.table->comment.clear();
    EXPECT_EQ(commentOn(m.table.get()), "COMMENT ON TABLE \"s\".\"T b\" IS ''");
    EXPECT_EQ(commentOn(m.column()), "COMMENT ON COLUMN \"s\".\"T b\".\"c\"\"q\" IS ''");
    EXPECT_EQ(commentOn(m.primaryKey()), "COMMENT ON CONSTRAINT \"pk\" ON \"s\".\"T b\" IS ''");
    EXPECT_EQ(commentOn(m.check()), "COMMENT ON CONSTRAINT \"ck\" ON \"s\".\"T b\" IS ''");
    EXPECT_EQ(commentOn(m.domainCheck()), "COMMENT ON CONSTRAINT \"dc\" ON DOMAIN \"s\".\"d\" IS ''");
    EXPECT_EQ(commentOn(m.schema.get()), "COMMENT ON SCHEMA \"s\" IS ''");

    // The context object alone says where the schema is.
    CMSchema_PGSQL other;
    other.name = "o";
    EXPECT_EQ(commentOn(m.table.get(), &other), "COMMENT ON TABLE \"o\".\"T b\" IS ''");
    CMTable_PGSQL loose(477);
    EXPECT_EQ(commentOn(m.table.get(), &loose), "COMMENT ON TABLE \"T b\" IS ''");

    struct Case {
        int code;
        const char* target;
    };
    for (const Case& c : {Case{478, "FOREIGN TABLE \"s\".\"x\""}, Case{479, "TABLE \"s\".\"x\""},
                          Case{480, "TABLE \"s\".\"x\""}}) {
        CMTable_PGSQL table(c.code);
        table.name = "x";
        table.setParent(m.schema.get());
        EXPECT_EQ(commentOn(&table), std::string("COMMENT ON ") + c.target + " IS ''") << c.code;
    }
    CMCatalog_PGSQL database;
    database.name = "db";
    m.schema->setParent(&database);
    EXPECT_EQ(commentOn(&database), "COMMENT ON DATABASE \"db\" IS ''");
    CMRole_PGSQL role;
    role.name = "r";
    EXPECT_EQ(commentOn(&role), "COMMENT ON ROLE \"r\" IS ''");
    m.schema->setParent(nullptr);

    CMOperator_PGSQL prefix;
    prefix.name = "!!";
    prefix.setParent(m.schema.get());
    prefix.rightType = "int4";
    prefix.rightTypeSchema = "pg_catalog";
    EXPECT_EQ(commentOn(&prefix), "COMMENT ON OPERATOR \"s\".!!(None,\"pg_catalog\".\"int4\") IS ''");

    CMOperatorClass_PGSQL opClass;
    opClass.name = "oc";
    opClass.setParent(m.schema.get());
    opClass.indexMethod = 2;
    EXPECT_EQ(commentOn(&opClass), "COMMENT ON OPERATOR CLASS \"s\".\"oc\" USING btree IS ''");
    opClass.indexMethod = 9;
    EXPECT_EQ(commentOn(&opClass), "COMMENT ON OPERATOR CLASS \"s\".\"oc\" USING  IS ''");

    CMAggregate_PGSQL aggregate;
    aggregate.name = "agg";
    aggregate.setParent(m.schema.get());
    for (const char* type : {"integer", "text"}) {
        auto* input = new CMAggregateInputType_PGSQL;
        input->name = type;
        aggregate.getInputTypes()->add(input);
    }
    EXPECT_EQ(commentOn(&aggregate, nullptr, 90600), "COMMENT ON AGGREGATE \"s\".\"agg\"(integer, text) IS ''");
    EXPECT_EQ(commentOn(&aggregate, nullptr, 80100), "COMMENT ON AGGREGATE \"s\".\"agg\"(integer) IS ''");
    auto* ordered = new CMAggregateInputType_PGSQL;
    ordered->name = "t";
    ordered->typeSchema = "s";
    aggregate.getOrderedInputTypes()->add(ordered);
    aggregate.aggregateKind = 1;
    EXPECT_EQ(commentOn(&aggregate, nullptr, 90400),
              "COMMENT ON AGGREGATE \"s\".\"agg\"(integer, text\n ORDER BY \"s\".\"t\") IS ''");
    EXPECT_EQ(commentOn(&aggregate, nullptr, 90399), "COMMENT ON AGGREGATE \"s\".\"agg\"(integer, text) IS ''");

    CMCast_PGSQL cast;
    cast.sourceType = "int4";
    cast.targetType = "My T";
    cast.targetTypeSchema = "s";
    EXPECT_EQ(commentOn(&cast), "COMMENT ON CAST (\"int4\" AS \"s\".\"My T\") IS ''");
}

TEST(CommentGeneratorTest, AnIncompleteTargetWritesNothing) {
    // Routines, operator classes and aggregates need their schema: no empty quoted schema is ever written.
    CMFunction_PGSQL function;
    function.name = "f";
    EXPECT_EQ(commentOn(&function), "<none>");
    CMOperatorClass_PGSQL opClass;
    opClass.name = "oc";
    EXPECT_EQ(commentOn(&opClass), "<none>");
    CMAggregate_PGSQL aggregate;
    aggregate.name = "a";
    EXPECT_EQ(commentOn(&aggregate), "<none>");
    // A check of neither a table nor a domain, and a kind without a target.
    CMCheck_PGSQL check;
    check.name = "c";
    EXPECT_EQ(commentOn(&check), "<none>");
    CMLanguage_PGSQL language;
    EXPECT_NE(commentOn(&language), "<none>");
    CMTrigger_PGSQL nowhere;  // a trigger is named by its table: still whole without a schema
    EXPECT_EQ(commentOn(&nowhere), "COMMENT ON TRIGGER \"\" ON \"\" IS ''");
    EXPECT_EQ(commentOn(nullptr), "<none>");
}

class CommentApplyTest : public PgTest {};

TEST_F(CommentApplyTest, EveryTargetLandsOnItsObject) {
    exec("CREATE TABLE \"T b\" (\"c\"\"q\" int CONSTRAINT pk PRIMARY KEY, CONSTRAINT ck CHECK (\"c\"\"q\" > 0))");
    exec("CREATE DOMAIN d AS int CONSTRAINT dc CHECK (VALUE > 0)");
    exec("CREATE TABLE \"Ünï\" (r int4range, EXCLUDE USING gist (r WITH &&))");
    exec("CREATE VIEW v AS SELECT 1 AS one");
    exec("CREATE SEQUENCE sq");
    exec("CREATE TYPE e AS ENUM ('x')");
    exec("CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    exec("CREATE FUNCTION tf() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NEW; END'");
    exec("CREATE TRIGGER tr BEFORE INSERT ON \"T b\" FOR EACH ROW EXECUTE FUNCTION tf()");
    exec("CREATE RULE ru AS ON UPDATE TO v DO INSTEAD NOTHING");
    exec("CREATE FUNCTION neg(int) RETURNS int LANGUAGE sql AS 'SELECT -$1'");
    exec("CREATE OPERATOR !! (RIGHTARG = int4, FUNCTION = neg)");
    exec("CREATE AGGREGATE agg(int4) (SFUNC = int4pl, STYPE = int4)");
    exec("CREATE INDEX ix ON \"T b\" (\"c\"\"q\")");

    CommentModel m(schema());
    const std::string tricky = "it's a\\b — ünï";
    int n = 0;
    auto commented = [&](CMBase* object, auto& comment) {
        comment = tricky + " " + std::to_string(++n);
        CMSQLs script;
        std::unique_ptr<ICSCommentSQLGenerator> generator(
            app()->getCommentSQLGeneratorFactory()->createCommentSQLGenerator(2, 150000));
        EXPECT_TRUE(generator->obtainCommentSQL(object, nullptr, script));
        EXPECT_EQ(applyScript(conn(), schema(), script), "") << object->name;
        EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_description WHERE description = $1", {comment}), "1")
            << object->name;
    };
    commented(m.table.get(), m.table->comment);
    commented(m.column(), static_cast<CMTableField_PGSQL*>(m.column())->comment);
    commented(m.primaryKey(), static_cast<CMPrimaryKey_PGSQL*>(m.primaryKey())->comment);
    commented(m.check(), static_cast<CMCheck_PGSQL*>(m.check())->comment);
    commented(m.domainCheck(), static_cast<CMCheck_PGSQL*>(m.domainCheck())->comment);
    commented(m.domain.get(), m.domain->comment);
    commented(m.schema.get(), m.schema->comment);

    auto inSchema = [&](CMBase* object, const char* name) {
        object->name = name;
        object->setParent(m.schema.get());
    };
    CMTable_PGSQL unicode(477);
    inSchema(&unicode, "Ünï");
    auto* exclude = new CMExclude_PGSQL;
    exclude->name = queryValue(conn(), "SELECT conname FROM pg_constraint WHERE contype = 'x' AND connamespace = $1::regnamespace",
                               {schema()});
    unicode.insertExclude(exclude, -1);
    commented(&unicode, unicode.comment);
    commented(exclude, exclude->comment);
    CMView_PGSQL view;
    inSchema(&view, "v");
    commented(&view, view.comment);
    CMSequence_PGSQL sequence;
    inSchema(&sequence, "sq");
    commented(&sequence, sequence.comment);
    CMTypeEnum_PGSQL type;
    inSchema(&type, "e");
    commented(&type, type.comment);
    CMFunction_PGSQL function;
    inSchema(&function, "f");
    commented(&function, function.comment);
    CMTrigger_PGSQL trigger;
    inSchema(&trigger, "tr");
    trigger.tableName = "T b";
    commented(&trigger, trigger.comment);
    CMRule_PGSQL rule;
    inSchema(&rule, "ru");
    rule.tableName = "v";
    commented(&rule, rule.comment);
    CMOperator_PGSQL op;
    inSchema(&op, "!!");
    op.rightType = "int4";
    op.rightTypeSchema = "pg_catalog";
    commented(&op, op.comment);
    CMAggregate_PGSQL aggregate;
    inSchema(&aggregate, "agg");
    auto* input = new CMAggregateInputType_PGSQL;
    input->name = "int4";
    input->typeSchema = "pg_catalog";
    aggregate.getInputTypes()->add(input);
    commented(&aggregate, aggregate.comment);
    CMIndex_PGSQL index;
    inSchema(&index, "ix");
    commented(&index, index.comment);
}

}  // namespace
}  // namespace corelline::test
