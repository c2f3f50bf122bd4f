// File models: the cloud flags and metadata that saved queries keep and copy, and the answers of the kinds that
// keep none (schedules), whatever is set on them.
#include "engine/model/CMFile.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMContext.h"
#include "engine/model/CMQuery.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/model/tools/CMSchedule.h"

namespace corelline::test {
namespace {

void setMetadata(CMFile& file) {
    file.setCloudFile(true);
    file.setDirty(false);
    file.setCreatedBy("Ann Lee");
    file.setModifiedBy("bob@example.com");
    file.setCreatedTime(1700000000123);
    file.setModifiedTime(1700000999000);
    file.setFileSize(4096);
}

TEST(FileModelTest, SavedQueriesKeepAndCopyTheirCloudMetadata) {
    CMQuery query;
    EXPECT_TRUE(query.isDirty());  // nothing of a new query has reached the cloud
    EXPECT_FALSE(query.isCloudFile());
    setMetadata(query);
    std::unique_ptr<CMQuery> copy(query.copy());
    for (const CMFile* file : {static_cast<const CMFile*>(&query), static_cast<const CMFile*>(copy.get())}) {
        EXPECT_TRUE(file->isCloudFile());
        EXPECT_FALSE(file->isDirty());
        EXPECT_EQ(file->getCreatedBy(), "Ann Lee");
        EXPECT_EQ(file->getModifiedBy(), "bob@example.com");
        EXPECT_EQ(file->getCreatedTime(), 1700000000123);
        EXPECT_EQ(file->getModifiedTime(), 1700000999000);
        EXPECT_EQ(file->getFileSize(), 4096);
    }
}

TEST(FileModelTest, KindsWithoutCloudMetadataIgnoreIt) {
    CMSchedule schedule;
    setMetadata(schedule);
    EXPECT_FALSE(schedule.isCloudFile());
    EXPECT_FALSE(schedule.isDirty());
    EXPECT_EQ(schedule.getCreatedBy(), "");
    EXPECT_EQ(schedule.getModifiedTime(), 0);
    EXPECT_EQ(schedule.getFileSize(), 0);
}

TEST(FileModelTest, ParentWithoutProjectLeavesTheCloudFlag) {
    CMQuery query;
    query.setCloudFile(true);
    TestServer orphan("loose");  // no project above
    query.setParent(&orphan);
    EXPECT_TRUE(query.isCloudFile());
    CMContext context;
    query.setParent(context.getLocalProject());
    EXPECT_FALSE(query.isCloudFile());
    query.setParent(nullptr);
}

}  // namespace
}  // namespace corelline::test
