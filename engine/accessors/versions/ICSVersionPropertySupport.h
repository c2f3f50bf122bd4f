// The version property supports: per object kind and server version, which properties exist, may be given at
// creation or changed by ALTER, which an alteration must cover, which child lists go with the object or apart,
// and whether objects of the kind can be renamed.
#pragma once

#include <cstdint>
#include <set>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLGenParam;

// Every answer is built from the version the support was made for; nothing changes after construction. Sets are
// new and belong to the caller.
class ICSVersionPropertySupport {
public:
    virtual ~ICSVersionPropertySupport() = default;

    virtual std::set<std::int32_t> obtainSupportedProperties() const = 0;
    virtual std::set<std::int32_t> obtainCreatableProperties() const = 0;
    virtual std::set<std::int32_t> obtainAlterableProperties() const = 0;
    // The properties that the alteration of an object whose given properties changed must cover.
    virtual std::set<std::int32_t> obtainAlterablePropertiesOf(const std::set<std::int32_t>& changed) const = 0;
    // Child lists handled with the object's own statements (elements paired with the stored object's).
    virtual std::set<std::int32_t> obtainSupportedChildLists() const = 0;
    // Child lists whose elements are objects of their own, handled apart from the object's statements.
    virtual std::set<std::int32_t> obtainSupportedChildLists2() const = 0;
    // Whether objects of the kind can be renamed.
    virtual bool isSupported() const = 0;
};

class ICSVersionPropertySupportFactory : public ICSFactory {
public:
    // A new support for the kind, owned by the caller, or null for a kind without one (or without parameters).
    // When the parameters' source and target versions differ, the support answers what both versions allow.
    virtual ICSVersionPropertySupport* createVersionPropertySupport(std::int32_t objectType,
                                                                    CMSQLGenParam* param) = 0;
    // A new support of the kind for exactly the given version; the parameters choose the function variant.
    virtual ICSVersionPropertySupport* createSingleVersionPropertySupport(std::int32_t objectType,
                                                                          CMSQLGenParam* param,
                                                                          std::uint64_t version) = 0;
};
