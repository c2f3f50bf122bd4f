// The query tab's model and saved queries read and written by property id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSAppFactory.h"

namespace {

class QueryAccessorsTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
        std::unique_ptr<ICSPropertyAccessor> accessor(app_.getPropertyAccessorFactory()->createPropertyAccessor(object));
        accessor->disableLock();
        return accessor;
    }
    CSAppFactory app_;
};

TEST_F(QueryAccessorsTest, TheTargetKeepsThePreviousOneOnlyWhenItChanges) {
    CMQueryDesignForm model;
    CMSchema_PGSQL first, second;
    auto accessor = accessorOf(&model);
    accessor->setInt64(12, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&first)), -1);
    accessor->setObject(12, &second, -1);
    EXPECT_EQ(accessor->getObject(12, -1), &second);
    EXPECT_EQ(model.previousTargetHolder, &first);
    accessor->setObject(12, &second, -1);  // the same target changes nothing
    EXPECT_EQ(model.previousTargetHolder, &first);
    CMQuery notAHolder;
    accessor->setObject(12, &notAHolder, -1);  // anything but a holder counts as none
    EXPECT_EQ(accessor->getObject(12, -1), nullptr);
    EXPECT_EQ(model.previousTargetHolder, &second);
    EXPECT_EQ(second.getLockOwner(), &second);  // a reference joins no lock
}

TEST_F(QueryAccessorsTest, ResultsAreReadByIndexAndTheRestAnswersEmpty) {
    CMQueryDesignForm model;
    auto* result = new CMSQLResult(nullptr, new CMDataset_PGSQL(0, 0), nullptr);
    model.results.add(result);
    model.resultTitles.push_back("Result 1");
    model.resultStatements.push_back("SELECT 1");
    model.resultDurations.push_back(0.25);
    model.resultRecords.push_back(0);
    const std::string text = "SELECT 1";
    auto accessor = accessorOf(&model);
    accessor->setInt64(0, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(text.c_str())), -1);
    EXPECT_EQ(model.sqlText, text.c_str());
    EXPECT_EQ(accessor->getCount(1), 1);
    EXPECT_EQ(accessor->getObject(1, 0), result->dataset);
    EXPECT_EQ(accessor->getString(2, 0), "Result 1");
    EXPECT_EQ(accessor->getString(3, 0), "SELECT 1");
    EXPECT_DOUBLE_EQ(accessor->getDouble(4, 0), 0.25);
    accessor->setInt64(5, 7, 0);
    EXPECT_EQ(accessor->getInt64(5, 0), 7);
    EXPECT_EQ(accessor->getObject(10, -1), nullptr);  // no profile result
    EXPECT_EQ(accessor->getString(99, -1), "");
    accessor->setBool(13, true, -1);
    EXPECT_TRUE(accessor->getBool(13, -1));
}

TEST_F(QueryAccessorsTest, SavedQueriesServeTheirFileProperties) {
    CMQuery query;
    auto accessor = accessorOf(&query);
    accessor->setString(0, "monthly", -1);
    accessor->setString(7, "/q/monthly.sql", -1);
    accessor->setInt64(3, 12, -1);
    accessor->setBool(8, true, -1);
    EXPECT_EQ(accessor->getString(1, -1), "monthly");
    EXPECT_EQ(accessor->getString(7, -1), "/q/monthly.sql");
    EXPECT_EQ(accessor->getInt64(3, -1), 12);
    EXPECT_TRUE(accessor->getBool(8, -1));
    EXPECT_EQ(accessor->getString(4, -1), "");  // never listed
    query.modificationTime = STDateTime{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(accessor->getString(5, -1), "2026-03-04 05:06:07");

    CMVirtualGroup group;
    accessor->setObject(2, &group, -1);
    EXPECT_EQ(accessor->getObject(2, -1), &group);
    CMQuery other;
    accessor->setObject(2, &other, -1);  // only a virtual group is taken
    EXPECT_EQ(accessor->getObject(2, -1), &group);
}

}  // namespace
