// What the accessors of functions, views, domains, databases, composite and enum types, triggers, users and
// aggregates do beyond plain fields: the texts computed from a function's parameters and an aggregate's arguments,
// the system-object answers, and each list's own rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMUserMember_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

using Strings = std::vector<std::string>;

std::unique_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
    std::unique_ptr<ICSPropertyAccessor> accessor(
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(object));
    accessor->disableLock();
    return accessor;
}

Strings strings(ICSPropertyAccessor& accessor, std::int32_t id) {
    Strings values;
    for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getString(id, i));
    return values;
}

std::vector<CMObject*> objects(ICSPropertyAccessor& accessor, std::int32_t id) {
    std::vector<CMObject*> values;
    for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getObject(id, i));
    return values;
}

// ---- Function texts ----

struct Param {
    std::int32_t mode;
    std::string name;
    std::string typeSchema;
    std::string builtinType;  // the data type of a pg_catalog type
    std::string typeName;
    std::string formattedType;
};

struct FunctionTextCase {
    const char* label;
    std::vector<Param> params;
    // Ids 2, 3, 4, 5, 20, 21, 22 and 23 in that order.
    std::string displayName, identifier, catalogInputTypes, qualifiedInputTypes, arguments, names, catalogAllTypes,
        quotedArguments;
};

constexpr std::int32_t kIn = CMFunctionParam::ModeIn;
constexpr std::int32_t kOut = CMFunctionParam::ModeOut;
constexpr std::int32_t kInOut = CMFunctionParam::ModeInOut;
constexpr std::int32_t kVariadic = CMFunctionParam::ModeVariadic;

const FunctionTextCase kFunctionTextCases[] = {
    {"InThenOut",
     {{kIn, "a", "pg_catalog", "int4", "int4", "integer"}, {kOut, "b", "pg_catalog", "text", "text", "text"}},
     "f(a int4, OUT b text)",
     "f(integer)",
     "int4",
     "pg_catalog.int4",
     "a int4, OUT b text",
     "{a, b}",
     "int4, text",
     R"("a" integer, OUT "b" text)"},
    {"EveryModeWord",
     {{kInOut, "c", "pg_catalog", "int8", "int8", "bigint"},
      {kVariadic, "d", "pg_catalog", "_int4", "_int4", "integer[]"},
      {7, "e", "pg_catalog", "bool", "bool", "boolean"}},
     "f(INOUT c int8, VARIADIC d _int4,  e bool)",
     "f(bigint, integer[])",
     "int8, _int4",
     "pg_catalog.int8, pg_catalog._int4",
     "INOUT c int8, VARIADIC d _int4,  e bool",
     "{c, d, e}",
     "int8, _int4, bool",
     R"(INOUT "c" bigint, VARIADIC "d" integer[],  "e" boolean)"},
    {"EmptyNames",
     {{kIn, "", "pg_catalog", "int4", "int4", "integer"}, {kOut, "", "pg_catalog", "text", "text", ""}},
     "f(int4, OUT text)",
     "f(integer)",
     "int4",
     "pg_catalog.int4",
     "int4, OUT text",
     "{, }",
     "int4, text",
     "integer, OUT text"},
    {"NameWithDoubleQuoteAndUserType",
     {{kIn, R"(say "hi")", "Sales", "", "Amount", R"("Sales"."Amount")"}},
     R"(f(say "hi" "Sales"."Amount"))",
     R"(f("Sales"."Amount"))",
     R"("Sales"."Amount")",
     "Sales.Amount",
     R"(say "hi" "Sales"."Amount")",
     R"({say "hi"})",
     R"("Sales"."Amount")",
     R"("say ""hi""" "Sales"."Amount")"},
    {"NoParameters", {}, "f()", "f()", "", "", "", "", "", ""},
};

class FunctionTexts : public ::testing::TestWithParam<FunctionTextCase> {};

TEST_P(FunctionTexts, ComputedFromTheParametersOnEveryRead) {
    const FunctionTextCase& c = GetParam();
    CMFunction_PGSQL function;
    auto accessor = accessorOf(&function);
    accessor->setString(CMFunction_PGSQL::PropName, "f", -1);
    std::vector<std::unique_ptr<CMFunctionParam>> params;
    for (const Param& p : c.params) {
        auto* param = new CMFunctionParam;
        param->mode = p.mode;
        param->name = p.name;
        param->typeSchema = p.typeSchema;
        param->builtinTypeName = p.builtinType;
        param->typeName = p.typeName;
        param->formattedType = p.formattedType;
        accessor->insertObject(CMFunction_PGSQL::PropParameters, param, -1);
        params.emplace_back(param);  // the function's list never deletes its parameters on removal
    }
    const Strings expected = {c.displayName, c.identifier, c.catalogInputTypes, c.qualifiedInputTypes,
                              c.arguments,   c.names,      c.catalogAllTypes,   c.quotedArguments};
    const std::int32_t ids[] = {2, 3, 4, 5, 20, 21, 22, 23};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(accessor->getString(ids[i], -1), expected[i]) << "id " << ids[i];
    }
    accessor->removeAllObjects(CMFunction_PGSQL::PropParameters);
    EXPECT_EQ(accessor->getString(2, -1), "f()");
}

INSTANTIATE_TEST_SUITE_P(Routines, FunctionTexts, ::testing::ValuesIn(kFunctionTextCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Aggregate display name ----

struct AggregateArgument {
    std::string type;
    std::string schema;
    std::string argumentName;
    std::string formattedType;
};

struct AggregateTextCase {
    const char* label;
    std::vector<AggregateArgument> arguments;
    std::vector<AggregateArgument> aggregated;
    std::string displayName;
};

const AggregateTextCase kAggregateTextCases[] = {
    {"NoArguments", {}, {}, "agg()"},
    {"NamedCatalogTypeAndUserType",
     {{"int4", "pg_catalog", "x", R"("pg_catalog"."int4")"}, {"money2", "public", "", R"("public"."money2")"}},
     {},
     R"(agg(x int4, "public"."money2"))"},
    {"AggregatedArgumentsLeftOut",
     {{"float8", "PG_CATALOG", "", R"("pg_catalog"."float8")"}},
     {{"int4", "pg_catalog", "y", R"("pg_catalog"."int4")"}},
     "agg(float8)"},
};

class AggregateText : public ::testing::TestWithParam<AggregateTextCase> {};

TEST_P(AggregateText, NameWithTheArgumentsOfTheFirstList) {
    const AggregateTextCase& c = GetParam();
    CMAggregate_PGSQL aggregate;
    auto accessor = accessorOf(&aggregate);
    accessor->setString(CMAggregate_PGSQL::PropName, "agg", -1);
    const auto fill = [&](std::int32_t list, const std::vector<AggregateArgument>& arguments) {
        for (const AggregateArgument& a : arguments) {
            auto* argument = new CMAggregateInputType_PGSQL;
            auto argumentAccessor = accessorOf(argument);
            argumentAccessor->setString(0, a.type, -1);
            argumentAccessor->setString(3, a.schema, -1);
            argumentAccessor->setString(6, a.argumentName, -1);
            argumentAccessor->setString(7, a.formattedType, -1);
            accessor->insertObject(list, argument, -1);
        }
    };
    fill(CMAggregate_PGSQL::PropInputTypes, c.arguments);
    fill(CMAggregate_PGSQL::PropOrderedInputTypes, c.aggregated);
    EXPECT_EQ(accessor->getString(CMAggregate_PGSQL::PropDisplayName, -1), c.displayName);
}

INSTANTIATE_TEST_SUITE_P(Routines, AggregateText, ::testing::ValuesIn(kAggregateTextCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- System objects ----

struct SystemKind {
    const char* label;
    std::function<CMBase*()> make;
    std::int32_t oidId;
    std::int32_t systemId;
};

const SystemKind kSystemKinds[] = {
    {"Function", [] { return new CMFunction_PGSQL; }, 9, 10},
    {"View", [] { return new CMView_PGSQL; }, 10, 11},
    {"Domain", [] { return new CMDomain_PGSQL; }, 3, 4},
    {"Database", [] { return new CMCatalog_PGSQL; }, 11, 12},
    {"TypeComposite", [] { return new CMTypeComposite_PGSQL; }, 4, 5},
    {"TypeEnum", [] { return new CMTypeEnum_PGSQL; }, 4, 5},
    {"Trigger", [] { return new CMTrigger_PGSQL; }, 4, 5},
    {"Aggregate", [] { return new CMAggregate_PGSQL; }, 3, 4},
};

struct OidCase {
    const char* label;
    bool underServer;
    std::uint32_t lastSystemOid;
    std::uint32_t oid;
    bool system;
};

const OidCase kOidCases[] = {
    {"AtTheLimit", true, 12000, 12000, true},
    {"AboveTheLimit", true, 12000, 12001, false},
    {"ZeroIsNeverBuiltIn", true, 12000, 0, false},
    {"ZeroLimitZeroOid", true, 0, 0, false},
    {"HighestOidUnderHighestLimit", true, 4294967295u, 4294967295u, true},
    {"HighestOidUnderZeroLimit", true, 0, 4294967295u, false},
    {"NoServer", false, 12000, 1, false},
};

class SystemObjects : public ::testing::TestWithParam<std::tuple<SystemKind, OidCase>> {};

TEST_P(SystemObjects, AnswerTheOidRuleAndIgnoreWrites) {
    const auto& [kind, c] = GetParam();
    CMServer_PGSQL server;
    server.lastSystemOID = c.lastSystemOid;
    std::unique_ptr<CMBase> object(kind.make());
    if (c.underServer) object->setParent(&server);
    auto accessor = accessorOf(object.get());
    accessor->setUInt(kind.oidId, c.oid, -1);
    EXPECT_EQ(accessor->getBool(kind.systemId, -1), c.system);
    accessor->setBool(kind.systemId, !c.system, -1);
    EXPECT_EQ(accessor->getBool(kind.systemId, -1), c.system);
}

INSTANTIATE_TEST_SUITE_P(Routines, SystemObjects,
                         ::testing::Combine(::testing::ValuesIn(kSystemKinds), ::testing::ValuesIn(kOidCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

TEST(RoutineSystemObjects, Template0IsBuiltInWhateverItsOidAndUsersNeverAre) {
    CMServer_PGSQL server;
    server.lastSystemOID = 12000;
    CMCatalog_PGSQL catalog;
    auto database = accessorOf(&catalog);
    for (const char* name : {"template0", "TEMPLATE0"}) {
        database->setString(0, name, -1);
        database->setUInt(11, 99999, -1);
        EXPECT_TRUE(database->getBool(12, -1)) << name;  // no server either
    }
    database->setString(0, "template1", -1);
    EXPECT_FALSE(database->getBool(12, -1));

    CMUser_PGSQL user;
    user.setParent(&server);
    auto userAccessor = accessorOf(&user);
    userAccessor->setUInt(3, 10, -1);
    EXPECT_FALSE(userAccessor->getBool(4, -1));
}

// ---- Functions: settings, definition, parameters, virtual group ----

TEST(FunctionLists, SettingsInsertOnSetAndAreNeverRemovedOneByOne) {
    CMFunction_PGSQL function;
    auto accessor = accessorOf(&function);
    constexpr std::int32_t kSettings = CMFunction_PGSQL::PropConfiguration;
    accessor->setString(kSettings, "search_path=public", -1);
    accessor->setString(kSettings, "search_path=public", -1);
    accessor->setString(kSettings, "work_mem=64MB", 0);
    accessor->setString(kSettings, "tail=1", 7);  // past the count: appends
    EXPECT_EQ(strings(*accessor, kSettings),
              (Strings{"work_mem=64MB", "search_path=public", "search_path=public", "tail=1"}));
    accessor->removeString(kSettings, "tail=1");
    accessor->removeStringAt(kSettings, 0);
    accessor->moveString(kSettings, 0, 3);
    EXPECT_EQ(accessor->getCount(kSettings), 4);
    EXPECT_EQ(accessor->getString(kSettings, 0), "work_mem=64MB");
    EXPECT_THROW(accessor->getString(kSettings, 4), std::out_of_range);
    accessor->removeAllStrings(kSettings);
    EXPECT_EQ(accessor->getCount(kSettings), 0);
}

TEST(FunctionLists, FullDefinitionDropsItsRanges) {
    CMFunction_PGSQL function;
    function.setDefinitionWithRanges("old", {new CMRange(0, 3), new CMRange(3, 4), new CMRange(7, 1)});
    auto accessor = accessorOf(&function);
    ASSERT_EQ(accessor->getCount(CMFunction_PGSQL::PropRanges), 3);
    accessor->setString(CMFunction_PGSQL::PropFullDefinition, "CREATE FUNCTION f() ...", -1);
    EXPECT_EQ(accessor->getString(CMFunction_PGSQL::PropFullDefinition, -1), "CREATE FUNCTION f() ...");
    EXPECT_EQ(accessor->getCount(CMFunction_PGSQL::PropRanges), 0);  // deleted, not leaked (sanitizer build)
    auto* range = new CMRange(0, 1);
    accessor->insertObject(CMFunction_PGSQL::PropRanges, range, -1);  // read only
    EXPECT_EQ(accessor->getCount(CMFunction_PGSQL::PropRanges), 0);
    delete range;
}

TEST(FunctionLists, ParametersAreInsertedWithoutParentAndOnlyClearedWhole) {
    CMFunction_PGSQL function;
    auto accessor = accessorOf(&function);
    constexpr std::int32_t kParams = CMFunction_PGSQL::PropParameters;
    CMFunctionParam a, b, c;
    accessor->insertObject(kParams, &a, -1);
    accessor->insertObject(kParams, &b, 0);
    accessor->insertObject(kParams, &c, 9);  // past the count: appends
    CMRange notAParameter;
    accessor->insertObject(kParams, &notAParameter, -1);
    accessor->insertObject(kParams, nullptr, -1);
    EXPECT_EQ(objects(*accessor, kParams), (std::vector<CMObject*>{&b, &a, &c}));
    EXPECT_EQ(a.getParent(), nullptr);
    EXPECT_EQ(a.getLockOwner(), function.getLockOwner());

    accessor->removeObjectAt(kParams, 0);
    accessor->removeObject(kParams, &a);
    accessor->moveObject(kParams, 0, 2);  // would hold a parameter twice
    EXPECT_EQ(objects(*accessor, kParams), (std::vector<CMObject*>{&b, &a, &c}));
    EXPECT_THROW(accessor->removeObjectAt(kParams, 3), std::out_of_range);

    accessor->removeAllObjects(kParams);  // the caller keeps what the list held
    EXPECT_EQ(accessor->getCount(kParams), 0);
}

// Virtual-group references of every kind that has one: the group is stored but keeps its own tree's lock, and an
// object of another class leaves the reference as it is.
struct GroupCase {
    const char* label;
    std::function<CMBase*()> make;
    std::int32_t id;
};

const GroupCase kGroupCases[] = {
    {"Function", [] { return new CMFunction_PGSQL; }, 6},
    {"View", [] { return new CMView_PGSQL; }, 3},
    {"Trigger", [] { return new CMTrigger_PGSQL; }, 3},
};

class VirtualGroupReference : public ::testing::TestWithParam<GroupCase> {};

TEST_P(VirtualGroupReference, StoredUnstampedAndOtherClassesIgnored) {
    std::unique_ptr<CMBase> object(GetParam().make());
    const std::int32_t id = GetParam().id;
    CMVirtualGroup group;
    auto accessor = accessorOf(object.get());
    accessor->setObject(id, &group, -1);
    EXPECT_EQ(accessor->getObject(id, -1), &group);
    EXPECT_EQ(group.getLockOwner(), &group);
    CMTrigger_PGSQL other;
    accessor->setObject(id, &other, -1);
    accessor->setObject(id, nullptr, -1);
    EXPECT_EQ(accessor->getObject(id, -1), &group);
    EXPECT_EQ(other.getLockOwner(), &other);
}

INSTANTIATE_TEST_SUITE_P(Routines, VirtualGroupReference, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Views ----

TEST(ViewLists, RulesNameTheViewWhileListedAndAreNeverCleared) {
    CMView_PGSQL view;
    view.name = "v";
    auto accessor = accessorOf(&view);
    constexpr std::int32_t kRules = CMView_PGSQL::PropRules;
    auto first = std::make_unique<CMRule_PGSQL>();
    auto second = std::make_unique<CMRule_PGSQL>();
    accessor->insertObject(kRules, first.get(), -1);
    accessor->insertObject(kRules, second.get(), 0);
    EXPECT_EQ(objects(*accessor, kRules), (std::vector<CMObject*>{second.get(), first.get()}));
    EXPECT_EQ(first->tableName, "v");
    EXPECT_EQ(first->getParent(), &view);
    EXPECT_EQ(first->getLockOwner(), view.getLockOwner());

    accessor->removeAllObjects(kRules);
    EXPECT_EQ(accessor->getCount(kRules), 2);

    accessor->removeObject(kRules, first.get());
    EXPECT_EQ(first->tableName, "");
    accessor->removeObjectAt(kRules, 0);
    EXPECT_EQ(second->tableName, "");
    EXPECT_EQ(accessor->getCount(kRules), 0);
    accessor->insertObject(kRules, first.get(), -1);
    EXPECT_EQ(first->tableName, "v");
    accessor->removeObject(kRules, first.get());  // the test owns both rules again
}

TEST(ViewOid, OneUnsigned32BitFieldUnderTwoKinds) {
    CMView_PGSQL view;
    auto accessor = accessorOf(&view);
    accessor->setInt64(10, 0x100000005LL, -1);
    EXPECT_EQ(accessor->getUInt(10, -1), 5u);
    EXPECT_EQ(accessor->getInt64(10, -1), 5);
    accessor->setInt64(10, -1, -1);
    EXPECT_EQ(accessor->getInt64(10, -1), 4294967295LL);  // widened without sign
    accessor->setUInt(10, 12000, -1);
    EXPECT_EQ(accessor->getInt64(10, -1), 12000);
    EXPECT_EQ(accessor->getInt64(4, -1), 0);
}

// ---- Domains ----

TEST(DomainLists, ChecksTakeTheirClassAndAreRemovedWithoutDeletion) {
    CMDomain_PGSQL domain;
    auto accessor = accessorOf(&domain);
    auto check = std::make_unique<CMCheck_PGSQL>();
    CMRule_PGSQL notACheck;
    accessor->insertObject(18, &notACheck, -1);
    accessor->insertObject(18, check.get(), 0);
    EXPECT_EQ(objects(*accessor, 18), (std::vector<CMObject*>{check.get()}));
    EXPECT_EQ(check->getParent(), &domain);
    accessor->removeAllObjects(18);
    EXPECT_EQ(accessor->getCount(18), 0);
}

// ---- Databases ----

class DatabaseLists : public ::testing::Test {
protected:
    CMCatalog_PGSQL catalog;
    std::unique_ptr<ICSPropertyAccessor> accessor = accessorOf(&catalog);
};

TEST_F(DatabaseLists, SchemasAndCastsAppendWhateverTheIndexAndHaveNoClear) {
    auto* first = new CMSchema_PGSQL;
    auto* second = new CMSchema_PGSQL;
    accessor->insertObject(23, first, -1);
    accessor->insertObject(23, second, 0);
    EXPECT_EQ(objects(*accessor, 23), (std::vector<CMObject*>{first, second}));
    EXPECT_EQ(second->getParent(), &catalog);
    EXPECT_EQ(second->getLockOwner(), catalog.getLockOwner());
    accessor->removeAllObjects(23);
    EXPECT_EQ(accessor->getCount(23), 2);

    auto* cast = new CMCast_PGSQL;
    auto* later = new CMCast_PGSQL;
    accessor->insertObject(19, cast, -1);
    accessor->insertObject(19, later, 0);
    CMSchema_PGSQL notACast;
    accessor->insertObject(19, &notACast, -1);
    EXPECT_EQ(objects(*accessor, 19), (std::vector<CMObject*>{cast, later}));
    EXPECT_THROW(accessor->removeObjectAt(19, 2), std::out_of_range);

    accessor->removeObjectAt(23, 0);
    std::unique_ptr<CMSchema_PGSQL> removed(first);
    EXPECT_EQ(objects(*accessor, 23), (std::vector<CMObject*>{second}));
    accessor->removeObject(19, later);
    std::unique_ptr<CMCast_PGSQL> removedCast(later);
    EXPECT_EQ(objects(*accessor, 19), (std::vector<CMObject*>{cast}));
}

TEST_F(DatabaseLists, GroupsAndExportProfilesInsertAtTheIndex) {
    auto* a = new CMVirtualGroup;
    auto* b = new CMVirtualGroup;
    accessor->insertObject(24, a, -1);
    accessor->insertObject(24, b, 0);
    EXPECT_EQ(objects(*accessor, 24), (std::vector<CMObject*>{b, a}));
    EXPECT_EQ(b->getParent(), &catalog);
}

struct QueryCloudCase {
    const char* label;
    int project;  // -1 none, else the project's kind
    bool before;
    bool after;
};

class DatabaseQueries : public ::testing::TestWithParam<QueryCloudCase> {};

TEST_P(DatabaseQueries, TakeTheCloudFlagOfTheirProject) {
    const QueryCloudCase& c = GetParam();
    CMProject project;
    auto catalog = std::make_unique<CMCatalog_PGSQL>();
    if (c.project >= 0) {
        project.kind = c.project;
        catalog->setParent(&project);
    }
    auto* query = new CMQuery;
    query->setCloudFile(c.before);
    auto accessor = accessorOf(catalog.get());
    accessor->insertObject(22, query, 0);
    EXPECT_EQ(query->getParent(), catalog.get());
    EXPECT_EQ(query->isCloudFile(), c.after);
    EXPECT_EQ(accessor->getObject(22, 0), query);
}

const QueryCloudCase kQueryCloudCases[] = {
    {"NoProjectKeepsSet", -1, true, true},
    {"NoProjectKeepsClear", -1, false, false},
    {"CloudProject", CMProject::KindCloud, false, true},
    {"LocalProject", CMProject::KindLocal, true, false},
};

INSTANTIATE_TEST_SUITE_P(Routines, DatabaseQueries, ::testing::ValuesIn(kQueryCloudCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Composite and enum types ----

TEST(TypeLists, CompositeMembersAreOwnedObjects) {
    CMTypeComposite_PGSQL type;
    auto accessor = accessorOf(&type);
    auto* first = new CMTypeCompositeMember_PGSQL;
    auto* second = new CMTypeCompositeMember_PGSQL;
    CMCheck_PGSQL notAMember;
    accessor->insertObject(37, second, -1);
    accessor->insertObject(37, first, 0);
    accessor->insertObject(37, &notAMember, -1);
    EXPECT_EQ(objects(*accessor, 37), (std::vector<CMObject*>{first, second}));
    EXPECT_EQ(first->getParent(), &type);
    EXPECT_EQ(accessor->getString(37, 0), "");
    accessor->setInt(7, 2, -1);
    EXPECT_EQ(accessor->getInt(7, -1), 1);
    accessor->removeObject(37, second);
    std::unique_ptr<CMTypeCompositeMember_PGSQL> removed(second);
    EXPECT_EQ(accessor->getCount(37), 1);
}

TEST(TypeLists, EnumLabelsMoveReplaceAndRemoveOnlyByPosition) {
    CMTypeEnum_PGSQL type;
    auto accessor = accessorOf(&type);
    for (const char* label : {"y", "z"}) accessor->insertString(37, label, -1);
    accessor->insertString(37, "x", 0);
    EXPECT_EQ(strings(*accessor, 37), (Strings{"x", "y", "z"}));
    accessor->moveString(37, 0, 2);
    EXPECT_EQ(strings(*accessor, 37), (Strings{"y", "z", "x"}));
    accessor->moveString(37, 2, 0);
    accessor->setString(37, "w", 1);
    EXPECT_EQ(strings(*accessor, 37), (Strings{"x", "w", "z"}));
    accessor->removeStringAt(37, 3);
    accessor->removeString(37, "w");
    EXPECT_EQ(strings(*accessor, 37), (Strings{"x", "w", "z"}));
    EXPECT_THROW(accessor->setString(37, "v", 3), std::out_of_range);
    accessor->removeStringAt(37, 0);
    EXPECT_EQ(strings(*accessor, 37), (Strings{"w", "z"}));
    accessor->removeAllStrings(37);
    EXPECT_EQ(accessor->getCount(37), 0);
}

TEST(TypeLists, RangeFieldsSitOneIdAboveTheBaseTypeNumbering) {
    CMTypeComposite_PGSQL composite;
    CMTypeEnum_PGSQL enumType;
    for (CMType_PGSQL* type : std::initializer_list<CMType_PGSQL*>{&composite, &enumType}) {
        auto accessor = accessorOf(type);
        accessor->setString(39, "int4", -1);
        accessor->setString(47, "diff", -1);
        EXPECT_EQ(type->subtype, "int4");
        EXPECT_EQ(type->subtypeDiffFunction, "diff");
        EXPECT_EQ(type->subtypeSchema, "");
    }
}

// ---- Triggers and exclusion elements ----

TEST(TriggerLists, UpdateColumnsAreInsertedReplacedAndClearedOnly) {
    CMTrigger_PGSQL trigger;
    auto accessor = accessorOf(&trigger);
    accessor->insertString(16, "b", -1);
    accessor->insertString(16, "a", 0);
    EXPECT_EQ(strings(*accessor, 16), (Strings{"a", "b"}));
    accessor->removeStringAt(16, 0);
    accessor->removeString(16, "a");
    accessor->moveString(16, 0, 1);  // would repeat a column
    EXPECT_EQ(strings(*accessor, 16), (Strings{"a", "b"}));
    EXPECT_THROW(accessor->setString(16, "c", 5), std::out_of_range);
    accessor->setString(16, "c", 1);
    EXPECT_EQ(strings(*accessor, 16), (Strings{"a", "c"}));
    accessor->removeAllStrings(16);
    EXPECT_EQ(accessor->getCount(16), 0);
}

TEST(ExcludeElement, AnswersNoFlagAndNoNumber) {
    CMExcludeElement_PGSQL element;
    auto accessor = accessorOf(&element);
    for (std::int32_t id = 0; id <= 8; ++id) {
        accessor->setString(id, "value", -1);
        accessor->setInt(id, 5, -1);
        EXPECT_FALSE(accessor->getBool(id, -1)) << id;
        EXPECT_EQ(accessor->getInt(id, -1), 0) << id;
    }
    EXPECT_EQ(element.operatorName, "value");
    EXPECT_EQ(accessor->getString(2, -1), "value");
}

// ---- Users ----

TEST(UserLists, PasswordWritesRecordWhetherItIsEmpty) {
    CMUser_PGSQL user;
    auto accessor = accessorOf(&user);
    accessor->setString(5, "", -1);
    EXPECT_TRUE(user.passwordCleared);
    accessor->setString(5, "secret", -1);
    EXPECT_FALSE(user.passwordCleared);
    EXPECT_EQ(accessor->getString(5, -1), "secret");
}

TEST(UserLists, PrivilegesAppendWhateverTheIndex) {
    CMUser_PGSQL user;
    auto accessor = accessorOf(&user);
    auto* a = new CMPrivilege_PGSQL;
    auto* b = new CMPrivilege_PGSQL;
    auto* c = new CMPrivilege_PGSQL;
    accessor->insertObject(16, a, -1);
    accessor->insertObject(16, b, -1);
    accessor->insertObject(16, c, 0);
    CMCheck_PGSQL notAPrivilege;
    accessor->insertObject(16, &notAPrivilege, -1);
    EXPECT_EQ(objects(*accessor, 16), (std::vector<CMObject*>{a, b, c}));
    EXPECT_EQ(c->getParent(), &user);
    EXPECT_EQ(accessor->getCount(17), 0);
    EXPECT_EQ(accessor->getCount(19), 0);
    accessor->removeObjectAt(16, 0);
    std::unique_ptr<CMPrivilege_PGSQL> removed(a);
    accessor->removeAllObjects(16);
    std::unique_ptr<CMPrivilege_PGSQL> removedB(b), removedC(c);
    EXPECT_EQ(accessor->getCount(16), 0);
}

TEST(UserLists, GroupNamesHaveEveryStringListOperation) {
    CMUser_PGSQL user;
    auto accessor = accessorOf(&user);
    accessor->insertString(10, "staff", -1);
    accessor->insertString(10, "admins", 0);
    accessor->removeString(10, "nobody");
    accessor->removeStringAt(10, 2);
    EXPECT_EQ(strings(*accessor, 10), (Strings{"admins", "staff"}));
    accessor->removeString(10, "admins");
    EXPECT_EQ(strings(*accessor, 10), (Strings{"staff"}));
}

TEST(UserMember, FlagIsABoolOnly) {
    CMUserMember_PGSQL member;
    auto accessor = accessorOf(&member);
    accessor->setBool(3, true, -1);
    EXPECT_TRUE(accessor->getBool(3, -1));
    EXPECT_EQ(accessor->getInt(3, -1), 0);
}

// ---- Aggregates ----

class CountedArgument : public CMAggregateInputType_PGSQL {
public:
    CountedArgument() { ++live; }
    ~CountedArgument() override { --live; }
    static inline int live = 0;
};

TEST(AggregateLists, InsertAtTheIndexWithoutParent) {
    CMAggregate_PGSQL aggregate;
    auto accessor = accessorOf(&aggregate);
    auto* a = new CountedArgument;
    auto* b = new CountedArgument;
    accessor->insertObject(7, a, -5);
    accessor->insertObject(7, b, 0);
    CMCheck_PGSQL notAnArgument;
    accessor->insertObject(7, &notAnArgument, -1);
    EXPECT_EQ(objects(*accessor, 7), (std::vector<CMObject*>{b, a}));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getLockOwner(), aggregate.getLockOwner());
    accessor->moveObject(7, 0, 1);
    EXPECT_EQ(objects(*accessor, 7), (std::vector<CMObject*>{a, b}));
    EXPECT_THROW(accessor->removeObjectAt(8, 0), std::out_of_range);
    EXPECT_EQ(CountedArgument::live, 2);
}

TEST(AggregateLists, RemoveAllDeletesTheArgumentsOfThatListOnly) {
    ASSERT_EQ(CountedArgument::live, 0);
    {
        CMAggregate_PGSQL aggregate;
        auto accessor = accessorOf(&aggregate);
        for (int i = 0; i < 3; ++i) accessor->insertObject(7, new CountedArgument, -1);
        auto* aggregated = new CountedArgument;
        accessor->insertObject(8, aggregated, -1);
        auto* taken = new CountedArgument;
        accessor->insertObject(7, taken, 0);
        accessor->removeObject(7, taken);  // a single removal hands the argument back
        std::unique_ptr<CountedArgument> owned(taken);

        accessor->removeAllObjects(7);
        EXPECT_EQ(accessor->getCount(7), 0);
        EXPECT_EQ(CountedArgument::live, 2);  // the one taken out and the aggregated one
        EXPECT_EQ(objects(*accessor, 8), (std::vector<CMObject*>{aggregated}));
        accessor->removeAllObjects(7);  // an empty list: nothing more to delete
        accessor->removeAllObjects(8);
        EXPECT_EQ(CountedArgument::live, 1);
    }
    EXPECT_EQ(CountedArgument::live, 0);  // the aggregate's own deletion frees nothing twice
}

TEST(AggregateLists, KindFlagsAreIndependentAndArgumentModesUnchecked) {
    CMAggregate_PGSQL aggregate;
    auto accessor = accessorOf(&aggregate);
    accessor->setUInt(31, 1, -1);
    EXPECT_FALSE(accessor->getBool(32, -1));
    EXPECT_FALSE(accessor->getBool(33, -1));
    accessor->setInt(31, 2, -1);  // every integer of the aggregate is unsigned
    EXPECT_EQ(accessor->getUInt(31, -1), 1u);

    CMAggregateInputType_PGSQL argument;
    auto argumentAccessor = accessorOf(&argument);
    argumentAccessor->setUInt(5, 9, -1);
    EXPECT_EQ(argumentAccessor->getUInt(5, -1), 9u);
    argumentAccessor->setString(1, "old", -1);
    EXPECT_EQ(argumentAccessor->getString(1, -1), "");
}

}  // namespace
}  // namespace corelline::test
