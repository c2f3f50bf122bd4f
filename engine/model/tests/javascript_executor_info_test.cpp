// The JavaScript executor record: look-up through the second link, and what a clone keeps.
#include "engine/model/CMJavaScriptExecutorInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace corelline::test {
namespace {

TEST(JavaScriptExecutorInfoTest, CloneKeepsLinksAndFirstCallbackOnly) {
    CMObject database(ObjectType::CMOptions);
    const CMJavaScriptExecutorInfo::ObjectMap objects{{"db", &database}};
    int calls = 0;
    CMJavaScriptExecutorInfo info;
    EXPECT_EQ(info.getObjectType(), 245);
    EXPECT_EQ(info.lookUp("db"), nullptr);
    info.firstLink = &calls;
    info.secondLink = &objects;
    info.firstCallback = [&] { ++calls; };
    info.secondCallback = [&] { calls += 100; };

    std::unique_ptr<CMJavaScriptExecutorInfo> clone(info.clone());
    EXPECT_EQ(clone->firstLink, &calls);
    EXPECT_EQ(clone->lookUp("db"), &database);
    EXPECT_EQ(clone->lookUp("other"), nullptr);
    ASSERT_TRUE(clone->firstCallback);
    clone->firstCallback();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(clone->secondCallback);
}

}  // namespace
}  // namespace corelline::test
