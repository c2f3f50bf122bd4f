// The chunked statement walk hands out exactly the statements of a whole split, whatever the chunk size.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMSQLSplitterResult.h"
#include "engine/sqlexec/CSSQLChunkWalker.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

Ranges wholeSplit(const std::string& text, int kind) {
    CSSQLSplitter splitter;
    CMSQLSplitterResult result;
    splitter.split(kind, text.data(), static_cast<std::int64_t>(text.size()), &result);
    Ranges ranges;
    for (const auto& [offset, length] : *result.ranges)
        ranges.emplace_back(static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length));
    return ranges;
}

Ranges chunkedSplit(const std::string& text, int kind, std::int64_t chunkSize) {
    CSSQLSplitter splitter;
    Ranges ranges;
    CSSQLChunkWalker walker(&splitter, kind, text.data(), static_cast<std::int64_t>(text.size()), chunkSize);
    walker.walk([&](std::int64_t offset, std::int64_t length) {
        ranges.emplace_back(offset, length);
        return true;
    });
    return ranges;
}

struct Script {
    const char* title;
    std::string text;
};

class ChunkedSplit : public ::testing::TestWithParam<Script> {};

TEST_P(ChunkedSplit, EqualsTheWholeSplitAtEveryChunkSize) {
    const std::string& text = GetParam().text;
    const Ranges whole = wholeSplit(text, 2);
    ASSERT_FALSE(whole.empty());
    for (std::int64_t chunk = 1; chunk <= static_cast<std::int64_t>(text.size()) + 1; ++chunk) {
        EXPECT_EQ(chunkedSplit(text, 2, chunk), whole) << "chunk size " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ChunkedSplit,
    ::testing::Values(
        Script{"dollar_bodies",
               "CREATE FUNCTION f() RETURNS int AS $body$ SELECT 1; SELECT 2; $body$ LANGUAGE sql;\n"
               "SELECT $$a;b$$; SELECT 'x;y';\n-- c; d\nSELECT 3 /* ; */;"},
        Script{"utf8_across_boundaries", "SELECT 'gr\xc3\xbc\xc3\x9f dich';SELECT '\xe2\x82\xac\xf0\x9f\x98\x80';"
                                         "INSERT INTO t VALUES ('\xc3\xa9t\xc3\xa9')"},
        Script{"cp1252_bytes", "SELECT 'caf\xe9';SELECT '\x80 \x9f';UPDATE t SET a = '\xe4\xf6\xfc'"},
        Script{"unterminated_tail", "SELECT 1; SELECT 'open"}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.title); });

TEST(ChunkedSplitStops, WhenTheVisitorSaysSo) {
    const std::string text = "SELECT 1; SELECT 2; SELECT 3;";
    CSSQLSplitter splitter;
    int seen = 0;
    CSSQLChunkWalker walker(&splitter, 2, text.data(), static_cast<std::int64_t>(text.size()), 4);
    walker.walk([&](std::int64_t, std::int64_t) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

}  // namespace
