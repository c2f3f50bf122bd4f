// The object factory's interface: a new, blank model object of any kind from nothing but its object-type code.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMObject;

// Makes a new object for the requested code; the code is passed so that one class can serve several codes.
using CSObjectMaker = CMObject* (*)(std::int32_t objectType);

class ICSObjectFactory : public ICSFactory {
public:
    // A new default object of the class that owns the code, owned by the caller; null for a code not served.
    virtual CMObject* createObject(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it). The engine's model classes are
    // registered when the factory is made; tests and late-loaded parts add their own.
    virtual void registerMaker(std::int32_t objectType, CSObjectMaker maker) = 0;
};
