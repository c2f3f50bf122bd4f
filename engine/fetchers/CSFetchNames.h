// Names of the objects a catalog statement is narrowed to, read from the model under each object's read lock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMObject.h"

// A text property of the object, read under its read lock; empty for a null object.
inline std::string readTextProperty(ICSAppFactory* appFactory, CMBase* object, std::int32_t id = 0) {
    if (object == nullptr) return {};
    CSPropertyAccessorScope accessor(appFactory, object, CSPropertyAccessorScope::Lock::Read);
    return accessor ? accessor->getString(id, -1) : std::string();
}

// The name of the nearest object of the class, the object itself first; empty when there is none.
template <class T>
std::string nameOfNearest(ICSAppFactory* appFactory, CMBase* object) {
    return readTextProperty(appFactory, findAncestorOfType<T>(object));
}
