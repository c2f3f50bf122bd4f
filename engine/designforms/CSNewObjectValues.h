// The starting values of a new model object, given by its kind's value preparator.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;

// Lets the value preparator of the object's kind give it the values of a new object on a server of the version;
// nothing for a kind without a preparator.
void prepareNewObjectValues(ICSAppFactory* appFactory, CMBase* object, std::int64_t serverVersion);
