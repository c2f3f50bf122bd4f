// The object services of functions, aggregates, aggregate argument types, operators and operator-class members:
// their JSON descriptions (golden texts and malformed ones), the signatures they name routines and operators by,
// the starting values of new objects, and the find-in-database match of a function.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"

namespace corelline::test {
namespace {

CMFunctionParam* param(const std::string& name, std::int32_t mode, const std::string& type) {
    auto* p = new CMFunctionParam;
    p->name = name;
    p->mode = mode;
    p->typeSchema = "pg_catalog";
    p->typeName = type;
    p->formattedType = type;
    p->builtinTypeName = type;
    return p;
}

CMFunction_PGSQL* function(const std::string& name, std::vector<CMFunctionParam*> params) {
    auto* f = new CMFunction_PGSQL;
    f->name = name;
    for (CMFunctionParam* p : params) {
        f->getParameters()->add(p);
        p->setParent(f);
    }
    return f;
}

CMAggregateInputType_PGSQL* inputType(const std::string& name, std::uint32_t oid, std::uint32_t mode,
                                      const std::string& argumentName) {
    auto* t = new CMAggregateInputType_PGSQL;
    t->name = name;
    t->typeSchema = "pg_catalog";
    t->typeOid = oid;
    t->mode = mode;
    t->argumentName = argumentName;
    t->formattedType = name;
    return t;
}

CMOperator_PGSQL* op(const std::string& name, const std::string& leftSchema, const std::string& left,
                     const std::string& rightSchema, const std::string& right) {
    auto* o = new CMOperator_PGSQL;
    o->name = name;
    o->leftTypeSchema = leftSchema;
    o->leftType = left;
    o->rightTypeSchema = rightSchema;
    o->rightType = right;
    return o;
}

class RoutineServicesTest : public ::testing::Test {
protected:
    std::string write(std::int32_t code, CMBase* object) {
        std::unique_ptr<ICSSerializer> serializer(app.getSerializerFactory()->create(code));
        EXPECT_NE(serializer, nullptr) << code;
        if (serializer == nullptr) return {};
        std::unique_ptr<COJson> document(serializer->serialize(object));
        return document->toString();
    }
    std::unique_ptr<CMBase> read(std::int32_t code, const std::string& text) {
        std::unique_ptr<ICSSerializer> serializer(app.getSerializerFactory()->create(code));
        EXPECT_NE(serializer, nullptr) << code;
        if (serializer == nullptr) return nullptr;
        COJson document(text);
        return std::unique_ptr<CMBase>(serializer->deserialize(&document));
    }
    std::unique_ptr<ICSObjectNamer> namer(std::int32_t code) {
        return std::unique_ptr<ICSObjectNamer>(app.getObjectNamerFactory()->create(code));
    }
    std::unique_ptr<ICSObjectValuePreparator> preparator(std::int32_t code) {
        return std::unique_ptr<ICSObjectValuePreparator>(app.getObjectValuePreparatorFactory()->create(code));
    }

    CSAppFactory app;
};

TEST_F(RoutineServicesTest, AFunctionWithParametersIsWrittenAsItsGoldenTextAndReadBack) {
    std::unique_ptr<CMFunction_PGSQL> f(
        function("total", {param("a", CMFunctionParam::ModeIn, "int4"), param("b", CMFunctionParam::ModeOut, "text")}));
    f->kind = CMFunction_PGSQL::KindProcedure;
    const std::string text = write(ObjectType::CMFunction_PGSQL, f.get());
    EXPECT_EQ(text,
              R"({"Name":"total","ObjectType":"Function_PGSQL","FunctionType":"Procedure","FunctionParams":[)"
              R"({"Name":"a","ObjectType":"143","Value":"","ValueType":"Custom","InOut":"In","DataType":"int4",)"
              R"("DefaultValue":"","TypeOwner":"pg_catalog","TypeName":"int4","TypeFormatted":"int4",)"
              R"("ParameterID":-1,"FunctionName":"","Number":-1,"MaxLength":-1,"Precision":-1,"Scale":-1,)"
              R"("HasDefaultValue":false,"IsOutput":false,"IsReadOnly":false},)"
              R"({"Name":"b","ObjectType":"143","Value":"","ValueType":"Custom","InOut":"Out","DataType":"text",)"
              R"("DefaultValue":"","TypeOwner":"pg_catalog","TypeName":"text","TypeFormatted":"text",)"
              R"("ParameterID":-1,"FunctionName":"","Number":-1,"MaxLength":-1,"Precision":-1,"Scale":-1,)"
              R"("HasDefaultValue":false,"IsOutput":false,"IsReadOnly":false}]})");

    std::unique_ptr<CMBase> back = read(ObjectType::CMFunction_PGSQL, text);
    auto* readFunction = dynamic_cast<CMFunction_PGSQL*>(back.get());
    ASSERT_NE(readFunction, nullptr);
    EXPECT_EQ(readFunction->name, "total");
    EXPECT_EQ(readFunction->kind, CMFunction_PGSQL::KindProcedure);
    EXPECT_EQ(readFunction->getParent(), nullptr);
    ASSERT_EQ(readFunction->getParameters()->count(), 2u);
    for (std::uint64_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(readFunction->getParameters()->at(i)->isEqual(*f->getParameters()->at(i))) << i;
        EXPECT_EQ(readFunction->getParameters()->at(i)->getParent(), readFunction);
    }
    EXPECT_EQ(readFunction->getUniqueIdentifier(), f->getUniqueIdentifier());
}

TEST_F(RoutineServicesTest, AnAggregateAndAnInputTypeAreWrittenAsTheirGoldenTextsAndReadBack) {
    CMAggregate_PGSQL aggregate;
    aggregate.name = "pick";
    aggregate.getInputTypes()->add(inputType("int4", 23, 1, "x"));
    aggregate.getOrderedInputTypes()->add(inputType("text", 25, 4, ""));
    const std::string text = write(ObjectType::CMAggregate_PGSQL, &aggregate);
    EXPECT_EQ(text, R"({"Name":"pick","ObjectType":"Aggregate_PGSQL",)"
                    R"("InputTypes":[{"Schema":"pg_catalog","Oid":23,"ArgMode":1,"ArgName":"x","Name":"int4"}],)"
                    R"("OrderedTypes":[{"Schema":"pg_catalog","Oid":25,"ArgMode":4,"ArgName":"","Name":"text"}]})");
    std::unique_ptr<CMBase> back = read(ObjectType::CMAggregate_PGSQL, text);
    auto* readAggregate = dynamic_cast<CMAggregate_PGSQL*>(back.get());
    ASSERT_NE(readAggregate, nullptr);
    ASSERT_EQ(readAggregate->getInputTypes()->count(), 1u);
    ASSERT_EQ(readAggregate->getOrderedInputTypes()->count(), 1u);
    const CMAggregateInputType_PGSQL* first = readAggregate->getInputTypes()->at(0);
    EXPECT_EQ(first->name, "int4");
    EXPECT_EQ(first->typeSchema, "pg_catalog");
    EXPECT_EQ(first->typeOid, 23u);
    EXPECT_EQ(first->mode, 1u);
    EXPECT_EQ(first->argumentName, "x");
    EXPECT_EQ(readAggregate->getOrderedInputTypes()->at(0)->mode, 4u);

    std::unique_ptr<CMAggregateInputType_PGSQL> argument(inputType("int4", 23, 3, "y"));
    const std::string argumentText = write(ObjectType::CMAggregateInputType_PGSQL, argument.get());
    EXPECT_EQ(argumentText, R"({"Name":"int4","ArgName":"y","ArgMode":"InOut","ObjectType":"AggregateInputType_PGSQL"})");
    std::unique_ptr<CMBase> argumentBack = read(ObjectType::CMAggregateInputType_PGSQL, argumentText);
    auto* readArgument = dynamic_cast<CMAggregateInputType_PGSQL*>(argumentBack.get());
    ASSERT_NE(readArgument, nullptr);
    EXPECT_EQ(readArgument->name, "int4");
    EXPECT_EQ(readArgument->argumentName, "y");
    EXPECT_EQ(readArgument->mode, 3u);
}

TEST_F(RoutineServicesTest, AnOperatorIsWrittenAsItsGoldenTextAndReadBack) {
    std::unique_ptr<CMOperator_PGSQL> prefix(op("-+", "", "", "pg_catalog", "int4"));
    const std::string text = write(ObjectType::CMOperator_PGSQL, prefix.get());
    EXPECT_EQ(text, R"({"Name":"-+","LeftTypeSchema":"","LeftType":"","RightTypeSchema":"pg_catalog",)"
                    R"("RightType":"int4","ObjectType":"Operator_PGSQL"})");
    std::unique_ptr<CMBase> back = read(ObjectType::CMOperator_PGSQL, text);
    auto* readOperator = dynamic_cast<CMOperator_PGSQL*>(back.get());
    ASSERT_NE(readOperator, nullptr);
    EXPECT_EQ(readOperator->getUniqueIdentifier(), "-+(None,pg_catalog.int4)");
}

struct ReadCase {
    const char* what;
    std::int32_t code;
    const char* text;
    bool readable;
    // For a readable function: procedure or not and its parameter count; for an input type: its mode.
    std::int64_t expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

const char* const kParam =
    R"({"Name":"a","ObjectType":"143","Value":"","ValueType":"","InOut":"In","DataType":"","DefaultValue":"",)"
    R"("TypeOwner":"","TypeName":"int4","TypeFormatted":"int4","ParameterID":-1,"FunctionName":"","Number":-1,)"
    R"("MaxLength":-1,"Precision":-1,"Scale":-1,"HasDefaultValue":false,"IsOutput":false,"IsReadOnly":false})";

std::string functionText(const std::string& members) {
    return R"({"Name":"f","ObjectType":"Function_PGSQL")" + members + "}";
}

class MalformedDescriptionTest : public RoutineServicesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(MalformedDescriptionTest, ReadsOnlyCompleteDescriptionsOfItsOwnKind) {
    const ReadCase& c = GetParam();
    std::unique_ptr<CMBase> object = read(c.code, c.text);
    ASSERT_EQ(object != nullptr, c.readable) << c.what;
    if (object == nullptr) return;
    if (auto* f = dynamic_cast<CMFunction_PGSQL*>(object.get())) {
        EXPECT_EQ(f->kind * 100 + static_cast<std::int64_t>(f->getParameters()->count()), c.expected) << c.what;
    } else if (auto* t = dynamic_cast<CMAggregateInputType_PGSQL*>(object.get())) {
        EXPECT_EQ(t->mode, c.expected) << c.what;
    }
}

// Function kinds in `expected`: 100 function, 0 procedure, plus the parameter count.
const std::string kNoKind = functionText(R"(,"FunctionParams":[])");
const std::string kLowerCaseProcedure = functionText(R"(,"FunctionType":"procedure","FunctionParams":[])");
const std::string kParamsAsObject = functionText(R"(,"FunctionType":"Function","FunctionParams":{"a":1})");
const std::string kOneParam = functionText(std::string(R"(,"FunctionType":"Procedure","FunctionParams":[)") + kParam + "]");
const std::string kBadParam =
    functionText(std::string(R"(,"FunctionType":"Function","FunctionParams":[)") + kParam + R"(,{"Name":"b"}])");
const std::string kNoParams = functionText(R"(,"FunctionType":"Function")");
const std::string kNotAFunction = R"({"Name":"f","ObjectType":"Aggregate_PGSQL","FunctionParams":[]})";
const std::string kFunctionCaseless = R"({"Name":"f","ObjectType":"function_pgsql","FunctionParams":[]})";
const std::string kAggregateNoArgName =
    R"({"Name":"a","ObjectType":"Aggregate_PGSQL","InputTypes":[{"Schema":"","Oid":23,"ArgMode":1,"Name":"int4"}],)"
    R"("OrderedTypes":[]})";
const std::string kAggregateNoOrdered = R"({"Name":"a","ObjectType":"Aggregate_PGSQL","InputTypes":[]})";
const std::string kAggregateNotArrays =
    R"({"Name":"a","ObjectType":"Aggregate_PGSQL","InputTypes":"x","OrderedTypes":{}})";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescriptionTest,
    ::testing::Values(
        ReadCase{"function without a kind", ObjectType::CMFunction_PGSQL, kNoKind.c_str(), true, 100},
        ReadCase{"lower-case procedure", ObjectType::CMFunction_PGSQL, kLowerCaseProcedure.c_str(), true, 100},
        ReadCase{"parameters as an object", ObjectType::CMFunction_PGSQL, kParamsAsObject.c_str(), true, 100},
        ReadCase{"one parameter", ObjectType::CMFunction_PGSQL, kOneParam.c_str(), true, 1},
        ReadCase{"an unreadable parameter", ObjectType::CMFunction_PGSQL, kBadParam.c_str(), false, 0},
        ReadCase{"no parameters member", ObjectType::CMFunction_PGSQL, kNoParams.c_str(), false, 0},
        ReadCase{"another kind", ObjectType::CMFunction_PGSQL, kNotAFunction.c_str(), false, 0},
        ReadCase{"kind in lower case", ObjectType::CMFunction_PGSQL, kFunctionCaseless.c_str(), true, 100},
        ReadCase{"function without a name", ObjectType::CMFunction_PGSQL,
                 R"({"ObjectType":"Function_PGSQL","FunctionParams":[]})", false, 0},
        ReadCase{"not an object", ObjectType::CMFunction_PGSQL, "[1]", false, 0},
        ReadCase{"argument without ArgName", ObjectType::CMAggregate_PGSQL, kAggregateNoArgName.c_str(), false, 0},
        ReadCase{"aggregate without ordered types", ObjectType::CMAggregate_PGSQL, kAggregateNoOrdered.c_str(),
                 false, 0},
        ReadCase{"argument lists that are no arrays", ObjectType::CMAggregate_PGSQL, kAggregateNotArrays.c_str(),
                 true, 0},
        ReadCase{"mode in capitals", ObjectType::CMAggregateInputType_PGSQL,
                 R"({"Name":"int4","ArgName":"","ArgMode":"INOUT","ObjectType":"AggregateInputType_PGSQL"})", true,
                 3},
        ReadCase{"unknown mode", ObjectType::CMAggregateInputType_PGSQL,
                 R"({"Name":"int4","ArgName":"","ArgMode":"inward","ObjectType":"AggregateInputType_PGSQL"})", true,
                 0},
        ReadCase{"input type without a mode", ObjectType::CMAggregateInputType_PGSQL,
                 R"({"Name":"int4","ArgName":"","ObjectType":"AggregateInputType_PGSQL"})", false, 0},
        ReadCase{"operator without a left schema", ObjectType::CMOperator_PGSQL,
                 R"({"Name":"+","LeftType":"","RightTypeSchema":"","RightType":"int4","ObjectType":"Operator_PGSQL"})",
                 false, 0},
        ReadCase{"operator of another kind", ObjectType::CMOperator_PGSQL,
                 R"({"Name":"+","LeftTypeSchema":"","LeftType":"","RightTypeSchema":"","RightType":"int4",)"
                 R"("ObjectType":"Function_PGSQL"})",
                 false, 0}));

TEST_F(RoutineServicesTest, EachKindIsMadeForTheRolesItPlays) {
    struct Case {
        std::int32_t code;
        bool namer, serializer, preparator, matcher, builder;
    };
    const Case cases[] = {
        {ObjectType::CMFunction_PGSQL, true, true, true, true, false},
        {ObjectType::CMAggregate_PGSQL, true, true, true, false, false},
        {ObjectType::CMAggregateInputType_PGSQL, false, true, true, false, false},
        {ObjectType::CMOperator_PGSQL, true, true, true, false, false},
        {ObjectType::CMOperatorClassFunction_PGSQL, false, true, true, false, false},
        {ObjectType::CMOperatorClassOperator_PGSQL, false, true, true, false, false},
        {ObjectType::CMTypeBase_PGSQL, true, true, true, false, false},
        {ObjectType::CMTypeComposite_PGSQL, true, true, true, false, false},
        {ObjectType::CMTypeEnum_PGSQL, true, true, true, false, false},
        {ObjectType::CMTypeRange_PGSQL, true, true, true, false, false},
        {ObjectType::TypePseudo_PGSQL, true, false, true, false, false},
        {ObjectType::CMTypeCompositeMember_PGSQL, true, true, true, false, false},
        {ObjectType::CMDomain_PGSQL, true, true, true, false, false},
        {ObjectType::CMSequence_PGSQL, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ICSObjectNamer> n(app.getObjectNamerFactory()->create(c.code));
        std::unique_ptr<ICSSerializer> s(app.getSerializerFactory()->create(c.code));
        std::unique_ptr<ICSObjectValuePreparator> p(app.getObjectValuePreparatorFactory()->create(c.code));
        std::unique_ptr<ICSFindInDBMatcher> m(app.getFindInDBMatcherFactory()->create(c.code));
        std::unique_ptr<CSObjectSQLBuilder> b(app.getObjectSQLBuilderFactory()->createObjectSQLBuilder(c.code));
        EXPECT_EQ(n != nullptr, c.namer) << c.code;
        EXPECT_EQ(s != nullptr, c.serializer) << c.code;
        EXPECT_EQ(p != nullptr, c.preparator) << c.code;
        EXPECT_EQ(m != nullptr, c.matcher) << c.code;
        EXPECT_EQ(b != nullptr, c.builder) << c.code;
    }
}

TEST_F(RoutineServicesTest, OperatorClassMembersAreDescribedByNameAndKind) {
    CMOperatorClassFunction_PGSQL support;
    support.name = "btint4cmp(int4,int4)";
    support.supportNumber = 1;
    EXPECT_EQ(write(ObjectType::CMOperatorClassFunction_PGSQL, &support),
              R"J({"Name":"btint4cmp(int4,int4)","ObjectType":"OperatorClassFunction_PGSQL"})J");
    CMOperatorClassOperator_PGSQL member;
    member.name = "<(int4,int4)";
    const std::string text = write(ObjectType::CMOperatorClassOperator_PGSQL, &member);
    EXPECT_EQ(text, R"J({"Name":"<(int4,int4)","ObjectType":"OperatorClassOperator_PGSQL"})J");
    std::unique_ptr<CMBase> back = read(ObjectType::CMOperatorClassOperator_PGSQL, text);
    ASSERT_NE(dynamic_cast<CMOperatorClassOperator_PGSQL*>(back.get()), nullptr);
    EXPECT_EQ(back->name, "<(int4,int4)");
}

TEST_F(RoutineServicesTest, FunctionsAreTestedBySignatureAndOutParametersDoNotCount) {
    CMSchema_PGSQL schema;
    schema.addFunction(function("f", {param("", CMFunctionParam::ModeIn, "text")}));
    schema.addFunction(function("g", {param("", CMFunctionParam::ModeIn, "int4")}));
    std::unique_ptr<ICSObjectNamer> functions = namer(ObjectType::CMFunction_PGSQL);
    ASSERT_NE(functions, nullptr);

    std::unique_ptr<CMFunction_PGSQL> candidate(function("f", {param("", CMFunctionParam::ModeIn, "int4")}));
    EXPECT_TRUE(functions->isNameAvailable(candidate.get(), &schema));
    candidate->getParameters()->at(0)->typeName = "text";
    candidate->getParameters()->at(0)->formattedType = "text";
    EXPECT_FALSE(functions->isNameAvailable(candidate.get(), &schema));
    candidate->getParameters()->add(param("r", CMFunctionParam::ModeOut, "int8"));
    EXPECT_FALSE(functions->isNameAvailable(candidate.get(), &schema));

    // Names made against the model are numbered against signatures, so a plain name is always free there.
    std::string name;
    EXPECT_EQ(functions->generateUniqueName(candidate.get(), "_copy", &schema, false, name), 0);
    EXPECT_EQ(name, "f");
}

TEST_F(RoutineServicesTest, AggregatesAreNamedBySignatureAmongTheSchemasAggregates) {
    CMSchema_PGSQL schema;
    auto* existing = new CMAggregate_PGSQL;
    existing->name = "pick";
    existing->getInputTypes()->add(inputType("int4", 23, 1, ""));
    schema.addAggregate(existing);
    std::unique_ptr<ICSObjectNamer> aggregates = namer(ObjectType::CMAggregate_PGSQL);
    ASSERT_NE(aggregates, nullptr);
    CSUsedNames names;
    aggregates->collectModelNames(names, &schema);
    EXPECT_EQ(names, CSUsedNames{"pick(int4)"});
    EXPECT_EQ(namer(ObjectType::CMAggregateInputType_PGSQL), nullptr);
}

TEST_F(RoutineServicesTest, OperatorSymbolsAreFreeWhenTheOperandsDiffer) {
    CMSchema_PGSQL schema;
    schema.addOperator(op("+", "", "int4", "", "int4"));
    schema.addOperator(op("#", "", "", "public", "money2"));
    std::unique_ptr<ICSObjectNamer> operators = namer(ObjectType::CMOperator_PGSQL);
    ASSERT_NE(operators, nullptr);

    struct Case {
        const char* what;
        CMOperator_PGSQL* candidate;
        bool available;
    };
    const Case cases[] = {
        {"the same operands", op("+", "", "int4", "", "int4"), false},
        {"a prefix operator of an infix symbol", op("+", "", "", "", "int4"), true},
        {"the right operand's schema differs", op("#", "", "", "", "money2"), true},
        {"the same schema-qualified operand", op("#", "", "", "public", "money2"), false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CMOperator_PGSQL> candidate(c.candidate);
        EXPECT_EQ(operators->isNameAvailable(candidate.get(), &schema), c.available) << c.what;
        // A copy keeps its symbol: the used names are signatures.
        std::string name;
        EXPECT_EQ(operators->generateUniqueName(candidate.get(), "_copy", &schema, false, name), 0);
        EXPECT_EQ(name, candidate->name) << c.what;
    }
}

TEST_F(RoutineServicesTest, NewRoutinesAndOperatorsGetTheirStartingValues) {
    std::unique_ptr<CMFunction_PGSQL> f(function("f", {param("a", CMFunctionParam::ModeIn, "int4")}));
    f->kind = CMFunction_PGSQL::KindProcedure;
    f->oid = 77;
    f->volatility = 2;
    f->isStrict = true;
    f->definition = "select 1";
    f->configuration.addValue("search_path=public");
    f->setDefinitionWithRanges("CREATE FUNCTION f", {new CMRange});
    preparator(ObjectType::CMFunction_PGSQL)->prepareNewObject(f.get(), 150000);
    EXPECT_EQ(f->name, "");
    EXPECT_EQ(f->kind, CMFunction_PGSQL::KindFunction);
    EXPECT_EQ(f->oid, 0u);
    EXPECT_EQ(f->volatility, -1);
    EXPECT_EQ(f->security, -1);
    EXPECT_FALSE(f->isStrict);
    EXPECT_EQ(f->cost, "0");
    EXPECT_EQ(f->rows, "0");
    EXPECT_EQ(f->definition, "");
    EXPECT_EQ(f->fullDefinition, "");
    EXPECT_EQ(f->getRanges()->count(), 0u);
    EXPECT_EQ(f->getParameters()->count(), 0u);
    EXPECT_EQ(f->configuration.count(), 0u);

    CMAggregate_PGSQL aggregate;
    aggregate.name = "pick";
    aggregate.oid = 9;
    aggregate.stateFunction = "int4pl";
    aggregate.stateDataSize = 8;
    aggregate.aggregateKind = 2;
    aggregate.isHypothetical = true;
    aggregate.parallel = 1;
    aggregate.getInputTypes()->add(inputType("int4", 23, 1, ""));
    preparator(ObjectType::CMAggregate_PGSQL)->prepareDesignedObject(&aggregate, 0);
    EXPECT_EQ(aggregate.name, "");
    EXPECT_EQ(aggregate.stateFunction, "");
    EXPECT_EQ(aggregate.stateDataSize, 0u);
    EXPECT_EQ(aggregate.aggregateKind, 0u);
    EXPECT_FALSE(aggregate.isHypothetical);
    EXPECT_EQ(aggregate.parallel, 0u);
    EXPECT_EQ(aggregate.oid, 9u);
    EXPECT_EQ(aggregate.getInputTypes()->count(), 1u);

    std::unique_ptr<CMAggregateInputType_PGSQL> argument(inputType("int4", 23, 4, "x"));
    preparator(ObjectType::CMAggregateInputType_PGSQL)->prepareNewObject(argument.get(), -1);
    EXPECT_EQ(argument->name + argument->typeSchema + argument->argumentName + argument->formattedType, "");
    EXPECT_EQ(argument->mode, 0u);
    EXPECT_EQ(argument->typeOid, 23u);

    std::unique_ptr<CMOperator_PGSQL> o(op("+", "s", "int4", "s", "int4"));
    o->oid = 5;
    o->hashes = true;
    o->negatorSchema = "s";
    preparator(ObjectType::CMOperator_PGSQL)->prepareNewObject(o.get(), 0);
    EXPECT_EQ(o->getUniqueIdentifier(), "(None,None)");
    EXPECT_EQ(o->negatorSchema, "");
    EXPECT_EQ(o->oid, 0u);
    EXPECT_FALSE(o->hashes);

    CMOperatorClassFunction_PGSQL support;
    support.name = "btint4cmp(int4,int4)";
    support.functionSchema = "pg_catalog";
    support.supportNumber = 1;
    std::unique_ptr<CMOperatorClassFunction_PGSQL> supportCopy(support.copy());
    EXPECT_EQ(supportCopy->name, support.name);
    EXPECT_EQ(supportCopy->functionSchema, "pg_catalog");
    EXPECT_EQ(supportCopy->supportNumber, 1);
    preparator(ObjectType::CMOperatorClassFunction_PGSQL)->prepareNewObject(&support, 0);
    EXPECT_EQ(support.name + support.functionSchema, "");
    EXPECT_EQ(support.supportNumber, -1);

    CMOperatorClassOperator_PGSQL member;
    member.name = "<(int4,int4)";
    member.operatorSchema = "pg_catalog";
    member.strategyNumber = 1;
    member.recheck = true;
    member.sortFamily = "integer_ops";
    preparator(ObjectType::CMOperatorClassOperator_PGSQL)->prepareNewObject(&member, 0);
    EXPECT_EQ(member.name + member.operatorSchema + member.sortFamily, "");
    EXPECT_EQ(member.strategyNumber, -1);
    EXPECT_FALSE(member.recheck);
}

TEST_F(RoutineServicesTest, AFunctionIsFoundByItsNameOnceAndByEveryHitInBodyAndComment) {
    std::unique_ptr<CMFunction_PGSQL> f(function("tax_tax", {param("a", CMFunctionParam::ModeIn, "int4")}));
    f->definition = "BEGIN RETURN a; END";
    f->comment = "tax on tax";
    std::unique_ptr<ICSFindInDBMatcher> matcher(app.getFindInDBMatcherFactory()->create(ObjectType::CMFunction_PGSQL));
    ASSERT_NE(matcher, nullptr);

    std::unique_ptr<CMFindInDBResult> result(matcher->findInObject(f.get(), "TAX", 0, false));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name, "tax_tax(a int4)");
    EXPECT_EQ(result->object, f.get());
    EXPECT_EQ(result->propertyType, 31);
    std::vector<std::string> labels;
    for (CMFindInDBResultContent* content : *result->getContents()) labels.push_back(content->name);
    EXPECT_EQ(labels, (std::vector<std::string>{"Function Name", "Function Comment", "Function Comment"}));
    EXPECT_EQ(result->matchedCount, 3);

    std::unique_ptr<CMFindInDBResult> body(matcher->findInObject(f.get(), "return", 1, false));
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getContents()->count(), 1u);
    EXPECT_EQ(body->getContents()->at(0)->name, "Function Body");

    EXPECT_EQ(matcher->findInObject(f.get(), "TAX", 0, true), nullptr);
}

}  // namespace
}  // namespace corelline::test
