// Test support of the controller's tests: the engine events of one name posted while a recorder lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {

// Subject and user-information text of each event (empty for none); for events whose user information is
// no text, only the subjects mean anything.
struct EventRecorder {
    EventRecorder(ICSAppFactory* app, const std::string& name)
        : observer(app->getNotificationCenterFactory()->getShared()->addObserver(
              name, nullptr, [this](std::string, void* subject, void* info) {
                  subjects.push_back(subject);
                  texts.emplace_back(info != nullptr ? static_cast<const char*>(info) : "");
              })) {}
    std::vector<void*> subjects;
    std::vector<std::string> texts;
    std::unique_ptr<ICSObserver> observer;
};

}  // namespace corelline::test
