// The parse-cache service: keeps an SQL editor's parse results current statement by statement (only statements
// whose text changed are parsed again; identical statements share one parse) and answers what is visible at an
// editor offset. The cache model is shared between the editor's parser thread and completion lookups; every access
// goes through the model's lock in the sync-lock centre.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSAppFactory.h"

class CMSQLParserCache;
struct VisibleIdentSummary;

class ICSSQLParserCache {
public:
    virtual ~ICSSQLParserCache() = default;
    virtual void update(CMSQLParserCache* cache, const char* text, std::int64_t length) = 0;
    // The summary at an editor offset, or null. The caller shares its ownership, so a later update cannot free
    // it while it is read.
    virtual std::shared_ptr<const VisibleIdentSummary> itemAt(CMSQLParserCache* cache, std::int64_t offset) = 0;
};

class CSSQLParserCache final : public ICSSQLParserCache {
public:
    explicit CSSQLParserCache(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    void update(CMSQLParserCache* cache, const char* text, std::int64_t length) override;
    std::shared_ptr<const VisibleIdentSummary> itemAt(CMSQLParserCache* cache, std::int64_t offset) override;

private:
    ICSAppFactory* m_appFactory;
};

class ICSSQLParserCacheFactory : public ICSFactory {
public:
    virtual ICSSQLParserCache* create() = 0;
};

class CSSQLParserCacheFactory final : public CSProductFactory<ICSSQLParserCacheFactory, CSSQLParserCache> {
public:
    using CSProductFactory::CSProductFactory;
};

class ICSSQLDataBinding;

// The data-binding service is not part of this system: the factory answers null.
class ICSSQLDataBindingFactory : public ICSFactory {
public:
    virtual ICSSQLDataBinding* create() = 0;
};

class CSSQLDataBindingFactory final : public ICSSQLDataBindingFactory {
public:
    explicit CSSQLDataBindingFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSQLDataBinding* create() override { return nullptr; }

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;
};
