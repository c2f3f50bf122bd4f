// Reads of model objects under the read lock of their property accessor, the way every object service reads a
// holder's lists while fetchers may change them.
#pragma once

#include <functional>

#include "engine/runtime/ICSAppFactory.h"

class CMObject;

// Runs the read with the object's accessor read-locked, then releases the lock and deletes the accessor. An object
// without an accessor is read as it is.
void readLocked(ICSAppFactory* appFactory, CMObject* object, const std::function<void()>& read);
