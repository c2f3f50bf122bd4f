// Miscellaneous-information requests: the small lists that designers, pickers, tools and the data viewer ask for by
// a request kind (pick lists, choice lists, profiles, projects, servers, data sources), answered as a list of
// (name, 64-bit value) entries in the order of appending.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMDataset;

// The request kind.
using CMMiscInfo = std::int32_t;

// One answer entry. Lists of model objects carry the object's address as the value; fixed choice lists a small code;
// lists made from plain texts -1.
struct STMiscResult {
    std::string name;
    std::int64_t value = -1;

    friend bool operator==(const STMiscResult&, const STMiscResult&) = default;
};
using CSMiscResultList = std::list<STMiscResult>;

// The optional parameters of a request; each kind reads only its own. Kinds with records of their own take a
// subclass (CMMiscInfo_PGSQL.h) and treat a record of another class like a null one.
struct STMiscParams {
    virtual ~STMiscParams() = default;
    // A zero-terminated text: the foreign-data wrapper's name of the table designer's option lists.
    const char* text = nullptr;
    // The data viewer's dataset and the column whose enumeration labels are asked for.
    CMDataset* dataset = nullptr;
    std::int32_t columnIndex = -1;
};

class ICSMiscFetcher {
public:
    virtual ~ICSMiscFetcher() = default;
    // Empties the list and answers the request: 0, or the error number of the step that failed.
    virtual std::int32_t fetchMiscInfo(CMBase* object, CMMiscInfo kind, bool refresh, STMiscParams* params,
                                       CSMiscResultList& list) = 0;
    // Whether the model already holds the answer.
    virtual bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) = 0;
    virtual bool needsFetch(CMMiscInfo kind, bool refresh, bool cached) = 0;
    // Reads the server or the disk into the model.
    virtual std::int32_t fetchToCache(CMBase* object, CMMiscInfo kind, STMiscParams* params) = 0;
    // Fills the list from the model.
    virtual std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                         CSMiscResultList& list) = 0;
};

using CSMiscFetcherMaker = ICSMiscFetcher* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSMiscFetcherFactory : public ICSFactory {
public:
    // A new fetcher for the kind, owned by the caller; null for a kind nobody answers.
    virtual ICSMiscFetcher* createFetcher(CMMiscInfo kind, CMContext* context) = 0;
    // Kinds whose answerers come with other subsystems register here (a null maker stops serving the kind).
    virtual void registerFetcher(CMMiscInfo kind, CSMiscFetcherMaker maker) = 0;
};

class CSMiscFetcherFactory final : public ICSMiscFetcherFactory {
public:
    explicit CSMiscFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSMiscFetcher* createFetcher(CMMiscInfo kind, CMContext* context) override;
    void registerFetcher(CMMiscInfo kind, CSMiscFetcherMaker maker) override { m_makers.set(kind, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSMiscFetcherMaker> m_makers;
};
