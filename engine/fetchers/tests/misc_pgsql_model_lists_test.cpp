// PostgreSQL pick lists answered from the model alone: owners and groups around 8.1, function, operator and
// operator-class filters, the rules of the frame for requests that never fetch, and item handles that go stale
// when their object leaves the tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher_PGSQL.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSObjectHandles.h"
#include "engine/runtime/ICSGarbageCenter.h"

namespace corelline::test {
namespace {

using Entries = std::vector<STMiscResult>;

std::int64_t handleOf(CMObject* object) { return obtainObjectHandle(object); }

template <class T>
T* named(const std::string& name) {
    auto* object = new T;
    object->name = name;
    return object;
}

class ModelListTest : public ::testing::Test {
protected:
    ModelListTest() {
        database_ = named<CMCatalog_PGSQL>("db");
        server_.addCatalog(database_);
        schema_ = named<CMSchema_PGSQL>("S c");
        database_->addSchema(schema_);
    }
    // Asks without a refresh: nothing here may reach a server, so every request must be answered from the model.
    Entries ask(CMMiscInfo kind, CMBase* object, STMiscParams* params = nullptr, std::int32_t* code = nullptr) {
        CSMiscFetcher_PGSQL fetcher(&app_, &context_);
        CSMiscResultList list{{"left over", 3}};
        const std::int32_t result = fetcher.fetchMiscInfo(object, kind, false, params, list);
        if (code != nullptr) {
            *code = result;
        } else {
            EXPECT_EQ(result, 0);
        }
        return Entries(list.begin(), list.end());
    }

    CSAppFactory app_;
    CMContext context_;
    CMServer_PGSQL server_;
    CMCatalog_PGSQL* database_ = nullptr;
    CMSchema_PGSQL* schema_ = nullptr;
};

TEST_F(ModelListTest, OwnersAreUsersBeforeEightOneAndRolesFrom) {
    auto* user = named<CMUser_PGSQL>("zed");
    server_.addUser(user);
    server_.addUser(named<CMUser_PGSQL>("public"));
    auto* role = named<CMRole_PGSQL>("anna");
    auto* upperPublic = named<CMRole_PGSQL>("Public");
    server_.addRole(role);
    server_.addRole(upperPublic);
    server_.addRole(named<CMRole_PGSQL>("public"));

    server_.serverVersion = 80000;
    EXPECT_EQ(ask(miPGOwners, database_), (Entries{{"", -1}, {"zed", handleOf(user)}}));
    server_.serverVersion = 80100;
    EXPECT_EQ(ask(miPGOwners, database_),
              (Entries{{"", -1}, {"anna", handleOf(role)}, {"Public", handleOf(upperPublic)}}));

    // Which list counts as the cache follows the version too.
    CMServer_PGSQL usersOnly;
    usersOnly.addUser(named<CMUser_PGSQL>("u"));
    CSMiscFetcher_PGSQL answerer(&app_, &context_);
    usersOnly.serverVersion = 80000;
    EXPECT_TRUE(answerer.hasCachedInfo(&usersOnly, miPGOwners, nullptr));
    usersOnly.serverVersion = 80100;
    EXPECT_FALSE(answerer.hasCachedInfo(&usersOnly, miPGOwners, nullptr));
}

TEST_F(ModelListTest, GroupsOnlyBeforeEightOneWithoutPublic) {
    server_.addGroup(named<CMGroup_PGSQL>("staff"));
    server_.addGroup(named<CMGroup_PGSQL>("PUBLIC"));
    server_.addGroup(named<CMGroup_PGSQL>("Admins"));
    server_.serverVersion = 70400;
    EXPECT_EQ(ask(miPGGroups, schema_), (Entries{{"", -1}, {"Admins", -1}, {"staff", -1}}));
    server_.serverVersion = 80099;
    EXPECT_EQ(ask(miPGGroups, schema_).size(), 3u);
    server_.serverVersion = 80100;
    EXPECT_EQ(ask(miPGGroups, schema_), Entries{});
}

TEST_F(ModelListTest, SortKeepsTheOrderOfNamesEqualButForCase) {
    auto* first = named<CMSchema_PGSQL>("beta");
    auto* second = named<CMSchema_PGSQL>("Alpha");
    auto* third = named<CMSchema_PGSQL>("BETA");
    auto* system = named<CMSchema_PGSQL>("pg_toast");
    for (CMSchema_PGSQL* schema : {first, second, third, system}) database_->addSchema(schema);
    const Entries all = ask(miPGSchemas, database_);
    EXPECT_EQ(all, (Entries{{"", 0},
                            {"Alpha", handleOf(second)},
                            {"beta", handleOf(first)},
                            {"BETA", handleOf(third)},
                            {"pg_toast", handleOf(system)},
                            {"S c", handleOf(schema_)}}));
    STMiscSchemaListOptions userOnly;
    const Entries user = ask(miPGSchemas, database_, &userOnly);
    EXPECT_EQ(user.size(), 4u);  // no default item, no system schema
    EXPECT_EQ(user.front().name, "Alpha");
}

TEST_F(ModelListTest, ObjectsOutsideAnyDatabaseGetTheDefaultItemOnly) {
    CMBase loose(476);
    EXPECT_EQ(ask(miPGSchemas, &loose), (Entries{{"", 0}}));
    EXPECT_EQ(ask(miPGCatalogs, &loose), (Entries{{"", 0}}));
    EXPECT_EQ(ask(miPGCollations, &loose), (Entries{{"", -1}}));
    EXPECT_EQ(ask(miPGOperatorClasses, &loose), (Entries{{"", -1}}));
    EXPECT_EQ(ask(miPGTypes, &loose), Entries{});
    STMiscFieldListOptions fields;
    fields.schemaName = "S c";
    fields.objectName = "t";
    fields.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGTableFields, &loose, &fields), (Entries{{"", 0}}));
    EXPECT_EQ(ask(miPGViewFields, &loose, &fields), Entries{});
    // Kinds that no list answers: an empty list and success.
    EXPECT_EQ(ask(212, database_), Entries{});
    EXPECT_EQ(ask(430, database_), Entries{});
}

TEST_F(ModelListTest, FunctionsWithoutTriggerLeaveOutTheCatalogsTriggerOnly) {
    auto* catalogSchema = named<CMSchema_PGSQL>("pg_catalog");
    database_->addSchema(catalogSchema);
    auto* trigger = named<CMFunction_PGSQL>("trigger");
    auto* other = named<CMFunction_PGSQL>("abs");
    auto* procedure = named<CMFunction_PGSQL>("Proc");
    procedure->kind = CMFunction_PGSQL::KindProcedure;
    for (CMFunction_PGSQL* function : {trigger, other, procedure}) catalogSchema->addFunction(function);
    STMiscFunctionFilter filter;
    filter.schemaName = "pg_catalog";
    filter.includeFunctions = true;
    filter.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGFunctions, catalogSchema, &filter),
              (Entries{{"", 0}, {"abs", handleOf(other)}, {"trigger", handleOf(trigger)}}));
    EXPECT_EQ(ask(miPGFunctionsWithoutTrigger, catalogSchema, &filter),
              (Entries{{"", 0}, {"abs", handleOf(other)}}));
    filter.includeFunctions = false;
    filter.includeProcedures = true;
    EXPECT_EQ(ask(miPGFunctions, database_, &filter), (Entries{{"", 0}, {"Proc", handleOf(procedure)}}));
}

TEST_F(ModelListTest, OperatorsByOperandsWithTheirArgumentTexts) {
    const auto addOperator = [&](const char* name, std::uint32_t oid, const char* leftSchema, const char* left,
                                 const char* rightSchema, const char* right) {
        auto* op = named<CMOperator_PGSQL>(name);
        op->oid = oid;
        op->leftTypeSchema = leftSchema;
        op->leftType = left;
        op->rightTypeSchema = rightSchema;
        op->rightType = right;
        schema_->addOperator(op);
    };
    addOperator("-", 10, "", "", "pg_catalog", "int4");
    addOperator("+", 11, "pg_catalog", "SET", "My \"S\"", "T t");
    addOperator("-", 12, "pg_catalog", "int4", "pg_catalog", "int4");
    STMiscOperatorFilter filter;
    filter.schemaName = "S c";
    filter.includeArguments = true;
    EXPECT_EQ(ask(miPGOperators, schema_, &filter),
              (Entries{{"+(\"SET\", \"My \"\"S\"\"\".\"T t\")", 11}, {"-(int4, int4)", 12}, {"-(NONE, int4)", 10}}));
    filter.includeArguments = false;
    // Names alone: one item per name when no operand is asked for.
    EXPECT_EQ(ask(miPGOperators, schema_, &filter), (Entries{{"+", -1}, {"-", -1}}));
    filter.rightTypeSchema = "pg_catalog";
    filter.rightType = "int4";
    EXPECT_EQ(ask(miPGOperators, schema_, &filter), (Entries{{"-", 10}}));
    filter.schemaName = "s c";
    EXPECT_EQ(ask(miPGOperators, schema_, &filter), Entries{});
}

TEST_F(ModelListTest, OperatorClassesOfTheMethodInTheFirstSchemaOfTheName) {
    const auto addClass = [&](CMSchema_PGSQL* schema, const char* name, std::int32_t method) {
        auto* operatorClass = named<CMOperatorClass_PGSQL>(name);
        operatorClass->indexMethod = method;
        schema->addOperatorClass(operatorClass);
    };
    addClass(schema_, "int_ops", 2);
    addClass(schema_, "Gist_ops", 4);
    addClass(schema_, "text_ops", 2);
    auto* later = named<CMSchema_PGSQL>("S c");
    database_->addSchema(later);
    addClass(later, "later_ops", 2);
    STMiscOperatorClassFilter filter;
    filter.schemaName = "S c";
    EXPECT_EQ(ask(miPGOperatorClasses, schema_, &filter), (Entries{{"", -1}, {"int_ops", -1}, {"text_ops", -1}}));
    filter.indexMethod = 4;
    EXPECT_EQ(ask(miPGOperatorClasses, schema_, &filter), (Entries{{"", -1}, {"Gist_ops", -1}}));
    filter.schemaName = "s C";
    EXPECT_EQ(ask(miPGOperatorClasses, schema_, &filter), (Entries{{"", -1}}));
}

TEST_F(ModelListTest, CachedCatalogListsAreFilteredSortedAndDeduplicated) {
    database_->collationCache = {{"POSIX", "pg_catalog"}, {"C", "pg_catalog"}, {"de", "other"}};
    database_->foreignDataWrapperCache = {"zeta", "alpha", "zeta"};
    database_->operatorFamilyCache = {{2, "int_ops"}, {0, "odd_ops"}, {4, "box_ops"}, {2, "Abc_ops"}};
    database_->typeCache = {{23, "int4", "pg_catalog", "b"},       {1007, "_int4", "pg_catalog", "b"},
                            {3904, "int4range", "pg_catalog", "r"}, {4451, "int4multirange", "pg_catalog", "m"},
                            {16400, "Mood", "pg_catalog", "e"},     {16500, "odd", "pg_catalog", "x"}};
    STMiscSchemaName catalogSchema;
    catalogSchema.schemaName = "PG_CATALOG";
    EXPECT_EQ(ask(miPGCollations, schema_, &catalogSchema), (Entries{{"", -1}, {"C", -1}, {"POSIX", -1}}));
    STMiscListOptions withDefault;
    withDefault.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGForeignDataWrappers, schema_, &withDefault), (Entries{{"", -1}, {"alpha", -1}, {"zeta", -1}}));
    STMiscIndexMethod method;
    method.indexMethod = 2;
    EXPECT_EQ(ask(miPGOperatorFamilies, schema_, &method), (Entries{{"", -1}, {"Abc_ops", -1}, {"int_ops", -1}}));
    method.indexMethod = 0;
    EXPECT_EQ(ask(miPGOperatorFamilies, schema_, &method), (Entries{{"", -1}, {"odd_ops", -1}}));

    STMiscTypeFilter types;
    types.schemaName = "pg_catalog";
    types.useCatalogQuery = true;
    types.includeEnumTypes = true;
    // Kinds the filter does not know stay; multiranges go with the ranges.
    EXPECT_EQ(ask(miPGTypes, schema_, &types), (Entries{{"Mood", 16400}, {"odd", 16500}}));
    types.includeRangeTypes = true;
    types.includeBaseTypes = true;
    types.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGTypes, schema_, &types), (Entries{{"", 0},
                                                        {"int4", 23},
                                                        {"int4multirange", 4451},
                                                        {"int4range", 3904},
                                                        {"Mood", 16400},
                                                        {"odd", 16500},
                                                        {"_int4", 1007}}));
    types.typeName = "INT4";
    types.insertDefaultItem = false;
    EXPECT_EQ(ask(miPGTypes, schema_, &types), (Entries{{"int4", 23}}));
    // The common type names stand in for the catalog when no schema is named.
    STMiscTypeFilter common;
    common.useCatalogQuery = true;
    common.includeCommonTypes = true;
    server_.serverVersion = 80200;
    EXPECT_EQ(ask(miPGTypes, schema_, &common).size(), 33u);
}

TEST_F(ModelListTest, ItemHandlesGoStaleWhenTheObjectLeavesTheTree) {
    auto* kept = named<CMSchema_PGSQL>("kept");
    auto* dropped = named<CMSchema_PGSQL>("dropped");
    database_->addSchema(kept);
    database_->addSchema(dropped);
    auto* sequence = named<CMSequence_PGSQL>("seq");
    dropped->addSequence(sequence);
    const Entries listed = ask(miPGSchemas, database_);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(listed[1]), dropped);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(listed[2]), kept);
    STMiscSchemaName inDropped;
    inDropped.schemaName = "dropped";
    const Entries sequences = ask(miPGSequences, dropped, &inDropped);
    ASSERT_EQ(sequences.size(), 1u);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(sequences[0]), sequence);

    // A refresh hands a removed object to the garbage centre: what a window still holds resolves to nothing.
    database_->removeSchema(dropped);
    app_.getGarbageCenterFactory()->getShared()->addGarbage(dropped);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(listed[1]), nullptr);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(sequences[0]), nullptr);
    EXPECT_EQ(CSMiscFetcher::objectOfItem(listed[2]), kept);
    // A deleted object's handle is never handed to another object.
    auto* temporary = named<CMSchema_PGSQL>("temporary");
    const std::int64_t handle = obtainObjectHandle(temporary);
    delete temporary;
    EXPECT_EQ(resolveObjectHandle(handle), nullptr);
    auto* next = named<CMSchema_PGSQL>("next");
    EXPECT_NE(obtainObjectHandle(next), handle);
    delete next;
    EXPECT_EQ(CSMiscFetcher::objectOfItem({"", 0}), nullptr);
    EXPECT_EQ(CSMiscFetcher::objectOfItem({"", -1}), nullptr);
}

TEST_F(ModelListTest, ProfilesOfTheSchemaInListOrder) {
    auto* weekly = named<CMBackupProfile>("weekly");
    auto* daily = named<CMBackupProfile>("Daily");
    schema_->insertBackupProfile(weekly, -1);
    schema_->insertBackupProfile(daily, -1);
    auto* exportProfile = named<CMTableExportProfile>("to csv");
    schema_->insertTableExportProfile(exportProfile, -1);
    auto* table = named<CMTable_PGSQL>("t");
    schema_->addTable(table);
    const Entries backups = {{"weekly", handleOf(weekly)}, {"Daily", handleOf(daily)}};
    EXPECT_EQ(ask(miPGBackupProfiles, schema_), backups);
    // Backup profiles answer for anything inside the schema, the other kinds only for the schema itself.
    EXPECT_EQ(ask(miPGBackupProfiles, table), backups);
    EXPECT_EQ(ask(miPGBackupProfiles, database_), Entries{});
    EXPECT_EQ(ask(miPGTableExportProfiles, schema_), (Entries{{"to csv", handleOf(exportProfile)}}));
    EXPECT_EQ(ask(miPGTableExportProfiles, table), Entries{});
    EXPECT_EQ(ask(miPGViewExportProfiles, schema_), Entries{});
}

TEST_F(ModelListTest, TypeObjectsOfTheSchemaByKind) {
    const auto addType = [&](const char* name, std::int32_t objectType) {
        auto* type = new CMTypeBase_PGSQL(objectType);
        type->name = name;
        schema_->addType(type);
        return type;
    };
    auto* base = addType("money2", 516);
    base->internalLength = 8;
    auto* array = addType("_money2", 516);
    array->element = "money2";
    array->internalLength = -1;
    auto* composite = addType("Pair", 517);
    auto* enumType = addType("mood", 519);
    auto* range = addType("span", 521);
    auto* domain = named<CMDomain_PGSQL>("Positive");
    schema_->addDomain(domain);

    STMiscTypeFilter filter;
    filter.schemaName = "S c";
    filter.includeBaseTypes = true;
    filter.insertDefaultItem = true;
    EXPECT_EQ(ask(miPGTypes, database_, &filter), (Entries{{"", 0}, {"money2", handleOf(base)}}));
    filter.includeArrayTypes = true;
    filter.includeEnumTypes = true;
    filter.includeDomains = true;
    EXPECT_EQ(ask(miPGTypes, database_, &filter), (Entries{{"", 0},
                                                           {"money2", handleOf(base)},
                                                           {"mood", handleOf(enumType)},
                                                           {"Positive", handleOf(domain)},
                                                           {"_money2", handleOf(array)}}));
    STMiscTypeFilter others;
    others.schemaName = "S c";
    others.includeCompositeTypes = true;
    others.includeRangeTypes = true;
    EXPECT_EQ(ask(miPGTypes, database_, &others), (Entries{{"money2", handleOf(base)},
                                                           {"Pair", handleOf(composite)},
                                                           {"span", handleOf(range)}}));

    // The schema's lists count as the cache of the object mode; a schema the model lacks needs no fetch.
    CSMiscFetcher_PGSQL answerer(&app_, &context_);
    EXPECT_TRUE(answerer.hasCachedInfo(database_, miPGTypes, &filter));
    STMiscTypeFilter domainsOnly;
    domainsOnly.schemaName = "S c";
    domainsOnly.includeDomains = true;
    schema_->removeDomain(domain);
    EXPECT_FALSE(answerer.hasCachedInfo(database_, miPGTypes, &domainsOnly));
    delete domain;
    domainsOnly.schemaName = "missing";
    EXPECT_TRUE(answerer.hasCachedInfo(database_, miPGTypes, &domainsOnly));
    // The catalog mode looks at the database's type cache.
    domainsOnly.useCatalogQuery = true;
    EXPECT_FALSE(answerer.hasCachedInfo(database_, miPGTypes, &domainsOnly));
    database_->typeCache.push_back({23, "int4", "pg_catalog", "b"});
    EXPECT_TRUE(answerer.hasCachedInfo(database_, miPGTypes, &domainsOnly));
}

// A catalog fetcher that records what it is asked to read and reads nothing.
class RecordingFetcher : public ICSObjectFetcher {
public:
    struct Call {
        CMBase* container;
        int scope;
        int detailLevel;
    };
    static std::vector<Call>& calls() {
        static std::vector<Call> recorded;
        return recorded;
    }
    void setFetchOption(bool) override {}
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detailLevel) override {
        calls().push_back({container, scope, detailLevel});
        return 0;
    }
};

TEST_F(ModelListTest, MaterializedViewsAndSequencesOfEverySchemaAreReadSchemaBySchema) {
    auto* second = named<CMSchema_PGSQL>("second");
    database_->addSchema(second);
    ICSObjectFetcherFactory* fetchers = app_.getObjectFetcherFactory();
    for (std::int32_t type : {266, 412}) {
        fetchers->registerFetcher(type, [](ICSAppFactory*, CMContext*) -> ICSObjectFetcher* {
            return new RecordingFetcher;
        });
    }
    for (CMMiscInfo kind : {miPGMaterializedViews, miPGSequences}) {
        RecordingFetcher::calls().clear();
        CSMiscFetcher_PGSQL answerer(&app_, &context_);
        CSMiscResultList list;
        STMiscSchemaObjectOptions everyView;
        STMiscSchemaName everySequence;
        STMiscParams* params = kind == miPGSequences ? static_cast<STMiscParams*>(&everySequence) : &everyView;
        EXPECT_EQ(answerer.fetchMiscInfo(database_, kind, true, params, list), 0);
        const auto& calls = RecordingFetcher::calls();
        ASSERT_EQ(calls.size(), 2u) << kind;
        EXPECT_EQ(calls[0].container, schema_);
        EXPECT_EQ(calls[1].container, second);
        EXPECT_EQ(calls[0].scope, CMFetchScope::Direct);
        EXPECT_EQ(calls[1].detailLevel, CMFetchDetailLevel::ListColumns);
    }
    // A kind with no catalog fetcher fails the request; it is never answered from what the model held.
    fetchers->registerFetcher(266, nullptr);
    auto* held = named<CMMaterializedView_PGSQL>("held");
    schema_->addMaterializedView(held);
    std::int32_t code = 0;
    STMiscSchemaObjectOptions inSchema;
    inSchema.schemaName = "S c";
    CSMiscFetcher_PGSQL answerer(&app_, &context_);
    CSMiscResultList list{{"stale", 1}};
    code = answerer.fetchMiscInfo(schema_, miPGMaterializedViews, true, &inSchema, list);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ask(miPGMaterializedViews, schema_, &inSchema), (Entries{{"held", handleOf(held)}}));
}

struct RuleCase {
    CMMiscInfo kind;
    bool refresh;
    bool cached;
    bool fetches;
};

class NeedsFetchTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NeedsFetchTest, ByGroupRefreshAndCache) {
    CSAppFactory app;
    CSMiscFetcher_PGSQL fetcher(&app, nullptr);
    EXPECT_EQ(fetcher.needsFetch(GetParam().kind, GetParam().refresh, GetParam().cached), GetParam().fetches);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, NeedsFetchTest,
    ::testing::Values(RuleCase{miPGSchemas, false, true, false}, RuleCase{miPGSchemas, false, false, true},
                      RuleCase{miPGSchemas, true, true, true}, RuleCase{miPGTypes, false, false, true},
                      RuleCase{miPGViews, false, false, false}, RuleCase{miPGViews, true, true, true},
                      RuleCase{miPGBackupProfiles, true, false, true}, RuleCase{miPGTableFields, false, false, false},
                      RuleCase{miPGIndexMethods, true, false, false}, RuleCase{miPGCastMethods, false, false, false},
                      RuleCase{miPGFilterCriteria, true, false, false}, RuleCase{500, true, false, false}));

}  // namespace
}  // namespace corelline::test
