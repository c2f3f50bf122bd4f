// Where the services of routines, operators, types, domains and sequences take the names a new object must avoid:
// the routine names of a schema on the server, the model's lists of a schema read under the schema's lock, and the
// starting values of new types, members and domains.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

CMFunction_PGSQL* function(const std::string& name, const std::string& argumentType) {
    auto* f = new CMFunction_PGSQL;
    f->name = name;
    auto* p = new CMFunctionParam;
    p->typeSchema = "pg_catalog";
    p->typeName = argumentType;
    p->formattedType = argumentType;
    p->builtinTypeName = argumentType;
    f->getParameters()->add(p);
    p->setParent(f);
    return f;
}

template <class T>
T* named(T* object, const std::string& name) {
    object->name = name;
    return object;
}

class FunctionNamesOnServerTest : public PgTest {
protected:
    CSAppFactory app;
    CMContext context;
};

TEST_F(FunctionNamesOnServerTest, ACopyBesideAnOverloadOfItsNameIsNumberedAgainstTheRoutineNames) {
    exec("CREATE FUNCTION f(text) RETURNS int LANGUAGE sql AS 'SELECT 1'");
    exec("CREATE PROCEDURE f_copy2() LANGUAGE sql AS 'SELECT 1'");
    SandboxServer sandbox(&app, &context, schema());
    sandbox.schema->oid = static_cast<std::uint32_t>(
        std::stoul(PQgetvalue(execParams("SELECT oid FROM pg_namespace WHERE nspname = $1", {schema()}).get(), 0, 0)));
    // The model holds only f(text): a name made against the model would keep f for f(int4).
    sandbox.schema->addFunction(function("f", "text"));
    std::unique_ptr<ICSObjectNamer> namer(app.getObjectNamerFactory()->create(ObjectType::CMFunction_PGSQL));
    ASSERT_NE(namer, nullptr);

    std::unique_ptr<CMFunction_PGSQL> copy(function("f", "int4"));
    std::string name;
    EXPECT_EQ(namer->generateUniqueName(copy.get(), "_copy", sandbox.schema, false, name), 0);
    EXPECT_EQ(name, "f");
    EXPECT_EQ(namer->generateUniqueName(copy.get(), "_copy", sandbox.schema, true, name), 0);
    EXPECT_EQ(name, "f_copy1");
    EXPECT_EQ(copy->name, "f");

    // A name no routine of the schema has is kept.
    copy->name = "g";
    EXPECT_EQ(namer->generateUniqueName(copy.get(), "_copy", sandbox.schema, true, name), 0);
    EXPECT_EQ(name, "g");
}

// The kinds whose names come from one of the schema's lists, and the list each one reads.
struct ListCase {
    const char* what;
    std::int32_t code;
    void (*fill)(CMSchema_PGSQL& schema);
    const char* collected;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

const ListCase kListCases[] = {
    {"functions", ObjectType::CMFunction_PGSQL,
     [](CMSchema_PGSQL& s) { s.addFunction(function("f", "int4")); }, "f(int4)"},
    {"aggregates", ObjectType::CMAggregate_PGSQL,
     [](CMSchema_PGSQL& s) { s.addAggregate(named(new CMAggregate_PGSQL, "a")); }, "a()"},
    {"operators", ObjectType::CMOperator_PGSQL,
     [](CMSchema_PGSQL& s) { s.addOperator(named(new CMOperator_PGSQL, "+")); }, "+(None,None)"},
    {"types", ObjectType::CMTypeEnum_PGSQL,
     [](CMSchema_PGSQL& s) { s.addType(named(new CMTypeEnum_PGSQL, "mood")); }, "mood"},
    {"composite members", ObjectType::CMTypeCompositeMember_PGSQL,
     [](CMSchema_PGSQL& s) { s.addType(named(new CMTypeBase_PGSQL(ObjectType::TypePseudo_PGSQL), "any2")); },
     "any2"},
    {"domains", ObjectType::CMDomain_PGSQL, [](CMSchema_PGSQL& s) { s.addDomain(named(new CMDomain_PGSQL, "d")); },
     "d"},
    {"sequences", ObjectType::CMSequence_PGSQL,
     [](CMSchema_PGSQL& s) { s.addSequence(named(new CMSequence_PGSQL, "q")); }, "q"},
};

class SchemaListNamesTest : public ::testing::TestWithParam<ListCase> {
protected:
    CSAppFactory app;
};

// A fetcher that refills the schema holds its write lock: the names are read only once it is released.
TEST_P(SchemaListNamesTest, TheSchemasListIsReadUnderItsLock) {
    const ListCase& c = GetParam();
    CMSchema_PGSQL schema;
    c.fill(schema);
    auto* inner = new CMOperator_PGSQL;  // an object inside the schema stands for it
    schema.addOperator(inner);
    std::unique_ptr<ICSObjectNamer> namer(app.getObjectNamerFactory()->create(c.code));
    ASSERT_NE(namer, nullptr);

    std::promise<void> locked;
    std::promise<void> release;
    std::thread writer([&] {
        std::unique_ptr<ICSPropertyAccessor> accessor(app.getPropertyAccessorFactory()->createPropertyAccessor(&schema));
        accessor->beginWrite();
        locked.set_value();
        release.get_future().wait();
        accessor->endLock();
    });
    locked.get_future().wait();
    auto collected = std::async(std::launch::async, [&] {
        CSUsedNames names;
        namer->collectModelNames(names, c.code == ObjectType::CMDomain_PGSQL ? static_cast<CMBase*>(&schema) : inner);
        return names;
    });
    EXPECT_EQ(collected.wait_for(std::chrono::milliseconds(10)), std::future_status::timeout) << c.what;
    release.set_value();
    writer.join();
    const CSUsedNames names = collected.get();
    EXPECT_EQ(names.count(c.collected), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SchemaListNamesTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(TypeNamesTest, PseudoTypesBlockMemberNamesButNotTypeNames) {
    CSAppFactory app;
    CMSchema_PGSQL schema;
    schema.addType(named(new CMTypeBase_PGSQL(ObjectType::TypePseudo_PGSQL), "anything"));
    schema.addType(named(new CMTypeEnum_PGSQL, "mood"));
    schema.addDomain(named(new CMDomain_PGSQL, "mood"));
    schema.addSequence(named(new CMSequence_PGSQL, "mood"));

    struct Case {
        std::int32_t code;
        CMBase* object;
        const char* expected;
    };
    const Case cases[] = {
        {ObjectType::CMTypeRange_PGSQL, named(new CMTypeRange_PGSQL, "anything"), "anything"},
        {ObjectType::CMTypeBase_PGSQL, named(new CMTypeBase_PGSQL, "mood"), "mood_copy1"},
        {ObjectType::CMTypeCompositeMember_PGSQL, named(new CMTypeCompositeMember_PGSQL, "anything"),
         "anything_copy1"},
        {ObjectType::CMDomain_PGSQL, named(new CMDomain_PGSQL, "mood"), "mood_copy1"},
        {ObjectType::CMSequence_PGSQL, named(new CMSequence_PGSQL, "mood"), "mood_copy1"},
        {ObjectType::CMSequence_PGSQL, named(new CMSequence_PGSQL, "Mood"), "Mood"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CMBase> object(c.object);
        std::unique_ptr<ICSObjectNamer> namer(app.getObjectNamerFactory()->create(c.code));
        ASSERT_NE(namer, nullptr) << c.code;
        std::string name;
        EXPECT_EQ(namer->generateUniqueName(object.get(), "_copy", &schema, false, name), 0);
        EXPECT_EQ(name, c.expected) << c.code;
        // With the server as source nothing is collected: the name is kept.
        EXPECT_EQ(namer->generateUniqueName(object.get(), "_copy", &schema, true, name), 0);
        EXPECT_EQ(name, object->name) << c.code;
    }
    CMTypeRange_PGSQL pseudoNamed;
    pseudoNamed.name = "anything";
    std::unique_ptr<ICSObjectNamer> types(app.getObjectNamerFactory()->create(ObjectType::CMTypeRange_PGSQL));
    EXPECT_TRUE(types->isNameAvailable(&pseudoNamed, &schema));
}

TEST(TypeValuesTest, EachKindOfTypeClearsItsOwnSettings) {
    CSAppFactory app;
    auto prepare = [&app](CMBase* object) {
        std::unique_ptr<ICSObjectValuePreparator> preparator(
            app.getObjectValuePreparatorFactory()->create(object->getObjectType()));
        ASSERT_NE(preparator, nullptr) << object->getObjectType();
        preparator->prepareNewObject(object, 150000);
    };
    auto fillType = [](CMType_PGSQL& type) {
        type.name = "t";
        type.owner = "o";
        type.comment = "c";
        type.alignment = 3;
        type.storage = 2;
        type.internalLength = 16;
        type.isPassedByValue = true;
        type.inputFunction = "in";
        type.subtype = "int4";
        type.canonicalFunctionSchema = "s";
    };

    CMTypeBase_PGSQL base;
    fillType(base);
    prepare(&base);
    EXPECT_EQ(base.name + base.owner + base.comment + base.inputFunction, "");
    EXPECT_EQ(base.alignment, 2);
    EXPECT_EQ(base.storage, 0);
    EXPECT_EQ(base.internalLength, -1);
    EXPECT_FALSE(base.isPassedByValue);
    EXPECT_EQ(base.subtype, "int4");

    CMTypeBase_PGSQL pseudo(ObjectType::TypePseudo_PGSQL);
    fillType(pseudo);
    prepare(&pseudo);
    EXPECT_EQ(pseudo.name + pseudo.owner + pseudo.comment, "");
    EXPECT_EQ(pseudo.alignment, 3);
    EXPECT_EQ(pseudo.inputFunction, "in");
    EXPECT_EQ(pseudo.subtype, "int4");

    CMTypeRange_PGSQL range;
    fillType(range);
    prepare(&range);
    EXPECT_EQ(range.subtype + range.canonicalFunctionSchema, "");
    EXPECT_EQ(range.alignment, 3);

    CMTypeEnum_PGSQL enumType;
    enumType.addLabel("happy");
    prepare(&enumType);
    EXPECT_TRUE(enumType.getLabels().count() == 0);

    CMTypeComposite_PGSQL composite;
    composite.addMember(named(new CMTypeCompositeMember_PGSQL, "x"));
    prepare(&composite);
    EXPECT_EQ(composite.getMembers()->count(), 0u);

    CMTypeCompositeMember_PGSQL member;
    member.name = "x";
    member.dataType = "(Type)";
    member.typeName = "mood";
    member.length = 4;
    member.scale = 2;
    member.dimensions = 1;
    prepare(&member);
    EXPECT_EQ(member.name + member.dataType + member.typeName, "");
    EXPECT_EQ(member.length, -1);
    EXPECT_EQ(member.scale, 0);
    EXPECT_EQ(member.dimensions, 0);

    CMDomain_PGSQL domain;
    domain.name = "d";
    domain.baseType = "int4";
    domain.baseTypeCategory = 3;
    domain.isNotNull = true;
    domain.addCheck(named(new CMCheck_PGSQL, "positive"));
    prepare(&domain);
    EXPECT_EQ(domain.name + domain.baseType, "");
    EXPECT_EQ(domain.baseTypeCategory, 0);
    EXPECT_FALSE(domain.isNotNull);
    EXPECT_EQ(domain.getChecks()->count(), 1u);

    CMSequence_PGSQL sequence;
    sequence.name = "q";
    sequence.oid = 42;
    sequence.increment = 5;
    sequence.isCycled = true;
    sequence.ownedByColumn = "id";
    prepare(&sequence);
    EXPECT_EQ(sequence.name + sequence.ownedByColumn, "");
    EXPECT_EQ(sequence.increment, 0);
    EXPECT_FALSE(sequence.isCycled);
    EXPECT_EQ(sequence.oid, 42u);
}

}  // namespace
}  // namespace corelline::test
