// File fetchers: fill a holder's list of file-backed objects of one kind (saved queries, profiles, reports,
// schedules, ...) from the files of its folder.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMObject;

class ICSFileFetcher {
public:
    virtual ~ICSFileFetcher() = default;
    virtual void setFetchOption(int option) = 0;
    // 0 on success, else an error number.
    virtual std::int32_t fetchFiles(CMObject* holder) = 0;
};

using CSFileFetcherMaker = ICSFileFetcher* (*)(ICSAppFactory* appFactory);

class ICSFileFetcherFactory : public ICSFactory {
public:
    // A new fetcher owned by the caller, or null for a kind that is not kept in files.
    virtual ICSFileFetcher* create(std::int32_t objectType) = 0;
    // Serves the kind with the maker from now on (a null maker stops serving it).
    virtual void registerFetcher(std::int32_t objectType, CSFileFetcherMaker maker) = 0;
};

class CSFileFetcherFactory final : public ICSFileFetcherFactory {
public:
    explicit CSFileFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSFileFetcher* create(std::int32_t objectType) override {
        CSFileFetcherMaker maker = m_makers.find(objectType);
        return maker != nullptr ? maker(m_appFactory) : nullptr;
    }
    void registerFetcher(std::int32_t objectType, CSFileFetcherMaker maker) override {
        m_makers.set(objectType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSFileFetcherMaker> m_makers;
};
