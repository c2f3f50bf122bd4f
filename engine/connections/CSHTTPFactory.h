// The factory of the engine's HTTP clients.
#pragma once

#include "engine/connections/CSHTTP.h"

// Makes the plain, download and upload clients, each with the application factory and the caller's session model.
class CSHTTPFactory final : public ICSHTTPFactory {
public:
    explicit CSHTTPFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSHTTP* createHTTP(CMHTTPSession* session) override;
    ICSHTTP* createDownload(CMHTTPSession* session) override;
    ICSHTTP* createUpload(CMHTTPSession* session) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
