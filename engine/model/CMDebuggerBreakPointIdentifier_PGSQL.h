// The identifier of a breakpoint of the PostgreSQL debugger: the function (its object id as text), the line and
// the target, as the server's breakpoint list gives them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMDebuggerBreakPointIdentifier : public CMObject {
public:
    using CMObject::CMObject;
    // A copy of the function the breakpoint is in, as text.
    virtual std::string copyFunction() const = 0;
};

class CMDebuggerBreakPointIdentifier_PGSQL : public CMDebuggerBreakPointIdentifier {
public:
    CMDebuggerBreakPointIdentifier_PGSQL();
    std::string copyFunction() const override { return function; }

    // Column "func".
    std::string function;
    // Column "linenumber".
    std::int32_t lineNumber = 0;
    // Column "targetname".
    std::string targetName;
};
