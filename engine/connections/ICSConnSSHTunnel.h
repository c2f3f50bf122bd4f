// SSH tunnels: the tunnel interface, its base with the settings it was made for, and the factory interface.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMServerSettings;

// One tunnel through an SSH server to one remote endpoint: a local listening port on 127.0.0.1 whose connections
// are forwarded over the SSH session. Made once, opened once with establishTunnel, closed with closeTunnel.
class ICSConnSSHTunnel {
public:
    virtual ~ICSConnSSHTunnel() = default;
    // `port` carries the remote port in and the local port out (-1 when no listening socket is bound); 0 or the
    // error centre's number of the failure (code text "CCErrorSSH").
    virtual std::int32_t establishTunnel(const std::string& remoteHost, std::int32_t& port) = 0;
    // Stops the forwarding thread and waits until it has ended; 0.
    virtual std::int32_t closeTunnel() = 0;
};

class CSConnSSHTunnel : public ICSConnSSHTunnel {
public:
    CSConnSSHTunnel(ICSAppFactory* appFactory, CMServerSettings* settings)
        : m_settings(settings), m_appFactory(appFactory) {}

protected:
    CMServerSettings* m_settings;  // not owned; outlives the tunnel
    ICSAppFactory* m_appFactory;
};

class ICSConnSSHTunnelFactory : public ICSFactory {
public:
    // A new tunnel for the settings (not copied: they must outlive it), owned by the caller.
    virtual ICSConnSSHTunnel* newTunnel(CMServerSettings* settings) = 0;
};
