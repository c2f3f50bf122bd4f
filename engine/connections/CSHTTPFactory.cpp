// The factory of the engine's HTTP clients.
#include "engine/connections/CSHTTPFactory.h"

#include "engine/connections/CSHTTPDownload.h"

ICSHTTP* CSHTTPFactory::createDownload(CMHTTPSession* session) { return new CSHTTPDownload_MAC(m_appFactory, session); }
