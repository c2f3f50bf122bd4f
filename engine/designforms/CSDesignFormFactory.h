// The design-form factory: makes the engine form of a design-form kind (77 the query tab's form) with a new model;
// the kinds' forms are registered by the parts that bring them.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class ICSForm;

using CSDesignFormMaker = ICSForm* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSDesignFormFactory : public ICSFactory {
public:
    // A new form of the kind over a new model, owned by the caller; null for a kind none serves.
    virtual ICSForm* create(std::int32_t formKind, CMContext* context) = 0;
    virtual void registerDesignForm(std::int32_t formKind, CSDesignFormMaker maker) = 0;
};

class CSDesignFormFactory final : public ICSDesignFormFactory {
public:
    explicit CSDesignFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSForm* create(std::int32_t formKind, CMContext* context) override {
        CSDesignFormMaker maker = m_makers.find(formKind);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerDesignForm(std::int32_t formKind, CSDesignFormMaker maker) override { m_makers.set(formKind, maker); }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSDesignFormMaker> m_makers;
};
