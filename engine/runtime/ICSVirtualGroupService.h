// The virtual-group service as the object actions see it: taking objects out of the virtual groups of their
// project and putting objects into a group.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/COList.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMHolder;
class CMVirtualGroup;

// Kinds of virtual groups (what their members are).
namespace CMVirtualGroupType {
inline constexpr std::int32_t Connection = 1;
inline constexpr std::int32_t Table = 2;
inline constexpr std::int32_t View = 3;
inline constexpr std::int32_t Function = 4;
inline constexpr std::int32_t Event = 5;
inline constexpr std::int32_t Index = 6;
inline constexpr std::int32_t Trigger = 7;
inline constexpr std::int32_t SQLServerBackup = 8;
inline constexpr std::int32_t Query = 9;
inline constexpr std::int32_t Report = 10;
inline constexpr std::int32_t Backup = 11;
inline constexpr std::int32_t Schedule = 12;
inline constexpr std::int32_t Model = 13;
inline constexpr std::int32_t MaterializedView = 14;
inline constexpr std::int32_t MapReduce = 15;
inline constexpr std::int32_t GridFS = 16;
}  // namespace CMVirtualGroupType

// The groups live in the model (each holder's group lists, each member's group link) and in the virtual groups
// file ("vgroup.json"), which the operations keep in step: every change is written to both, and a fetch rebuilds
// the model's groups of a holder from the file.
class ICSVirtualGroupService {
public:
    virtual ~ICSVirtualGroupService() = default;
    // Whether the operations post the list-fetched event of the changed list (on by default).
    virtual void setNotifyEnabled(bool enabled) = 0;
    virtual void fetchVirtualGroups(CMHolder* holder, std::int32_t kind) = 0;
    // A new group named "New Group" (or "New Group <n>"), kept in the holder's group list.
    virtual CMVirtualGroup* createVirtualGroup(CMHolder* holder, std::int32_t kind) = 0;
    // Puts the objects of the first object's project into the group, each out of its previous group first.
    virtual void addObjectsToVirtualGroup(const COList<CMBase*>& objects, CMVirtualGroup* group) = 0;
    // Takes the objects that share the first object's project and group out of that group.
    virtual void removeObjectsFromVirtualGroup(const COList<CMBase*>& objects) = 0;
    // 0, or the error number of "The group name is either invalid or already exist".
    virtual std::int32_t renameVirtualGroup(CMVirtualGroup* group, const std::string& name) = 0;
    // Deletes the groups of the first group's project; their members stay, ungrouped.
    virtual std::int32_t dropVirtualGroups(const COList<CMBase*>& groups) = 0;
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
