// Saving what a design form edited into the context or a file, and the factory of every saver (the server savers
// are in engine/designforms/save). Connections are saved into the context: a new one is added to its project, an
// edited one takes the new values in place; either way its record goes to the connection data and, for a cloud
// project, to the cloud. Nothing is sent to a database server. Objects kept as files save nothing here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/designforms/save/ICSObjectSave.h"
#include "engine/runtime/ICSAppFactory.h"

class CMConnSSHTunnel;
class CMContext;
class CMDesignForm;
class CMHTTPTunnel;
class CMObject;
class CMSSL;
class CMServer;
class CMServerSettings;
class ICSSaveLoadContext;

class ICSObjectSaveInContext : public ICSObjectSave {
public:
    virtual void setObjectName(CMObject* object, const std::string& name) = 0;
    virtual std::int32_t saveInContext(CMDesignForm* model, bool addAsNew, std::int32_t& status) = 0;
};

class CSObjectSaveInContext : public ICSObjectSaveInContext {
public:
    // A new connection (design mode 0) and a duplicate without a designed object are always added.
    std::int32_t save(CMDesignForm* model, bool addAsNew, std::int32_t& status) override;
    void setObjectName(CMObject* object, const std::string& name) override;

protected:
    explicit CSObjectSaveInContext(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSAppFactory* m_appFactory;  // not owned
};

class CSServerSaveInContext : public CSObjectSaveInContext {
public:
    // Updating a connection that has an open session is refused ("ConnNameErr0103"); so is updating one that no
    // longer is in its project, which is added instead. A cloud add that fails takes the new copy out again.
    std::int32_t saveInContext(CMDesignForm* model, bool addAsNew, std::int32_t& status) override;
    std::int32_t validateName(CMServer* connection, bool addAsNew, const std::string& name, std::int32_t& status);
    // The checks in order: empty, invalid characters, no project, a clash with another connection of the project.
    std::int32_t checkConnectionName(CMServer* connection, bool addAsNew, const std::string& name,
                                     std::int32_t& status);
    virtual std::int32_t copySettings(CMServerSettings* stored, CMServerSettings* edited, const std::string& name,
                                      std::int32_t& status) = 0;
    virtual std::string defaultConnectionName(CMServerSettings* settings) = 0;

protected:
    explicit CSServerSaveInContext(ICSAppFactory* appFactory) : CSObjectSaveInContext(appFactory) {}

    void copySSHTunnel(CMConnSSHTunnel& stored, const CMConnSSHTunnel& edited);
    void copyHTTPTunnel(CMHTTPTunnel& stored, const CMHTTPTunnel& edited);
    void copySSL(CMSSL& stored, const CMSSL& edited);
    void copyServerProperties(CMServer& stored, const CMServer& edited);

private:
    std::int32_t addConnection(CMServer* edited, ICSSaveLoadContext& saved, std::int32_t& status);
    std::int32_t updateConnection(CMServer* stored, CMServer* edited, CMServer* unedited, const std::string& name,
                                  bool nameChanged, ICSSaveLoadContext& saved, std::int32_t& status);
    // The name of the connection being updated while its name is checked; empty when adding.
    std::string m_uneditedName;
};

class CSServerSaveInContext_PGSQL final : public CSServerSaveInContext {
public:
    explicit CSServerSaveInContext_PGSQL(ICSAppFactory* appFactory) : CSServerSaveInContext(appFactory) {}
    std::int32_t copySettings(CMServerSettings* stored, CMServerSettings* edited, const std::string& name,
                              std::int32_t& status) override;
    // Host, "_" and port: db1_5432.
    std::string defaultConnectionName(CMServerSettings* settings) override;
};

class CSObjectSaveInFile final : public ICSObjectSave {
public:
    std::int32_t save(CMDesignForm*, bool, std::int32_t& status) override {
        status = 0;
        return 0;
    }
};

// Picks the saver by object-type code (see ICSObjectSaveFactory).
class CSObjectSaveFactory final : public ICSObjectSaveFactory {
public:
    explicit CSObjectSaveFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectSave* createObjectSave(std::int32_t objectType, CMContext* context) override;
    ICSObjectSaveInRemote* createObjectSaveInRemote(std::int32_t objectType, CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
