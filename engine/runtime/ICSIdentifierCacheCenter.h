// The identifier cache behind code completion: per server connection a small SQLite file ("id_cache.db") of the
// names of databases, schemas, tables, views, materialized views, columns and functions, filled from the catalog
// and from the fetched lists of the object tree, and read by the SQL editor. The SQL execution core registers the
// real centre here; until one is registered the factory hands out none and nothing is cached.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMHolder;
class CMObject;
class CMServer;

// One cached identifier handed to a lookup's callback; the texts are valid only during the call.
struct STIdentifier {
    const char* name = "";
    const char* quotedName = "";
    const char* info = "";
    const char* catalogName = "";
    const char* schemaName = "";
    const char* holderName = "";
    std::int32_t kind = 0;
};

// Identifier kinds and their mask bits (bit n selects kind n).
enum IdentifierKind : std::int32_t {
    kIdentifierCatalog = 10,
    kIdentifierSchema = 11,
    kIdentifierField = 13,
    kIdentifierTable = 14,
    kIdentifierView = 15,
    kIdentifierFunction = 16,
    kIdentifierAggregate = 17,
    kIdentifierMaterializedView = 19,
};

class ICSIdentifierCacheCenter {
public:
    using Callback = std::function<void(STIdentifier&)>;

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

    // The readers' side; a centre that keeps no files answers as a cache that cannot be opened.
    virtual void closeAllDatabases() {}
    virtual void startObserving() {}
    virtual void stopObserving() {}
    // The rows of the kinds in the mask within the holder's scope (findIdentifiers with empty parent names).
    virtual std::int32_t enumerateIdentifiers(CMHolder* holder, std::uint32_t mask, Callback callback) {
        return findIdentifiers(holder, {}, {}, mask, std::move(callback));
    }
    // The rows of the kinds in the mask under the parent (and grandparent) names within the holder's scope; the
    // number of rows delivered, or -1 when the server's cache cannot be opened.
    virtual std::int32_t findIdentifiers(CMHolder*, const std::string&, const std::string&, std::uint32_t, Callback) {
        return -1;
    }
    // The most specific fill time that applies to the holder (database and schema, database, server), or -1.
    virtual std::int64_t lastUpdateTime(CMHolder*) { return -1; }
    // Empties the cache of the object's server; never creates a file.
    virtual void clearCache(CMObject*) {}
    // Empties the caches of every server of every project of the context.
    virtual void clearAllCaches(CMContext*) {}
};

class ICSIdentifierCacheCenterFactory : public ICSFactory {
public:
    // The registered centre, or null. Not owned.
    virtual ICSIdentifierCacheCenter* getShared() = 0;
    // The cache's owner hands in its centre (null withdraws it); it keeps ownership and keeps it alive while
    // registered.
    virtual void registerCenter(ICSIdentifierCacheCenter* center) = 0;
    // The factory takes the centre over, registers it and deletes it when it goes.
    virtual void adoptCenter(ICSIdentifierCacheCenter* center) = 0;
};

class CSIdentifierCacheCenterFactory final : public ICSIdentifierCacheCenterFactory {
public:
    explicit CSIdentifierCacheCenterFactory(ICSAppFactory*) {}

    ICSIdentifierCacheCenter* getShared() override { return m_center.load(); }
    void registerCenter(ICSIdentifierCacheCenter* center) override { m_center.store(center); }
    void adoptCenter(ICSIdentifierCacheCenter* center) override {
        m_owned.reset(center);
        m_center.store(center);
    }

private:
    std::atomic<ICSIdentifierCacheCenter*> m_center{nullptr};
    std::unique_ptr<ICSIdentifierCacheCenter> m_owned;
};
