// The factory of the engine's HTTP clients.
#pragma once

#include "engine/connections/CSHTTP.h"

// The download client is made here; the plain and upload clients join it with the connection layer.
class CSHTTPFactory final : public ICSHTTPFactory {
public:
    explicit CSHTTPFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSHTTP* createDownload(CMHTTPSession* session) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
