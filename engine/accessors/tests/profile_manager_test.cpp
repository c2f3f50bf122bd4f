// Profile actions and the profile manager: the action base and both factories' dispatch, and the profile
// manager's records through their accessor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/model/CMContext.h"
#include "engine/model/tools/CMProfileManagerForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSProfileAction.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSForm.h"

namespace corelline::test {
namespace {

// A tool's action as a tool would bring it: the base with the context it was made for.
class ToolAction : public CSProfileAction {
public:
    ToolAction(ICSAppFactory* app, CMContext* context) : CSProfileAction(app), context(context) {}
    CMContext* context;
};

class ToolManagerForm : public ICSProfileManagerForm, public CSForm {
public:
    ToolManagerForm(CMObject* object, CMJobInfo* jobInfo)
        : CSForm(CSAppFactory::instance(), nullptr), object(object), jobInfo(jobInfo) {}
    CMForm* getModel() override { return nullptr; }
    std::int32_t fetchProfiles() override { return 0; }
    std::int32_t deleteProfileAt(std::int32_t) override { return 0; }
    CMObject* object;
    CMJobInfo* jobInfo;
};

TEST(ProfileActionTest, BaseSucceedsAndDoesNothing) {
    CSProfileAction action(CSAppFactory::instance());
    CMProfileManagerForm model;
    ICSProfileAction& asInterface = action;
    EXPECT_EQ(asInterface.loadProfile("/no/such/profile.json", &model), 0);
    EXPECT_EQ(asInterface.readProfileContent(&model), 0);
    EXPECT_EQ(asInterface.saveProfile(&model, true), 0);
    EXPECT_TRUE(model.items().empty());
}

TEST(ProfileActionTest, FactoriesServeOnlyRegisteredTools) {
    CSAppFactory app;  // a private set of factories, so the registrations stay in this test
    CMContext context;
    ICSProfileActionFactory* actions = app.getProfileActionFactory();
    for (std::int32_t code : {13, 18, 82, 85, 110, 210, 456, 0, -1})
        EXPECT_EQ(actions->create(code, &context), nullptr);
    actions->registerAction(ObjectType::CMDataTransfer, [](ICSAppFactory* factory, CMContext* owner) {
        return static_cast<ICSProfileAction*>(new ToolAction(factory, owner));
    });
    std::unique_ptr<ICSProfileAction> made(actions->create(ObjectType::CMDataTransfer, &context));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<ToolAction*>(made.get())->context, &context);
    EXPECT_EQ(actions->create(ObjectType::CMDataSync, &context), nullptr);

    ICSProfileManagerFormFactory* forms = app.getProfileManagerFormFactory();
    EXPECT_EQ(forms->create(22, nullptr, nullptr), nullptr);
    forms->registerForm(22, [](ICSAppFactory*, CMObject* object, CMJobInfo* jobInfo) {
        return static_cast<ICSProfileManagerForm*>(new ToolManagerForm(object, jobInfo));
    });
    std::unique_ptr<ICSProfileManagerForm> form(forms->create(22, &context, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<ToolManagerForm*>(form.get())->object, &context);
    EXPECT_EQ(forms->create(20, &context, nullptr), nullptr);
}

class ProfileManagerAccessorTest : public ::testing::Test {
protected:
    ProfileManagerAccessorTest() {
        model.addItem({});
        model.addItem({});
        accessor->beginWrite();
    }
    ~ProfileManagerAccessorTest() override { accessor->endLock(); }

    CMProfileManagerForm model;
    std::unique_ptr<ICSPropertyAccessor> accessor{
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(&model)};
};

TEST_F(ProfileManagerAccessorTest, NewRecordsAnswerTheirDefaults) {
    ASSERT_NE(dynamic_cast<CSProfileManagerFormPropertyAccessor*>(accessor.get()), nullptr);
    EXPECT_FALSE(accessor->getBool(15, 1));
    EXPECT_TRUE(accessor->getBool(16, 1));
    EXPECT_EQ(accessor->getInt(23, 1), 7);
    for (int id : {2, 4, 10, 17, 20}) EXPECT_EQ(accessor->getInt(id, 1), 0) << id;
    for (int id : {0, 1, 3, 5, 9, 11, 14, 19, 21, 22, 24}) EXPECT_EQ(accessor->getString(id, 0), "") << id;
    EXPECT_EQ(accessor->getUInt64(18, 0), 0u);
}

TEST_F(ProfileManagerAccessorTest, EachKindIsStoredPerRecordAndOtherIdsAreIgnored) {
    for (int id : {0, 1, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 19, 21, 22, 24})
        accessor->setString(id, "text " + std::to_string(id), 1);
    for (int id : {2, 4, 10, 17, 20, 23}) accessor->setInt(id, 100 + id, 1);
    accessor->setBool(15, true, 1);
    accessor->setBool(16, false, 1);
    // Writes to ids of another kind change nothing.
    accessor->setString(2, "x", 1);
    accessor->setString(18, "x", 1);
    accessor->setInt(0, 5, 1);
    accessor->setInt(15, 5, 1);
    accessor->setBool(2, true, 1);
    accessor->setUInt64(17, 5, 1);

    for (int id : {0, 1, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 19, 21, 22, 24}) {
        EXPECT_EQ(accessor->getString(id, 1), "text " + std::to_string(id)) << id;
        EXPECT_EQ(accessor->getString(id, 0), "") << id;
    }
    for (int id : {2, 4, 10, 17, 20, 23}) EXPECT_EQ(accessor->getInt(id, 1), 100 + id) << id;
    EXPECT_TRUE(accessor->getBool(15, 1));
    EXPECT_FALSE(accessor->getBool(16, 1));
    EXPECT_EQ(accessor->getString(2, 1), "");
    EXPECT_EQ(accessor->getInt(0, 1), 0);
    EXPECT_EQ(accessor->getInt(15, 1), 0);
    EXPECT_FALSE(accessor->getBool(2, 1));
    EXPECT_EQ(accessor->getUInt64(17, 1), 0u);
}

TEST_F(ProfileManagerAccessorTest, TimeValuePassesBitForBit) {
    for (double time : {0.0, -0.0, 789012345.678, std::nan("7")}) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(time);
        accessor->setUInt64(18, bits, 0);
        EXPECT_EQ(accessor->getUInt64(18, 0), bits);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(model.items()[0].time), bits);
    }
}

TEST_F(ProfileManagerAccessorTest, IndexOutsideTheRecordsIsRefused) {
    for (std::int32_t index : {2, -1}) {
        EXPECT_THROW(accessor->getString(0, index), std::out_of_range) << index;
        EXPECT_THROW(accessor->setInt(2, 1, index), std::out_of_range) << index;
        EXPECT_THROW(accessor->getUInt64(18, index), std::out_of_range) << index;
        EXPECT_THROW(accessor->setBool(15, true, index), std::out_of_range) << index;
    }
    EXPECT_EQ(accessor->getString(2, 5), "");  // an id of another kind answers before the index is looked at
    EXPECT_EQ(model.items().size(), 2u);
}

TEST_F(ProfileManagerAccessorTest, ListCountAndRecordEdits) {
    for (int id : {0, 1, 3, 5, 8, 11, 14, 21, 22, 24}) EXPECT_EQ(accessor->getCount(id), 2) << id;
    for (int id : {2, 9, 15, 18, 19, 23, 25}) EXPECT_EQ(accessor->getCount(id), 0) << id;
    accessor->setString(0, "first", 0);
    model.removeItemAt(5);
    model.removeItemAt(-1);
    EXPECT_EQ(accessor->getCount(0), 2);
    model.removeItemAt(1);
    EXPECT_EQ(accessor->getCount(0), 1);
    EXPECT_EQ(accessor->getString(0, 0), "first");
    model.clearItems();
    EXPECT_EQ(accessor->getCount(0), 0);
    EXPECT_EQ(model.getObjectType(), ObjectType::CMProfileManagerForm);
}

}  // namespace
}  // namespace corelline::test
