// The default object centre: one fresh model object per object kind and server version, with a lock-free property
// accessor on it, so that windows can show what a property holds on a new object of the kind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/runtime/ICSAppFactory.h"

class CMObject;
class ICSPropertyAccessor;
class ICSSyncLock;

class ICSDefaultObjectCenter {
public:
    virtual ~ICSDefaultObjectCenter() = default;
    // The default object of the kind, with the values a new object has on a server of the version (0: as the
    // object factory makes it). Owned by the centre and alive as long as it; never changed once answered, so any
    // thread may read it without a lock. Null for a kind the object factory does not make.
    virtual CMObject* obtainDefaultObject(std::int32_t objectType, std::int32_t serverVersion) = 0;
    // The read-only accessor on that object, its lock layer off; owned by the centre. Never write through it.
    virtual ICSPropertyAccessor* obtainDefaultObjectAccessor(std::int32_t objectType, std::int32_t serverVersion) = 0;
};

// Entries are made on first request, one per (kind, version), and live until the centre is deleted. A request for
// another version makes another entry instead of preparing a shared object again, so readers holding an earlier
// answer never see its values change.
class CSDefaultObjectCenter final : public ICSDefaultObjectCenter {
public:
    explicit CSDefaultObjectCenter(ICSAppFactory* appFactory);
    ~CSDefaultObjectCenter() override;
    CSDefaultObjectCenter(const CSDefaultObjectCenter&) = delete;
    CSDefaultObjectCenter& operator=(const CSDefaultObjectCenter&) = delete;

    CMObject* obtainDefaultObject(std::int32_t objectType, std::int32_t serverVersion) override;
    ICSPropertyAccessor* obtainDefaultObjectAccessor(std::int32_t objectType, std::int32_t serverVersion) override;

private:
    struct Entry {
        CMObject* object = nullptr;                // owned
        ICSPropertyAccessor* accessor = nullptr;  // owned
    };
    const Entry& obtainEntry(std::int32_t objectType, std::int32_t serverVersion);

    ICSAppFactory* m_appFactory;  // not owned
    std::map<std::pair<std::int32_t, std::int32_t>, Entry> m_entries;
    std::unique_ptr<ICSSyncLock> m_lock;
};

// `create` makes an independent centre owned by the caller; `getShared` hands out the one centre of the process,
// made on first use and kept until the factory goes.
class ICSDefaultObjectCenterFactory : public ICSFactory {
public:
    virtual ICSDefaultObjectCenter* create() = 0;
    virtual ICSDefaultObjectCenter* getShared() = 0;
};
