// The error centre and its factory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSyncLock.h"

class CSErrorCenter final : public ICSErrorCenter {
public:
    explicit CSErrorCenter(ICSAppFactory* appFactory);

    std::int32_t addError(const std::string& code, const std::string& message) override;
    bool takeError(std::int32_t number, std::string& code, std::string& message) override;
    bool getError(std::int32_t number, std::string& code, std::string& message) override;
    void removeError(std::int32_t number) override;

private:
    struct Entry {
        std::string code;
        std::string message;
    };

    bool copyOut(std::int32_t number, std::string& code, std::string& message, bool remove);

    ICSAppFactory* m_appFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    std::unique_ptr<ICSSyncLock> m_lock;
    std::map<std::int32_t, Entry> m_errors;
    std::int32_t m_lastNumber = 0;
};

class CSErrorCenterFactory final : public CSSharedFactory<ICSErrorCenterFactory, CSErrorCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
