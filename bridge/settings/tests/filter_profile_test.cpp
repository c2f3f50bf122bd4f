// Filter profiles of the data tabs through the application's user-defaults file: save, load, list and delete, what
// a profile keeps of a condition, the stored layout, and the failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/settings/CSTableViewFilterProfile.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {
namespace {

class FilterProfileTest : public SettingsTest {
protected:
    std::unique_ptr<ICSTableViewFilterProfile> service() {
        return std::unique_ptr<ICSTableViewFilterProfile>(
            CSAppFactory::instance()->getTableViewFilterProfileFactory()->createFilterProfileService());
    }
    static CMTableViewFilter* condition(const std::string& field, int criteria, const std::string& value) {
        auto* filter = new CMTableViewFilter();
        filter->fieldName = field;
        filter->criteria = criteria;
        filter->value1 = value;
        return filter;
    }
    // What the user-defaults file holds, read by a domain of its own.
    COPlistValue stored() {
        CSUserDefaults reread(applicationSupportFolder() + "/Defaults", applicationBundleIdentifier());
        return reread.objectForKey("filterwizardprofiles");
    }
};

TEST_F(FilterProfileTest, SaveLoadListAndDeleteThroughTheDefaultsFile) {
    CMTableViewForm tab;
    CMTableViewFilter* negated = condition("name", 6, "o'k");
    negated->negate = true;
    negated->fieldType = 3;
    negated->indent = 1;
    negated->conjunctive = 1;
    negated->valueType = 4;
    negated->value2 = "second";
    tab.getFilters()->add(negated);
    CMTableViewFilter* inactive = condition("id", 14, "");
    inactive->active = false;
    tab.getFilters()->add(inactive);

    EXPECT_EQ(service()->saveFilterProfile(&tab, "recent"), 0);
    EXPECT_EQ(service()->saveFilterProfile(&tab, "recent"), 0);  // replaces, the list does not grow
    tab.getFilters()->clear();
    tab.getFilters()->add(condition("x", 0, "1"));
    EXPECT_EQ(service()->saveFilterProfile(&tab, "another"), 0);

    const COPlistValue profiles = stored();
    ASSERT_NE(profiles.member("recent"), nullptr);
    const COPlistValue::Array* saved = profiles.member("recent")->asArray();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 2u);
    const COPlistValue& first = saved->front();
    EXPECT_EQ(first.member("fieldname")->getString(), "name");
    EXPECT_EQ(first.member("value1")->getString(), "o'k");
    EXPECT_EQ(first.member("criteria")->getInteger(), 6);
    EXPECT_TRUE(first.member("active")->isBool());
    EXPECT_EQ(first.member("negate"), nullptr);
    EXPECT_EQ(first.asDictionary()->size(), 8u);

    CMTableViewForm other;
    service()->loadFilterProfileNames(&other);
    EXPECT_EQ(other.filterProfileNames, (std::vector<std::string>{"another", "recent"}));
    ASSERT_EQ(service()->loadFilterProfile(&other, "recent"), 0);
    EXPECT_EQ(other.filterProfileName, "recent");
    ASSERT_EQ(other.getFilters()->count(), 2u);
    const CMTableViewFilter& loaded = *other.getFilters()->items().at(0);
    EXPECT_FALSE(loaded.negate);
    EXPECT_EQ(loaded.fieldType, 0);
    EXPECT_EQ(loaded.value1, "o'k");
    EXPECT_EQ(loaded.value2, "second");
    EXPECT_EQ(loaded.indent, 1);
    EXPECT_EQ(loaded.conjunctive, 1);
    EXPECT_EQ(loaded.valueType, 4);
    EXPECT_FALSE(other.getFilters()->items().at(1)->active);

    EXPECT_EQ(service()->deleteFilterProfile(&other, "recent"), 0);
    EXPECT_EQ(service()->deleteFilterProfile(&other, "never stored"), 0);
    service()->loadFilterProfileNames(&other);
    EXPECT_EQ(other.filterProfileNames, (std::vector<std::string>{"another"}));

    CMTableViewForm empty;
    EXPECT_EQ(service()->saveFilterProfile(&empty, "empty"), 0);
    ASSERT_NE(stored().member("empty"), nullptr);
    EXPECT_TRUE(stored().member("empty")->asArray()->empty());
}

TEST_F(FilterProfileTest, OlderProfilesAndUnknownNames) {
    COPlistValue entry = COPlistValue::dictionary();
    entry.setMember("fieldname", "a");
    entry.setMember("criteria", 14);
    entry.setMember("active", true);
    COPlistValue profiles = COPlistValue::dictionary();
    profiles.setMember("old", COPlistValue(COPlistValue::Array{entry}));
    ASSERT_FALSE(standardUserDefaults().setObject("filterwizardprofiles", profiles));

    CMTableViewForm tab;
    ASSERT_EQ(service()->loadFilterProfile(&tab, "old"), 0);
    ASSERT_EQ(tab.getFilters()->count(), 1u);
    EXPECT_EQ(tab.getFilters()->items().at(0)->valueType, 1);
    EXPECT_EQ(tab.getFilters()->items().at(0)->value2, "");

    const std::int32_t code = service()->loadFilterProfile(&tab, "missing");
    ASSERT_NE(code, 0);
    std::string name;
    std::string message;
    ASSERT_TRUE(CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(code, name, message));
    EXPECT_EQ(name, "1");
    EXPECT_EQ(message, "No such profile: missing");
    EXPECT_EQ(tab.getFilters()->count(), 1u);
    EXPECT_EQ(tab.filterProfileName, "old");
}

TEST(FilterConditionAccessorTest, ReadsAndWritesEveryMemberById) {
    CMTableViewFilter filter;
    std::unique_ptr<ICSPropertyAccessor> accessor(
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(&filter));
    ASSERT_NE(accessor, nullptr);
    accessor->beginWrite();
    accessor->setString(0, "v1", 0);
    accessor->setString(3, "field", 0);
    accessor->setInt(2, 20, 0);
    accessor->setInt(9, 3, 0);
    accessor->setBool(8, true, 0);
    accessor->setBool(7, false, 0);
    EXPECT_EQ(filter.value1, "v1");
    EXPECT_EQ(filter.fieldName, "field");
    EXPECT_EQ(filter.criteria, 20);
    EXPECT_EQ(filter.valueType, 3);
    EXPECT_TRUE(filter.negate);
    EXPECT_FALSE(accessor->getBool(7, 0));
    EXPECT_EQ(accessor->getInt(5, 0), 0);
    EXPECT_EQ(accessor->getString(1, 0), "");
    EXPECT_EQ(accessor->getInt(42, 0), 0);
    accessor->endLock();
}

}  // namespace
}  // namespace corelline::test
