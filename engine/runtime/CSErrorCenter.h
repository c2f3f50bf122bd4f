// The error centre and its factory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSyncLock.h"

// Numbers run from 1 to the largest 32-bit number and then start again at 1, skipping numbers still held. At most
// kMaxKeptErrors reports are kept: when nobody takes them, the oldest goes to make room for a new one.
class CSErrorCenter final : public ICSErrorCenter {
public:
    static constexpr std::size_t kMaxKeptErrors = 10000;

    // `lastNumber`: the number handed out last (tests start near the end of the range with it).
    explicit CSErrorCenter(ICSAppFactory* appFactory, std::int32_t lastNumber = 0);

    std::int32_t addError(const std::string& code, const std::string& message) override;
    bool takeError(std::int32_t number, std::string& code, std::string& message) override;
    bool getError(std::int32_t number, std::string& code, std::string& message) override;
    void removeError(std::int32_t number) override;

private:
    struct Entry {
        std::string code;
        std::string message;
        std::uint64_t sequence = 0;  // order of reporting
    };

    bool copyOut(std::int32_t number, std::string& code, std::string& message, bool remove);
    // With the lock held.
    void erase(std::map<std::int32_t, Entry>::iterator entry);

    ICSAppFactory* m_appFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    std::unique_ptr<ICSSyncLock> m_lock;
    std::map<std::int32_t, Entry> m_errors;
    std::map<std::uint64_t, std::int32_t> m_byAge;  // sequence to number, oldest first
    std::int32_t m_lastNumber;
    std::uint64_t m_sequence = 0;
};

class CSErrorCenterFactory final : public CSSharedFactory<ICSErrorCenterFactory, CSErrorCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
