// The process-wide bridge callbacks.
#include "engine/runtime/CSBridgeCallbacks.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& callbacksLock() {
    static std::mutex lock;
    return lock;
}

STBridgeCallbacks& installedCallbacks() {
    static STBridgeCallbacks callbacks;
    return callbacks;
}

}  // namespace

void CSBridgeCallbacks::install(STBridgeCallbacks callbacks) {
    std::lock_guard guard(callbacksLock());
    installedCallbacks() = std::move(callbacks);
}

STBridgeCallbacks CSBridgeCallbacks::current() {
    std::lock_guard guard(callbacksLock());
    return installedCallbacks();
}
