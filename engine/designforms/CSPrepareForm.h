// Prepare forms: bind a design form's model to the object it designs (new, existing or a duplicate), keeping the
// model's baseline (what a save compares against) and editing copy, and the factory that makes the prepare form of
// an object kind.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMDesignForm;
class CMObject;
class ICSForm;

// A prepare form keeps nothing between calls: the design form makes one per request, calls one operation and
// deletes it. Every operation that answers an int answers 0, a fetcher's error number, or 101 for a preparation of
// a model that is prepared already or blocked.
class ICSPrepareForm {
public:
    virtual ~ICSPrepareForm() = default;
    virtual std::int32_t prepareDuplicate(ICSForm* form, CMBase* object) = 0;
    virtual std::int32_t prepareExisting(ICSForm* form, CMBase* object) = 0;
    virtual std::int32_t prepareNew(ICSForm* form, CMBase* parent) = 0;
    // Finds the saved object again in its holder and makes it the designed object of an existing-object design;
    // the editing copy is rebuilt only with `rebuild`.
    virtual std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) = 0;
    // Reads the designed object's details from the server into the model.
    virtual std::int32_t fetchDesignedObject(ICSForm* form) = 0;
    virtual std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object) = 0;
    virtual void _copyToBaseline(ICSForm* form, CMBase* object) = 0;
    virtual void _afterPrepare(ICSForm* form) = 0;
    virtual void _prepareDuplicateFromSource(ICSForm* form, CMBase* source) = 0;
    virtual void _initNewObject(CMBase* object) = 0;
    virtual CMBase* newObject(CMBase* parent) = 0;
    virtual CMBase* obtainParentHolder(CMBase* object) = 0;
    virtual CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) = 0;
};

class CSPrepareForm : public ICSPrepareForm {
public:
    static constexpr std::int32_t kAlreadyPrepared = 101;

    CSPrepareForm(ICSAppFactory* appFactory, CMContext* context);
    ~CSPrepareForm() override = default;
    CSPrepareForm(const CSPrepareForm&) = delete;
    CSPrepareForm& operator=(const CSPrepareForm&) = delete;

    std::int32_t prepareDuplicate(ICSForm* form, CMBase* object) override;
    std::int32_t prepareExisting(ICSForm* form, CMBase* object) override;
    // A new object under the parent (newObject, with its kind's starting values) becomes the baseline.
    std::int32_t prepareNew(ICSForm* form, CMBase* parent) override;
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // In duplicate mode the baseline becomes a fresh object of the kind and the designed object null, so that a
    // save creates the whole duplicate; otherwise new baseline and editing copies of the fetched object. A fetch
    // error is answered after the model was updated all the same.
    std::int32_t fetchDesignedObject(ICSForm* form) override;
    // The kind's fetcher at scope 0, full detail.
    std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object) override;
    // The old baseline goes to the garbage centre; a copy of the object, taken under its tree's read lock, becomes
    // the baseline.
    void _copyToBaseline(ICSForm* form, CMBase* object) override;
    // The old editing object goes to the garbage centre; a copy of the baseline becomes the editing object and the
    // model's callback hears of it.
    void _afterPrepare(ICSForm* form) override;
    void _prepareDuplicateFromSource(ICSForm*, CMBase*) override {}
    // The kind's value preparator gives the object the values of a new object on its server's version.
    void _initNewObject(CMBase* object) override;
    // A new object of the kind under the parent, owned by the caller; null here.
    CMBase* newObject(CMBase* parent) override;
    CMBase* obtainParentHolder(CMBase* object) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;

protected:
    static CMDesignForm* modelOf(ICSForm* form);
    // The version of the nearest server at or above the object; 0 without one.
    static std::int64_t serverVersionOf(CMBase* object);
    // Hands a model object the form no longer uses to the garbage centre (a window may still show it).
    void discard(CMObject* object);
    // The model takes the object as its baseline; the old one is discarded.
    void setBaseline(CMDesignForm* model, CMBase* object);
    // The fetcher of the kind fills the holder's list of the kind (scope 0, names only); 0 without a fetcher.
    std::int32_t fetchHolderList(std::int32_t objectType, CMBase* holder);
    // The first steps of a re-preparation after a save: the holder of the model's editing object reads its list of
    // the kind again. False when there is nothing more to do: no editing object, or the read failed with *code.
    bool refreshHolderOfEdited(CMDesignForm* model, CMBase** holder, std::int32_t* code);
    // Steps 7 on of a re-preparation once the saved object was found: designed object, existing mode, details,
    // baseline, and the editing copy with `rebuild`.
    std::int32_t adoptFound(ICSForm* form, CMDesignForm* model, CMBase* found, bool rebuild);
    // Its two halves, for kinds with a step of their own between them: the found object becomes the designed one
    // and its details are fetched (the fetch's code); then the baseline, the editing copy with `rebuild`, prepared.
    std::int32_t designFound(ICSForm* form, CMDesignForm* model, CMBase* found);
    void settleFound(ICSForm* form, CMDesignForm* model, CMBase* found, bool rebuild);

    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned

private:
    std::int32_t prepareFrom(ICSForm* form, CMBase* object, std::int32_t mode);
};

// The base of holder kinds' prepare forms (schemas, databases): after a save the holder's list is read again and
// the saved object found without taking the holder's lock. It is found whatever the rebuild flag says, so that the
// next save of the same designer alters the object instead of creating it again.
class CSPrepareFormHolderDesign : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
};

using CSPrepareFormMaker = CSPrepareForm* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSPrepareFormFactory : public ICSFactory {
public:
    // The prepare form of the object kind, owned by the caller; null for a kind none serves.
    virtual CSPrepareForm* createPrepareForm(std::int32_t objectKind, CMContext* context) = 0;
    // Serves the kind with the maker from now on (null stops serving it).
    virtual void registerPrepareForm(std::int32_t objectKind, CSPrepareFormMaker maker) = 0;
};

// Serves the PostgreSQL object kinds whose prepare forms live with the design forms from the start; the kinds
// that live higher up (saved queries, data models, batch jobs) register theirs.
class CSPrepareFormFactory final : public ICSPrepareFormFactory {
public:
    explicit CSPrepareFormFactory(ICSAppFactory* appFactory);
    CSPrepareForm* createPrepareForm(std::int32_t objectKind, CMContext* context) override {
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
