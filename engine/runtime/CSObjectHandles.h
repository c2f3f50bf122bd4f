// Handles of model objects for lists that outlive the call that made them (pick lists, menus): a list carries a
// number instead of the object's address, and whoever uses the item turns the number back into the object here.
// A handle goes stale when its object leaves the tree for the garbage centre or is deleted; a stale handle resolves
// to null, never to a removed or reused object.
#pragma once

#include <cstdint>

class CMObject;

// The object's handle (counted from 1, the same for the object as long as it lives in the tree); 0 for null.
std::int64_t obtainObjectHandle(CMObject* object);
// The object the handle was made for; null for 0, an unknown handle or one that went stale.
CMObject* resolveObjectHandle(std::int64_t handle);
// Makes the handles of the object and of all its sub-objects stale. Called when the object is deleted or handed
// to the garbage centre.
void revokeObjectHandles(CMObject* object);
// Makes the handle of this one object stale; the model root calls it as an object is deleted.
void forgetObjectHandle(const CMObject* object);
