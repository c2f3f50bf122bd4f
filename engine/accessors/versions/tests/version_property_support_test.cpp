// Version property supports: every kind's sets at each threshold and one below it, the alteration rules, the
// rename answers, the factory's choice of class and the intersection of two versions.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/accessors/versions/CSVersionPropertySupportFactory.h"
#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

using Ids = std::set<std::int32_t>;

// "0 4-6 9" is {0, 4, 5, 6, 9}.
Ids ids(const std::string& text) {
    Ids result;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto dash = word.find('-');
        const int first = std::stoi(word.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(word.substr(dash + 1));
        for (int id = first; id <= last; ++id) {
            result.insert(id);
        }
    }
    return result;
}

ICSVersionPropertySupportFactory* factory() { return CSAppFactory::instance()->getVersionPropertySupportFactory(); }

std::unique_ptr<ICSVersionPropertySupport> supportOf(std::int32_t type, std::uint64_t version,
                                                     bool fullDefinition = true) {
    CMSQLGenParam param;
    param.serverVersionNumber = version;
    param.setServerVersion(static_cast<int>(version));
    param.fullDefinition = fullDefinition;
    return std::unique_ptr<ICSVersionPropertySupport>(factory()->createVersionPropertySupport(type, &param));
}

// The supported, creatable and alterable sets of one kind on one version, written out.
struct SetsCase {
    const char* kind;
    std::int32_t type;
    std::uint64_t version;
    const char* supported;
    const char* creatable;
    const char* alterable;
    bool fullDefinition = true;
};

void PrintTo(const SetsCase& c, std::ostream* out) { *out << c.kind << " on " << c.version; }

class VersionSets : public ::testing::TestWithParam<SetsCase> {};

TEST_P(VersionSets, AnswerTheWrittenOutSets) {
    const SetsCase& c = GetParam();
    auto support = supportOf(c.type, c.version, c.fullDefinition);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->obtainSupportedProperties(), ids(c.supported)) << "supported";
    EXPECT_EQ(support->obtainCreatableProperties(), ids(c.creatable)) << "creatable";
    EXPECT_EQ(support->obtainAlterableProperties(), ids(c.alterable)) << "alterable";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TableParts, VersionSets, ::testing::Values(
    // Columns: collation and foreign options are creatable before the version shows them.
    SetsCase{"column", 487, 90000, "0 4-6 8-10 13-16", "0 4-6 8-15 18", "0 4-6 8-16 18"},
    SetsCase{"column", 487, 90100, "0 4-6 8-16", "0 4-6 8-15 18", "0 4-6 8-16 18"},
    SetsCase{"column", 487, 90200, "0 4-6 8-16 18", "0 4-6 8-15 18", "0 4-6 8-16 18"},
    SetsCase{"column", 487, 99999, "0 4-6 8-16 18", "0 4-6 8-15 18", "0 4-6 8-16 18"},
    SetsCase{"column", 487, 100000, "0 4-6 8-16 18-23 25 27", "0 4-6 8-15 18-27", "0 4-6 8-16 18-27"},
    SetsCase{"column", 487, 999999, "0 4-6 8-16 18-23 25 27", "0 4-6 8-15 18-27", "0 4-6 8-16 18-27"},
    SetsCase{"primary key", 319, 79999, "0 3 6-8", "0 3-5 7 8", "6"},
    SetsCase{"primary key", 319, 80000, "0 3 5-8", "0 3-5 7 8", "6"},
    SetsCase{"primary key", 319, 80199, "0 3 5-8", "0 3-5 7 8", "6"},
    SetsCase{"primary key", 319, 80200, "0 3-8", "0 3-5 7 8", "6"},
    SetsCase{"primary key", 319, 90200, "0 3-8", "0 3-5 7 8", "0 6"},
    SetsCase{"foreign key", 127, 90199, "0 3-12", "0 3-8 10-12", "9"},
    SetsCase{"foreign key", 127, 90200, "0 3-12", "0 3-8 10-12", "0 9"},
    SetsCase{"foreign key", 127, 90399, "0 3-12", "0 3-8 10-12", "0 9"},
    SetsCase{"foreign key", 127, 90400, "0 3-12", "0 3-8 10-12", "0 9 11 12"},
    SetsCase{"check", 28, 90199, "0 3 4", "0 3 5", "4"},
    SetsCase{"check", 28, 90200, "0 3-5", "0 3 5", "0 4"},
    SetsCase{"exclude element", 109, 70300, "0 3-8", "0 3-8", ""},
    SetsCase{"exclude element", 109, 999999, "0 3-8", "0 3-8", ""},
    SetsCase{"index", 226, 70400, "0 7 8 10 11 18-20", "0 8 11 18-20", "0 7 10"},
    SetsCase{"index", 226, 80000, "0 7 8 10 11 17-20", "0 8 11 17-20", "0 7 10 17"},
    SetsCase{"index", 226, 80199, "0 7 8 10 11 17-20", "0 8 11 17-20", "0 7 10 17"},
    SetsCase{"index", 226, 80200, "0 7-12 17-20", "0 8 9 11 12 17-20", "0 7 10 12 17"},
    SetsCase{"index", 226, 80400, "0 7-13 17-20", "0 8 9 11-13 17-20", "0 7 10 12 13 17"},
    SetsCase{"index", 226, 90199, "0 7-13 17-20", "0 8 9 11-13 17-20", "0 7 10 12 13 17"},
    SetsCase{"index", 226, 90200, "0 7-14 17-20", "0 8 9 11-14 17-20", "0 7 10 12-14 17"},
    SetsCase{"index", 226, 90499, "0 7-14 17-20", "0 8 9 11-14 17-20", "0 7 10 12-14 17"},
    SetsCase{"index", 226, 90500, "0 7-20", "0 8 9 11-20", "0 7 10 12-17"},
    SetsCase{"index column", 234, 80299, "0 5 6", "0 5 6", ""},
    SetsCase{"index column", 234, 80300, "0 5-8", "0 5-8", ""},
    SetsCase{"index column", 234, 90099, "0 5-8", "0 5-8", ""},
    SetsCase{"index column", 234, 90100, "0 3-8", "0 3-8", ""},
    SetsCase{"partition", 309, 90600, "", "", ""},
    SetsCase{"partition", 309, 99999, "", "", ""},
    SetsCase{"partition", 309, 100000, "0 3-6", "0 3-6", ""},
    SetsCase{"trigger", 506, 80000, "0 6 8 10-14 17-20 22-25", "0 8 10-25", "0 6"},
    SetsCase{"trigger", 506, 80100, "0 6 8 10-14 17-20 22-26", "0 8 10-25", "0 6 26"},
    SetsCase{"trigger", 506, 80399, "0 6 8 10-14 17-20 22-26", "0 8 10-25", "0 6 26"},
    SetsCase{"trigger", 506, 80400, "0 6 8 10-15 17-20 22-26", "0 8 10-25", "0 6 26"},
    SetsCase{"trigger", 506, 90000, "0 6 8 10-26", "0 8 10-25", "0 6 26"},
    // Tables: WITH OIDS is gone at 12; storage and foreign-table settings are creatable before they show.
    SetsCase{"table", 476, 0, "0 2 7-9 11 15-20 22-24", "0 7 11-14 16-21 25 26", "0 7-9 12 14-21"},
    SetsCase{"table", 477, 79999, "0 2 7-9 11 15-20 22-24", "0 7 11-14 16-21 25 26", "0 7-9 12 14-21"},
    SetsCase{"table", 478, 80000, "0 2 7-9 11 14-20 22-24", "0 7 11-14 16-21 25 26", "0 7-9 12 14-21"},
    SetsCase{"table", 479, 80199, "0 2 7-9 11 14-20 22-24", "0 7 11-14 16-21 25 26", "0 7-9 12 14-21"},
    SetsCase{"table", 480, 80200, "0 2 7-9 11 12 14-20 22-24", "0 7 11-14 16-21 25 26", "0 7-9 11 12 14-21"},
    SetsCase{"table", 476, 90000, "0 2 7-9 11 12 14-24", "0 7 11-14 16-21 25 26", "0 7-9 11 12 14-21"},
    SetsCase{"table", 476, 90100, "0 2 7-9 11-26", "0 7 11-14 16-21 25 26", "0 7-9 11 12 14-21 26"},
    SetsCase{"table", 476, 90499, "0 2 7-9 11-26", "0 7 11-14 16-21 25 26", "0 7-9 11 12 14-21 26"},
    SetsCase{"table", 476, 90500, "0 2 7-9 11-26", "0 7 11-14 16-21 25 26", "0 7-9 11-21 26"},
    SetsCase{"table", 476, 99999, "0 2 7-9 11-26", "0 7 11-14 16-21 25 26", "0 7-9 11-21 26"},
    SetsCase{"table", 476, 100000, "0 2 7-9 11-26 30 33 34", "0 7 11-14 16-21 25 26 30 33", "0 7-9 11-21 26"},
    SetsCase{"table", 476, 119999, "0 2 7-9 11-26 30 33 34", "0 7 11-14 16-21 25 26 30 33", "0 7-9 11-21 26"},
    SetsCase{"table", 476, 120000, "0 2 8 9 11-26 30 33 34", "0 11-14 16-21 25 26 30 33", "0 8 9 11-21 26"},
    SetsCase{"table", 476, 999999, "0 2 8 9 11-26 30 33 34", "0 11-14 16-21 25 26 30 33", "0 8 9 11-21 26"}));

INSTANTIATE_TEST_SUITE_P(RoutinesTypesOperators, VersionSets, ::testing::Values(
    SetsCase{"function as one definition", 139, 79999, "26 31", "26", "26 31"},
    SetsCase{"function as one definition", 139, 80000, "8 26 31", "26", "8 26 31"},
    SetsCase{"function by properties", 139, 79999, "0 11-17 25 28 29 31 32", "0 11-17 25 28 29 31 32", "31", false},
    SetsCase{"function by properties", 139, 80000, "0 8 11-17 25 28 29 31 32", "0 11-17 25 28 29 31 32", "8 31", false},
    SetsCase{"function by properties", 139, 80299, "0 8 11-17 25 28 29 31 32", "0 11-17 25 28 29 31 32", "8 31", false},
    SetsCase{"function by properties", 139, 80300, "0 8 11-19 24 25 28 29 31 32", "0 11-19 24 25 28 29 31 32", "8 31", false},
    SetsCase{"function by properties", 139, 109999, "0 8 11-19 24 25 28 29 31 32", "0 11-19 24 25 28 29 31 32", "8 31", false},
    SetsCase{"function by properties", 139, 110000, "0 7 8 11-19 24 25 28 29 31 32", "0 7 11-19 24 25 28 29 31 32", "8 31", false},
    SetsCase{"aggregate", 0, 70099, "", "", ""},
    SetsCase{"aggregate", 0, 70100, "0 6 7 9-15", "0 7 9-15", ""},
    SetsCase{"aggregate", 0, 70399, "0 6 7 9-15", "0 7 9-15", ""},
    SetsCase{"aggregate", 0, 70400, "0 6 7 9-15", "0 7 9-15", "0 6"},
    SetsCase{"aggregate", 0, 80000, "0 5-7 9-15", "0 7 9-15", "0 5 6"},
    SetsCase{"aggregate", 0, 80100, "0 5-7 9-17", "0 7 9-17", "0 5 6"},
    SetsCase{"aggregate", 0, 90399, "0 5-7 9-17", "0 7 9-17", "0 5 6"},
    SetsCase{"aggregate", 0, 90400, "0 5-33", "0 7-33", "0 5 6"},
    SetsCase{"aggregate", 0, 90599, "0 5-33", "0 7-33", "0 5 6"},
    SetsCase{"aggregate", 0, 90600, "0 5-40", "0 7-40", "0 5 6"},
    SetsCase{"aggregate input type", 1, 70099, "", "", ""},
    SetsCase{"aggregate input type", 1, 70100, "0 3", "0 3", ""},
    SetsCase{"aggregate input type", 1, 90400, "0 3 5 6", "0 3 5 6", ""},
    SetsCase{"cast", 20, 80199, "6-13", "6-13", ""},
    SetsCase{"cast", 20, 80200, "5-13", "6-13", "5"},
    SetsCase{"operator", 301, 79999, "0 6-30", "0 7-30", "6"},
    SetsCase{"operator", 301, 80200, "0 5-30", "0 7-30", "5 6"},
    SetsCase{"operator", 301, 80300, "0 5-22", "0 7-22", "5 6"},
    SetsCase{"operator", 301, 90599, "0 5-22", "0 7-22", "5 6"},
    SetsCase{"operator", 301, 90600, "0 5-22", "0 7-22", "5 6 13-16"},
    SetsCase{"operator class", 303, 79999, "0 7-11 13-15", "0 7-11 13-15", "0"},
    SetsCase{"operator class", 303, 80000, "0 5-11 13-15", "0 7-11 13-15", "0 5 6"},
    SetsCase{"operator class", 303, 80300, "0 5-15", "0 7-15", "0 5 6"},
    SetsCase{"operator-class operator", 304, 80300, "0-3", "0-3", ""},
    SetsCase{"operator-class operator", 304, 80301, "0-2", "0-2", ""},
    SetsCase{"operator-class operator", 304, 90100, "0-2 4", "0-2 4", ""},
    SetsCase{"operator-class function", 302, 999999, "0-2", "0-2", ""},
    SetsCase{"base type", 516, 70300, "0 6 8-20", "0 8-20", "6"},
    SetsCase{"base type", 516, 70400, "0 6 8-20 26-29", "0 8-20 26-29", "6"},
    SetsCase{"base type", 516, 80000, "0 3 6 8-20 26-31", "0 8-20 26-31", "3 6"},
    SetsCase{"base type", 516, 80300, "0 3 6 8-20 26-35", "0 8-20 26-35", "3 6"},
    SetsCase{"base type", 516, 80400, "0 3 6 8-20 22-35", "0 8-20 22-35", "0 3 6"},
    SetsCase{"base type", 516, 90100, "0 3 6 8-35", "0 8-35", "0 3 6"},
    SetsCase{"enum type", 519, 80299, "", "", ""},
    SetsCase{"enum type", 519, 80300, "0 3 6 37", "0 37", "0 3 6"},
    SetsCase{"enum type", 519, 90100, "0 3 6 37", "0 37", "0 3 6 37"},
    SetsCase{"pseudo type", 520, 79999, "0", "0", ""},
    SetsCase{"pseudo type", 520, 80000, "0 3", "0", "3"},
    SetsCase{"composite type", 517, 79999, "0 6 37", "0 37", "0 6"},
    SetsCase{"composite type", 517, 80000, "0 3 6 37", "0 37", "0 3 6"},
    SetsCase{"composite type", 517, 90100, "0 3 6 37", "0 37", "0 3 6 37"},
    SetsCase{"composite member", 518, 90099, "0-6", "0-6", ""},
    SetsCase{"composite member", 518, 90100, "0-8", "0-8", "0-8"},
    SetsCase{"range type", 521, 90199, "", "", ""},
    SetsCase{"range type", 521, 90200, "0 3 6 37-46", "0 37-46", "0 3 6"},
    SetsCase{"domain", 103, 70300, "0 6 9-13 16 17", "0 9-13 16 17", "6"},
    SetsCase{"domain", 103, 70400, "0 5 6 9-13 16-18", "0 9-13 16-18", "5 6 16-18"},
    SetsCase{"domain", 103, 90100, "0 5 6 9-18", "0 9-18", "5 6 16-18"},
    SetsCase{"domain", 103, 90200, "0 5 6 9-18", "0 9-18", "0 5 6 16-18"},
    SetsCase{"sequence", 412, 70299, "0 8-11 13 15 16", "0 8-11 13 15 16", ""},
    SetsCase{"sequence", 412, 70300, "0 7-11 13 15 16", "0 8-11 13 15 16", "7"},
    SetsCase{"sequence", 412, 70400, "0 7-16", "0 8-16", "7-16"},
    SetsCase{"sequence", 412, 80200, "0 7-16 18 19", "0 8-16", "7-16 18 19"},
    SetsCase{"sequence", 412, 80300, "0 7-16 18 19", "0 8-16", "0 7-16 18 19"},
    SetsCase{"sequence", 412, 80400, "0 5 7-16 18 19", "0 8-16", "0 5 7-16 18 19"},
    SetsCase{"language", 256, 70000, "0", "0", "0"},
    SetsCase{"language", 256, 70100, "0 8 9 12", "0 8 9 12", "0"},
    SetsCase{"language", 256, 70300, "0 8-12", "0 8-12", "0"},
    SetsCase{"language", 256, 80000, "0 7-12", "0 8-12", "0 7"},
    SetsCase{"language", 256, 80300, "0 5 7-12", "0 8-12", "0 5 7"},
    SetsCase{"conversion", 48, 70299, "", "", ""},
    SetsCase{"conversion", 48, 70300, "0 7-11", "0 7-11", ""},
    SetsCase{"conversion", 48, 70400, "0 7-11", "0 7-11", "0"},
    SetsCase{"conversion", 48, 80000, "0 5-11", "0 7-11", "0 5 6"}));

INSTANTIATE_TEST_SUITE_P(ConstraintsRulesPrivileges, VersionSets, ::testing::Values(
    SetsCase{"unique", 524, 79999, "0 3 6-8", "0 3-5 7 8", "6"},
    SetsCase{"unique", 524, 80000, "0 3 5-8", "0 3-5 7 8", "6"},
    SetsCase{"unique", 524, 80200, "0 3-8", "0 3-5 7 8", "6"},
    SetsCase{"unique", 524, 90100, "0 3-8", "0 3-5 7 8", "6"},
    SetsCase{"unique", 524, 90200, "0 3-8", "0 3-5 7 8", "0 6"},
    SetsCase{"exclude", 108, 89999, "", "0 3-10", "11"},
    SetsCase{"exclude", 108, 90000, "0 3-11", "0 3-10", "11"},
    SetsCase{"exclude", 108, 90200, "0 3-11", "0 3-10", "0 11"},
    SetsCase{"partition key", 492, 99999, "", "", ""},
    SetsCase{"partition key", 492, 100000, "0 3-6", "0 3-6", ""},
    SetsCase{"rule", 389, 80299, "0 3-8", "0 3 5-8", "0 3-8"},
    SetsCase{"rule", 389, 80300, "0 3-9", "0 3 5-8", "0 3-9"},
    SetsCase{"privilege", 326, 70300, "0 3-9", "0 3-9", "0 3-9"},
    SetsCase{"privilege collection", 333, 999999, "", "", ""}));

INSTANTIATE_TEST_SUITE_P(DatabasesRolesServers, VersionSets, ::testing::Values(
    // Location and tablespace never stand together.
    SetsCase{"database", 21, 70300, "0 3 5 7 10 17", "0 3 5 7 17", "10"},
    SetsCase{"database", 21, 70400, "0 3 5 7 10 17", "0 3 5 7 17", "0 10"},
    SetsCase{"database", 21, 80000, "0 3 4 7 10 17", "0 3 4 7 17", "0 3 10"},
    SetsCase{"database", 21, 80100, "0 3 4 7 8 10 17", "0 3 4 7 8 17", "0 3 8 10"},
    SetsCase{"database", 21, 80400, "0 3 4 7 8 10 13 14 17", "0 3 4 7 8 13 14 17", "0 3 4 8 10"},
    SetsCase{"database", 21, 90499, "0 3 4 7 8 10 13 14 17", "0 3 4 7 8 13 14 17", "0 3 4 8 10"},
    SetsCase{"database", 21, 90500, "0 3 4 7 8 10 13-17", "0 3 4 7 8 13-17", "0 3 4 8 10 15 16"},
    SetsCase{"schema", 406, 70300, "0 3 5", "0 3", "5"},
    SetsCase{"schema", 406, 70400, "0 3 5", "0 3", "0 5"},
    SetsCase{"schema", 406, 80000, "0 3 5", "0 3", "0 3 5"},
    SetsCase{"tablespace", 501, 80199, "0 3 4", "0 3 4", "0 3"},
    SetsCase{"tablespace", 501, 80200, "0 3 4 8", "0 3 4", "0 3 8"},
    SetsCase{"view", 544, 90199, "0 4-6 9", "0 5", "0 4 6"},
    SetsCase{"view", 544, 90200, "0 4-7 9", "0 5 7", "0 4 6 7"},
    SetsCase{"view", 544, 90400, "0 4-9", "0 5 7 8", "0 4 6-8"},
    SetsCase{"materialized view", 266, 90300, "0 4-9 13", "0 5-8", "0 4-6 9"},
    // Roles: nothing is supported before 8.1, yet creatable and alterable sets are not empty.
    SetsCase{"role", 395, 80000, "", "0 6-15", "0 6-15"},
    SetsCase{"role", 395, 80100, "0 6-15 18 19", "0 6-15", "0 6-15"},
    SetsCase{"role", 395, 80200, "0 5-15 18 19", "0 6-15", "0 5-15"},
    SetsCase{"role", 395, 90100, "0 5-16 18 19", "0 6-16", "0 5-16"},
    SetsCase{"role", 395, 90499, "0 5-16 18 19", "0 6-16", "0 5-16"},
    SetsCase{"role", 395, 90500, "0 5-14 16-19", "0 6-14 16 17", "0 5-14 16 17"},
    SetsCase{"role member", 400, 80099, "", "", ""},
    SetsCase{"role member", 400, 80100, "0 3 4", "0 3 4", "0 3 4"},
    SetsCase{"user", 532, 70299, "", "0 5-10", "0 5-10"},
    SetsCase{"user", 532, 70300, "0 5-10", "0 5-10", "0 5-10"},
    SetsCase{"group", 149, 70299, "", "0 5", "0 5"},
    SetsCase{"group", 149, 70300, "0 5", "0 5", "0 5"},
    SetsCase{"foreign server", 131, 80399, "", "", ""},
    SetsCase{"foreign server", 131, 80400, "0 5 7-12 14-16", "0 8-12 14 15", "0 5 7 9-12 15"},
    SetsCase{"foreign server option", 132, 80399, "", "", ""},
    SetsCase{"foreign server option", 132, 80400, "0 3", "0 3", "0 3"},
    SetsCase{"user mapping", 133, 80400, "0 3-5", "0 3-5", "0 3-5"},
    SetsCase{"user mapping option", 134, 80399, "", "", ""},
    SetsCase{"user mapping option", 134, 80400, "0 3", "0 3", "0 3"}));
// clang-format on

// The child lists of the kinds that have them.
struct ChildListCase {
    std::int32_t type;
    std::uint64_t version;
    const char* withObject;
    const char* apart;
};

class ChildLists : public ::testing::TestWithParam<ChildListCase> {};

TEST_P(ChildLists, SplitIntoListsWithTheObjectAndListsApart) {
    const ChildListCase& c = GetParam();
    auto support = supportOf(c.type, c.version);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->obtainSupportedChildLists(), ids(c.withObject)) << c.type << " on " << c.version;
    EXPECT_EQ(support->obtainSupportedChildLists2(), ids(c.apart)) << c.type << " on " << c.version;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChildLists,
                         ::testing::Values(ChildListCase{476, 99999, "16-21", "22-24"},
                                           ChildListCase{479, 100000, "16-21 33", "22-24 34"},
                                           ChildListCase{226, 70400, "20", ""}, ChildListCase{0, 80000, "7 8", ""},
                                           ChildListCase{303, 70400, "14 15", ""},
                                           ChildListCase{103, 70300, "", ""}, ChildListCase{103, 70400, "18", ""},
                                           ChildListCase{544, 90000, "", "9"}, ChildListCase{266, 90300, "", "13"},
                                           ChildListCase{395, 80000, "", "18 19"},
                                           // The server's lists do not depend on the version.
                                           ChildListCase{131, 80000, "12", "16"},
                                           ChildListCase{133, 80000, "5", ""}, ChildListCase{517, 80000, "37", ""},
                                           ChildListCase{108, 80000, "3", ""}, ChildListCase{487, 999999, "", ""}));

// What an alteration must cover, given what changed.
struct AlterableOfCase {
    const char* kind;
    std::int32_t type;
    std::uint64_t version;
    const char* changed;
    const char* expected;
};

void PrintTo(const AlterableOfCase& c, std::ostream* out) {
    *out << c.kind << " on " << c.version << " with {" << c.changed << "}";
}

class AlterablePropertiesOf : public ::testing::TestWithParam<AlterableOfCase> {};

TEST_P(AlterablePropertiesOf, CoversWhatTheKindsRuleAdds) {
    const AlterableOfCase& c = GetParam();
    auto support = supportOf(c.type, c.version);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->obtainAlterablePropertiesOf(ids(c.changed)), ids(c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, AlterablePropertiesOf, ::testing::Values(
    // Any part of a column's type pulls in the whole type; a bound pulls in its "no bound" flag from 10.
    AlterableOfCase{"column", 487, 90600, "5", "4-6 8-12"},
    AlterableOfCase{"column", 487, 100000, "5", "4-6 8-12"},
    AlterableOfCase{"column", 487, 90600, "14", "14 15"},
    AlterableOfCase{"column", 487, 100000, "23", "23 24"},
    AlterableOfCase{"column", 487, 90600, "23", "23"},
    AlterableOfCase{"column", 487, 100000, "26 0", "0 25 26"},
    AlterableOfCase{"primary key", 319, 999999, "0 3", ""},
    AlterableOfCase{"foreign key", 127, 90400, "12", "11 12"},
    AlterableOfCase{"foreign key", 127, 90400, "3 9", "3 9"},
    AlterableOfCase{"check", 28, 999999, "0 4", ""},
    AlterableOfCase{"index", 226, 70400, "0 7 12", "7"},
    AlterableOfCase{"index", 226, 80100, "0 7 12", "0 7"},
    AlterableOfCase{"index", 226, 80200, "0 7 12", "0 7 12"},
    AlterableOfCase{"index", 226, 90500, "8 11 15 16 17", "15-17"},
    AlterableOfCase{"trigger", 506, 999999, "0 6 26", ""},
    AlterableOfCase{"operator", 301, 90600, "5 13", "13 14"},
    AlterableOfCase{"operator", 301, 90500, "5 13", ""},
    AlterableOfCase{"operator", 301, 90600, "16", "15 16"},
    AlterableOfCase{"sequence", 412, 70400, "3 6 11", "11 12"},
    AlterableOfCase{"sequence", 412, 70300, "3 6 11", "11"},
    AlterableOfCase{"sequence", 412, 80200, "19", "18 19"},
    AlterableOfCase{"sequence", 412, 80199, "19", "19"},
    AlterableOfCase{"enum type", 519, 90000, "37", ""},
    AlterableOfCase{"enum type", 519, 90100, "37", "37"},
    AlterableOfCase{"enum type", 519, 80300, "0 3", "3"},
    AlterableOfCase{"cast", 20, 80100, "5", ""},
    AlterableOfCase{"cast", 20, 80200, "5", "5"},
    // The aggregate's filter passes name, owner and comment even where they are not alterable.
    AlterableOfCase{"aggregate", 0, 70100, "0 5 6 7", "0 5 6"},
    AlterableOfCase{"aggregate", 0, 999999, "0 5 6 7", "0 5 6"},
    AlterableOfCase{"domain", 103, 70300, "0 4 99", "0 4 99"},
    AlterableOfCase{"base type", 516, 999999, "0 3 6 9", "3 6"},
    AlterableOfCase{"pseudo type", 520, 999999, "0 3", "3"},
    AlterableOfCase{"operator class", 303, 79999, "0 5 6 7", "0"},
    AlterableOfCase{"operator class", 303, 80000, "0 5 6 7", "0 5 6"},
    AlterableOfCase{"function as one definition", 139, 999999, "8 26 31", ""},
    AlterableOfCase{"view", 544, 90400, "7", "0 7 8"},
    AlterableOfCase{"view", 544, 90300, "7", "0 7"},
    AlterableOfCase{"view", 544, 90200, "7", "0 7"},
    AlterableOfCase{"view", 544, 90100, "7", ""},
    AlterableOfCase{"view", 544, 90600, "4 5", "4"},
    AlterableOfCase{"tablespace", 501, 80100, "3 4 8", "3"},
    AlterableOfCase{"tablespace", 501, 80200, "3 4 8", "3 8"},
    AlterableOfCase{"materialized view", 266, 999999, "0 4 5 9", "4 9"},
    AlterableOfCase{"foreign server", 131, 90200, "3 5 6 12", "5 12"},
    AlterableOfCase{"role", 395, 80000, "6 7", "6 7"},
    AlterableOfCase{"database", 21, 999999, "0", ""},
    AlterableOfCase{"privilege collection", 333, 999999, "0", ""},
    AlterableOfCase{"rule", 389, 999999, "4", ""},
    AlterableOfCase{"rule", 389, 999999, "4 9", ""},
    AlterableOfCase{"rule", 389, 999999, "7", "0 3 5-8"},
    AlterableOfCase{"privilege", 326, 999999, "8", "0 3-9"},
    AlterableOfCase{"language", 256, 80000, "5 8", "5"},
    AlterableOfCase{"composite type", 517, 90000, "0 3 6 37", "3 6"},
    AlterableOfCase{"composite type", 517, 90100, "37", "37"},
    AlterableOfCase{"composite member", 518, 90100, "0", ""},
    AlterableOfCase{"composite member", 518, 90100, "3", "1-8"},
    AlterableOfCase{"composite member", 518, 90000, "3", ""},
    AlterableOfCase{"conversion", 48, 70300, "0 5", ""},
    AlterableOfCase{"conversion", 48, 70400, "0 5", "0"},
    AlterableOfCase{"conversion", 48, 80000, "0 5", "0 5"},
    AlterableOfCase{"range type", 521, 90200, "0 3 6", "3 6"},
    AlterableOfCase{"table", 476, 999999, "0 8", ""},
    AlterableOfCase{"column", 487, 999999, "", ""}));
// clang-format on

// Whether objects of a kind can be renamed, at the threshold and one below it.
struct RenameCase {
    std::int32_t type;
    std::uint64_t version;
    bool renamable;
};

class Rename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(Rename, FollowsTheKindsThreshold) {
    const RenameCase& c = GetParam();
    auto support = supportOf(c.type, c.version);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->isSupported(), c.renamable) << c.type << " on " << c.version;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, Rename, ::testing::Values(
    RenameCase{0, 70399, false}, RenameCase{0, 70400, true}, RenameCase{1, 999999, false},
    RenameCase{20, 999999, false}, RenameCase{21, 70399, false}, RenameCase{21, 70400, true},
    RenameCase{28, 90199, false}, RenameCase{28, 90200, true}, RenameCase{48, 70399, false},
    RenameCase{48, 70400, true}, RenameCase{103, 90199, false}, RenameCase{103, 90200, true},
    RenameCase{108, 90199, false}, RenameCase{108, 90200, true}, RenameCase{109, 999999, false},
    RenameCase{127, 90199, false}, RenameCase{127, 90200, true}, RenameCase{131, 90199, false},
    RenameCase{131, 90200, true}, RenameCase{132, 999999, false}, RenameCase{133, 999999, false},
    RenameCase{134, 999999, false}, RenameCase{139, 0, true}, RenameCase{149, 79999, false},
    RenameCase{149, 80000, true}, RenameCase{226, 79999, false}, RenameCase{226, 80000, true},
    RenameCase{234, 999999, false}, RenameCase{256, 70399, false}, RenameCase{256, 70400, true},
    RenameCase{266, 0, true}, RenameCase{301, 999999, false}, RenameCase{302, 999999, false},
    RenameCase{303, 70399, false}, RenameCase{303, 70400, true}, RenameCase{304, 999999, false},
    RenameCase{309, 999999, false}, RenameCase{319, 90199, false}, RenameCase{319, 90200, true},
    RenameCase{326, 999999, false}, RenameCase{333, 999999, false}, RenameCase{389, 90299, false},
    RenameCase{389, 90300, true}, RenameCase{395, 80099, false}, RenameCase{395, 80100, true},
    RenameCase{400, 80099, false}, RenameCase{400, 80100, true}, RenameCase{406, 70399, false},
    RenameCase{406, 70400, true}, RenameCase{412, 80299, false}, RenameCase{412, 80300, true},
    RenameCase{476, 0, true}, RenameCase{487, 0, true}, RenameCase{492, 999999, false},
    RenameCase{501, 79999, false}, RenameCase{501, 80000, true}, RenameCase{506, 0, true},
    RenameCase{516, 80399, false}, RenameCase{516, 80400, true}, RenameCase{517, 80399, false},
    RenameCase{517, 80400, true}, RenameCase{518, 90099, false}, RenameCase{518, 90100, true},
    RenameCase{519, 80399, false}, RenameCase{519, 80400, true}, RenameCase{520, 80399, false},
    RenameCase{520, 80400, true}, RenameCase{521, 0, true}, RenameCase{524, 90199, false},
    RenameCase{524, 90200, true}, RenameCase{532, 70399, false}, RenameCase{532, 70400, true},
    RenameCase{544, 0, true}));
// clang-format on

TEST(VersionPropertySupportFactory, PicksTheClassByObjectTypeAndTheFunctionVariantByTheParameters) {
    CMSQLGenParam param;
    param.serverVersionNumber = 150000;
    for (std::int32_t type : {476, 477, 478, 479, 480}) {
        std::unique_ptr<ICSVersionPropertySupport> support(factory()->createVersionPropertySupport(type, &param));
        EXPECT_NE(dynamic_cast<CSTableVersionPropertySupport_PGSQL*>(support.get()), nullptr) << type;
    }
    std::unique_ptr<ICSVersionPropertySupport> full(factory()->createVersionPropertySupport(139, &param));
    EXPECT_NE(dynamic_cast<CSFunctionWithFullDefinitionVersionPropertySupport_PGSQL*>(full.get()), nullptr);
    param.fullDefinition = false;
    std::unique_ptr<ICSVersionPropertySupport> plain(factory()->createVersionPropertySupport(139, &param));
    EXPECT_NE(dynamic_cast<CSFunctionVersionPropertySupport_PGSQL*>(plain.get()), nullptr);

    for (std::int32_t type : {2, 418, -1, 100000}) {
        EXPECT_EQ(std::unique_ptr<ICSVersionPropertySupport>(factory()->createVersionPropertySupport(type, &param)),
                  nullptr)
            << type;
    }
    EXPECT_EQ(std::unique_ptr<ICSVersionPropertySupport>(factory()->createVersionPropertySupport(476, nullptr)),
              nullptr);
    EXPECT_EQ(std::unique_ptr<ICSVersionPropertySupport>(
                  factory()->createSingleVersionPropertySupport(476, nullptr, 90000)),
              nullptr);
}

TEST(VersionPropertySupportFactory, EqualVersionsGiveOnePlainSupportForTheServerVersion) {
    CMSQLGenParam param;
    param.serverVersionNumber = 100000;
    param.setServerVersion(100000);
    std::unique_ptr<ICSVersionPropertySupport> support(factory()->createVersionPropertySupport(487, &param));
    auto* plain = dynamic_cast<CSVersionPropertySupport*>(support.get());
    ASSERT_NE(plain, nullptr) << "no intersection for one version";
    EXPECT_EQ(plain->getServerVersion(), 100000u);
}

// A comparison from 9.6 to 15 (or back) offers only what both servers know: no identity columns.
TEST(VersionPropertySupportFactory, UnequalVersionsJudgeEachSideByItsOwnVersion) {
    for (auto [source, target] : {std::pair{90600, 150000}, std::pair{150000, 90600}}) {
        CMSQLGenParam param;
        param.serverVersionNumber = 150000;
        param.sourceVersion = source;
        param.targetVersion = target;
        std::unique_ptr<ICSVersionPropertySupport> support(factory()->createVersionPropertySupport(487, &param));
        ASSERT_NE(dynamic_cast<CSVersionPropertySupportIntersection*>(support.get()), nullptr);
        EXPECT_EQ(support->obtainSupportedProperties(), ids("0 4-6 8-16 18")) << source << " to " << target;
        EXPECT_EQ(support->obtainCreatableProperties(), ids("0 4-6 8-15 18"));
        EXPECT_EQ(support->obtainAlterableProperties(), ids("0 4-6 8-16 18"));
        EXPECT_EQ(support->obtainAlterablePropertiesOf(ids("23")), ids("23"));
        EXPECT_TRUE(support->isSupported());
    }
}

TEST(VersionPropertySupportFactory, AnIntersectionRenamesOnlyWhenBothVersionsDoAndIsNeverLargerThanAPart) {
    CMSQLGenParam param;
    param.sourceVersion = 80000;
    param.targetVersion = 90000;
    std::unique_ptr<ICSVersionPropertySupport> role(factory()->createVersionPropertySupport(395, &param));
    EXPECT_FALSE(role->isSupported());
    EXPECT_EQ(role->obtainSupportedProperties(), Ids{});
    param.sourceVersion = 90000;
    param.targetVersion = 80100;
    role.reset(factory()->createVersionPropertySupport(395, &param));
    EXPECT_TRUE(role->isSupported());
    EXPECT_EQ(role->obtainSupportedChildLists2(), ids("18 19"));

    // A negative version names no server and counts as 0: only what every version has.
    param.sourceVersion = -1;
    param.targetVersion = 90600;
    std::unique_ptr<ICSVersionPropertySupport> column(factory()->createVersionPropertySupport(487, &param));
    EXPECT_EQ(column->obtainSupportedProperties(), ids("0 4-6 8-10 13-16"));

    param.targetVersion = 100000;
    EXPECT_EQ(std::unique_ptr<ICSVersionPropertySupport>(factory()->createVersionPropertySupport(2, &param)),
              nullptr)
        << "a kind without a support gives nothing, even for two versions";
}

TEST(VersionPropertySupportIntersection, MissingPartsGiveEmptySetsOrTheOtherPartsSets) {
    CSVersionPropertySupportIntersection none(CSAppFactory::instance(), nullptr,
                                              new CSIndexVersionPropertySupport_PGSQL(90500));
    EXPECT_EQ(none.obtainSupportedProperties(), Ids{});
    EXPECT_EQ(none.obtainAlterablePropertiesOf(ids("7")), Ids{});
    EXPECT_EQ(none.obtainSupportedChildLists(), Ids{});
    EXPECT_FALSE(none.isSupported());

    CSVersionPropertySupportIntersection firstOnly(CSAppFactory::instance(),
                                                   new CSIndexVersionPropertySupport_PGSQL(90500), nullptr);
    EXPECT_EQ(firstOnly.obtainSupportedProperties(), ids("0 7-20"));
    EXPECT_EQ(firstOnly.obtainSupportedChildLists(), ids("20"));
    EXPECT_TRUE(firstOnly.isSupported());
}

}  // namespace
}  // namespace corelline::test
