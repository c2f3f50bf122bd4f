// The installed backend, and how the main queue wakes its event loop.
#include "ui/kit/Backend.h"

#include "ui/kit/Queues.h"

#include <atomic>

namespace kit {
namespace {
std::atomic<Backend*> gBackend{nullptr};
}

Backend* backend() { return gBackend.load(std::memory_order_acquire); }

void setBackend(Backend* b) {
    gBackend.store(b, std::memory_order_release);
    if (b != nullptr)
        MainQueue::runQueue().setWakeup([] {
            if (auto* current = backend()) current->wakeMainQueue();
        });
    else
        MainQueue::runQueue().setWakeup(nullptr);
}

}  // namespace kit

#include "ui/kit/CodeEditorView.h"

std::unique_ptr<kit::CodeEditorPeer> kit::Backend::makeCodeEditorPeer(CodeEditorView&) { return nullptr; }
