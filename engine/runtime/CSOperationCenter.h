// The operation centre and its factory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncLock.h"

class CSOperationCenter final : public ICSOperationCenter {
public:
    explicit CSOperationCenter(ICSAppFactory* appFactory);

    std::int32_t startOperation() override;
    std::int32_t startOperation(CSOperationCancelHandler cancelHandler) override;
    std::int32_t startOperation(const std::string& name, void* owner) override;
    std::int32_t startOperation(const std::string& name, void* owner, CSOperationCancelHandler cancelHandler) override;
    std::int32_t startOperationUnlessRunning(const std::string& name, void* owner,
                                             CSOperationCancelHandler cancelHandler = {}) override;
    void endOperation(std::int32_t number) override;
    bool isOperationCancelled(std::int32_t number) override;
    void cancelOperation(std::int32_t number) override;
    void cancelOperationsOf(void* owner) override;
    void cancelOperationsNamed(const std::string& name) override;
    std::int32_t findOperation(const std::string& name, void* owner) override;

private:
    struct Entry {
        std::string name;
        void* owner;
        bool cancelled;
        CSOperationCancelHandler cancelHandler;
    };

    // The smallest number of that name and owner, or -1; the lock is held.
    std::int32_t findLocked(const std::string& name, void* owner) const;
    void post(const char* event, void* owner, const std::string& name);
    // Marks every entry for which `match` holds cancelled, without calling handlers.
    template <class Match>
    void cancelWhere(Match match);

    ICSAppFactory* m_appFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    std::unique_ptr<ICSSyncLock> m_lock;
    std::map<std::int32_t, Entry> m_operations;
    std::int32_t m_lastNumber = 0;
};

class CSOperationCenterFactory final : public CSSharedFactory<ICSOperationCenterFactory, CSOperationCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
