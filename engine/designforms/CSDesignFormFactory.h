// The design-form factories: the controller gets the engine form of a designer window's form kind, made over a new
// model of the kind's model class. The kinds' forms are registered by the parts that bring them; every other kind
// (the designers' default 25 included) gets the plain design form over a plain model, registered as the default.
// The recoverable design-form factory makes nothing.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class ICSDesignForm;

using CSDesignFormMaker = ICSDesignForm* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSDesignFormFactory : public ICSFactory {
public:
    // A new form of the kind over a new model, owned by the caller (the model belongs to the form). A kind without
    // a maker of its own gets the default form; null only while no default is registered.
    virtual ICSDesignForm* create(std::int32_t formKind, CMContext* context) = 0;
    virtual void registerDesignForm(std::int32_t formKind, CSDesignFormMaker maker) = 0;
    // The form of every kind without a maker of its own.
    virtual void registerDefaultDesignForm(CSDesignFormMaker maker) = 0;
};

class CSDesignFormFactory final : public ICSDesignFormFactory {
public:
    explicit CSDesignFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDesignForm* create(std::int32_t formKind, CMContext* context) override {
        CSDesignFormMaker maker = m_makers.find(formKind);
        if (maker == nullptr) maker = m_makers.find(kDefaultKey);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerDesignForm(std::int32_t formKind, CSDesignFormMaker maker) override { m_makers.set(formKind, maker); }
    void registerDefaultDesignForm(CSDesignFormMaker maker) override { m_makers.set(kDefaultKey, maker); }

private:
    // No form kind is negative.
    static constexpr std::int32_t kDefaultKey = -1;

    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSDesignFormMaker> m_makers;
};

// Recoverable design forms are made by the design-form factory; this factory answers null for every kind.
class ICSDesignFormRecoverableFactory : public ICSFactory {
public:
    virtual ICSDesignForm* create(std::int32_t formKind, CMContext* context) = 0;
};

class CSDesignFormRecoverableFactory final : public ICSDesignFormRecoverableFactory {
public:
    explicit CSDesignFormRecoverableFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDesignForm* create(std::int32_t, CMContext*) override { return nullptr; }

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned
};
