// Registration of the object services of routines, operators, types, domains and sequences.
#pragma once

#include "engine/runtime/ICSAppFactory.h"

// Functions (139), aggregates (0) and their argument types (1), operators (301) and operator-class members (302,
// 304), types (515 to 521), composite members (518), domains (103) and sequences (412), each in the roles it plays.
void registerRoutineAndTypeServices(ICSAppFactory* appFactory);
