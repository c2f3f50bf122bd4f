// The settings folder given to a connection that comes without one: a saved connection whose folder is empty and
// every imported connection.
#pragma once

#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMServer;

// A folder unique among the context's connections, from the object-path provider of the server's kind.
std::string newConnectionSettingsPath(ICSAppFactory* appFactory, CMServer* server);
