// The related-properties consultor: for one object, the properties its server version supports narrowed by the
// conditions on the object's own values; and the factory that makes it.
#pragma once

#include <cstdint>
#include <set>

#include "engine/accessors/CMPropertyConditionalMappings.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLGenParam;

// The ids of the set whose condition in the chosen table is missing or holds for the object and version. Without
// mappings the set stays whole. Conditions only ever narrow a set.
std::set<std::int32_t> keepSupportedByConditions(const std::set<std::int32_t>& ids,
                                                 const CMPropertyConditionalMappings* mappings, CMBase* object,
                                                 std::uint64_t serverVersion);
std::set<std::int32_t> keepValuesSupportedByConditions(const std::set<std::int32_t>& ids,
                                                       const CMPropertyConditionalMappings* mappings, CMBase* object,
                                                       std::uint64_t serverVersion);

class ICSRelatedPropertiesConsultor {
public:
    virtual ~ICSRelatedPropertiesConsultor() = default;
    // The version-supported properties of the object's kind that apply to the object; empty for a kind without a
    // version support or a null object.
    virtual std::set<std::int32_t> consultSupportedProperties(CMBase* object) = 0;
    // Of those, the ones whose current value stands for the property; always a subset of the first answer.
    virtual std::set<std::int32_t> consultValueListProperties(CMBase* object) = 0;
};

// Reads the object without locking: the caller holds the object tree's read lock while it consults.
class CSRelatedPropertiesConsultor final : public ICSRelatedPropertiesConsultor {
public:
    // Neither is owned; the parameters must outlive the consultor. Without parameters every answer is empty.
    CSRelatedPropertiesConsultor(ICSAppFactory* appFactory, CMSQLGenParam* param)
        : m_appFactory(appFactory), m_param(param) {}

    std::set<std::int32_t> consultSupportedProperties(CMBase* object) override;
    std::set<std::int32_t> consultValueListProperties(CMBase* object) override;

private:
    ICSAppFactory* m_appFactory;
    CMSQLGenParam* m_param;
};

class ICSRelatedPropertiesConsultorFactory : public ICSFactory {
public:
    // A new consultor owned by the caller, bound to the parameters (not copied). One consultor answers for any
    // kind; the object type is not read.
    virtual ICSRelatedPropertiesConsultor* createRelatedPropertiesConsultor(std::int32_t objectType,
                                                                            CMSQLGenParam* param) = 0;
};

class CSRelatedPropertiesConsultorFactory final : public ICSRelatedPropertiesConsultorFactory {
public:
    explicit CSRelatedPropertiesConsultorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSRelatedPropertiesConsultor* createRelatedPropertiesConsultor(std::int32_t objectType,
                                                                    CMSQLGenParam* param) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
