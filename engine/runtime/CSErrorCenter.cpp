// The error centre: error code texts and messages kept under numbers.
#include "engine/runtime/CSErrorCenter.h"

#include <utility>

CSErrorCenter::CSErrorCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_lock(m_syncLockFactory->createMutex()) {}

std::int32_t CSErrorCenter::addError(const std::string& code, const std::string& message) {
    Entry entry{code, message};
    CSSyncLockGuard guard(*m_lock);
    const std::int32_t number = ++m_lastNumber;
    m_errors.emplace(number, std::move(entry));
    return number;
}

bool CSErrorCenter::takeError(std::int32_t number, std::string& code, std::string& message) {
    return copyOut(number, code, message, true);
}

bool CSErrorCenter::getError(std::int32_t number, std::string& code, std::string& message) {
    return copyOut(number, code, message, false);
}

bool CSErrorCenter::copyOut(std::int32_t number, std::string& code, std::string& message, bool remove) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_errors.find(number);
    if (found == m_errors.end()) {
        return false;
    }
    code = found->second.code;
    message = found->second.message;
    if (remove) {
        m_errors.erase(found);
    }
    return true;
}

void CSErrorCenter::removeError(std::int32_t number) {
    CSSyncLockGuard guard(*m_lock);
    m_errors.erase(number);
}
