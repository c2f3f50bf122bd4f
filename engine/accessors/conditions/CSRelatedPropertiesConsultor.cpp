// The related-properties consultor: version support first, then the kind's conditions.
#include "engine/accessors/conditions/CSRelatedPropertiesConsultor.h"

#include <memory>

#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/accessors/versions/CSVersionPropertySupportFactory.h"
#include "engine/runtime/CMObject.h"
#include "engine/model/CMSQLGenParam.h"

namespace {

using FindCondition = const PropertyCondition* (CMPropertyConditionalMappings::*)(std::int32_t) const;

std::set<std::int32_t> keepWhereConditionHolds(const std::set<std::int32_t>& ids,
                                               const CMPropertyConditionalMappings* mappings, FindCondition find,
                                               CMBase* object, std::uint64_t serverVersion) {
    if (mappings == nullptr) {
        return ids;
    }
    std::set<std::int32_t> kept;
    for (std::int32_t id : ids) {
        const PropertyCondition* condition = (mappings->*find)(id);
        if (condition == nullptr || (*condition)(object, serverVersion)) {
            kept.insert(kept.end(), id);
        }
    }
    return kept;
}

// The provider of the object's kind and one of its mappings; either may be missing.
struct KindConditions {
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider;
    std::unique_ptr<CMPropertyConditionalMappings> mappings;
};

template <class Obtain>
KindConditions conditionsOf(ICSAppFactory* appFactory, CMBase* object, CMSQLGenParam* param, Obtain obtain) {
    KindConditions conditions;
    ICSPropertyConditionalMappingsProviderFactory* factory = appFactory->getPropertyConditionalMappingsProviderFactory();
    conditions.provider.reset(factory->create(object->getObjectType(), param));
    if (conditions.provider != nullptr) {
        conditions.mappings.reset(obtain(*conditions.provider));
    }
    return conditions;
}

}  // namespace

std::set<std::int32_t> keepSupportedByConditions(const std::set<std::int32_t>& ids,
                                                 const CMPropertyConditionalMappings* mappings, CMBase* object,
                                                 std::uint64_t serverVersion) {
    return keepWhereConditionHolds(ids, mappings, &CMPropertyConditionalMappings::findMapping, object,
                                   serverVersion);
}

std::set<std::int32_t> keepValuesSupportedByConditions(const std::set<std::int32_t>& ids,
                                                       const CMPropertyConditionalMappings* mappings, CMBase* object,
                                                       std::uint64_t serverVersion) {
    return keepWhereConditionHolds(ids, mappings, &CMPropertyConditionalMappings::findValuesMapping, object,
                                   serverVersion);
}

std::set<std::int32_t> CSRelatedPropertiesConsultor::consultSupportedProperties(CMBase* object) {
    if (object == nullptr || m_param == nullptr) {
        return {};
    }
    std::unique_ptr<ICSVersionPropertySupport> support(
        m_appFactory->getVersionPropertySupportFactory()->createVersionPropertySupport(object->getObjectType(),
                                                                                       m_param));
    if (support == nullptr) {
        return {};
    }
    KindConditions conditions =
        conditionsOf(m_appFactory, object, m_param, [](ICSPropertyConditionalMappingsProvider& provider) {
            return provider.obtainConditionalPropertiesSupportMappings();
        });
    return keepSupportedByConditions(support->obtainSupportedProperties(), conditions.mappings.get(), object,
                                     m_param->serverVersionNumber);
}

std::set<std::int32_t> CSRelatedPropertiesConsultor::consultValueListProperties(CMBase* object) {
    std::set<std::int32_t> supported = consultSupportedProperties(object);
    if (supported.empty()) {
        return supported;
    }
    KindConditions conditions =
        conditionsOf(m_appFactory, object, m_param, [](ICSPropertyConditionalMappingsProvider& provider) {
            return provider.obtainConditionalValuesSupportMappings();
        });
    return keepValuesSupportedByConditions(supported, conditions.mappings.get(), object,
                                           m_param->serverVersionNumber);
}

ICSRelatedPropertiesConsultor* CSRelatedPropertiesConsultorFactory::createRelatedPropertiesConsultor(
    std::int32_t, CMSQLGenParam* param) {
    return new CSRelatedPropertiesConsultor(m_appFactory, param);
}
