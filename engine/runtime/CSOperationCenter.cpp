// The operation centre: numbered running operations, their cancellation, and their begin and end events.
#include "engine/runtime/CSOperationCenter.h"

#include <utility>

#include "engine/runtime/ICSNotificationCenter.h"

CSOperationCenter::CSOperationCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_lock(m_syncLockFactory->createMutex()) {}

std::int32_t CSOperationCenter::startOperation() { return startOperation(std::string(), nullptr, {}); }

std::int32_t CSOperationCenter::startOperation(CSOperationCancelHandler cancelHandler) {
    return startOperation(std::string(), nullptr, std::move(cancelHandler));
}

std::int32_t CSOperationCenter::startOperation(const std::string& name, void* owner) {
    return startOperation(name, owner, {});
}

std::int32_t CSOperationCenter::startOperation(const std::string& name, void* owner,
                                               CSOperationCancelHandler cancelHandler) {
    std::int32_t number = 0;
    {
        CSSyncLockGuard guard(*m_lock);
        number = ++m_lastNumber;
        m_operations.emplace(number, Entry{name, owner, false, std::move(cancelHandler)});
    }
    post(CSNotificationName::CSOperationBegin, owner, name);
    return number;
}

std::int32_t CSOperationCenter::startOperationUnlessRunning(const std::string& name, void* owner,
                                                            CSOperationCancelHandler cancelHandler) {
    std::int32_t number = 0;
    {
        CSSyncLockGuard guard(*m_lock);
        if (findLocked(name, owner) != -1) {
            return -1;
        }
        number = ++m_lastNumber;
        m_operations.emplace(number, Entry{name, owner, false, std::move(cancelHandler)});
    }
    post(CSNotificationName::CSOperationBegin, owner, name);
    return number;
}

void CSOperationCenter::endOperation(std::int32_t number) {
    void* owner = nullptr;
    std::string name;
    {
        CSSyncLockGuard guard(*m_lock);
        auto found = m_operations.find(number);
        if (found != m_operations.end()) {
            owner = found->second.owner;
            name = std::move(found->second.name);
            m_operations.erase(found);
        }
    }
    post(CSNotificationName::CSOperationEnd, owner, name);
}

void CSOperationCenter::post(const char* event, void* owner, const std::string& name) {
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(event, owner,
                                                                                const_cast<char*>(name.c_str()));
}

bool CSOperationCenter::isOperationCancelled(std::int32_t number) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_operations.find(number);
    return found == m_operations.end() || found->second.cancelled;
}

void CSOperationCenter::cancelOperation(std::int32_t number) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_operations.find(number);
    if (found == m_operations.end()) {
        return;
    }
    found->second.cancelled = true;
    if (found->second.cancelHandler) {
        found->second.cancelHandler();
    }
}

template <class Match>
void CSOperationCenter::cancelWhere(Match match) {
    CSSyncLockGuard guard(*m_lock);
    for (auto& [number, entry] : m_operations) {
        if (match(entry)) {
            entry.cancelled = true;
        }
    }
}

void CSOperationCenter::cancelOperationsOf(void* owner) {
    cancelWhere([owner](const Entry& entry) { return entry.owner == owner; });
}

void CSOperationCenter::cancelOperationsNamed(const std::string& name) {
    cancelWhere([&name](const Entry& entry) { return entry.name == name; });
}

std::int32_t CSOperationCenter::findOperation(const std::string& name, void* owner) {
    CSSyncLockGuard guard(*m_lock);
    return findLocked(name, owner);
}

std::int32_t CSOperationCenter::findLocked(const std::string& name, void* owner) const {
    for (const auto& [number, entry] : m_operations) {
        if (entry.owner == owner && entry.name == name) {
            return number;
        }
    }
    return -1;
}
