// The installed interface hooks.
#include "bridge/settings/CSInterfaceHooks.h"

#include <mutex>

namespace {

std::mutex& hooksLock() {
    static std::mutex lock;
    return lock;
}

STInterfaceHooks& installedHooks() {
    static STInterfaceHooks hooks;
    return hooks;
}

}  // namespace

void CSInterfaceHooks::install(STInterfaceHooks hooks) {
    std::lock_guard guard(hooksLock());
    installedHooks() = std::move(hooks);
}

STInterfaceHooks CSInterfaceHooks::current() {
    std::lock_guard guard(hooksLock());
    return installedHooks();
}

int CSInterfaceHooks::runModalAlert(const STAlert& alert) {
    const STInterfaceHooks hooks = current();
    return hooks.runModalAlert ? hooks.runModalAlert(alert) : -1;
}

void CSInterfaceHooks::showAlert(const STAlert& alert) {
    const STInterfaceHooks hooks = current();
    if (hooks.showAlert) hooks.showAlert(alert);
}

bool CSInterfaceHooks::isDarkTheme() {
    const STInterfaceHooks hooks = current();
    return hooks.isDarkTheme ? hooks.isDarkTheme() : false;
}

std::string CSInterfaceHooks::localized(const std::string& key, const std::string& table) {
    const STInterfaceHooks hooks = current();
    if (!hooks.localizedString) return key;
    std::string text = hooks.localizedString(table, key);
    return text.empty() ? key : text;
}
