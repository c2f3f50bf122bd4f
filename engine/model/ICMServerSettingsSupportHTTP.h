// Server settings that can reach their server through the HTTP tunnel.
#pragma once

class ICMServerSettingsSupportHTTP {
public:
    virtual ~ICMServerSettingsSupportHTTP() = default;
    // True when the connection reaches the server through the tunnel.
    virtual bool usesHTTP() const = 0;
};
