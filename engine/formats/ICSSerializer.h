// The serializer of model objects: a small JSON description that identifies an object (name, kind, file path) and
// makes a new, empty object of the right class back from it.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class COJson;
class ICOJsonValue;

class ICSSerializer {
public:
    virtual ~ICSSerializer() = default;
    // A new document owned by the caller; the object is not changed and must not be null.
    virtual COJson* serialize(CMBase* object) = 0;
    // A new object owned by the caller, or null when the description is incomplete or names no kind that can be
    // made; nothing is left behind on failure.
    virtual CMBase* deserialize(ICOJsonValue* value) = 0;
};

// Makes a serializer for one object-type code.
using CSSerializerMaker = ICSSerializer* (*)(ICSAppFactory* appFactory, std::int32_t objectType);

// `create` makes a new serializer for an object-type code, owned by the caller (deleting it deletes the whole
// service it belongs to), or null for a code that no service serves.
class ICSSerializerFactory : public ICSFactory {
public:
    virtual ICSSerializer* create(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it). The object services of each kind
    // register their own service here when they replace the shared serializer.
    virtual void registerSerializer(std::int32_t objectType, CSSerializerMaker maker) = 0;
};
