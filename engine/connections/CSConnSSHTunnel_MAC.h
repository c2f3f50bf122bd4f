// The SSH tunnel on libssh: one forwarding thread that connects, verifies the server's key, logs in, listens on a
// local port and forwards each accepted client over its own channel, reconnecting on a new port when the session
// drops. libssh's headers stay in the source file.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/connections/ICSConnSSHTunnel.h"

class ICSErrorCenter;
class ICSNotificationCenter;
class ICSSecurityCenterFactory;
class ICSSyncCondition;
class ICSSyncConditionFactory;
class ICSSyncLock;
class ICSSyncLockFactory;
class ICSThread;
class ICSThreadFactory;
class ICSThreadHelperFactory;
struct STSSHTunnelRun;

class CSConnSSHTunnel_MAC final : public CSConnSSHTunnel {
public:
    // Failure codes of the tunnel's own steps (the SSH library's results are used as they come).
    enum : std::int32_t {
        kHostKeyOther = 1,
        kHostKeyNotRecorded = 8,
        kHostKeyChanged = 9,
        kHostKeyOtherType = 10,
        kNoUsableMethod = 11,
        kHostKeyNotAccepted = 12,
        kPasswordRefused = 13,
        kListenSocket = 14,
        kListenOption = 15,
        kListenBind = 16,
        kListenAddress = 17,
        kListenListen = 18,
        kKeyImport = 101201,
        kKeyPublic = 101202,
        kKeyRefused = 101203,
    };

    CSConnSSHTunnel_MAC(ICSAppFactory* appFactory, CMServerSettings* settings);
    // Closes the tunnel when its thread still runs.
    ~CSConnSSHTunnel_MAC() override;
    CSConnSSHTunnel_MAC(const CSConnSSHTunnel_MAC&) = delete;
    CSConnSSHTunnel_MAC& operator=(const CSConnSSHTunnel_MAC&) = delete;

    std::int32_t establishTunnel(const std::string& remoteHost, std::int32_t& port) override;
    std::int32_t closeTunnel() override;

    // Starts the forwarding thread and waits until it has bound its first listening socket, failed for the first
    // time or ended; the last error's number (0 for none).
    std::int32_t createTunnel(ICSThread** thread, CMServerSettings* settings, const std::string& remoteHost,
                              std::uint32_t remotePort);

    std::int32_t localPort() const { return m_localPort.load(); }

private:
    void threadBody(std::atomic<bool>* stop, ICSSyncCondition* start, CMServerSettings* settings,
                    const std::string& remoteHost, std::uint32_t remotePort);
    std::int32_t connectOnce(STSSHTunnelRun& run);
    std::int32_t checkHostKey(STSSHTunnelRun& run);
    std::int32_t authenticate(STSSHTunnelRun& run);
    std::int32_t forward(STSSHTunnelRun& run);
    std::int32_t recordError(std::int32_t code, const std::string& text);
    void signalReady();

    ICSSyncConditionFactory* m_syncConditionFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    ICSThreadFactory* m_threadFactory;
    ICSThreadHelperFactory* m_threadHelperFactory;
    ICSSecurityCenterFactory* m_securityCenterFactory;
    ICSSyncCondition* m_ready;
    ICSSyncLock* m_tunnelLock;
    ICSThread* m_thread = nullptr;
    std::atomic<std::int32_t> m_localPort{-1};
    bool m_agentFailed = false;
    std::atomic<std::int32_t> m_lastError{0};
    // The failure createTunnel handed to its caller: the caller takes it from the error centre, so a later
    // failure of the thread leaves it in place instead of removing it as it replaces older records.
    std::atomic<std::int32_t> m_handedError{0};
};
