// The version property support factory, which picks a kind's support by object-type code, and the intersection
// that answers what two server versions both allow (a comparison of two servers).
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "engine/accessors/versions/ICSVersionPropertySupport.h"

// Owns both parts; either may be missing. Sets are the first part's intersected with the second's; without a
// first part every set is empty and nothing can be renamed.
class CSVersionPropertySupportIntersection final : public ICSVersionPropertySupport {
public:
    CSVersionPropertySupportIntersection(ICSAppFactory* appFactory, ICSVersionPropertySupport* first,
                                         ICSVersionPropertySupport* second);

    std::set<std::int32_t> obtainSupportedProperties() const override;
    std::set<std::int32_t> obtainCreatableProperties() const override;
    std::set<std::int32_t> obtainAlterableProperties() const override;
    std::set<std::int32_t> obtainAlterablePropertiesOf(const std::set<std::int32_t>& changed) const override;
    std::set<std::int32_t> obtainSupportedChildLists() const override;
    std::set<std::int32_t> obtainSupportedChildLists2() const override;
    bool isSupported() const override;

private:
    template <class Ask>
    std::set<std::int32_t> combine(Ask ask) const;

    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned
    std::unique_ptr<ICSVersionPropertySupport> m_first;
    std::unique_ptr<ICSVersionPropertySupport> m_second;
};

class CSVersionPropertySupportFactory final : public ICSVersionPropertySupportFactory {
public:
    explicit CSVersionPropertySupportFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    // Equal source and target versions give the kind's support for the parameters' server version. Unequal ones
    // give an intersection of the kind's support for the source version and its support for the target version.
    ICSVersionPropertySupport* createVersionPropertySupport(std::int32_t objectType, CMSQLGenParam* param) override;
    ICSVersionPropertySupport* createSingleVersionPropertySupport(std::int32_t objectType, CMSQLGenParam* param,
                                                                  std::uint64_t version) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
