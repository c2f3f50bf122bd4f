// Breakpoint identifiers of the PostgreSQL debugger.
#include "engine/model/CMDebuggerBreakPointIdentifier_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMDebuggerBreakPointIdentifier_PGSQL::CMDebuggerBreakPointIdentifier_PGSQL()
    : CMDebuggerBreakPointIdentifier(ObjectType::CMDebuggerBreakPointIdentifier_PGSQL) {}
