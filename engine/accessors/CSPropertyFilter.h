// The property filter: takes a set of property ids out of another, for structure synchronization's properties left
// out of a comparison.
#pragma once

#include <cstdint>
#include <set>

#include "engine/runtime/ICSAppFactory.h"

class ICSPropertyFilter {
public:
    virtual ~ICSPropertyFilter() = default;
    // The ids of properties that excluded does not hold; neither argument changes.
    virtual std::set<std::int32_t> filterProperties(const std::set<std::int32_t>& properties,
                                                    const std::set<std::int32_t>& excluded) = 0;
};

class CSPropertyFilter final : public ICSPropertyFilter {
public:
    std::set<std::int32_t> filterProperties(const std::set<std::int32_t>& properties,
                                            const std::set<std::int32_t>& excluded) override;
};

// `create` makes a new filter owned by the caller.
class ICSPropertyFilterFactory : public ICSFactory {
public:
    virtual ICSPropertyFilter* create() = 0;
};

class CSPropertyFilterFactory final : public ICSPropertyFilterFactory {
public:
    explicit CSPropertyFilterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSPropertyFilter* create() override { return new CSPropertyFilter(); }

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned
};
