// The garbage centre and its factory.
#pragma once

#include <memory>
#include <unordered_set>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSSyncLock.h"

class CSGarbageCenter final : public ICSGarbageCenter {
public:
    explicit CSGarbageCenter(ICSAppFactory* appFactory);
    // Deletes every object it holds, each once.
    ~CSGarbageCenter() override;
    CSGarbageCenter(const CSGarbageCenter&) = delete;
    CSGarbageCenter& operator=(const CSGarbageCenter&) = delete;

    void addGarbage(CMObject* object) override;
    bool containsGarbage(CMObject* object);

private:
    ICSAppFactory* m_appFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    std::unique_ptr<ICSSyncLock> m_lock;
    std::unordered_set<CMObject*> m_garbage;
};

class CSGarbageCenterFactory final : public CSSharedFactory<ICSGarbageCenterFactory, CSGarbageCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
