// BSON type names: display names and query-language aliases, both ways.
#include <gtest/gtest.h>

#include "engine/runtime/BsonTypeNames.h"

namespace {

TEST(BsonTypeNames, DisplayNamesBothWays) {
    for (int index = 0; index <= 22; ++index) {
        EXPECT_EQ(bsonTypeFromDisplayName(bsonTypeDisplayName(index)), index) << index;
    }
    EXPECT_EQ(bsonTypeDisplayName(22), "DBRef");
    EXPECT_EQ(bsonTypeDisplayName(9), "Date Time");
    EXPECT_EQ(bsonTypeDisplayName(23), "");
    EXPECT_EQ(bsonTypeDisplayName(-1), "");
    EXPECT_EQ(bsonTypeFromDisplayName("date time"), 9);
    EXPECT_EQ(bsonTypeFromDisplayName("Coordinate"), 0);
    EXPECT_EQ(bsonTypeFromDisplayName("Others"), 0);
    EXPECT_EQ(bsonTypeFromDisplayName("d\xC3\xA1te time"), 0);
}

TEST(BsonTypeNames, AliasesBothWays) {
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 127, -1}) {
        EXPECT_EQ(bsonTypeFromAlias(bsonTypeAlias(type)), type) << type;
    }
    EXPECT_EQ(bsonTypeAlias(127), "maxKey");
    EXPECT_EQ(bsonTypeAlias(-1), "minKey");
    EXPECT_EQ(bsonTypeAlias(15), "javascriptWithScope");
    EXPECT_EQ(bsonTypeAlias(20), "");
    EXPECT_EQ(bsonTypeAlias(0), "");
    EXPECT_EQ(bsonTypeFromAlias("MINKEY"), -1);
    EXPECT_EQ(bsonTypeFromAlias("Int32"), 6);
    EXPECT_EQ(bsonTypeFromAlias(""), 6);
}

}  // namespace
