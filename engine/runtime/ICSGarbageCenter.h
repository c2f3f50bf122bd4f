// The garbage centre's interface: model objects taken out of the tree are kept alive to the end of the run.
#pragma once

#include "engine/runtime/ICSAppFactory.h"

class CMObject;

// Takes over model objects that left the object tree while other parts may still hold pointers to them, and
// deletes them only when the centre itself is destroyed (in practice at the end of the process). The caller must
// have unlinked the object from every list and parent first. Callable from any thread.
class ICSGarbageCenter {
public:
    virtual ~ICSGarbageCenter() = default;
    // Takes ownership of the object; adding the same pointer again changes nothing.
    virtual void addGarbage(CMObject* object) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSGarbageCenterFactory : public ICSFactory {
public:
    virtual ICSGarbageCenter* create() = 0;
    virtual ICSGarbageCenter* getShared() = 0;
};
