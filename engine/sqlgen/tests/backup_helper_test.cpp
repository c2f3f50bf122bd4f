// The backup helper base: a helper that answers only the required questions says "no" to every other kind and
// writes no DDL; its generation parameters carry the backup's settings and live as long as the helper.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/sqlgen/CSBackupHelper.h"
#include "engine/sqlgen/tests/GeneratorTests.h"

namespace corelline::test {
namespace {

class MinimalHelper final : public CSBackupHelper {
public:
    explicit MinimalHelper(void* value) : CSBackupHelper(app(), value) {}
    bool isTable(CMBase*) override { return true; }
    bool isView(CMBase*) override { return false; }
    bool rowValuesText(CMDataset*, std::int32_t, std::string&, std::size_t&) override { return false; }
};

TEST(BackupHelperTest, BaseAnswersNoAndWritesNothing) {
    int token = 7;
    MinimalHelper helper(&token);
    CMFunction_PGSQL routine;
    ICSBackupHelper& asked = helper;
    for (CMBase* object : {static_cast<CMBase*>(&routine), static_cast<CMBase*>(nullptr)}) {
        EXPECT_FALSE(asked.isFunction(object));
        EXPECT_FALSE(asked.isProcedure(object));
        EXPECT_FALSE(asked.isOtherKind(object));
        EXPECT_FALSE(asked.isSequence(object));
        EXPECT_FALSE(asked.isType(object));
        EXPECT_FALSE(asked.isTrigger(object));
        EXPECT_FALSE(asked.isIndex(object));
        std::string ddl;
        EXPECT_EQ(asked.obtainObjectDDL(object, ddl), 0);
        EXPECT_TRUE(ddl.empty());
    }
    EXPECT_EQ(helper.passedValue(), &token);
    const CMSQLGenParam* param = helper.generationParameters();
    ASSERT_NE(param, nullptr);
    EXPECT_FALSE(param->optionFlag0);
    EXPECT_TRUE(param->isObjectTypeEnabledByDefault);
    EXPECT_TRUE(param->nameConstraints);
    EXPECT_TRUE(param->objectTypeProperties().empty());
    EXPECT_EQ(param->serverType, 0);
    EXPECT_EQ(param->serverVersionNumber, 0u);
}

}  // namespace
}  // namespace corelline::test
