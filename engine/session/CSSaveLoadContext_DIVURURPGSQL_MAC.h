// The saved context of this edition: its name and the one database kind it loads and saves (PostgreSQL).
#pragma once

#include "engine/session/CSSaveLoadContext.h"

class CSSaveLoadContext_DIVURURPGSQL_MAC final : public CSSaveLoadContext_MAC {
public:
    using CSSaveLoadContext_MAC::CSSaveLoadContext_MAC;
    std::string productName() override;
    // One set for the whole run, built safely on the first call from any thread.
    const std::set<std::int32_t>& serverKinds() override;
};

class CSSaveLoadContextFactory final : public ICSSaveLoadContextFactory {
public:
    explicit CSSaveLoadContextFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSaveLoadContext* create() override { return new CSSaveLoadContext_DIVURURPGSQL_MAC(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
