// Engine threads on the standard library: asynchronous and joined runs, request flags, the thread helper.
#include "engine/runtime/CSThread.h"

#include <pthread.h>

#include <chrono>
#include <sstream>
#include <utility>

CSThread::CSThread(ICOThreadable* threadable, std::int32_t ownsThreadable)
    : m_threadable(threadable),
      m_ownsThreadable(ownsThreadable),
      m_stopBody([threadable](std::atomic<bool>*) { threadable->run(); }) {}

CSThread::CSThread(CSThreadStopBody body) : m_stopBody(std::move(body)) {}

CSThread::CSThread(CSThreadStopPauseBody body) : m_stopPauseBody(std::move(body)) {}

CSThread::~CSThread() {
    if (m_ownsThreadable != 0) {
        delete m_threadable;
    }
}

void CSThread::stop() {
    m_stopRequested.store(true);
    if (m_threadable != nullptr) {
        m_threadable->stop();
    }
}

void CSThread::resume() {
    m_stopRequested.store(false);
    m_pauseRequested.store(false);
    if (m_threadable != nullptr) {
        m_threadable->resume();
    }
}

void CSThread::pause() {
    m_pauseRequested.store(true);
    if (m_threadable != nullptr) {
        m_threadable->pause();
    }
}

std::function<void()> CSThread::makeRun() {
    if (m_stopBody) {
        return [this] { m_stopBody(&m_stopRequested); };
    }
    if (m_stopPauseBody) {
        return [this] { m_stopPauseBody(&m_stopRequested, &m_pauseRequested); };
    }
    return {};
}

CSThread_STD::~CSThread_STD() {
    // Releasing the result state of an asynchronous run waits for that run to end.
    m_asyncRun = std::future<void>();
}

void CSThread_STD::start() {
    std::function<void()> run = makeRun();
    if (!run) {
        return;
    }
    // The new run's state replaces the previous one; releasing the previous state waits for its run to end. An
    // exception escaping the body stays in the state and is never raised by wait or waitFor.
    m_asyncRun = std::async(std::launch::async, std::move(run));
}

void CSThread_STD::wait() {
    if (m_asyncRun.valid()) {
        m_asyncRun.wait();
    }
}

std::int32_t CSThread_STD::waitFor(std::int32_t milliseconds) {
    if (!m_asyncRun.valid()) {
        return kThreadWaitFinished;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    switch (m_asyncRun.wait_until(deadline)) {
        case std::future_status::ready:
            return kThreadWaitFinished;
        case std::future_status::timeout:
            return kThreadWaitTimedOut;
        case std::future_status::deferred:
            return kThreadWaitDeferred;
    }
    return kThreadWaitDeferred;
}

void CSThread_STD::runAndJoin() {
    std::function<void()> run = makeRun();
    if (!run) {
        return;
    }
    m_joinedRun = std::thread([run = std::move(run)] {
        try {
            run();
        } catch (...) {
            // A failing body must not end the process; the joined run has no result to carry it.
        }
    });
    m_joinedRun.join();
}

std::string CSThreadHelper_STD::currentThreadId() {
    std::ostringstream text;
    text << reinterpret_cast<const void*>(pthread_self());
    return text.str();
}

void CSThreadHelper_STD::sleep(std::int32_t milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

ICSThread* CSThreadFactory::create() { return new CSThread_STD(); }

ICSThread* CSThreadFactory::create(ICOThreadable* threadable) { return new CSThread_STD(threadable, 0); }

ICSThread* CSThreadFactory::create(ICOThreadable* threadable, std::int32_t ownsThreadable) {
    return new CSThread_STD(threadable, ownsThreadable);
}

ICSThread* CSThreadFactory::create(CSThreadStopBody body) { return new CSThread_STD(std::move(body)); }

ICSThread* CSThreadFactory::create(CSThreadStopPauseBody body) { return new CSThread_STD(std::move(body)); }

ICSThreadHelper* CSThreadHelperFactory::create() { return new CSThreadHelper_STD(); }
