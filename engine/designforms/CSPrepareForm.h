// Prepare forms: bind a design form's model to the object it designs (new, existing or a duplicate), keeping the
// model's saved copy and working copy, and the factory that makes the prepare form of an object kind.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMDesignForm;
class CMObject;
class ICSForm;

// Every operation that answers an int answers 0 or an error number; 101 refuses a preparation of a model that is
// prepared already or blocked.
class CSPrepareForm {
public:
    static constexpr std::int32_t kAlreadyPrepared = 101;

    CSPrepareForm(ICSAppFactory* appFactory, CMContext* context);
    virtual ~CSPrepareForm() = default;
    CSPrepareForm(const CSPrepareForm&) = delete;
    CSPrepareForm& operator=(const CSPrepareForm&) = delete;

    virtual std::int32_t prepareDuplicate(ICSForm* form, CMBase* object);
    virtual std::int32_t prepareExisting(ICSForm* form, CMBase* object);
    // A new object under the parent (newObject) becomes the saved copy; the model designs a new object.
    virtual std::int32_t prepareNew(ICSForm* form, CMBase* parent);
    // Binds the model again after the designed object was written elsewhere; nothing here.
    virtual std::int32_t prepareFromJobInfo(ICSForm* form, bool refresh);
    // A new saved copy and working copy from the designed object.
    virtual std::int32_t reprepare(ICSForm* form);
    // After a save that reached the server (status 0 or 1): finds the saved object again and reloads the baseline;
    // rebuild (status 0) also rebuilds the editing copy. The kinds' prepare forms find their objects.
    virtual std::int32_t reprepareAfterSave(ICSForm*, bool /*rebuild*/) { return 0; }
    virtual std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object);
    // The old saved copy goes to the garbage centre; a copy of the object becomes the saved copy.
    virtual void _attachJobInfo(ICSForm* form, CMBase* object);
    // The old working object goes to the garbage centre; a copy of the saved copy becomes the working object, and
    // the model's object-changed callback hears of it.
    virtual void _afterPrepare(ICSForm* form);
    virtual void _afterFetch(ICSForm*) {}
    // Defaults of a new object for the server version; the kinds that have defaults fill them.
    virtual void _initNewObject(CMBase*) {}
    // A new object of the kind under the parent, owned by the caller; null here.
    virtual CMBase* newObject(CMBase* parent);
    virtual CMBase* obtainParentHolder(CMBase* object);
    virtual CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model);

protected:
    static CMDesignForm* modelOf(ICSForm* form);
    // The version of the nearest server at or above the object; 0 without one.
    static std::int64_t serverVersionOf(CMBase* object);
    void discard(CMObject* object);
    // What every preparation ends with: prepared set, the change mark cleared.
    static void markPrepared(CMDesignForm* model);

    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned

private:
    std::int32_t prepareFrom(ICSForm* form, CMBase* object, std::int32_t mode);
};

using CSPrepareFormMaker = CSPrepareForm* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSPrepareFormFactory : public ICSFactory {
public:
    // The prepare form of the object kind, owned by the caller; null for a kind none serves.
    virtual CSPrepareForm* create(std::int32_t objectKind, CMContext* context) = 0;
    // Serves the kind with the maker from now on (null stops serving it).
    virtual void registerPrepareForm(std::int32_t objectKind, CSPrepareFormMaker maker) = 0;
};

class CSPrepareFormFactory final : public ICSPrepareFormFactory {
public:
    explicit CSPrepareFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    CSPrepareForm* create(std::int32_t objectKind, CMContext* context) override {
        CSPrepareFormMaker maker = m_makers.find(objectKind);
        return maker != nullptr ? maker(m_appFactory, context) : nullptr;
    }
    void registerPrepareForm(std::int32_t objectKind, CSPrepareFormMaker maker) override {
        m_makers.set(objectKind, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSPrepareFormMaker> m_makers;
};
