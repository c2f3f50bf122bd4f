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

template <class Change>
void change(Change&& apply) {
    std::lock_guard guard(callbacksLock());
    apply(installedCallbacks());
}

}  // namespace

void CSBridgeCallbacks::install(STBridgeCallbacks callbacks) {
    change([&](STBridgeCallbacks& installed) { installed = std::move(callbacks); });
}

STBridgeCallbacks CSBridgeCallbacks::current() {
    std::lock_guard guard(callbacksLock());
    return installedCallbacks();
}

void CSBridgeCallbacks::setKeyChainCallbacks(decltype(STBridgeCallbacks::keyChainLoad) load,
                                             decltype(STBridgeCallbacks::keyChainSave) save) {
    change([&](STBridgeCallbacks& installed) {
        installed.keyChainLoad = std::move(load);
        installed.keyChainSave = std::move(save);
    });
}

void CSBridgeCallbacks::setConnDataCallbacks(decltype(STBridgeCallbacks::readConnectionData) load,
                                             decltype(STBridgeCallbacks::writeConnectionData) save) {
    change([&](STBridgeCallbacks& installed) {
        installed.readConnectionData = std::move(load);
        installed.writeConnectionData = std::move(save);
    });
}

void CSBridgeCallbacks::setInfoDataCallbacks(decltype(STBridgeCallbacks::readInfoData) load,
                                             decltype(STBridgeCallbacks::writeInfoData) save) {
    change([&](STBridgeCallbacks& installed) {
        installed.readInfoData = std::move(load);
        installed.writeInfoData = std::move(save);
    });
}

void CSBridgeCallbacks::setCloudCallbacks(decltype(STBridgeCallbacks::cloudDeviceData) deviceData,
                                          decltype(STBridgeCallbacks::cloudAccountDataLoad) accountDataLoad,
                                          decltype(STBridgeCallbacks::cloudAccountDataSave) accountDataSave,
                                          decltype(STBridgeCallbacks::cloudAccountDataClear) accountDataClear,
                                          decltype(STBridgeCallbacks::cloudAskUserAction) askUserAction,
                                          decltype(STBridgeCallbacks::cloudAccount) userId,
                                          decltype(STBridgeCallbacks::cloudLocalize) localize) {
    change([&](STBridgeCallbacks& installed) {
        installed.cloudDeviceData = std::move(deviceData);
        installed.cloudAccountDataLoad = std::move(accountDataLoad);
        installed.cloudAccountDataSave = std::move(accountDataSave);
        installed.cloudAccountDataClear = std::move(accountDataClear);
        installed.cloudAskUserAction = std::move(askUserAction);
        installed.cloudAccount = std::move(userId);
        installed.cloudLocalize = std::move(localize);
    });
}

void CSBridgeCallbacks::setAppSupportFolderCallbacks(
    decltype(STBridgeCallbacks::applicationSupportFolder) common,
    decltype(STBridgeCallbacks::applicationSupportProductLineFolder) productLine) {
    change([&](STBridgeCallbacks& installed) {
        installed.applicationSupportFolder = std::move(common);
        installed.applicationSupportProductLineFolder = std::move(productLine);
    });
}

void CSBridgeCallbacks::setScheduleDataCallbacks(decltype(STBridgeCallbacks::readScheduleData) load,
                                                 decltype(STBridgeCallbacks::writeScheduleData) save) {
    change([&](STBridgeCallbacks& installed) {
        installed.readScheduleData = std::move(load);
        installed.writeScheduleData = std::move(save);
    });
}

void CSBridgeCallbacks::setSSHFolderCallback(decltype(STBridgeCallbacks::sshFolder) folder) {
    change([&](STBridgeCallbacks& installed) { installed.sshFolder = std::move(folder); });
}

void CSBridgeCallbacks::setSSHHostKeyCallback(decltype(STBridgeCallbacks::sshAcceptHostKey) accept) {
    change([&](STBridgeCallbacks& installed) { installed.sshAcceptHostKey = std::move(accept); });
}

void CSBridgeCallbacks::setLocalizationCallback(decltype(STBridgeCallbacks::localize) localize) {
    change([&](STBridgeCallbacks& installed) { installed.localize = std::move(localize); });
}
