// The error centre: error code texts and messages kept under numbers.
#include "engine/runtime/CSErrorCenter.h"

#include <limits>
#include <utility>

CSErrorCenter::CSErrorCenter(ICSAppFactory* appFactory, std::int32_t lastNumber)
    : m_appFactory(appFactory),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_lock(m_syncLockFactory->createMutex()),
      m_lastNumber(lastNumber > 0 ? lastNumber : 0) {}

std::int32_t CSErrorCenter::addError(const std::string& code, const std::string& message) {
    Entry entry{code, message, 0};
    CSSyncLockGuard guard(*m_lock);
    // Reports nobody takes must not pile up without end.
    while (m_errors.size() >= kMaxKeptErrors) erase(m_errors.find(m_byAge.begin()->second));
    // After the largest number the count starts again at 1; a number still held is skipped (the backlog bound
    // keeps this loop short).
    std::int32_t number = m_lastNumber;
    do {
        number = number == std::numeric_limits<std::int32_t>::max() ? 1 : number + 1;
    } while (m_errors.count(number) != 0);
    m_lastNumber = number;
    entry.sequence = ++m_sequence;
    m_byAge.emplace(entry.sequence, number);
    m_errors.emplace(number, std::move(entry));
    return number;
}

void CSErrorCenter::erase(std::map<std::int32_t, Entry>::iterator entry) {
    m_byAge.erase(entry->second.sequence);
    m_errors.erase(entry);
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
        erase(found);
    }
    return true;
}

void CSErrorCenter::removeError(std::int32_t number) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_errors.find(number);
    if (found != m_errors.end()) erase(found);
}
