// The object namer: finds names that are not yet in use, for new and copied objects and for files. Each object kind
// has its own namer, which tells where the names it must avoid come from (the model under a container, or the
// server); the numbering is shared.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;

// Names already in use, compared as exact byte strings ("Orders" and "orders" differ).
using CSUsedNames = std::unordered_set<std::string>;

class ICSObjectNamer {
public:
    virtual ~ICSObjectNamer() = default;
    // A free name for the object (a copy about to go into the container, or the source of a paste), written to
    // outName: the used names come from the server above the container when fromServer is set, else from the
    // model under it. 0, or the positive status of a failed server query; a name is produced either way (from the
    // names gathered before the failure), and callers that copy stop on a positive status. The object is not
    // renamed.
    virtual std::int32_t generateUniqueName(CMBase* object, const std::string& separator, CMBase* container,
                                            bool fromServer, std::string& outName) = 0;
    // The base name when it is not in use, else the base name, the separator and the first of 1, 2, 3, ...
    // that gives a name not in use.
    virtual std::string makeUniqueName(const std::string& baseName, const std::string& separator,
                                       const CSUsedNames& usedNames) = 0;
    // Whether the object's current name is free among the model's names under the container (never the server's).
    virtual bool isNameAvailable(CMBase* object, CMBase* container) = 0;
    // Adds the names used in the model under the container. Kinds without names of their own add nothing.
    virtual void collectModelNames(CSUsedNames& usedNames, CMBase* container) = 0;
    // Adds the names used on the server for the container; 0 or the positive status of the failed query.
    virtual std::int32_t collectServerNames(CSUsedNames& usedNames, CMBase* container) = 0;
};

// Numbering without a namer: the rule of makeUniqueName.
std::string makeNumberedName(const std::string& baseName, const std::string& separator, const CSUsedNames& usedNames);

// Makes the namer of one object-type code, owned by the caller.
using CSObjectNamerMaker = ICSObjectNamer* (*)(ICSAppFactory* appFactory, std::int32_t objectType);

// `create` makes a new namer for an object-type code, owned by the caller (deleting it deletes the whole object
// service it belongs to), or null for a code no kind serves.
class ICSObjectNamerFactory : public ICSFactory {
public:
    virtual ICSObjectNamer* create(int objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it).
    virtual void registerNamer(std::int32_t objectType, CSObjectNamerMaker maker) = 0;
};
