// The savers' interfaces: what a design form hands its model to when the user saves, and the factory that picks the
// saver by the object-type code of the model's editing object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMDesignForm;

// Save state written by a saver: what the server now holds.
enum CSSaveState : std::int32_t {
    // Every statement ran.
    kSaveStateComplete = 0,
    // Some statements ran (or a lost connection left a statement's outcome unknown) and a later one failed: the
    // server holds part of the change, so the form must read the object again.
    kSaveStatePartial = 1,
    // Nothing was changed on the server.
    kSaveStateNothing = 2,
};

class ICSObjectSave {
public:
    virtual ~ICSObjectSave() = default;
    // Writes the model's editing object where it belongs (the server, the context or a file). forceCreate: create
    // the object even though the model edits an existing one. Answers 0 or an error number; `state` as above.
    virtual std::int32_t save(CMDesignForm* model, bool forceCreate, std::int32_t& state) = 0;
};

class ICSObjectSaveInRemote : public ICSObjectSave {
public:
    // The statements a save would run, formatted for display, with the object named `name` (or "Untitled" when it
    // is empty) when it would be created. Runs nothing; the editing object keeps its name.
    virtual std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                          std::string& text) = 0;
};

class ICSObjectSaveFactory : public ICSFactory {
public:
    // The saver design forms use: into the context for a PostgreSQL connection (418), into its file for a query
    // (377), none for the connections of the other database kinds, else the server saver below. Owned by the
    // caller; null when no saver serves the type.
    virtual ICSObjectSave* createObjectSave(std::int32_t objectType, CMContext* context) = 0;
    // The server saver of the type; never null (the generic saver serves every type without one of its own).
    virtual ICSObjectSaveInRemote* createObjectSaveInRemote(std::int32_t objectType, CMContext* context) = 0;
};
