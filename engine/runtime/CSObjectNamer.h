// The base object namer and its factory. Object kinds with names of their own derive from CSObjectNamer.
#pragma once

#include "engine/runtime/ICSObjectNamer.h"

class CSObjectNamer : public ICSObjectNamer {
public:
    explicit CSObjectNamer(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::string makeUniqueName(const std::string& baseName, const std::string& separator,
                               const std::set<std::string>& usedNames) override;

protected:
    ICSAppFactory* m_appFactory;
};

class CSObjectNamerFactory final : public ICSObjectNamerFactory {
public:
    explicit CSObjectNamerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // Every kind is served by the base namer until a kind brings a namer of its own.
    ICSObjectNamer* create(int objectType) override;

private:
    ICSAppFactory* m_appFactory;
};
