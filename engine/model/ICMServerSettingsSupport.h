// What a settings object may support beyond the base: SSL, an SSH tunnel, the HTTP tunnel and a custom database
// list. Callers ask for the interface (a dynamic cast) and only then read its use flag.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/COList.h"

class CMConnSSHTunnel;
class CMHTTPTunnel;
class CMSSL;
class CMServerSettingsCustomDbEntry;

// Host and port of one forward endpoint of an SSH tunnel.
using CMForwardEndpoint = std::pair<std::string, std::int32_t>;

class ICMServerSettingsSupportSSL {
public:
    virtual ~ICMServerSettingsSupportSSL() = default;
    virtual bool getUseSsl() const = 0;
    virtual CMSSL* getSsl() const = 0;
    virtual void forgetSslPasswords() = 0;
};

class ICMServerSettingsSupportSSH {
public:
    virtual ~ICMServerSettingsSupportSSH() = default;
    virtual bool getUseSshTunnel() const = 0;
    virtual CMConnSSHTunnel* getSshTunnel() const = 0;
    virtual void forgetSshTunnelPasswords() = 0;
    virtual std::vector<CMForwardEndpoint> getForwardEndpoints() const = 0;
    // Host and port from the first endpoint; an empty list changes nothing.
    virtual void setForwardEndpoints(const std::vector<CMForwardEndpoint>& endpoints) = 0;
};

class ICMServerSettingsSupportHTTP {
public:
    virtual ~ICMServerSettingsSupportHTTP() = default;
    virtual bool getUseHttpTunnel() const = 0;
    virtual CMHTTPTunnel* getHttpTunnel() const = 0;
    virtual void forgetHttpTunnelPasswords() = 0;
};

class ICMServerSettingsSupportCustomDbList {
public:
    virtual ~ICMServerSettingsSupportCustomDbList() = default;
    virtual COList<CMServerSettingsCustomDbEntry*>* getCustomDbList() = 0;
};

// True when the settings exist, support the HTTP tunnel and use it.
bool settingsUseHttpTunnel(const class CMServerSettings* settings);
