// The identifier cache behind code completion as its fillers see it: replace one group of cached names, and record
// when a database's (or schema's) cache was last filled. The SQL execution core keeps the cache and registers its
// centre here; until one is registered the factory hands out none and nothing is cached.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMServer;

class ICSIdentifierCacheCenter {
public:
    virtual ~ICSIdentifierCacheCenter() = default;
    // Replaces, in one transaction, every cached name of the (catalog, schema, holder, object type) group by the
    // given names, each with the info at the same position (empty when the infos are shorter). Empty names change
    // nothing.
    virtual void replaceIdentifiers(CMServer* server, const std::string& catalog, const std::string& schema,
                                    const std::string& holder, const std::string& objectType,
                                    const std::vector<std::string>& names, const std::vector<std::string>& infos) = 0;
    // Records the time (seconds since 1970) at which the cache of the catalog and schema was filled.
    virtual void setUpdateTime(CMServer* server, const std::string& catalog, const std::string& schema,
                               std::int64_t time) = 0;
};

class ICSIdentifierCacheCenterFactory : public ICSFactory {
public:
    // The registered centre, or null. Not owned.
    virtual ICSIdentifierCacheCenter* getShared() = 0;
    // The cache's owner hands in its centre (null withdraws it); it keeps ownership and keeps it alive while
    // registered.
    virtual void registerCenter(ICSIdentifierCacheCenter* center) = 0;
};

class CSIdentifierCacheCenterFactory final : public ICSIdentifierCacheCenterFactory {
public:
    explicit CSIdentifierCacheCenterFactory(ICSAppFactory*) {}

    ICSIdentifierCacheCenter* getShared() override { return m_center.load(); }
    void registerCenter(ICSIdentifierCacheCenter* center) override { m_center.store(center); }

private:
    std::atomic<ICSIdentifierCacheCenter*> m_center{nullptr};
};
