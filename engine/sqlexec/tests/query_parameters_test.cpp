// Query parameters, the row-changing test and result page names read from statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sqlexec/QueryParameters.h"

namespace {

struct ScanCase {
    const char* statement;
    std::vector<std::string> names;
    std::vector<std::int32_t> offsets;
    std::vector<std::int32_t> lengths;
};

class ParameterScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParameterScan, FindsOccurrencesOutsideQuotesAndComments) {
    const ScanCase& c = GetParam();
    std::vector<std::string> names;
    std::vector<QueryParameterPosition> positions;
    collectQueryParameters(c.statement, 0, 2, names, positions, 3);
    EXPECT_EQ(names, c.names);
    ASSERT_EQ(positions.size(), c.offsets.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i].offset, c.offsets[i]) << i;
        EXPECT_EQ(positions[i].length, c.lengths[i]) << i;
        EXPECT_EQ(positions[i].statement, 3);
        // The offset points at the token's "[".
        EXPECT_EQ(std::string(c.statement).substr(positions[i].offset, 2), "[$");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterScan,
    ::testing::Values(
        ScanCase{"SELECT * FROM t WHERE id = [$id] AND owner = [$id]", {"id", "id"}, {27, 45}, {5, 5}},
        ScanCase{"SELECT * FROM t WHERE id IN ([$ids])", {"ids"}, {29}, {6}},
        ScanCase{"SELECT * FROM t WHERE a IN ((1, [$x]))", {"x"}, {32}, {4}},
        ScanCase{"SELECT '[$no]', \"[$no]\" -- [$no]\n/* [$no] */", {}, {}, {}},
        ScanCase{"SELECT [$]", {}, {}, {}},                     // three bytes: no parameter
        ScanCase{"SELECT [$]x", {""}, {7}, {3}},                // an empty name
        ScanCase{"SELECT [$a]b FROM t", {"a"}, {7}, {4}},       // the token runs on after "]"
        ScanCase{"SELECT x=[$v]", {}, {}, {}},                  // "=" ends the token before it: x, =, [$v]
        ScanCase{"SELECT 1=[$v]", {"v"}, {9}, {4}}));

TEST(ParameterSubstitution, ReplacesFromTheEndAndOnlyInItsStatement) {
    QueryParameters parameters;
    const std::string first = "SELECT * FROM t WHERE id = [$id] AND owner = [$id]";
    const std::string second = "UPDATE t SET name = [$name] WHERE id = [$id]";
    collectQueryParameters(first, 0, 2, parameters.names, parameters.positions, 0);
    collectQueryParameters(second, 0, 2, parameters.names, parameters.positions, 1);
    EXPECT_EQ(parameters.distinctNames(), (std::vector<std::string>{"id", "name"}));
    // No values: the statements stay as they are.
    EXPECT_EQ(parameters.substitute(first, 0), first);
    parameters.values = {"123456", "'[$id]'"};
    EXPECT_EQ(parameters.substitute(first, 0), "SELECT * FROM t WHERE id = 123456 AND owner = 123456");
    // A value holding "[$" is put in as it stands and not scanned again.
    EXPECT_EQ(parameters.substitute(second, 1), "UPDATE t SET name = '[$id]' WHERE id = 123456");
    // Statement 2 has no occurrences.
    EXPECT_EQ(parameters.substitute(first, 2), first);
}

struct ModifyCase {
    const char* statement;
    bool modifies;
};

class RowChanging : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(RowChanging, LooksAtEveryTokenButQuotesAndComments) {
    EXPECT_EQ(statementModifiesRows(GetParam().statement, 2), GetParam().modifies) << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(Cases, RowChanging,
                         ::testing::Values(ModifyCase{"UPDATE t SET a = 1", true},
                                           ModifyCase{"select * from t for update", true},
                                           ModifyCase{"WITH x AS (DELETE FROM t RETURNING *) SELECT 1", false},
                                           ModifyCase{"insert into t values (1)", true},
                                           ModifyCase{"LOAD DATA INFILE 'x'", true},
                                           ModifyCase{"LOAD 'plpgsql'", false},
                                           ModifyCase{"SELECT 'UPDATE' -- delete\n", false},
                                           ModifyCase{"SELECT \"update\" FROM t", false},
                                           ModifyCase{"SELECT 1", false}));

struct NameCase {
    const char* statement;
    const char* name;
};

class ResultNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResultNames, ComeFromTheNameComments) {
    EXPECT_EQ(resultNameInStatement(GetParam().statement), GetParam().name) << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultNames,
                         ::testing::Values(NameCase{"-- name: Customers\nSELECT 1", "Customers"},
                                           NameCase{"--NAME:Totals  \nSELECT 1", "Totals"},
                                           NameCase{"SELECT 1 /* Name: Totals */", "Totals"},
                                           NameCase{"/* name: a */ SELECT 1 /* b */", "a */ SELECT 1 /* b"},
                                           NameCase{"-- nothing here\nSELECT 1", ""},
                                           NameCase{"-- name:\nSELECT 1", "SELECT 1"},
                                           NameCase{"SELECT '-- x'", ""}));

TEST(ResultNames, ScanALongStatementWithoutRecursion) {
    std::string statement = "SELECT '" + std::string(4 * 1024 * 1024, 'x') + "' -- name: Big";
    EXPECT_EQ(resultNameInStatement(statement), "Big");
}

}  // namespace
