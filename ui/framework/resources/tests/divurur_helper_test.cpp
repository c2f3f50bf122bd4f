// Node kinds, database kinds and object-type codes, checked against case tables written apart from the
// implementation's rows.
#include "ui/framework/resources/DivururHelper.h"

#include "engine/model/CMServer_PGSQL.h"
#include "engine/objects/CSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "ui/kit/Strings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace framework {
namespace {

using H = DivururHelper;

std::vector<int> codes(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [a, b] : runs)
        for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
}

TEST(DivururHelperNodes, EveryListedObjectTypeHasItsNodeAndOthersAreTables) {
    const std::map<std::int64_t, std::vector<int>> listed = {
        {1, {372}}, {2, codes({{413, 415}, {417, 421}})}, {3, {21, 22}}, {4, codes({{402, 408}})},
        {5, codes({{469, 472}, {476, 479}, {481, 482}})}, {6, codes({{540, 546}})}, {7, {270}}, {8, {377}}, {9, {401}},
        {10, {0}}, {11, {8}}, {12, {9}}, {13, {15}}, {14, {14}}, {15, {20}}, {17, {48}}, {18, {58}}, {19, {53}},
        {20, {51, 392}}, {21, {49}}, {22, {50, 529}}, {24, {101}}, {25, {103}}, {26, {106, 107}}, {29, {131}},
        {30, {130}}, {31, codes({{136, 141}})}, {32, {146}}, {33, {149}}, {34, codes({{223, 229}})}, {35, {244}},
        {36, {256}}, {37, {257}}, {38, {260}}, {39, {263}}, {40, {265, 266}}, {41, {267}}, {42, {306}}, {43, {307}},
        {44, {310}}, {45, {312}}, {47, codes({{329, 334}})}, {48, {362}}, {49, {363}}, {50, {366}}, {51, {367}},
        {52, {368}}, {53, {369}}, {54, {370}}, {55, {371}}, {56, {375}}, {57, {376}}, {58, {385}},
        {59, {391, 394, 395}}, {60, {301}}, {61, {303}}, {62, {411, 412}}, {63, {393}}, {64, {434}}, {65, {443}},
        {66, {460, 461}}, {67, codes({{483, 488}})}, {68, {500, 501}}, {69, codes({{503, 508}})},
        {70, {510, 512, 514, 515, 516, 517, 519, 520, 521}}, {71, {511}}, {73, {528, 530, 531, 532, 533}}, {74, {547}},
        {75, {549}}};
    std::set<int> seen;
    for (const auto& [node, objectTypes] : listed)
        for (int code : objectTypes) {
            EXPECT_EQ(H::nodeTypeForObjectType(code), node) << "object type " << code;
            seen.insert(code);
        }
    for (int code = -5; code <= 560; ++code)
        if (seen.count(code) == 0) {
            EXPECT_EQ(H::nodeTypeForObjectType(code), 5) << "object type " << code;
        }
    EXPECT_EQ(H::nodeTypeForObjectType(480), 5);
    EXPECT_EQ(H::nodeTypeForObjectType(-1), 5);
}

struct NodeKindCase {
    std::int64_t node;
    int kind;
    int version;
    int code;
};

TEST(DivururHelperNodes, NodeAndKindGiveTheObjectTypeCode) {
    const NodeKindCase cases[] = {
        {5, 1, 0, 470},   {5, 2, 0, 476},   {5, 3, 0, 472},   {5, 4, 0, 481},   {5, 5, 0, 482},   {5, 6, 0, 469},
        {5, 8, 0, 471},   {5, 7, 0, -99},   {5, 0, 0, -99},   {6, 2, 0, 544},   {6, 6, 0, 540},   {7, 7, 0, 270},
        {7, -3, 0, 270},  {8, 0, 0, 377},   {9, 99, 0, 401},  {13, 7, 0, 15},   {13, 2, 0, 15},   {10, 2, 0, 0},
        {10, 1, 0, -99},  {20, 8, 0, 392},  {20, 5, 0, 51},   {22, 8, 0, 529},  {26, 1, 0, 107},  {26, 6, 0, 106},
        {31, 8, 0, 141},  {31, 4, 0, -99},  {34, 1, 0, -99},  {34, 2, 0, 226},  {69, 1, 0, -99},  {69, 2, 0, 506},
        {40, 3, 0, 265},  {59, 1, 0, 530},  {59, 6, 0, 530},  {59, 5, 0, 393},  {70, 2, 0, 515},  {70, 3, 0, 510},
        {73, 2, 80099, 532}, {73, 2, 80100, 395}, {73, 2, -5, 532}, {73, 1, 0, 530}, {73, 5, 0, -99}, {73, 8, 0, 529},
        {1, 2, 0, -99},   {43, 3, 0, -99},  {47, 2, 0, -99},  {67, 2, 0, -99},  {75, 3, 0, 549},  {0, 2, 0, -99},
        {76, 2, 0, -99},  {-1, 2, 0, -99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(H::objectTypeIntForNodeType(c.node, c.kind, c.version), c.code)
            << "node " << c.node << " kind " << c.kind << " version " << c.version;
}

TEST(DivururHelperNodes, HoldersDependOnTheKindOnlyForSchemasRolesAndUsers) {
    for (int kind = -1; kind <= 9; ++kind) {
        const bool underServer = kind == 1 || kind == 3 || kind == 4 || kind == 6 || kind == 8;
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(4, kind), underServer ? 2 : 3) << "kind " << kind;
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(20, kind), kind == 8 ? 4 : 3) << "kind " << kind;
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(22, kind), kind == 8 ? 4 : 3) << "kind " << kind;
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(5, kind), 4);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(1, kind), 1);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(3, kind), 2);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(8, kind), 2);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(11, kind), 3);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(0, kind), 4);
        EXPECT_EQ(H::suggestedHolderNodeTypeForNodeType(76, kind), 4);
    }
}

TEST(DivururHelperNodes, ValidCombinationsFollowTheKindOrForQueriesTheParent) {
    const std::set<int> goodParents = {21, 22, 402, 403, 404, 405, 406, 407, 408, 413, 414, 415, 417, 418, 419, 420, 547};
    for (std::int64_t node : {8, 51})
        for (int parent = -1; parent <= 560; ++parent)
            for (int kind : {0, 2, 7})
                EXPECT_EQ(H::isValidCombinationForNodeType(node, parent, kind), goodParents.count(parent) == 1)
                    << "node " << node << " parent " << parent;
    EXPECT_FALSE(H::isValidCombinationForNodeType(8, 416, 2));
    EXPECT_FALSE(H::isValidCombinationForNodeType(8, 421, 2));

    const std::map<std::int64_t, std::set<int>> byKind = {
        {13, {1, 2, 4, 6}}, {10, {2}}, {20, {5, 8}}, {26, {1, 6}}, {30, {}}, {31, {1, 2, 3, 5, 6, 8}}, {47, {}},
        {48, {1, 2, 4, 6}}, {50, {2, 3}}, {59, {2, 3, 6, 8}}, {73, {1, 2, 3, 4, 6, 8}}, {1, {}}, {4, {}}, {76, {}}};
    for (const auto& [node, kinds] : byKind)
        for (int kind = -1; kind <= 9; ++kind)
            EXPECT_EQ(H::isValidCombinationForNodeType(node, 406, kind), kinds.count(kind) == 1)
                << "node " << node << " kind " << kind;
    for (std::int64_t node : {5, 6, 7, 9, 34, 53, 54, 55, 69})
        for (int kind : {-1, 0, 2, 7, 9}) EXPECT_TRUE(H::isValidCombinationForNodeType(node, 0, kind)) << "node " << node;
}

TEST(DivururHelperKinds, EveryListedCodeBelongsToItsKindAndTheRestToNone) {
    const std::map<int, std::vector<int>> owned = {
        {1, {107, 136, 224, 332, 404, 415, 470, 485, 504, 530, 541}},
        {2, {0, 20, 21, 48, 103, 130, 131, 139, 149, 226, 256, 266, 301, 303, 333, 395, 406, 412, 418, 476, 477, 478,
             479, 487, 501, 506, 515, 516, 517, 519, 520, 521, 532, 544}},
        {3, {53, 58, 101, 138, 225, 244, 265, 267, 306, 307, 334, 375, 376, 385, 394, 405, 411, 417, 460, 472, 473, 474,
             475, 486, 500, 505, 510, 511, 512, 514, 531, 543, 549}},
        {4, {227, 407, 419, 481, 488, 507, 533, 545}},
        {5, {8, 9, 14, 22, 49, 50, 51, 140, 228, 257, 260, 310, 312, 331, 393, 408, 420, 434, 443, 461, 482, 484, 508, 546}},
        {6, {106, 137, 223, 329, 402, 413, 469, 483, 503, 528, 540}},
        {8, {141, 146, 229, 263, 392, 403, 414, 471, 529, 542}}};
    std::map<int, int> kindOf;
    for (const auto& [kind, list] : owned)
        for (int code : list) kindOf[code] = kind;
    for (int code = -2; code <= 560; ++code)
        EXPECT_EQ(H::connTypeForObjectType(code), kindOf.count(code) ? kindOf[code] : 0) << "object type " << code;
}

TEST(DivururHelperKinds, ServerCodesPlistEntriesAndLexers) {
    const std::map<int, int> servers = {{1, 415}, {2, 418}, {3, 417}, {4, 419}, {5, 420}, {6, 413}, {8, 414}};
    for (int kind = -1; kind <= 9; ++kind) {
        EXPECT_EQ(H::serverObjectTypeForConnType(kind), servers.count(kind) ? servers.at(kind) : 372) << kind;
        EXPECT_EQ(H::plistEntryConnTypeEnumForConnType(kind), kind >= 2 && kind <= 6 ? kind : kind == 8 ? 7 : 1) << kind;
        EXPECT_EQ(H::lexerLanguage(kind), kind >= 1 && kind <= 6 ? kind : kind == 8 ? 7 : 0) << kind;
    }
    EXPECT_EQ(H::defaultConnType(), 2);
}

struct VersionCase {
    std::int64_t node;
    int kind;
    int noAt, yesAt;  // the last version without the node and the first with it (or the other way round)
    const char* reason;
};

TEST(DivururHelperVersions, EveryThresholdOnBothSidesWithItsReason) {
    const VersionCase cases[] = {
        {6, 1, 50000, 50001, "View is supported starting from MySQL 5.0.1"},
        {31, 1, 50000, 50001, "Function is supported starting from MySQL 5.0.1"},
        {26, 1, 50105, 50106, "Event is supported starting from MySQL 5.1.6"},
        {12, 5, 8999999, 9000000, "Assembly is supported starting from SQL Server 2005"},
        {20, 5, 8999999, 9000000, "Database Trigger is supported starting from SQL Server 2005"},
        {21, 5, 8999999, 9000000, "Database Trigger is supported starting from SQL Server 2005"},
        {44, 5, 8999999, 9000000, "Partition Function is supported starting from SQL Server 2005"},
        {45, 5, 8999999, 9000000, "Partition Scheme is supported starting from SQL Server 2005"},
        {66, 5, 8999999, 9000000, "Synonym is supported starting from SQL Server 2005"},
        {18, 3, 99999, 100000, "Data Pump is supported starting from Oracle Database 10g release 1 (10.1)"},
        {29, 2, 80399, 80400, "Foreign Server is not supported before PostgreSQL 8.4"},
        {39, 2, 90299, 90300, "Materialized View is not supported before PostgreSQL 9.3"},
        {40, 2, 90299, 90300, "Materialized View is not supported before PostgreSQL 9.3"},
        {59, 2, 80099, 80100, nullptr},
        {68, 2, 79999, 80000, nullptr},
        {33, 2, 80100, 80099, nullptr},  // groups and users only before 8.1
        {73, 2, 80100, 80099, nullptr},
    };
    for (const auto& c : cases) {
        std::string reason = "untouched";
        EXPECT_FALSE(H::isValidNodeTypeForServer(c.node, c.kind, c.noAt, &reason)) << "node " << c.node;
        EXPECT_EQ(reason, c.reason != nullptr ? c.reason : "untouched") << "node " << c.node;
        reason = "untouched";
        EXPECT_TRUE(H::isValidNodeTypeForServer(c.node, c.kind, c.yesAt, &reason)) << "node " << c.node;
        EXPECT_EQ(reason, "untouched");
        // Another kind never loses the node; a null out-pointer is never written.
        EXPECT_TRUE(H::isValidNodeTypeForServer(c.node, c.kind == 2 ? 3 : 2, c.noAt, &reason));
        EXPECT_FALSE(H::isValidNodeTypeForServer(c.node, c.kind, c.noAt, nullptr));
    }
    for (std::int64_t node : {1, 5, 13, 76, -1}) EXPECT_TRUE(H::isValidNodeTypeForServer(node, 2, 0, nullptr));
}

TEST(DivururHelperVersions, ReasonsAreLocalized) {
    kit::setLocalizationCatalogue({{"Materialized View is not supported before PostgreSQL 9.3", "Keine MV vor 9.3"}});
    std::string reason;
    EXPECT_FALSE(H::isValidNodeTypeForServer(40, 2, 90000, &reason));
    EXPECT_EQ(reason, "Keine MV vor 9.3");
    kit::setLocalizationCatalogue({});
}

// A server kind whose version runs past the signed 32-bit range.
class HugeVersionServer : public CMServer_PGSQL {
public:
    std::uint64_t getServerVersion() const override { return 0xFFFFFFFF0001ull; }
};

TEST(DivururHelperVersions, AServerFromTheFactoryAnswersByItsKindAndVersion) {
    CSObjectFactory factory;
    std::unique_ptr<CMObject> made(factory.createObject(ObjectType::CMServer_PGSQL));
    auto* server = dynamic_cast<CMServer_PGSQL*>(made.get());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(H::objectServerType(*server), 2);

    server->serverVersion = 90299;
    std::string reason;
    EXPECT_FALSE(H::isValidNodeTypeForNodeType(40, server, &reason));
    EXPECT_EQ(reason, "Materialized View is not supported before PostgreSQL 9.3");
    EXPECT_FALSE(H::isValidNodeTypeForNodeType(40, server));
    EXPECT_FALSE(H::isValidNodeTypeForNodeType(40, server, nullptr));

    server->serverVersion = 90300;
    reason = "before";
    EXPECT_TRUE(H::isValidNodeTypeForNodeType(40, server, &reason));
    EXPECT_EQ(reason, "before");
    EXPECT_TRUE(H::isValidNodeTypeForNodeType(40, nullptr, &reason));
    EXPECT_TRUE(H::isValidNodeTypeForNodeType(40, nullptr));

    // A version past the 32-bit range is clamped, never wrapped into a negative (old) version.
    HugeVersionServer huge;
    EXPECT_EQ(H::objectServerVersion(huge), 2147483647);
    EXPECT_TRUE(H::isValidNodeTypeForNodeType(40, &huge));
    EXPECT_TRUE(H::isValidNodeTypeForNodeType(59, &huge));
    EXPECT_FALSE(H::isValidNodeTypeForNodeType(73, &huge));
}

TEST(DivururHelperFacts, IgnoredCodesRenameAndDropCascadeAsFullSets) {
    const std::set<int> ignored = {249, 250, 251, 252, 253, 268, 421, 435};
    const std::set<int> ignoredInMain = {24, 25, 483, 484, 485, 486, 487, 488};
    const std::set<std::int64_t> noRenameNodes = {3, 4, 12, 14, 15, 19, 21, 24, 25, 35, 37, 40,
                                                  41, 42, 44, 45, 56, 58, 60, 61, 63, 64, 65, 75};
    const std::set<int> noRenameCodes = {138, 227, 229, 392, 394, 507, 510, 512, 514, 528, 529, 530, 531};
    const std::set<int> cascade = {0, 20, 48, 103, 139, 226, 256, 301, 303, 412, 476, 477,
                                   478, 479, 506, 516, 517, 519, 520, 521, 544};
    for (int code = -2; code <= 560; ++code) {
        EXPECT_EQ(H::shouldIgnoreObjectType(code), ignored.count(code) == 1) << code;
        EXPECT_EQ(H::shouldIgnoreObjectType(code, false), ignored.count(code) == 1) << code;
        EXPECT_EQ(H::shouldIgnoreObjectType(code, true), ignored.count(code) + ignoredInMain.count(code) == 1) << code;
        const bool rename = noRenameNodes.count(H::nodeTypeForObjectType(code)) == 0 && noRenameCodes.count(code) == 0;
        EXPECT_EQ(H::supportRename(code), rename) << code;
        EXPECT_EQ(H::supportDropCascade(code), cascade.count(code) == 1) << code;
    }
    EXPECT_TRUE(H::supportRename(476));
    EXPECT_FALSE(H::supportRename(406));
    EXPECT_FALSE(H::supportRename(103));  // domain
    EXPECT_FALSE(H::supportDropCascade(515));
    EXPECT_TRUE(H::supportDropCascade(516));
}

TEST(DivururHelperFacts, ProfilesAndFolds) {
    const std::map<int, int> tables = {{1, 470}, {2, 476}, {3, 472}, {4, 481}, {5, 482}, {6, 469}, {8, 471}};
    const std::map<int, int> views = {{1, 541}, {2, 544}, {3, 543}, {4, 545}, {5, 546}, {6, 540}, {8, 542}};
    for (int kind = -1; kind <= 9; ++kind) {
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(362, kind), 15);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(363, kind), 58);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(367, kind), 377);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(368, kind), 443);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(366, kind), kind == 2 ? 266 : kind == 3 ? 265 : 366);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(369, kind), tables.count(kind) ? tables.at(kind) : 369);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(370, kind), tables.count(kind) ? tables.at(kind) : 370);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(371, kind), views.count(kind) ? views.at(kind) : 371);
        EXPECT_EQ(H::underlyingObjectTypeForProfileType(476, kind), 476);
    }
    const std::map<int, int> folds = {{307, 476}, {476, 476}, {477, 476}, {478, 476}, {479, 476}, {473, 510},
                                      {474, 510}, {475, 510}, {510, 510}, {511, 510}, {512, 510}, {514, 510},
                                      {516, 510}, {517, 510}, {519, 510}, {520, 510}, {521, 510}};
    for (int code = -2; code <= 560; ++code)
        EXPECT_EQ(H::objectTypeIgnoringSubtype(code), folds.count(code) ? folds.at(code) : code) << code;
    EXPECT_EQ(H::objectTypeIgnoringSubtype(515), 515);
}

struct PropertyCase {
    int code, parent, property;
};

TEST(DivururHelperProperties, ParentListsAndVirtualGroupsRowByRow) {
    const PropertyCase objectCases[] = {
        {0, 1, 14},     {15, 406, 9},   {15, 21, 4},    {20, 0, 19},    {301, 0, 19},   {48, 0, 15},
        {103, 0, 16},   {487, 0, 16},   {131, 0, 20},   {303, 0, 20},   {139, 0, 13},   {501, 0, 13},
        {149, 0, 12},   {544, 0, 12},   {226, 0, 17},   {256, 0, 21},   {412, 0, 21},   {266, 0, 18},
        {270, 0, 11},   {395, 0, 11},   {476, 0, 11},   {479, 0, 11},   {362, 21, 25},  {362, 406, 29},
        {362, 418, 17}, {362, 0, -99},  {366, 21, 25},  {366, 406, 27}, {366, 418, 17}, {366, 1, -99},
        {367, 21, 25},  {367, 406, 28}, {367, 418, 17}, {367, 547, -99}, {369, 406, 25}, {369, 21, -99},
        {370, 406, 24}, {370, 418, -99}, {371, 406, 26}, {371, 0, -99}, {377, 21, 22},  {377, 406, 8},
        {377, 418, 9},  {377, 547, 3},  {377, 0, 11},   {401, 0, 4},    {406, 0, 23},   {515, 0, 23},
        {517, 0, 23},   {519, 0, 23},   {521, 0, 23},   {518, 0, -99},  {418, 0, 10},   {421, 0, 10},
        {532, 0, 10},   {506, 0, 22},   {547, 21, 24},  {547, 372, 12}, {547, 406, 35}, {547, 418, 16},
        {547, 0, -99},  {480, 0, -99},  {-1, 0, -99},
    };
    for (const auto& c : objectCases)
        EXPECT_EQ(H::objectEnumForObjectType(c.code, c.parent), c.property) << c.code << " under " << c.parent;

    const PropertyCase groupCases[] = {
        {15, 406, 37}, {15, 21, -99}, {139, 0, 32},  {226, 0, 33},   {270, 0, 13},  {377, 21, 24}, {377, 406, 35},
        {377, 418, 16}, {377, 0, -99}, {401, 0, 5},  {418, 0, 12},   {421, 0, 12},  {476, 0, 30},  {479, 0, 30},
        {506, 0, 34},  {544, 0, 31},  {0, 0, -99},   {547, 21, -99},
    };
    for (const auto& c : groupCases)
        EXPECT_EQ(H::vgroupEnumForObjectType(c.code, c.parent), c.property) << c.code << " under " << c.parent;

    for (int code = -2; code <= 560; ++code) {
        const std::map<int, int> children = {{21, 23}, {47, 2}, {372, 10}, {418, 14}, {547, 3}};
        EXPECT_EQ(H::childPropertyEnumForObjectType(code), children.count(code) ? children.at(code) : -99) << code;
        EXPECT_EQ(H::childVGroupPropertyEnumForObjectType(code, 0), code == 372 ? 12 : -99) << code;
        const std::map<int, int> files = {{15, 7}, {377, 7}, {401, 7}, {270, 8}};
        EXPECT_EQ(H::filePathEnumForObjectType(code), files.count(code) ? files.at(code) : -99) << code;
    }
}

TEST(DivururHelperProperties, NamePropertiesStoredAndShown) {
    const std::vector<int> shared = codes({{0, 0}, {20, 21}, {48, 48}, {103, 103}, {131, 131}, {139, 139}, {149, 149},
                                           {226, 226}, {256, 256}, {266, 266}, {301, 301}, {303, 303}, {395, 395},
                                           {406, 406}, {412, 412}, {418, 418}, {487, 487}, {501, 501}, {506, 506},
                                           {515, 517}, {519, 521}, {532, 532}, {544, 544}});
    const std::vector<int> documents = codes({{15, 15}, {362, 363}, {366, 372}, {377, 377}, {401, 401}, {547, 547}});
    std::map<int, int> stored, shown;
    for (int c : shared) stored[c] = 0, shown[c] = 2;
    for (int c : documents) stored[c] = 0, shown[c] = 1;
    for (int c : codes({{476, 479}})) stored[c] = 0, shown[c] = 3;
    stored[270] = 1;
    shown[270] = 2;
    for (int code = -2; code <= 560; ++code) {
        EXPECT_EQ(H::nameEnumForObjectType(code, false), stored.count(code) ? stored[code] : -99) << code;
        EXPECT_EQ(H::nameEnumForObjectType(code, true), shown.count(code) ? shown[code] : -99) << code;
    }
}

}  // namespace
}  // namespace framework
