// CMDesignForm: the model of a design form: the object being designed, whether the form creates a new object, edits
// an existing one or duplicates one, the saved copy and the working copy the window edits, the server version the
// form designs for and the state of its preparation. CMDesignFormRecoverable adds what auto-save and recovery need.
// CMConnDesignFormCustomDbListSupport is the connection window's form model with its custom database list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/model/CMForm.h"
#include "engine/runtime/COList.h"

class CMJump;
class CMServerSettingsCustomDbEntry;
class ICSForm;

class CMDesignForm : public CMForm {
public:
    enum DesignMode : std::int32_t { DesignNew = 0, DesignExisting = 1, DesignDuplicate = 2 };
    // Called with the form and the new working object whenever a preparation replaces the working object.
    using ObjectChangedCallback = std::function<void(ICSForm* form, CMObject* workingObject)>;

    explicit CMDesignForm(std::int32_t objectType) : CMForm(objectType) {}
    // Deletes the saved copy and the working object when the model owns them.
    ~CMDesignForm() override;
    CMDesignForm(const CMDesignForm&) = delete;
    CMDesignForm& operator=(const CMDesignForm&) = delete;

    // The designed object in the tree (null for a new object, and for a duplicate once fetched), the baseline (the
    // object as last loaded, or the fresh new object: what changes are computed against) and the editing copy the
    // window edits.
    virtual CMObject* getDesignedObject() const { return designedObject; }
    virtual CMObject* getBaselineObject() const { return uneditedObject; }
    virtual CMObject* getEditingObject() const { return editedObject; }
    virtual std::int32_t getDesignMode() const { return designMode; }
    virtual bool isPrepared() const { return prepared; }
    virtual bool isPreparationBlocked() const { return preparationBlocked; }
    // Cleared by every preparation; nothing here sets it.
    virtual bool getAuxiliaryFlag() const { return modified; }
    virtual ObjectChangedCallback getPreparedCallback() const { return objectChangedCallback; }
    // The server version recorded by the last preparation; 0 when the object has no server.
    virtual std::int64_t getServerVersion() const { return preparedServerVersion; }

    bool isNew() const { return designMode == DesignNew; }
    // The server-kind code (2 for PostgreSQL) and the version number of the first server above the editing object;
    // 0 without an editing object or a server.
    std::int32_t serverAttribute() const;
    std::uint64_t serverVersion() const;

    // Clears the prepared state and blocks further preparations (the form is going away).
    std::int32_t reset() override;
    // Clears prepared and blocks further preparations.
    std::int32_t blockPreparation() override;

    std::int32_t designMode = DesignNew;
    // Owned when ownsCopies is set (the prepare forms make them); the connection window's saver hands in objects
    // it keeps itself.
    CMObject* editedObject = nullptr;
    CMObject* uneditedObject = nullptr;
    // The object in the tree; never owned.
    CMObject* designedObject = nullptr;
    bool ownsCopies = false;
    // Set by a preparation of a new object and by a fetch; while it or preparationBlocked is set, the other
    // preparations refuse with 101.
    bool prepared = false;
    bool preparationBlocked = false;
    // Cleared by every preparation.
    bool modified = false;
    ObjectChangedCallback objectChangedCallback;
    std::int64_t preparedServerVersion = 0;
};

// A design-form model whose window auto-saves its texts and can bring them back after a crash: the two callbacks
// through which the window restores and saves the text of a location key, the auto-save jump the form was reopened
// from, and the number of location keys the form restored its texts with (while it is above 0 the next saves write
// the designer's own text straight to the files). The recoverable design-form part of the form writes the members.
class CMDesignFormRecoverable : public CMDesignForm {
public:
    // (location key, file path, message out) -> success; on failure the message may say why.
    using RecoveryCallback =
        std::function<bool(const std::string& key, const std::string& path, std::string& message)>;

    explicit CMDesignFormRecoverable(std::int32_t objectType) : CMDesignForm(objectType) {}

    // Copies: changing one does not change the model.
    virtual RecoveryCallback recoverCallback() const { return recoverCallback_; }
    virtual RecoveryCallback saveCallback() const { return saveCallback_; }
    // Not owned; null when the form was not reopened from an auto-save jump.
    virtual CMJump* recoveryJump() const { return recoveryJump_; }
    virtual std::int32_t recoveryKeyCount() const { return recoveryKeyCount_; }

private:
    friend class CSDesignFormRecoverable;

    RecoveryCallback recoverCallback_;
    RecoveryCallback saveCallback_;
    CMJump* recoveryJump_ = nullptr;
    std::int32_t recoveryKeyCount_ = 0;
};

class CMConnDesignFormCustomDbListSupport : public CMDesignForm {
public:
    CMConnDesignFormCustomDbListSupport();
    // Deletes the entries of the list.
    ~CMConnDesignFormCustomDbListSupport() override;

    COList<CMServerSettingsCustomDbEntry*>& getCustomDbList() { return customDbList_; }

private:
    COList<CMServerSettingsCustomDbEntry*> customDbList_;
};
