// The interface of every engine form.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSInterface.h"

class CMBase;
class CMForm;
class CMVariantMap;

// The engine form behind a window: the window's handle on the engine. It holds the window's model (read and written
// through property accessors), knows the object it works under, and is opened once the window has loaded and
// closed at the window's clean-up. A form that implements several form interfaces exposes one ICSForm: the more
// specific form interfaces derive from it virtually. Whoever owns a form deletes it through this interface.
class ICSForm : public ICSInterface {
public:
    ~ICSForm() override = default;

    virtual CMForm* getModel() = 0;
    // The object the form works under (usually the window's holder); not owned.
    virtual CMBase* getObject() = 0;
    virtual void setObject(CMBase* object) = 0;
    // Whether the object is the form's object or one of its ancestors.
    virtual bool isRelatedTo(CMBase* object) = 0;
    // 0 for success; a failure has been reported by the form.
    virtual std::int32_t open() = 0;
    virtual std::int32_t close() = 0;
    // A named command for the form; the record begins with its name.
    virtual void performCommand(CMVariantMap* command) = 0;
};
