// Catalog fetchers: a fetcher reads the objects of one kind from a server's catalog into the model tree. A caller
// asks the fetcher factory for the fetcher of an object-type code, calls fetchObjects once and deletes it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

// Where a fetch looks.
namespace CMFetchScope {
inline constexpr int Direct = 0;        // the container's own list of the kind, or the object itself
inline constexpr int WholeCatalog = 1;  // every object of the kind two levels below the container
}  // namespace CMFetchScope

// How much a fetch reads.
namespace CMFetchDetailLevel {
inline constexpr int Names = 0;
inline constexpr int ListColumns = 1;
inline constexpr int Detail = 2;
inline constexpr int DetailWithChildren = 3;
}  // namespace CMFetchDetailLevel

class ICSObjectFetcher {
public:
    virtual ~ICSObjectFetcher() = default;
    virtual void setFetchOption(bool notify) = 0;
    virtual std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) = 0;
    // Fills the container's list (or re-reads the object); 0 or a negative value means success, a positive value
    // is the error number of the failing step.
    virtual std::int32_t fetchObjects(CMBase* container, int scope, int detailLevel) = 0;
};

// Makes the fetcher of one object kind for the root context.
using CSObjectFetcherMaker = ICSObjectFetcher* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSObjectFetcherFactory : public ICSFactory {
public:
    // A new fetcher owned by the caller, or null for a kind that has none.
    virtual ICSObjectFetcher* createFetcher(std::int32_t objectType, CMContext* context) = 0;
    // Serves the kind with the maker from now on (a null maker stops serving it); each kind's fetcher registers
    // itself here.
    virtual void registerFetcher(std::int32_t objectType, CSObjectFetcherMaker maker) = 0;
};

class CSObjectFetcherFactory final : public ICSObjectFetcherFactory {
public:
    // Serves the catalog kinds whose fetchers the engine has.
    explicit CSObjectFetcherFactory(ICSAppFactory* appFactory);

    ICSObjectFetcher* createFetcher(std::int32_t objectType, CMContext* context) override {
        CSObjectFetcherMaker maker = m_makers.find(objectType);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerFetcher(std::int32_t objectType, CSObjectFetcherMaker maker) override {
        m_makers.set(objectType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectFetcherMaker> m_makers;
};
