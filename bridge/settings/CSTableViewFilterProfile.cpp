// Filter profiles saved, loaded, deleted and listed in the user defaults.
#include "bridge/settings/CSTableViewFilterProfile.h"

#include "bridge/settings/Preferences.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "platform/defaults/UserDefaults.h"

namespace {

constexpr const char* kProfilesKey = "filterwizardprofiles";
using Lock = CSPropertyAccessorScope::Lock;

COPlistValue conditionValue(const CMTableViewFilter& filter) {
    COPlistValue entry = COPlistValue::dictionary();
    entry.setMember("value1", filter.value1);
    entry.setMember("value2", filter.value2);
    entry.setMember("criteria", filter.criteria);
    entry.setMember("fieldname", filter.fieldName);
    entry.setMember("indent", filter.indent);
    entry.setMember("conjunctive", filter.conjunctive);
    entry.setMember("active", filter.active);
    entry.setMember("valueType", filter.valueType);
    return entry;
}

std::int32_t intOf(const COPlistValue& entry, const char* key, std::int32_t fallback) {
    const COPlistValue* value = entry.member(key);
    return value != nullptr ? static_cast<std::int32_t>(value->getInteger(fallback)) : fallback;
}

std::string textOf(const COPlistValue& entry, const char* key) {
    const COPlistValue* value = entry.member(key);
    return value != nullptr ? value->getString() : std::string();
}

CMTableViewFilter* conditionFrom(const COPlistValue& entry) {
    auto* filter = new CMTableViewFilter();
    filter->value1 = textOf(entry, "value1");
    filter->value2 = textOf(entry, "value2");
    filter->criteria = intOf(entry, "criteria", filter->criteria);
    filter->fieldName = textOf(entry, "fieldname");
    filter->indent = intOf(entry, "indent", filter->indent);
    filter->conjunctive = intOf(entry, "conjunctive", filter->conjunctive);
    if (const COPlistValue* active = entry.member("active")) filter->active = active->getBool(filter->active);
    filter->valueType = intOf(entry, "valueType", filter->valueType);
    return filter;
}

}  // namespace

CSTableViewFilterProfile_MAC::CSTableViewFilterProfile_MAC(ICSAppFactory* appFactory, CSUserDefaults* defaults)
    : CSTableViewFilterProfile(appFactory), m_defaults(defaults) {}

CSUserDefaults& CSTableViewFilterProfile_MAC::defaults() {
    return m_defaults != nullptr ? *m_defaults : standardUserDefaults();
}

std::int32_t CSTableViewFilterProfile_MAC::report(const std::string& message) {
    return m_appFactory->getErrorCenterFactory()->getShared()->addError("1", message);
}

void CSTableViewFilterProfile_MAC::loadFilterProfileNames(CMTableViewForm* model) {
    const COPlistValue profiles = defaults().objectForKey(kProfilesKey);
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    model->filterProfileNames.clear();
    if (const COPlistValue::Dictionary* names = profiles.asDictionary()) {
        for (const auto& [name, conditions] : *names) model->filterProfileNames.push_back(name);
    }
}

std::int32_t CSTableViewFilterProfile_MAC::loadFilterProfile(CMTableViewForm* model, const std::string& name) {
    const COPlistValue profiles = defaults().objectForKey(kProfilesKey);
    const COPlistValue* stored = profiles.member(name);
    const COPlistValue::Array* conditions = stored != nullptr ? stored->asArray() : nullptr;
    if (conditions == nullptr) return report("No such profile: " + name);

    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    CMFilters* filters = model->getFilters();
    filters->clear();
    model->filterProfileName = name;
    for (const COPlistValue& entry : *conditions) {
        if (entry.asDictionary() != nullptr) filters->add(conditionFrom(entry));
    }
    return 0;
}

std::int32_t CSTableViewFilterProfile_MAC::saveFilterProfile(CMTableViewForm* model, const std::string& name) {
    COPlistValue conditions(COPlistValue::Array{});
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        for (CMTableViewFilter* filter : model->getFilters()->items()) conditions.asArray()->push_back(conditionValue(*filter));
    }
    COPlistValue profiles = defaults().objectForKey(kProfilesKey);
    if (profiles.asDictionary() == nullptr) profiles = COPlistValue::dictionary();
    profiles.setMember(name, std::move(conditions));
    if (defaults().setObject(kProfilesKey, profiles)) return report("Failed to save profile: " + name);
    return 0;
}

std::int32_t CSTableViewFilterProfile_MAC::deleteFilterProfile(CMTableViewForm*, const std::string& name) {
    COPlistValue profiles = defaults().objectForKey(kProfilesKey);
    COPlistValue::Dictionary* names = profiles.asDictionary();
    if (names == nullptr || names->erase(name) == 0) return 0;
    if (defaults().setObject(kProfilesKey, profiles)) return report("Failed to delete profile: " + name);
    return 0;
}

ICSTableViewFilterProfile* CSTableViewFilterProfileFactory::createFilterProfileService() {
    return new CSTableViewFilterProfile_MAC(m_appFactory);
}
