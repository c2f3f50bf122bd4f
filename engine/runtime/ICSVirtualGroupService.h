// The virtual-group service as the object actions see it: taking objects out of the virtual groups of their
// project and putting objects into a group.
#pragma once

#include "engine/runtime/COList.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMVirtualGroup;

class ICSVirtualGroupService {
public:
    virtual ~ICSVirtualGroupService() = default;
    // Takes each object out of every virtual group of its project that lists it.
    virtual void removeObjects(const COList<CMBase*>& objects) = 0;
    // Puts each object into the group (an object already listed stays once).
    virtual void addObjects(const COList<CMBase*>& objects, CMVirtualGroup* group) = 0;
};

class ICSVirtualGroupServiceFactory : public ICSFactory {
public:
    // A new service owned by the caller.
    virtual ICSVirtualGroupService* create() = 0;
};
