// The interface of the design forms: the engine forms behind the windows that design one object (or a query) and
// save it.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"

class CMBase;
class CMObject;
struct STMiscParams;

// One entry of a pick list: the text shown and its value.
struct CSDesignFormListEntry {
    std::string text;
    std::int64_t value = -1;

    friend bool operator==(const CSDesignFormListEntry&, const CSDesignFormListEntry&) = default;
};

class ICSDesignForm : public virtual ICSForm {
public:
    // Called by the prepare forms after each preparation with the form and the new editing object.
    using PreparedCallback = std::function<void(ICSForm* form, CMObject* editingObject)>;
    // The older spelling of the same callback type.
    using ObjectChangedCallback = PreparedCallback;

    // Every int answer is 0 or an error number of the error centre; 101 refuses to prepare a model that is
    // prepared already or whose preparation is blocked.
    virtual std::int32_t prepareWithDuplicateObject(CMBase* object) = 0;
    virtual std::int32_t prepareWithExistingObject(CMBase* object) = 0;
    virtual std::int32_t prepareNew(CMBase* parent, std::int32_t objectType) = 0;
    // Reads the designed object again from the server.
    virtual std::int32_t fetch() = 0;
    // Writes the editing object to its server (as a new object when saveAsNew is set). *status: 0 every statement
    // ran, 1 some ran and a later one failed (the server holds part of the change), 2 nothing was changed.
    // *refreshResult: the answer of finding the saved object again after status 0 or 1.
    virtual std::int32_t save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) = 0;
    // The statements a save would run, as text, with the object named `name` when it would be created; runs
    // nothing.
    virtual std::int32_t obtainChangesSQL(bool saveAsNew, std::string name, std::string& sql) = 0;
    // The properties of the kind that the server version supports.
    virtual std::set<std::int32_t> obtainVersionSupportedProperties(std::int32_t objectType) = 0;
    // Of those, the ones that apply to the object's current values.
    virtual std::set<std::int32_t> obtainRelatedSupportedProperties(CMBase* object) = 0;
    // A pick list of the kind for the editing object.
    virtual std::vector<CSDesignFormListEntry> obtainList(std::int32_t listKind, bool refresh,
                                                          STMiscParams* argument) = 0;
    // Whether no other object of the editing object's kind under its holder has the name.
    virtual bool isNameAvailable(const std::string& name) = 0;
    // The object in the tree (null for a new one) and the editing object the window edits.
    virtual CMObject* getDesignedObject() = 0;
    virtual CMObject* getEditingObject() = 0;
    virtual void setPreparedCallback(PreparedCallback callback) = 0;
};
