// The lock centre: per-key reader/writer locks with per-thread nesting and writer precedence.
#include "engine/runtime/CSSyncLockCenter.h"

#include <exception>

using Token = ICSSyncCondition::Token;

CSSyncLockCenter::CSSyncLockCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_conditionFactory(appFactory->getSyncConditionFactory()),
      m_guard(appFactory->getSyncLockFactory()->createRecursiveMutex()) {}

CSSyncLockCenter::~CSSyncLockCenter() = default;

// Runs with the guard held. Keeps the calling thread's nesting depth for the key. An unlock that matches no hold
// of the thread is answered as nested, so it changes nothing; the unlock that ends the thread's last hold releases
// the kind of lock the thread took first (`releaseAsRead`), whatever kind the call names.
CSSyncLockCenter::Step CSSyncLockCenter::nest(std::uint64_t key, Op op, bool* releaseAsRead) {
    const auto threadKey = std::make_pair(key, std::this_thread::get_id());
    auto found = m_threads.find(threadKey);
    const bool isLock = op == Op::LockRead || op == Op::LockWrite;
    if (!isLock) {
        if (found == m_threads.end()) {
            return Step::Nested;
        }
        if (--found->second.depth > 0) {
            return Step::Nested;
        }
        *releaseAsRead = found->second.firstLockWasRead;
        m_threads.erase(found);
        return Step::Outermost;
    }
    if (found == m_threads.end()) {
        found = m_threads.emplace(threadKey, ThreadHold{0, op == Op::LockRead}).first;
    }
    if (op == Op::LockWrite && found->second.firstLockWasRead) {
        return Step::Upgrade;
    }
    return found->second.depth++ > 0 ? Step::Nested : Step::Outermost;
}

void CSSyncLockCenter::ensureKey(std::uint64_t key) {
    if (m_gates.count(key) != 0) {
        return;
    }
    Gates gates;
    gates.reader.reset(m_conditionFactory->create());
    gates.writer.reset(m_conditionFactory->create());
    m_gates.emplace(key, std::move(gates));
    m_counts.emplace(key, Counts{});
}

CSSyncLockCenter::KeyState CSSyncLockCenter::stateOf(std::uint64_t key) {
    Gates& gates = m_gates[key];
    return KeyState{gates.reader.get(), gates.writer.get(), m_counts[key]};
}

CSSyncLockCenter::Counts* CSSyncLockCenter::countsOf(std::uint64_t key) {
    auto found = m_counts.find(key);
    return found == m_counts.end() ? nullptr : &found->second;
}

void CSSyncLockCenter::lockRead(std::uint64_t key) {
    bool unused = false;
    m_guard->lock();
    if (nest(key, Op::LockRead, &unused) == Step::Nested) {
        m_guard->unlock();
        return;
    }
    ensureKey(key);
    auto [reader, writer, counts] = stateOf(key);
    m_guard->unlock();

    Token* writerHold = writer->lock();
    Token* readerHold = reader->lock();
    m_guard->lock();
    ++counts.readRequests;
    if (counts.waitingReaders == 0 && counts.writeRequests == 0 && counts.waitingWriters == 0) {
        ++counts.activeReaders;
        writer->setSignaled(writerHold, false);
        m_guard->unlock();
        reader->unlock(readerHold);
        writer->unlock(writerHold);
        return;
    }
    ++counts.waitingReaders;
    m_guard->unlock();
    reader->unlock(readerHold);
    writer->unlock(writerHold);

    // Queue behind the writers: the check and the wait both happen under the reader gate's lock, and every
    // release signals while holding it, so no signal falls between them.
    readerHold = reader->lock();
    m_guard->lock();
    bool mustWait = true;
    if (counts.writeRequests == 0 && counts.waitingWriters == 0) {
        ++counts.activeReaders;
        mustWait = false;
    }
    m_guard->unlock();
    if (mustWait) {
        reader->wait(readerHold);
    }
    m_guard->lock();
    --counts.waitingReaders;
    if (mustWait) {
        ++counts.activeReaders;
        // A wait consumes the reader gate's signal, so one release lets one waiting reader through. With no writer
        // holding or waiting, the woken reader passes the signal on to the next waiting reader; otherwise a reader
        // would wait behind another reader (and forever, if that one waits for this one).
        if (counts.waitingReaders > 0 && counts.writeRequests == 0 && counts.waitingWriters == 0) {
            reader->setSignaled(readerHold, true);
            reader->notifyAll();
        }
    }
    m_guard->unlock();
    reader->unlock(readerHold);
}

void CSSyncLockCenter::unlockRead(std::uint64_t key) { unlock(key, Op::UnlockRead); }

void CSSyncLockCenter::unlock(std::uint64_t key, Op op) {
    bool asRead = op == Op::UnlockRead;
    m_guard->lock();
    const Step step = nest(key, op, &asRead);
    const bool known = m_gates.count(key) != 0;
    m_guard->unlock();
    if (step == Step::Nested || !known) {
        return;
    }
    if (asRead) {
        releaseRead(key);
    } else {
        releaseWrite(key);
    }
}

void CSSyncLockCenter::releaseRead(std::uint64_t key) {
    m_guard->lock();
    auto [reader, writer, counts] = stateOf(key);
    m_guard->unlock();

    Token* writerHold = writer->lock();
    Token* readerHold = reader->lock();
    m_guard->lock();
    if (counts.readRequests > 0) {
        --counts.readRequests;
    }
    if (counts.activeReaders > 0) {
        const bool noWriters = counts.writeRequests == 0 && counts.waitingWriters == 0;
        --counts.activeReaders;
        reader->setSignaled(readerHold, noWriters);
        writer->setSignaled(writerHold, counts.activeReaders == 0 && !noWriters);
        if (noWriters) {
            reader->notifyAll();
        } else if (counts.activeReaders == 0) {
            writer->notifyOne();
        }
    }
    m_guard->unlock();
    reader->unlock(readerHold);
    writer->unlock(writerHold);
}

void CSSyncLockCenter::lockWrite(std::uint64_t key) {
    bool unused = false;
    m_guard->lock();
    const Step step = nest(key, Op::LockWrite, &unused);
    if (step == Step::Upgrade) {
        m_guard->unlock();
        throw std::exception();
    }
    if (step == Step::Nested) {
        m_guard->unlock();
        return;
    }
    ensureKey(key);
    auto [reader, writer, counts] = stateOf(key);
    m_guard->unlock();

    Token* writerHold = writer->lock();
    Token* readerHold = reader->lock();
    m_guard->lock();
    const bool busy = counts.writeRequests != 0 || counts.activeReaders != 0;
    ++counts.writeRequests;
    if (busy) {
        ++counts.waitingWriters;
        m_guard->unlock();
        reader->unlock(readerHold);
        writer->wait(writerHold);
        readerHold = reader->lock();
        m_guard->lock();
        --counts.waitingWriters;
    }
    reader->setSignaled(readerHold, false);
    writer->setSignaled(writerHold, false);
    m_guard->unlock();
    reader->unlock(readerHold);
    writer->unlock(writerHold);
}

void CSSyncLockCenter::unlockWrite(std::uint64_t key) { unlock(key, Op::UnlockWrite); }

void CSSyncLockCenter::releaseWrite(std::uint64_t key) {
    m_guard->lock();
    auto [reader, writer, counts] = stateOf(key);
    m_guard->unlock();

    Token* writerHold = writer->lock();
    Token* readerHold = reader->lock();
    m_guard->lock();
    if (counts.writeRequests > 0) {
        --counts.writeRequests;
    }
    if (counts.writeRequests != 0) {
        // Writers wait: let the next one through, one at a time.
        reader->setSignaled(readerHold, false);
        writer->setSignaled(writerHold, true);
        writer->notifyOne();
    } else {
        reader->setSignaled(readerHold, true);
        writer->setSignaled(writerHold, false);
        reader->notifyAll();
    }
    m_guard->unlock();
    reader->unlock(readerHold);
    writer->unlock(writerHold);
}

template <class Test>
bool CSSyncLockCenter::query(std::uint64_t key, Test test) {
    CSSyncLockGuard guard(*m_guard);
    const Counts* counts = countsOf(key);
    return counts != nullptr && test(*counts);
}

bool CSSyncLockCenter::isReadLocked(std::uint64_t key) {
    return query(key, [](const Counts& c) { return c.readRequests > 0; });
}

bool CSSyncLockCenter::hasWaitingReaders(std::uint64_t key) {
    return query(key, [](const Counts& c) { return c.waitingReaders > 0; });
}

bool CSSyncLockCenter::isWriteLocked(std::uint64_t key) {
    return query(key, [](const Counts& c) { return c.writeRequests > 0; });
}

bool CSSyncLockCenter::hasWaitingWriters(std::uint64_t key) {
    return query(key, [](const Counts& c) { return c.waitingWriters > 0; });
}

ICSSyncLockCenter* CSSyncLockCenterFactory::create() { return new CSSyncLockCenter(m_appFactory); }

ICSSyncLockCenter* CSSyncLockCenterFactory::getShared() {
    return m_shared.get([this] { return create(); });
}
