// The settings log and its sink.
#include "bridge/settings/SettingsLog.h"

#include <iostream>
#include <mutex>

namespace {

std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> installed;
    return installed;
}

}  // namespace

void settingsLog(const std::string& line) {
    std::lock_guard guard(sinkLock());
    if (sink()) {
        sink()(line);
    } else {
        std::cerr << "corelline: " << line << '\n';
    }
}

void setSettingsLogSink(std::function<void(const std::string&)> newSink) {
    std::lock_guard guard(sinkLock());
    sink() = std::move(newSink);
}
