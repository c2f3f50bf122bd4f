// The interface of the design forms: the engine forms behind the windows that design one object (or a query) and
// save it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"

class CMBase;
class CMObject;

class ICSDesignForm : public virtual ICSForm {
public:
    using ObjectChangedCallback = std::function<void(ICSForm* form, CMObject* workingObject)>;

    // Each answers 0 or an error number of the error centre.
    virtual std::int32_t prepareWithDuplicateObject(CMBase* object) = 0;
    virtual std::int32_t prepareWithExistingObject(CMBase* object) = 0;
    virtual std::int32_t prepareNew(CMBase* parent, std::int32_t objectKind) = 0;
    virtual std::int32_t fetch() = 0;
    // state becomes 0 on success and 2 on failure; secondError carries a failure after the object was written.
    virtual std::int32_t save(bool newName, std::int32_t* state, std::int32_t* secondError) = 0;
    // The statements a save would run, as text; whether the server version supports a property; the values a
    // property may take.
    virtual std::string obtainSQLText() = 0;
    virtual std::string obtainSQLPreview() = 0;
    virtual bool isPropertySupported(std::int32_t propertyId) = 0;
    virtual std::vector<std::string> obtainPickList(std::int32_t propertyId) = 0;
    // 1 when the name can be used, 0 when it cannot.
    virtual std::int32_t saveWithName(const std::string& name) = 0;
    // The object in the tree (null for a new one) and the working object the window edits.
    virtual CMObject* getDesignedObject() = 0;
    virtual CMObject* getSecondObject() = 0;
    virtual void setObjectChangedCallback(ObjectChangedCallback callback) = 0;
};
