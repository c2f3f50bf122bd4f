// Shared name tables: sizes, distinct texts and the exact texts the windows and controller match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

namespace corelline::test {
namespace {

TEST(SharedNamesTest, TablesHaveTheirEntriesInOrder) {
    ASSERT_EQ(CSNotificationName::all.size(), 147u);
    ASSERT_EQ(CSOperationName::all.size(), 90u);
    ASSERT_EQ(CSErrorName::all.size(), 6u);
    EXPECT_STREQ(CSNotificationName::all.front(), "UIPopError");
    EXPECT_STREQ(CSNotificationName::all.back(), "CMSchemaAnalysisAddFilterCondition");
    EXPECT_STREQ(CSOperationName::all.front(), "TestConnection");
    EXPECT_STREQ(CSOperationName::all.back(), "ObtainDDL");
    EXPECT_STREQ(CSErrorName::all.front(), "CCErrorHTTP");
    EXPECT_STREQ(CSErrorName::all.back(), "CCErrorDivururIDService");
    EXPECT_STREQ(CSNotificationName::CSOperationBegin, "CSOperationBegin");
}

TEST(SharedNamesTest, NoTextAppearsTwiceWithinOrAcrossTables) {
    std::set<std::string> seen;
    size_t total = 0;
    auto collect = [&](const auto& table) {
        for (const char* name : table) {
            seen.insert(name);
            ++total;
        }
    };
    collect(CSNotificationName::all);
    collect(CSOperationName::all);
    collect(CSErrorName::all);
    EXPECT_EQ(seen.size(), total);
}

}  // namespace
}  // namespace corelline::test
