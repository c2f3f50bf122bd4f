// The fixed PostgreSQL pick lists as golden tables around each server-version threshold, the lists that read the
// request's record or object, the refresh flag ignored, and records of the wrong class read as none.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

using Entries = std::vector<STMiscResult>;

// Asks the fixed list of the kind for an object under a server of the version (no server: version 0).
Entries fixedList(CMMiscInfo kind, std::int32_t version, STMiscParams* params = nullptr, CMBase* object = nullptr,
                  bool refresh = false) {
    CSAppFactory app;
    CMContext context;
    CMServer_PGSQL server;
    server.serverVersion = version;
    CMBase* asked = object;
    if (asked == nullptr) asked = &server;
    // The request object hangs under this call's server only for the call: the server goes when it returns.
    const bool adopted = asked != &server && asked->getParent() == nullptr;
    if (adopted) asked->setParent(&server);
    std::unique_ptr<ICSMiscFetcher> fetcher(app.getMiscFetcherFactory()->createFetcher(kind, &context));
    EXPECT_NE(dynamic_cast<CSMiscFetcher_PGSQL*>(fetcher.get()), nullptr) << kind;
    CSMiscResultList list{{"left over", 5}};
    if (fetcher != nullptr) {
        EXPECT_EQ(fetcher->fetchMiscInfo(asked, kind, refresh, params, list), 0);
    }
    if (adopted) asked->setParent(nullptr);
    if (fetcher == nullptr) return {};
    return Entries(list.begin(), list.end());
}

struct VersionCase {
    CMMiscInfo kind;
    std::int32_t version;
    Entries expected;
};

class FixedListByVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FixedListByVersionTest, ListsExactlyInOrder) {
    EXPECT_EQ(fixedList(GetParam().kind, GetParam().version), GetParam().expected);
    // Fixed lists never read the server, so a refresh changes nothing.
    EXPECT_EQ(fixedList(GetParam().kind, GetParam().version, nullptr, nullptr, true), GetParam().expected);
}

const Entries kIndexMethods81 = {{"", 0}, {"R-Tree", 1}, {"B-Tree", 2}, {"Hash", 3}, {"GiST", 4}};
const Entries kIndexMethods90 = {{"", 0}, {"B-Tree", 2}, {"Hash", 3}, {"GiST", 4}, {"GIN", 5}};
const Entries kIndexMethods95 = {{"", 0},  {"B-Tree", 2},  {"Hash", 3}, {"GiST", 4},
                                 {"GIN", 5}, {"SP-GiST", 6}, {"BRIN", 7}};
const Entries kEveryPrivilege81 = {{"Create", 2},     {"Delete", 3}, {"Execute", 4},   {"Insert", 5},
                                   {"References", 6}, {"Rule", 13},  {"Select", 7},    {"Temporary", 8},
                                   {"Trigger", 9},    {"Update", 11}, {"Usage", 12}};
const Entries kCategories92 = {{"A", -1}, {"B", -1}, {"C", -1}, {"D", -1}, {"E", -1}, {"G", -1}, {"I", -1}, {"N", -1},
                               {"P", -1}, {"R", -1}, {"S", -1}, {"T", -1}, {"U", -1}, {"V", -1}, {"X", -1}};

INSTANTIATE_TEST_SUITE_P(
    Thresholds, FixedListByVersionTest,
    ::testing::Values(
        VersionCase{miPGIndexMethods, 80100, kIndexMethods81},
        VersionCase{miPGIndexMethods, 80200, {{"", 0}, {"B-Tree", 2}, {"Hash", 3}, {"GiST", 4}, {"GIN", 5}}},
        VersionCase{miPGIndexMethods, 90000, kIndexMethods90},
        VersionCase{miPGIndexMethods, 90400, {{"", 0}, {"B-Tree", 2}, {"Hash", 3}, {"GiST", 4}, {"GIN", 5},
                                              {"SP-GiST", 6}}},
        VersionCase{miPGIndexMethods, 90500, kIndexMethods95},
        VersionCase{miPGIndexMethodsReduced, 80100, kIndexMethods81},
        VersionCase{miPGIndexMethodsReduced, 90500, {{"", 0}, {"B-Tree", 2}, {"Hash", 3}, {"GiST", 4},
                                                     {"SP-GiST", 6}}},
        VersionCase{miPGCastMethods, 80300, {{"WITH FUNCTION", 0}, {"WITHOUT FUNCTION", 1}}},
        VersionCase{miPGCastMethods, 80400, {{"WITH FUNCTION", 0}, {"WITHOUT FUNCTION", 1}, {"WITH INOUT", 2}}},
        VersionCase{miPGTypeCategories, 80300, {}},
        VersionCase{miPGTypeCategories, 90100, {{"A", -1}, {"B", -1}, {"C", -1}, {"D", -1}, {"E", -1}, {"G", -1},
                                                {"I", -1}, {"N", -1}, {"P", -1}, {"S", -1}, {"T", -1}, {"U", -1},
                                                {"V", -1}, {"X", -1}}},
        VersionCase{miPGTypeCategories, 90200, kCategories92},
        VersionCase{miPGTypeKinds, 80100, {{"Base Type", 0}}},
        VersionCase{miPGTypeKinds, 80200, {{"Base Type", 0}, {"Domain", 2}}},
        VersionCase{miPGTypeKinds, 90100, {{"Base Type", 0}, {"Composite Type", 1}, {"Enum Type", 3}, {"Domain", 2}}},
        VersionCase{miPGTypeKinds, 90200, {{"Base Type", 0}, {"Composite Type", 1}, {"Enum Type", 3},
                                           {"Range Type", 4}, {"Domain", 2}}},
        VersionCase{miPGTriggerTargetKinds, 90000, {{"TABLE", 0}}},
        VersionCase{miPGTriggerTargetKinds, 90100, {{"TABLE", 0}, {"VIEW", 3}}},
        VersionCase{miPGTriggerTargetKinds, 90400, {{"TABLE", 0}, {"FOREIGN TABLE", 1}, {"VIEW", 3}}},
        VersionCase{miPGTriggerTargetKinds, 100000, {{"TABLE", 0}, {"FOREIGN TABLE", 1}, {"PARTITIONED TABLE", 2},
                                                     {"VIEW", 3}}},
        // The server refuses UNENCRYPTED PASSWORD from 10 on.
        VersionCase{miPGRolePasswordEncryptions, 90600, {{"", 0}, {"Encrypted", 1}, {"Unencrypted", 2}}},
        VersionCase{miPGRolePasswordEncryptions, 100000, {{"", 0}, {"Encrypted", 1}}},
        VersionCase{miPGPrivilegeGrantStates, 70300, {{"Grant Without Option", 1}}},
        VersionCase{miPGPrivilegeGrantStates, 90000, {{"Grant Without Option", 0}, {"Grant Option", 1}}},
        VersionCase{miPGAggregateArgumentModes, 0, {{"", 0}, {"In", 1}, {"Variadic", 4}}},
        VersionCase{miPGAggregateParallelModes, 0, {{"", 0}, {"Safe", 1}, {"Restricted", 2}, {"Unsafe", 3}}},
        VersionCase{miPGDeferrableModes, 0, {{"NOT DEFERRABLE", 0}, {"DEFERRABLE", 1}}},
        VersionCase{miPGInitiallyDeferredModes, 0, {{"INITIALLY IMMEDIATE", 0}, {"INITIALLY DEFERRED", 1}}},
        VersionCase{miPGIndexBufferingModes, 0, {{"", -1}, {"ON", -1}, {"OFF", -1}, {"AUTO", -1}}},
        VersionCase{miPGIndexFastUpdateModes, 0, {{"", -1}, {"ON", -1}, {"OFF", -1}}},
        VersionCase{miPGIndexFieldNullsOrders, 0, {{"", -1}, {"NULLS FIRST", -1}, {"NULLS LAST", -1}}},
        VersionCase{miPGIndexFieldSortOrders, 0, {{"", -1}, {"ASC", -1}, {"DESC", -1}}},
        VersionCase{miPGRuleDoInsteadModes, 0, {{"ALSO", 0}, {"INSTEAD", 1}}},
        VersionCase{miPGRuleEvents, 0, {{"SELECT", -1}, {"INSERT", -1}, {"UPDATE", -1}, {"DELETE", -1}}},
        VersionCase{miPGTypeAlignments, 0, {{"char", 0}, {"int2", 1}, {"int4", 2}, {"double", 3}}},
        VersionCase{miPGTypeStorages, 0, {{"Plain", 0}, {"External", 1}, {"Extended", 2}, {"Main", 3}}},
        VersionCase{miPGViewCheckOptions, 0, {{"", -1}, {"CASCADED", -1}, {"LOCAL", -1}}},
        VersionCase{miPGPrivilegeObjectTypes, 150000,
                    {{"Catalog", 21}, {"Tablespace", 501}, {"Schema", 406}, {"Langugage", 256}, {"Table", 476},
                     {"View", 544}, {"Materialized View", 266}, {"Sequence", 412}, {"Function", 139},
                     {"Foreign Server", 131}, {"Foreign Data Wrapper", 130}, {"Column", 487}}}));

struct PrivilegeCase {
    std::int32_t objectType;
    std::int32_t version;
    Entries expected;
};

class PrivilegeTypesTest : public ::testing::TestWithParam<PrivilegeCase> {};

TEST_P(PrivilegeTypesTest, ListsThePrivilegesOfTheKind) {
    STMiscPrivilegeObjectType params;
    params.objectType = GetParam().objectType;
    EXPECT_EQ(fixedList(miPGPrivilegeTypes, GetParam().version, &params), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrivilegeTypesTest,
    ::testing::Values(
        PrivilegeCase{-1, 80100, kEveryPrivilege81},
        PrivilegeCase{-1, 80300, {{"Connect", 1}, {"Create", 2}, {"Delete", 3}, {"Execute", 4}, {"Insert", 5},
                                  {"References", 6}, {"Select", 7}, {"Temporary", 8}, {"Trigger", 9},
                                  {"Update", 11}, {"Usage", 12}}},
        PrivilegeCase{-1, 80400, {{"Connect", 1}, {"Create", 2}, {"Delete", 3}, {"Execute", 4}, {"Insert", 5},
                                  {"References", 6}, {"Select", 7}, {"Temporary", 8}, {"Trigger", 9},
                                  {"Truncate", 10}, {"Update", 11}, {"Usage", 12}}},
        PrivilegeCase{21, 80100, {{"Create", 2}, {"Temporary", 8}}},
        PrivilegeCase{21, 80200, {{"Connect", 1}, {"Create", 2}, {"Temporary", 8}}},
        PrivilegeCase{131, 90000, {{"Usage", 12}}},
        PrivilegeCase{139, 90000, {{"Execute", 4}}},
        PrivilegeCase{476, 80100, {{"Delete", 3}, {"Insert", 5}, {"References", 6}, {"Select", 7}, {"Trigger", 9},
                                   {"Rule", 13}, {"Update", 11}}},
        PrivilegeCase{479, 80300, {{"Delete", 3}, {"Insert", 5}, {"References", 6}, {"Select", 7}, {"Trigger", 9},
                                   {"Update", 11}}},
        PrivilegeCase{266, 80400, {{"Delete", 3}, {"Insert", 5}, {"References", 6}, {"Select", 7}, {"Trigger", 9},
                                   {"Truncate", 10}, {"Update", 11}}},
        PrivilegeCase{406, 90000, {{"Create", 2}, {"Usage", 12}}},
        PrivilegeCase{412, 80100, {{"Delete", 3}, {"Insert", 5}, {"References", 6}, {"Select", 7}, {"Trigger", 9},
                                   {"Rule", 13}, {"Update", 11}}},
        PrivilegeCase{412, 90600, {{"Usage", 12}, {"Update", 11}, {"Select", 7}}},
        PrivilegeCase{487, 90000, {{"Insert", 5}, {"Select", 7}, {"References", 6}, {"Update", 11}}},
        PrivilegeCase{501, 90000, {{"Create", 2}}},
        PrivilegeCase{20, 90000, {}}));

TEST(FixedListTest, DataTypesSortedWithTheExtraItemsLast) {
    const Entries old = fixedList(miPGDataTypes, 80200);
    ASSERT_EQ(old.size(), 33u);
    EXPECT_EQ(old.front(), (STMiscResult{"bit", 1}));
    EXPECT_EQ(old.back(), (STMiscResult{"varchar", 1}));
    const Entries v91 = fixedList(miPGDataTypes, 90100);
    std::vector<std::string> names;
    for (const STMiscResult& item : v91) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "bit",     "bool",    "box",     "bytea",    "char",        "cidr",     "circle",
                         "date",    "decimal", "float4",  "float8",   "inet",        "int2",     "int4",
                         "int8",    "interval", "line",   "lseg",     "macaddr",     "money",    "numeric",
                         "path",    "point",   "polygon", "serial4",  "serial8",     "text",     "time",
                         "timestamp", "timestamptz", "timetz", "tsquery", "tsvector", "txid_snapshot", "uuid",
                         "varbit",  "varchar", "xml"}));
    EXPECT_EQ(fixedList(miPGDataTypes, 90200).size(), 40u);
    const Entries v94 = fixedList(miPGDataTypes, 90400);
    EXPECT_EQ(v94.size(), 41u);
    EXPECT_NE(std::find(v94.begin(), v94.end(), STMiscResult{"jsonb", 1}), v94.end());
    STMiscDataTypeOptions extras;
    extras.addDomainItem = true;
    extras.addTypeItem = true;
    const Entries withExtras = fixedList(miPGDataTypes, 90100, &extras);
    ASSERT_EQ(withExtras.size(), 40u);
    EXPECT_EQ(withExtras[38], (STMiscResult{"(Domain)", -1}));
    EXPECT_EQ(withExtras[39], (STMiscResult{"(Type)", -1}));
}

TEST(FixedListTest, EncodingsCarryTheirNumbersSortedByName) {
    const Entries encodings = fixedList(miPGEncodings, 150000);
    ASSERT_GT(encodings.size(), 30u);
    EXPECT_NE(std::find(encodings.begin(), encodings.end(), STMiscResult{"UTF8", 6}), encodings.end());
    EXPECT_NE(std::find(encodings.begin(), encodings.end(), STMiscResult{"SQL_ASCII", 0}), encodings.end());
    for (std::size_t index = 1; index < encodings.size(); ++index) {
        EXPECT_LE(::strcasecmp(encodings[index - 1].name.c_str(), encodings[index].name.c_str()), 0);
    }
    const Entries driver = fixedList(miPGDriverEncodings, 0);
    ASSERT_EQ(driver.size(), 42u);
    EXPECT_EQ(driver.front(), (STMiscResult{"BIG5", 0}));
    EXPECT_EQ(driver[3], (STMiscResult{"EUC_JIS_2004", 0}));
    EXPECT_EQ(driver.back(), (STMiscResult{"WIN1258", 0}));
}

TEST(FixedListTest, ForeignServerOptionsOnlyForThePostgresWrapper) {
    STMiscForeignServerOptionFilter filter;
    filter.foreignDataWrapperName = "Postgres_FDW";
    const Entries options = fixedList(miPGForeignServerOptions, 0, &filter);
    ASSERT_EQ(options.size(), 23u);
    EXPECT_EQ(options.front(), (STMiscResult{"application_name", -1}));
    EXPECT_EQ(options.back(), (STMiscResult{"use_remote_estimate", -1}));
    filter.insertEmptyItem = true;
    EXPECT_EQ(fixedList(miPGForeignServerOptions, 0, &filter).front(), (STMiscResult{"", 0}));
    filter.foreignDataWrapperName = "file_fdw";
    EXPECT_EQ(fixedList(miPGForeignServerOptions, 0, &filter), (Entries{{"", 0}}));
    filter.foreignDataWrapperName = nullptr;
    filter.insertEmptyItem = false;
    EXPECT_EQ(fixedList(miPGForeignServerOptions, 0, &filter), Entries{});
    EXPECT_EQ(fixedList(miPGForeignServerOptions, 0), Entries{});
}

TEST(FixedListTest, GrantStatesAndTriggerLevelsFollowTheRequestObject) {
    CMBase publicRole(395);
    publicRole.name = "public";
    EXPECT_EQ(fixedList(miPGPrivilegeGrantStates, 90000, nullptr, &publicRole), (Entries{{"Grant Without Option", 1}}));
    CMBase upperPublic(395);
    upperPublic.name = "Public";
    EXPECT_EQ(fixedList(miPGPrivilegeGrantStates, 90000, nullptr, &upperPublic).size(), 2u);

    const Entries both = {{"ROW", -1}, {"STATEMENT", -1}};
    CMTable_PGSQL partitioned(479);
    EXPECT_EQ(fixedList(miPGTriggerForEachLevels, 100000, nullptr, &partitioned), (Entries{{"STATEMENT", -1}}));
    CMTable_PGSQL plain(477);
    EXPECT_EQ(fixedList(miPGTriggerForEachLevels, 100000, nullptr, &plain), both);
    CMTrigger_PGSQL trigger;
    trigger.tableType = CMTrigger_PGSQL::TableTypePartitionedTable;
    EXPECT_EQ(fixedList(miPGTriggerForEachLevels, 100000, nullptr, &trigger), (Entries{{"STATEMENT", -1}}));
    trigger.tableType = CMTrigger_PGSQL::TableTypeView;
    EXPECT_EQ(fixedList(miPGTriggerForEachLevels, 100000, nullptr, &trigger), both);
}

struct FireTimeCase {
    std::int32_t targetKind;
    const char* forEach;
    Entries expected;
};

class TriggerFireTimesTest : public ::testing::TestWithParam<FireTimeCase> {};

TEST_P(TriggerFireTimesTest, ByTargetAndLevel) {
    STMiscTriggerTarget target;
    target.targetKind = GetParam().targetKind;
    target.forEach = GetParam().forEach;
    EXPECT_EQ(fixedList(miPGTriggerFireTimes, 150000, &target), GetParam().expected);
}

const Entries kBeforeAfter = {{"BEFORE", -1}, {"AFTER", -1}};

INSTANTIATE_TEST_SUITE_P(Targets, TriggerFireTimesTest,
                         ::testing::Values(FireTimeCase{0, "ROW", kBeforeAfter}, FireTimeCase{2, nullptr, kBeforeAfter},
                                           FireTimeCase{3, "row", {{"INSTEAD OF", -1}}},
                                           FireTimeCase{3, "STATEMENT", kBeforeAfter},
                                           FireTimeCase{3, "EACH", {}}, FireTimeCase{3, nullptr, {}},
                                           FireTimeCase{4, "ROW", {}}));

TEST(FixedListTest, RecordsOfAnotherClassReadAsNone) {
    // A record meant for another kind is not read as the kind's own.
    STMiscListOptions wrong;
    wrong.insertDefaultItem = true;
    EXPECT_EQ(fixedList(miPGPrivilegeTypes, 90000, &wrong), Entries{});
    EXPECT_EQ(fixedList(miPGTriggerFireTimes, 90000, &wrong), Entries{});
    EXPECT_EQ(fixedList(miPGDataTypes, 80200, &wrong).size(), 33u);
    // A request with no object answers as for an unknown, oldest server.
    CSAppFactory app;
    CSMiscFetcher_PGSQL fetcher(&app, nullptr);
    CSMiscResultList list;
    EXPECT_EQ(fetcher.fetchMiscInfo(nullptr, miPGIndexMethods, true, nullptr, list), 0);
    EXPECT_EQ(Entries(list.begin(), list.end()), kIndexMethods81);
}

}  // namespace
}  // namespace corelline::test
