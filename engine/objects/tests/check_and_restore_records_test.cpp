// The check record and the restore form model: starting values, the copy of a grouped check, and the progress
// counters raised from several threads.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMRestoreForm.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(CheckRecordTest, ANewCheckIsEmptyAndACopyLeavesTheGroupBehind) {
    CMCheck_PGSQL fresh;
    EXPECT_EQ(fresh.getObjectType(), ObjectType::CMCheck_PGSQL);
    EXPECT_EQ(fresh.getServerType(), 2);
    EXPECT_TRUE(fresh.name.empty() && fresh.oldName.empty() && fresh.expression.empty() && fresh.comment.empty());
    EXPECT_FALSE(fresh.noInherit);
    EXPECT_TRUE(fresh.getSubObjects().empty());

    CMTable_PGSQL table;
    CMVirtualGroup group;
    CMCheck_PGSQL check;
    check.name = "positive";
    check.oldName = "positive_old";
    check.expression = "amount > 0";
    check.comment = "no refunds here";
    check.noInherit = true;
    check.setParent(&table);
    check.setVirtualGroup(&group);
    std::unique_ptr<CMCheck_PGSQL> copy(check.copy());
    EXPECT_EQ(copy->getVirtualGroup(), nullptr);
    EXPECT_EQ(copy->name, "positive");
    EXPECT_EQ(copy->oldName, "positive_old");
    EXPECT_EQ(copy->expression, "amount > 0");
    EXPECT_EQ(copy->comment, "no refunds here");
    EXPECT_TRUE(copy->noInherit);
    EXPECT_EQ(copy->getParent(), &table);
}

TEST(RestoreFormModelTest, ANewModelHoldsItsJobZeroCountersAndEveryOptionOffered) {
    CMRestoreForm form;
    EXPECT_NE(form.getRestore(), nullptr);
    EXPECT_EQ(form.objectCount.load(), 0);
    EXPECT_EQ(form.recordCount.load(), 0);
    EXPECT_EQ(form.processedObjects.load(), 0);
    EXPECT_EQ(form.processedRecords.load(), 0);
    for (std::int32_t id = CMRestoreForm::kFirstFlagId; id <= CMRestoreForm::kLastFlagId; ++id) {
        ASSERT_NE(form.flag(id), nullptr) << id;
        EXPECT_TRUE(*form.flag(id)) << id;
    }
}

TEST(RestoreFormModelTest, ProgressAddsUpFromSeveralThreads) {
    CMRestoreForm form;
    form.addProcessedRecords(0);
    EXPECT_EQ(form.processedRecords.load(), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&form] {
            for (int i = 0; i < 1000; ++i) {
                form.addProcessedObjects(1);
                form.addProcessedRecords(3);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(form.processedObjects.load(), 2000);
    EXPECT_EQ(form.processedRecords.load(), 6000);
}

}  // namespace
}  // namespace corelline::test
