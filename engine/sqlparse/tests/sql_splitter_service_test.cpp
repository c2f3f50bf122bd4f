// The splitter service: statement pairs per connection type, the carried MySQL delimiter and SQL Server mode,
// statement texts and the statement at an offset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMSQLSplitterResult.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/sqlparse/CSSQLParserCache.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

class SplitterService : public testing::Test {
protected:
    void split(int type, const std::string& text, const std::string& delimiter = std::string()) {
        service->splitWithDelimiter(type, text.data(), static_cast<std::int64_t>(text.size()), delimiter, &result);
    }

    CSAppFactory appFactory;
    std::unique_ptr<ICSSQLSplitter> service{appFactory.getSQLSplitterFactory()->create()};
    CMSQLSplitterResult result;
};

TEST_F(SplitterService, ANewRecordIsEmpty) {
    EXPECT_TRUE(result.ranges->empty());
    EXPECT_EQ(result.nextStart, -1);
    EXPECT_TRUE(result.delimiterText.empty());
    split(2, "");
    EXPECT_TRUE(result.ranges->empty());
    EXPECT_EQ(result.nextStart, -1);
}

TEST_F(SplitterService, GivesPairsWithoutEmptyStatementsOrATrailingBlankPart) {
    split(2, ";SELECT 1;; SELECT 2;\n  \n");
    EXPECT_EQ(*result.ranges, (Pairs{{1, 8}, {11, 9}}));
    EXPECT_EQ(result.nextStart, 20);
    split(2, "SELECT 1; -- trailing comment");
    EXPECT_EQ(*result.ranges, (Pairs{{0, 8}, {9, 20}}));
}

TEST_F(SplitterService, SplitsOnlyServedConnectionTypes) {
    for (int type : {0, 7, 9}) {
        split(type, "SELECT 1; SELECT 2");
        EXPECT_TRUE(result.ranges->empty()) << type;
    }
    split(8, "db.a.find(); db.b.find()");
    EXPECT_EQ(result.ranges->size(), 2u);
    split(6, "CREATE PROCEDURE p() BEGIN SELECT 1; END; SELECT 2");
    EXPECT_EQ(result.ranges->size(), 2u);
}

TEST_F(SplitterService, CarriesTheMySQLDelimiterIntoTheNextSplit) {
    split(1, "SELECT 1;\nDELIMITER //\nSELECT 2//");
    EXPECT_EQ(result.delimiterText, "//");
    split(1, "SELECT 3; SELECT 4//");
    EXPECT_EQ(*result.ranges, (Pairs{{0, 18}}));
    // A delimiter given by the caller wins, trimmed.
    split(1, "SELECT 3; SELECT 4//", " ;\n");
    EXPECT_EQ(result.ranges->size(), 2u);
    EXPECT_EQ(result.delimiterText, ";");
}

TEST_F(SplitterService, SQLServerKeepsTheSemicolonAndHonoursGoOnlyMode) {
    split(5, "SELECT 1; SELECT 2\nGO\nSELECT 3");
    EXPECT_EQ(*result.ranges, (Pairs{{0, 9}, {9, 10}, {21, 9}}));
    result.delimiterText = "\ngo";
    split(5, "SELECT 1; SELECT 2\nGO\nSELECT 3");
    EXPECT_EQ(*result.ranges, (Pairs{{0, 19}, {21, 9}}));
    // MERGE ranges include their ";" already.
    result.delimiterText.clear();
    split(5, "MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE; SELECT 1");
    EXPECT_EQ((*result.ranges)[0], (std::pair<std::uint64_t, std::uint64_t>{0, 48}));
}

TEST_F(SplitterService, GivesStatementTexts) {
    std::string text = "  SELECT 1 ;\n SELECT 2 ";
    split(2, text);
    EXPECT_EQ(service->statementText(text.data(), &result, 0, true), "SELECT 1");
    EXPECT_EQ(service->statementText(text.data(), &result, 1, false), "\n SELECT 2 ");
    EXPECT_EQ(service->statementText(text.data(), &result, 2, true), "");
    EXPECT_EQ(service->statementText(nullptr, &result, 0, true), "");
}

TEST_F(SplitterService, FindsTheStatementAtAnOffset) {
    std::string text = "SELECT 1;  SELECT 2;  ";
    split(2, text);
    ASSERT_EQ(*result.ranges, (Pairs{{0, 8}, {9, 10}}));
    using R = std::pair<std::uint64_t, std::uint64_t>;
    EXPECT_EQ(service->statementRange(&result, 3, false), (R{0, 8}));
    EXPECT_EQ(service->statementRange(&result, 8, false), (R{0, 0}));
    EXPECT_EQ(service->statementRange(&result, 8, true), (R{0, 8}));
    EXPECT_EQ(service->statementRange(&result, 9, false), (R{9, 10}));
    EXPECT_EQ(service->statementRange(&result, 19, true), (R{9, 10}));
    EXPECT_EQ(service->statementRange(&result, 500, true), (R{9, 10}));
    EXPECT_EQ(service->statementRange(&result, 500, false), (R{0, 0}));
    EXPECT_EQ(service->statementRange(&result, -1, true), (R{0, 8}));
    EXPECT_EQ(service->statementRange(nullptr, 1, true), (R{0, 0}));
    // A gap between two statements belongs to the earlier one in nearest mode.
    (*result.ranges)[1].first = 12;
    EXPECT_EQ(service->statementRange(&result, 10, true), (R{0, 8}));
    EXPECT_EQ(service->statementRange(&result, 10, false), (R{0, 0}));
}

}  // namespace

TEST(ParsingFactories, MakeCallerOwnedServicesAndNoDataBinding) {
    CSAppFactory appFactory;
    EXPECT_EQ(appFactory.getSQLDataBindingFactory()->create(), nullptr);
    std::unique_ptr<ICSSQLSplitter> first(appFactory.getSQLSplitterFactory()->create());
    std::unique_ptr<ICSSQLSplitter> second(appFactory.getSQLSplitterFactory()->create());
    EXPECT_NE(first, second);
}
