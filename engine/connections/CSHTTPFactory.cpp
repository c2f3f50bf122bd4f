// The factory of the engine's HTTP clients.
#include "engine/connections/CSHTTPFactory.h"

#include "engine/connections/CSHTTPDownload.h"
#include "engine/connections/CSHTTPUpload.h"

ICSHTTP* CSHTTPFactory::createDownload(CMHTTPSession* session) { return new CSHTTPDownload_MAC(m_appFactory, session); }

ICSHTTP* CSHTTPFactory::createHTTP(CMHTTPSession* session) { return new CSHTTP_MAC(m_appFactory, session); }

ICSHTTP* CSHTTPFactory::createUpload(CMHTTPSession* session) { return new CSHTTPUpload_MAC(m_appFactory, session); }
