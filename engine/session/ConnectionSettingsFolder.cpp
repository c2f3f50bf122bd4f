// New settings folders of connections.
#include "engine/session/ConnectionSettingsFolder.h"

#include "engine/model/CMServer.h"

std::string newConnectionSettingsPath(ICSAppFactory*, CMServer*) { return {}; }
