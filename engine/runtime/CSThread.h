// Engine threads on the standard library, the thread helper, and their factories.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "engine/runtime/ICSThread.h"

// The platform-independent half of an engine thread: the body and the request flags.
class CSThread : public ICSThread {
public:
    CSThread() = default;
    CSThread(ICOThreadable* threadable, std::int32_t ownsThreadable);
    explicit CSThread(CSThreadStopBody body);
    explicit CSThread(CSThreadStopPauseBody body);
    // Deletes the threadable when it is owned.
    ~CSThread() override;
    CSThread(const CSThread&) = delete;
    CSThread& operator=(const CSThread&) = delete;

    void stop() override;
    void resume() override;
    void pause() override;

protected:
    // The run that start and runAndJoin launch, bound to this thread's flags; empty when there is no body.
    std::function<void()> makeRun();

private:
    ICOThreadable* m_threadable = nullptr;
    std::int32_t m_ownsThreadable = 0;
    CSThreadStopBody m_stopBody;
    CSThreadStopPauseBody m_stopPauseBody;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_pauseRequested{false};
};

class CSThread_STD final : public CSThread {
public:
    using CSThread::CSThread;
    // Waits for a run launched by start before the body's flags and threadable go away.
    ~CSThread_STD() override;

    void start() override;
    void wait() override;
    std::int32_t waitFor(std::int32_t milliseconds) override;
    void runAndJoin() override;

private:
    std::thread m_joinedRun;
    std::future<void> m_asyncRun;
};

class CSThreadHelper_STD final : public ICSThreadHelper {
public:
    std::string currentThreadId() override;
    void sleep(std::int32_t milliseconds) override;
};

// Stateless: made by the application factory without arguments.
class CSThreadFactory final : public ICSThreadFactory {
public:
    ICSThread* create() override;
    ICSThread* create(ICOThreadable* threadable) override;
    ICSThread* create(ICOThreadable* threadable, std::int32_t ownsThreadable) override;
    ICSThread* create(CSThreadStopBody body) override;
    ICSThread* create(CSThreadStopPauseBody body) override;
};

// Stateless: made by the application factory without arguments.
class CSThreadHelperFactory final : public ICSThreadHelperFactory {
public:
    ICSThreadHelper* create() override;
};
