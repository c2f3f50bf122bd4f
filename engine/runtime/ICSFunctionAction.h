// Actions on routines beyond copying them: the statement that runs a function or procedure with the values the
// user entered, and whether the debugger can debug it. Declared here so that every floor can ask for them; the
// object actions implement them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

// An action that runs an object.
class ICSRunnableObjectAction {
public:
    virtual ~ICSRunnableObjectAction() = default;
};

class ICSFunctionAction : public ICSRunnableObjectAction {
public:
    // The statement that runs the routine with its parameters' entered values; empty when the kind has none or
    // the statement cannot be written (the reason is then in the error centre).
    virtual std::string buildRunSQL(CMBase* function) = 0;
};

class ICSDebuggableObjectAction {
public:
    virtual ~ICSDebuggableObjectAction() = default;
    // 0 when the routine can be debugged, else the error-centre number of the reason.
    virtual std::int32_t checkDebuggable(CMBase* function) = 0;
};

class ICSRunnableObjectActionFactory : public ICSFactory {
public:
    // The run action of the object kind (functions, 139), owned by the caller; null for any other code.
    virtual ICSFunctionAction* create(std::int32_t objectType, CMContext* context) = 0;
};
