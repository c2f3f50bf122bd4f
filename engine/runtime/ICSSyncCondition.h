// Conditions of the engine: an auto-reset event that a thread sleeps on until another signals it.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

// An auto-reset event with its own recursive mutex. One setSignaled(true) lets the next completed wait through
// (or several waiters that wake together); a signal set while nobody waits is remembered until the next wait.
//
// Waker:   t = lock(); setSignaled(t, true); notifyAll(); unlock(t);
// Sleeper: t = lock(); wait(t) or waitFor(t, ms); ...work under the lock...; unlock(t);
class ICSSyncCondition {
public:
    // One hold of the condition's mutex, made by lock and ended by unlock.
    class Token;

    virtual ~ICSSyncCondition() = default;
    virtual Token* lock() = 0;
    // Releases the mutex when the token holds it and frees the token.
    virtual void unlock(Token* token) = 0;
    // The token only shows that the caller holds the condition's mutex.
    virtual void setSignaled(Token* token, bool signaled) = 0;
    virtual void notifyOne() = 0;
    virtual void notifyAll() = 0;
    // Waits until signalled, then clears the signal; returns with the mutex held.
    virtual void wait(Token* token) = 0;
    // Like wait, giving up at the deadline; the signal is cleared either way. Returns with the mutex held.
    virtual void waitFor(Token* token, std::int32_t milliseconds) = 0;
};

// Makes conditions; every product belongs to the caller.
class ICSSyncConditionFactory : public ICSFactory {
public:
    virtual ICSSyncCondition* create() = 0;
};
