// The DDL type determinator and its factory.
#include "engine/sqlgen/CSDDLTypeDeterminator.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/accessors/CMPropertyConditionalMappings.h"
#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/accessors/versions/ICSVersionPropertySupport.h"
#include "engine/model/CMSQLGenParam.h"

namespace {

CSPropertySet intersect(const CSPropertySet& a, const CSPropertySet& b) {
    CSPropertySet result;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

CSPropertySet minus(const CSPropertySet& a, const CSPropertySet& b) {
    CSPropertySet result;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

bool sharesAny(const CSPropertySet& a, const CSPropertySet& b) { return !intersect(a, b).empty(); }

// What the version support of the kind answers, read once per call.
struct KindSets {
    CSPropertySet creatable;
    CSPropertySet alterable;
    CSPropertySet nestedLists;
    CSPropertySet separateLists;
};

}  // namespace

CSDDLTypeDeterminator::CSDDLTypeDeterminator(ICSAppFactory* appFactory, std::int32_t objectType,
                                             CMSQLGenParam* param)
    : m_appFactory(appFactory), m_param(param), m_objectType(objectType) {}

namespace {

std::unique_ptr<ICSVersionPropertySupport> supportOf(ICSAppFactory* appFactory, std::int32_t objectType,
                                                     CMSQLGenParam* param) {
    return std::unique_ptr<ICSVersionPropertySupport>(
        appFactory->getVersionPropertySupportFactory()->createVersionPropertySupport(objectType, param));
}

KindSets setsOf(const ICSVersionPropertySupport& support) {
    return {support.obtainCreatableProperties(), support.obtainAlterableProperties(),
            support.obtainSupportedChildLists(), support.obtainSupportedChildLists2()};
}

// The kind's mappings of one table through the operation given; null when the kind has no provider or no table.
template <class Obtain>
std::unique_ptr<CMPropertyConditionalMappings> mappingsOf(ICSAppFactory* appFactory, std::int32_t objectType,
                                                          CMSQLGenParam* param, Obtain obtain) {
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(
        appFactory->getPropertyConditionalMappingsProviderFactory()->create(objectType, param));
    if (provider == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CMPropertyConditionalMappings>(obtain(*provider));
}

}  // namespace

STDDLPlan CSDDLTypeDeterminator::obtainCreatePlan(CMBase* object, const CSPropertySet& properties) {
    STDDLPlan plan;
    if (properties.empty()) {
        return plan;
    }
    const std::unique_ptr<ICSVersionPropertySupport> support = supportOf(m_appFactory, m_objectType, m_param);
    if (support == nullptr) {
        return plan;
    }
    const KindSets kind = setsOf(*support);
    plan.ddlType = STDDLPlan::kCreate;
    plan.separateChildLists = intersect(properties, kind.separateLists);
    const CSPropertySet rest = minus(properties, kind.separateLists);
    plan.createSet = intersect(rest, kind.creatable);
    if (object != nullptr) {
        const auto mappings = mappingsOf(m_appFactory, m_objectType, m_param, [](auto& provider) {
            return provider.obtainConditionalCreatableMappings();
        });
        if (mappings != nullptr) {
            const std::uint64_t version = m_param != nullptr ? m_param->serverVersionNumber : 0;
            for (auto id = plan.createSet.begin(); id != plan.createSet.end();) {
                const PropertyCondition* condition = mappings->findCreatableMapping(*id);
                id = condition != nullptr && !(*condition)(object, version) ? plan.createSet.erase(id) : std::next(id);
            }
        }
    }
    plan.nestedCreateLists = intersect(plan.createSet, kind.nestedLists);
    // What CREATE cannot carry is set by ALTER right after it.
    plan.alterSet = minus(rest, plan.createSet);
    plan.nestedAlterLists = intersect(plan.alterSet, kind.nestedLists);
    return plan;
}

STDDLPlan CSDDLTypeDeterminator::obtainAlterPlan(const CSPropertySet& changed, const CSPropertySet& related,
                                                 const CSPropertySet& warned) {
    STDDLPlan plan;
    if (changed.empty()) {
        return plan;
    }
    const std::unique_ptr<ICSVersionPropertySupport> support = supportOf(m_appFactory, m_objectType, m_param);
    if (support == nullptr) {
        return plan;
    }
    const KindSets kind = setsOf(*support);
    const CSPropertySet rest = minus(changed, kind.separateLists);
    // Changed properties that only a new CREATE can set.
    const CSPropertySet createOnly = intersect(minus(rest, kind.alterable), kind.creatable);
    if (!createOnly.empty()) {
        if (sharesAny(rest, warned)) {
            return {};
        }
        plan = obtainCreatePlan(nullptr, related);
        plan.ddlType = STDDLPlan::kDropAndCreate;
        return plan;
    }
    plan.ddlType = STDDLPlan::kAlter;
    plan.separateChildLists = intersect(intersect(changed, kind.separateLists), related);
    CSPropertySet altered = minus(rest, warned);
    altered.merge(support->obtainAlterablePropertiesOf(altered));
    if (!warned.empty()) {
        altered = minus(altered, support->obtainAlterablePropertiesOf(warned));
    }
    if (intersect(altered, kind.creatable) == kind.creatable) {
        plan.ddlType = STDDLPlan::kAlterAll;
    }
    plan.alterSet = intersect(altered, related);
    plan.nestedAlterLists = intersect(plan.alterSet, kind.nestedLists);
    return plan;
}

void CSDDLTypeDeterminator::checkAlterPlan(STDDLPlan& plan, CMBase* newObject, CMBase* oldObject,
                                           const CSPropertySet& related) {
    if (plan.ddlType != STDDLPlan::kAlter && plan.ddlType != STDDLPlan::kAlterAll) {
        return;
    }
    const auto mappings = mappingsOf(m_appFactory, m_objectType, m_param, [](auto& provider) {
        return provider.obtainConditionalAlterableMappings();
    });
    if (mappings == nullptr) {
        return;
    }
    const std::uint64_t version = m_param != nullptr ? m_param->serverVersionNumber : 0;
    const bool refused = std::any_of(plan.alterSet.begin(), plan.alterSet.end(), [&](std::int32_t id) {
        const AlterCondition* condition = mappings->findAlterableMapping(id);
        return condition != nullptr && !(*condition)(newObject, oldObject, version);
    });
    if (refused) {
        plan = obtainCreatePlan(newObject, related);
        plan.ddlType = STDDLPlan::kDropAndCreate;
    }
}

ICSDDLTypeDeterminator* CSDDLTypeDeterminatorFactory::createDDLTypeDeterminator(std::int32_t objectType,
                                                                                CMSQLGenParam* param) {
    return new CSDDLTypeDeterminator(m_appFactory, objectType, param);
}
