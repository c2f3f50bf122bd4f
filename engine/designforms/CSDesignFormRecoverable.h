// Auto-save and recovery of design forms: the recovery centre that keeps the auto-saved items of open forms, and
// the mix-in through which a design form whose model is recoverable takes part and reads and writes its item files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMDesignFormRecoverable;
class CMJump;
class CMObject;
class ICSDesignFormRecoverable;

// Keeps the unsaved texts of open recoverable forms in auto-save files, records each such form as a jump of the
// context's auto-save list, and brings the texts back when a form is reopened from such a jump.
class ICSRecoveryCenter {
public:
    virtual ~ICSRecoveryCenter() = default;
    // beginAutoSaveAsync with no location keys: the form's one text.
    virtual void beginAutoSave(ICSDesignFormRecoverable* form) = 0;
    // Starts the form's auto-save thread, which saves the text of every location key at the auto-save interval.
    virtual void beginAutoSaveAsync(ICSDesignFormRecoverable* form, const std::vector<std::string>& locationKeys) = 0;
    // One save of a registered form at once, on the caller's thread.
    virtual void autoSaveNow(ICSDesignFormRecoverable* form) = 0;
    // Ends the form's auto-save; its files and jump are discarded.
    virtual void endAutoSave(ICSDesignFormRecoverable* form) = 0;
    // Reloads the form's texts from the files of the auto-save jump it was reopened from (hasJump tells whether
    // there is one); false with the reader's message when a text could not be read, and when there is no jump.
    virtual bool recover(ICSDesignFormRecoverable* form, bool* hasJump, std::string* message) = 0;
    // Deletes the jump's files and takes the jump out of the auto-save list and its stored section.
    virtual void discardAutoSave(CMJump* jump) = 0;
    // The same for every jump of the auto-save list.
    virtual void discardAllAutoSaves() = 0;
};

class ICSRecoveryCenterFactory : public ICSFactory {
public:
    // The one centre of the process, made on the first request for that request's context.
    virtual ICSRecoveryCenter* getShared(CMContext* context) = 0;
};

// An item handler of the window: (item key, item path, message out) -> success.
using CSRecoveryItemHandler = std::function<bool(const std::string& key, const std::string& path, std::string& message)>;

class ICSDesignFormRecoverable : public virtual ICSForm {
public:
    // The operations up to endAutoSave do nothing when the form's model is not recoverable.
    virtual void setRecoveryLoadHandler(CSRecoveryItemHandler handler) = 0;
    virtual void setRecoverySaveHandler(CSRecoveryItemHandler handler) = 0;
    // The auto-save jump the window was reopened from (not owned); anything but a CMJump clears it.
    virtual void setRecoveryJump(CMObject* jump) = 0;
    virtual void beginAutoSaveAsync() = 0;
    virtual void beginAutoSaveAsync(const std::vector<std::string>& itemKeys) = 0;
    virtual void autoSaveNow() = 0;
    virtual void endAutoSave() = 0;
    // The recovery centre's recovery of this form's items (asked also when the model is not recoverable).
    virtual bool recoverItems(bool* attempted, std::string* message) = 0;
    virtual std::int32_t recover(bool countItems) = 0;
    // Recovers the items, then begins auto-saving them; with countItems the next saves (one per key, at least one)
    // write the designer's own text to the item files instead of going through the save handler. 0, or the number
    // of the registered error when the recovery failed (auto-save then is not begun).
    virtual std::int32_t recover(const std::vector<std::string>& itemKeys, bool countItems) = 0;
    // Reads one item through the load handler, or its file whole into _applyRestoredText. False with the reason in
    // message when the file could not be read.
    virtual bool loadRecoveryItem(const std::string& key, const std::string& path, std::string* message) = 0;
    // Writes one item through the save handler, or the text _obtainRecoveryText answers into its file. The file
    // is written beside its place, readable by its owner only, and moved over the old one once complete: a failed
    // write leaves the previous item as it was.
    virtual bool saveRecoveryItem(const std::string& key, const std::string& path, std::string* message) = 0;
    // Receives an item's text read from its file.
    virtual void _applyRestoredText(const std::string& key, const std::string& text) = 0;
    // The text to write for an item.
    virtual std::string _obtainRecoveryText(const std::string& key) = 0;
};

// The recovery part of a design form.
class CSDesignFormRecoverable : public virtual ICSDesignFormRecoverable {
public:
    CSDesignFormRecoverable(ICSAppFactory* appFactory, CMContext* context, CMDesignFormRecoverable* model);

    void setRecoveryLoadHandler(CSRecoveryItemHandler handler) override;
    void setRecoverySaveHandler(CSRecoveryItemHandler handler) override;
    void setRecoveryJump(CMObject* jump) override;
    void beginAutoSaveAsync() override;
    void beginAutoSaveAsync(const std::vector<std::string>& itemKeys) override;
    void autoSaveNow() override;
    void endAutoSave() override;
    bool recoverItems(bool* attempted, std::string* message) override;
    std::int32_t recover(bool countItems) override;
    std::int32_t recover(const std::vector<std::string>& itemKeys, bool countItems) override;
    bool loadRecoveryItem(const std::string& key, const std::string& path, std::string* message) override;
    bool saveRecoveryItem(const std::string& key, const std::string& path, std::string* message) override;
    void _applyRestoredText(const std::string&, const std::string&) override {}
    std::string _obtainRecoveryText(const std::string&) override { return {}; }

protected:
    // The process's recovery centre.
    virtual ICSRecoveryCenter* center();
    // Moves the text of the error the number names out of the error centre into message.
    void takeErrorText(std::uint32_t number, std::string* message);

    CMContext* m_recoverableContext;              // not owned
    ICSAppFactory* m_recoverableAppFactory;       // not owned
    CMDesignFormRecoverable* m_recoverableModel;  // not owned; may be null
};
