// The lock centre's interface: reader/writer locks keyed by a 64-bit value, as a rule the address of the shared
// thing they protect (a model tree's root, a JSON file's path token, a database handle).
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

// Any number of threads may hold the read lock of a key at once; the write lock is exclusive. Locks nest per
// thread and key: a thread that already holds a key only counts the further lock, and only its outermost lock
// and its last unlock act. Writers take precedence: while a writer holds or waits for a key, readers that arrive
// later wait behind it. Callers release in the reverse order of their locks.
class ICSSyncLockCenter {
public:
    virtual ~ICSSyncLockCenter() = default;
    virtual void lockRead(std::uint64_t key) = 0;
    virtual void unlockRead(std::uint64_t key) = 0;
    // The key's read-request count (threads holding or waiting for the read lock) is above zero.
    virtual bool isReadLocked(std::uint64_t key) = 0;
    virtual bool hasWaitingReaders(std::uint64_t key) = 0;
    // A thread whose outermost hold of the key is a read lock cannot upgrade: it gets a std::exception (a
    // programming error; the centre stays usable by other threads).
    virtual void lockWrite(std::uint64_t key) = 0;
    virtual void unlockWrite(std::uint64_t key) = 0;
    // The key's write-request count (threads holding or waiting for the write lock) is above zero.
    virtual bool isWriteLocked(std::uint64_t key) = 0;
    virtual bool hasWaitingWriters(std::uint64_t key) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre every user of the engine
// shares.
class ICSSyncLockCenterFactory : public ICSFactory {
public:
    virtual ICSSyncLockCenter* create() = 0;
    virtual ICSSyncLockCenter* getShared() = 0;
};
