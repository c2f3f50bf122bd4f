// Saved-query services: the external mark through serialization, the find match over name and whole file, the
// file path under a schema, and the query copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/model/CMQuery.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSQuery.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

TEST(SavedQueryTest, ExternalMarkSurvivesSerialization) {
    std::unique_ptr<ICSSerializer> serializer(app()->getSerializerFactory()->create(ObjectType::CMQuery));
    ASSERT_NE(dynamic_cast<CSQuery*>(serializer.get()), nullptr);
    for (bool external : {true, false}) {
        CMQuery query;
        query.name = "q";
        query.setPath("/tmp/q.sql");
        query.isExternal = external;
        std::unique_ptr<COJson> document(serializer->serialize(&query));
        std::unique_ptr<CMBase> back(serializer->deserialize(document.get()));
        auto* read = dynamic_cast<CMQuery*>(back.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->isExternal, external);
        EXPECT_EQ(read->getPath(), "/tmp/q.sql");
    }
    COJson withoutMark(R"({"Name":"q","ObjectType":"Query","Path":"/tmp/q.sql"})");
    std::unique_ptr<CMBase> plain(serializer->deserialize(&withoutMark));
    ASSERT_NE(dynamic_cast<CMQuery*>(plain.get()), nullptr);
    EXPECT_FALSE(static_cast<CMQuery*>(plain.get())->isExternal);

    COJson otherKind(R"({"Name":"t","ObjectType":"TableViewFilter"})");
    EXPECT_EQ(serializer->deserialize(&otherKind), nullptr);
}

struct MatchCase {
    const char* name;
    std::string search;
    std::int32_t option;
    bool caseSensitive;
    std::int32_t matches;  // -1: no result
};

class SavedQueryMatchTest : public TempDirTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(SavedQueryMatchTest, MatchesNameAndTheWholeFile) {
    // The marker straddles the 512-byte mark, where a chunked read would cut it in two.
    const std::string text = std::string(508, ' ') + "SELECT marker_text FROM orders; select 1;";
    CMQuery query;
    query.name = "Monthly orders";
    query.setPath(tmp.write("monthly.sql", text));
    std::unique_ptr<ICSFindInDBMatcher> matcher(app()->getFindInDBMatcherFactory()->create(ObjectType::CMQuery));
    ASSERT_NE(matcher, nullptr);
    std::unique_ptr<CMFindInDBResult> result(
        matcher->matchQuery(&query, GetParam().search, GetParam().option, GetParam().caseSensitive));
    if (GetParam().matches < 0) {
        EXPECT_EQ(result, nullptr);
        return;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->matchedCount, GetParam().matches);
    EXPECT_EQ(result->propertyType, 35);
    EXPECT_EQ(result->object, &query);
    EXPECT_EQ(result->name, "Monthly orders");
}

INSTANTIATE_TEST_SUITE_P(
    Options, SavedQueryMatchTest,
    ::testing::Values(MatchCase{"acrossTheOldChunkBorder", "marker_text", 0, true, 1},
                      MatchCase{"nameAndContentIgnoringCase", "ORDERS", 0, false, 2},
                      MatchCase{"caseSensitiveMisses", "ORDERS", 0, true, -1},
                      MatchCase{"everyOccurrence", "select", 0, false, 2},
                      MatchCase{"wholeWord", "order", 1, false, -1},
                      MatchCase{"prefix", "mark", 2, false, 1},
                      MatchCase{"regularExpression", "sel[a-z]+ [0-9]", 3, false, 1},
                      MatchCase{"malformedExpression", "(", 3, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedQueryFileTest, LargeOrMissingFilesAreMatchedByNameOnly) {
    TempDir tmp;
    std::unique_ptr<ICSFindInDBMatcher> matcher(app()->getFindInDBMatcherFactory()->create(ObjectType::CMQuery));
    CMQuery big;
    big.name = "big";
    big.setPath(tmp.write("big.sql", std::string(2000000, 'x')));
    EXPECT_EQ(matcher->matchQuery(&big, "xx", 0, false), nullptr);
    std::unique_ptr<CMFindInDBResult> byName(matcher->matchQuery(&big, "bi", 0, false));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->matchedCount, 1);
    CMQuery missing;
    missing.name = "gone";
    missing.setPath(tmp.file("nowhere.sql"));
    EXPECT_EQ(matcher->matchQuery(&missing, "x", 0, false), nullptr);
    EXPECT_EQ(app()->getFindInDBMatcherFactory()->create(ObjectType::CMSort), nullptr);
}

TEST(SavedQueryFileTest, PathInTheSchemaFolderAndCopies) {
    PgChain chain;
    auto* query = new CMQuery;
    query->name = "q";
    chain.schema->addQuery(query);
    CSQuery service(app());
    std::unique_ptr<ICSObjectPathProvider> paths(app()->getObjectPathProviderFactory()->create(ObjectType::CMSchema_PGSQL));
    const std::string folder = paths->obtainSettingsPath(chain.schema);
    EXPECT_EQ(service.objectFilePath(query), folder + "/q.sql");
    query->name = "../escape";
    EXPECT_EQ(service.objectFilePath(query), folder + "/" + encodePathComponent("../escape.sql"));
    CMQuery loose;
    EXPECT_EQ(service.objectFilePath(&loose), "");

    query->isExternal = true;
    query->size = 42;
    query->modificationTime.year = 2024;
    std::unique_ptr<CMQuery> copy(query->copy());
    EXPECT_TRUE(copy->isExternal);
    EXPECT_EQ(copy->size, 42);
    EXPECT_EQ(copy->modificationTime.year, 2024);
    EXPECT_EQ(copy->getParent(), chain.schema);
}

}  // namespace
}  // namespace corelline::test
