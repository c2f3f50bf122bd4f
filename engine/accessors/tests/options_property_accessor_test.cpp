// The engine options through their accessor: defaults, served ids and the answers for ids not served.
#include "engine/accessors/CSOptionsPropertyAccessor.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMOptions.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

class OptionsAccessorTest : public ::testing::Test {
protected:
    CMOptions options;
    std::unique_ptr<ICSPropertyAccessor> accessor{
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(&options)};
};

TEST_F(OptionsAccessorTest, NewOptionsAnswerTheirDefaults) {
    ASSERT_NE(dynamic_cast<CSOptionsPropertyAccessor*>(accessor.get()), nullptr);
    accessor->beginRead();
    EXPECT_EQ(accessor->getInt64(17, -1), 1000);
    EXPECT_EQ(accessor->getInt(22, -1), 30);
    EXPECT_TRUE(accessor->getBool(21, -1));
    for (int id : {18, 19, 23, 24}) EXPECT_FALSE(accessor->getBool(id, -1)) << id;
    for (int id : {20, 25}) EXPECT_EQ(accessor->getInt(id, -1), 0) << id;
    EXPECT_EQ(accessor->getUInt(27, -1), 0u);
    for (int id : {0, 4, 10, 16, 26, 28, 29}) EXPECT_EQ(accessor->getString(id, -1), "") << id;
    accessor->endLock();
}

TEST_F(OptionsAccessorTest, ServedIdsStoreWhatIsWritten) {
    accessor->beginWrite();
    for (int id : {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 26, 28, 29})
        accessor->setString(id, "value " + std::to_string(id), -1);
    accessor->setInt64(17, -5, -1);
    accessor->setBool(21, false, -1);
    accessor->setInt(22, 120, -1);
    accessor->setInt(25, 7, -1);
    accessor->setUInt(27, 4000000000u, -1);
    for (int id : {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 26, 28, 29})
        EXPECT_EQ(accessor->getString(id, -1), "value " + std::to_string(id));
    EXPECT_EQ(accessor->getInt64(17, -1), -5);
    EXPECT_FALSE(accessor->getBool(21, -1));
    EXPECT_EQ(accessor->getInt(22, -1), 120);
    EXPECT_EQ(accessor->getInt(25, -1), 7);
    EXPECT_EQ(accessor->getUInt(27, -1), 4000000000u);
    accessor->endLock();
}

TEST_F(OptionsAccessorTest, IdsNotServedReadEmptyOrMinusOneAndIgnoreWrites) {
    accessor->beginWrite();
    accessor->setString(17, "x", -1);
    accessor->setString(30, "x", -1);
    accessor->setInt(0, 9, -1);
    accessor->setInt(17, 9, -1);
    accessor->setInt64(22, 9, -1);
    accessor->setBool(20, true, -1);
    EXPECT_EQ(accessor->getString(17, -1), "");
    EXPECT_EQ(accessor->getString(30, -1), "");
    EXPECT_EQ(accessor->getInt(0, -1), -1);
    EXPECT_EQ(accessor->getInt(17, -1), -1);
    EXPECT_EQ(accessor->getInt64(22, -1), -1);
    EXPECT_FALSE(accessor->getBool(20, -1));
    EXPECT_EQ(accessor->getInt64(17, -1), 1000);
    EXPECT_EQ(accessor->getInt(22, -1), 30);
    accessor->endLock();
}

}  // namespace
}  // namespace corelline::test
