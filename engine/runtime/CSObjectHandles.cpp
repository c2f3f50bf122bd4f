// The handle table: two maps under one mutex; objects that never got a handle cost one atomic read when they go.
#include "engine/runtime/CSObjectHandles.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/CMObject.h"

namespace {

struct HandleTable {
    std::mutex lock;
    std::int64_t lastHandle = 0;
    std::unordered_map<const CMObject*, std::int64_t> byObject;
    std::unordered_map<std::int64_t, CMObject*> byHandle;
};

std::atomic<bool> g_anyHandle{false};

// Never destroyed: model objects may still be deleted while statics are torn down.
HandleTable& table() {
    static auto* instance = new HandleTable;
    return *instance;
}

void revokeLocked(HandleTable& handles, const CMObject* object) {
    const auto found = handles.byObject.find(object);
    if (found == handles.byObject.end()) return;
    handles.byHandle.erase(found->second);
    handles.byObject.erase(found);
}

}  // namespace

std::int64_t obtainObjectHandle(CMObject* object) {
    if (object == nullptr) return 0;
    HandleTable& handles = table();
    std::lock_guard guard(handles.lock);
    g_anyHandle.store(true, std::memory_order_relaxed);
    auto [entry, added] = handles.byObject.try_emplace(object, 0);
    if (added) {
        entry->second = ++handles.lastHandle;
        handles.byHandle.emplace(entry->second, object);
    }
    return entry->second;
}

CMObject* resolveObjectHandle(std::int64_t handle) {
    if (handle <= 0 || !g_anyHandle.load(std::memory_order_relaxed)) return nullptr;
    HandleTable& handles = table();
    std::lock_guard guard(handles.lock);
    const auto found = handles.byHandle.find(handle);
    return found != handles.byHandle.end() ? found->second : nullptr;
}

void revokeObjectHandles(CMObject* object) {
    if (object == nullptr || !g_anyHandle.load(std::memory_order_relaxed)) return;
    HandleTable& handles = table();
    std::lock_guard guard(handles.lock);
    std::vector<const CMObject*> pending{object};
    while (!pending.empty()) {
        const CMObject* current = pending.back();
        pending.pop_back();
        revokeLocked(handles, current);
        for (CMObject* child : current->getSubObjects()) {
            if (child != nullptr) pending.push_back(child);
        }
    }
}

void forgetObjectHandle(const CMObject* object) {
    if (object == nullptr || !g_anyHandle.load(std::memory_order_relaxed)) return;
    HandleTable& handles = table();
    std::lock_guard guard(handles.lock);
    revokeLocked(handles, object);
}
