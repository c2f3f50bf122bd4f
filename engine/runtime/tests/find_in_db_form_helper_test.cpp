// The find-in-database helper base: a kind that implements only its search kinds gets defaults that find nothing.
#include "engine/runtime/CSFindInDBFormHelper.h"

#include <gtest/gtest.h>

namespace corelline::test {
namespace {

class KindsOnlyHelper : public CSFindInDBFormHelper {
public:
    using CSFindInDBFormHelper::CSFindInDBFormHelper;
    std::set<std::int32_t> getSearchKinds() override { return {7, 8}; }
    void* firstHandle() const { return m_firstHandle; }
    void* secondHandle() const { return m_secondHandle; }
};

TEST(FindInDBFormHelperTest, DefaultsFindNothingAndLeaveOutputs) {
    int context = 0;
    int model = 0;
    KindsOnlyHelper helper(nullptr, &context, &model);
    EXPECT_EQ(helper.firstHandle(), &context);
    EXPECT_EQ(helper.secondHandle(), &model);
    ICSFindInDBFormHelper& asInterface = helper;
    EXPECT_EQ(asInterface.getSearchKinds(), (std::set<std::int32_t>{7, 8}));

    std::int32_t count = 41;
    EXPECT_EQ(asInterface.fetchObjects(nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 41);
    std::vector<CMBase*> objects{nullptr};
    EXPECT_EQ(asInterface.matchObjects({7}, nullptr, nullptr, objects), 0);
    EXPECT_EQ(objects.size(), 1u);
}

}  // namespace
}  // namespace corelline::test
