// The namer factory: each object kind registers the maker of its object service; the plain namer of unnamed
// objects (code 527) is registered with the services.
#pragma once

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSObjectNamer.h"

class CSObjectNamerFactory final : public ICSObjectNamerFactory {
public:
    explicit CSObjectNamerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectNamer* create(int objectType) override;
    void registerNamer(std::int32_t objectType, CSObjectNamerMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectNamerMaker> m_makers;
};
