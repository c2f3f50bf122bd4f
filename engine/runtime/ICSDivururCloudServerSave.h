// The cloud action's part in saving a connection of a cloud project from the connection window: adding a new
// connection to the cloud project, and telling and sending the changes of an edited one. The cloud engine's
// action implements it beside ICSDivururCloudAction; an action without it cannot save cloud connections.
#pragma once

#include <cstdint>
#include <string>

class CMServer;

class ICSDivururCloudServerSave {
public:
    virtual ~ICSDivururCloudServerSave() = default;
    // 0 or an error number of the error centre.
    virtual std::int32_t addServer(const std::string& name, CMServer* server, std::int32_t objectType) = 0;
    virtual bool isServerChanged(CMServer* unedited, CMServer* edited) = 0;
    virtual std::int32_t updateServer(CMServer* unedited, CMServer* edited) = 0;
};
