// The value-preparator factory: each object kind registers the maker of its object service.
#pragma once

#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSMakerRegistry.h"

class CSObjectValuePreparatorFactory final : public ICSObjectValuePreparatorFactory {
public:
    explicit CSObjectValuePreparatorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSObjectValuePreparator* create(std::int32_t objectType) override {
        const CSObjectValuePreparatorMaker maker = m_makers.find(objectType);
        return maker != nullptr ? maker(m_appFactory, objectType) : nullptr;
    }
    void registerPreparator(std::int32_t objectType, CSObjectValuePreparatorMaker maker) override {
        m_makers.set(objectType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectValuePreparatorMaker> m_makers;
};
