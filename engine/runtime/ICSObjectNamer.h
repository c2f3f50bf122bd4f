// The object namer: finds names that are not yet in use, for copies of objects and files.
#pragma once

#include <set>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class ICSObjectNamer {
public:
    virtual ~ICSObjectNamer() = default;
    // The base name when it is not in use, else the base name, the separator and the first of 1, 2, 3, ...
    // that gives a name not in use (exact comparison).
    virtual std::string makeUniqueName(const std::string& baseName, const std::string& separator,
                                       const std::set<std::string>& usedNames) = 0;
};

// `create` makes a new namer for an object-type code, owned by the caller.
class ICSObjectNamerFactory : public ICSFactory {
public:
    virtual ICSObjectNamer* create(int objectType) = 0;
};
