// Connection settings of PostgreSQL and ODBC connections. The PostgreSQL settings own their three optional routes
// and protections (HTTP tunnel, SSH tunnel, SSL), each a sub-record with its own use flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"

class CMConnSSHTunnel;
class CMHTTPTunnel;
class CMSSL;

class CMServerSettings_PGSQL : public CMServerSettings,
                               public ICMServerSettingsSupportSSL,
                               public ICMServerSettingsSupportSSH,
                               public ICMServerSettingsSupportHTTP,
                               public ICMServerSettingsSupportCustomDbList {
public:
    CMServerSettings_PGSQL();
    ~CMServerSettings_PGSQL() override;

    // The base's sub-objects followed by the HTTP tunnel, SSH tunnel and SSL records.
    std::vector<CMObject*> getSubObjects() const override;
    std::int32_t getServerType() const override;
    std::string getUserName() const override { return userName_; }
    std::string getHost() const override { return host_; }
    void setHost(const std::string& host) override { host_ = host; }
    std::int32_t getPort() const override { return port_; }
    void setPort(std::int32_t port) override { port_ = port; }
    std::string getPassword() const override { return password_; }
    void setPassword(const std::string& password) override { password_ = password; }
    std::string getSavePath() const override { return savePath_.getPath(); }
    void setSavePath(const std::string& path) override { savePath_.setPath(path); }
    CMBookmarkedPath* getSavePathRecord() override { return &savePath_; }
    bool isSavePassword() const override { return savePassword_; }
    void setSavePassword(bool save) override { savePassword_ = save; }
    bool isAutoConnect() const override { return autoConnect_; }
    bool isKeepAlive() const override { return keepAlive_; }
    std::int32_t getKeepAliveInterval() const override { return keepAliveInterval_; }
    bool isUseCustomDbList() const override { return useCustomDbList_; }
    COList<CMServerSettingsCustomDbEntry*>* getCustomDbList() override { return customDbList_.get(); }
    CMServerSettings_PGSQL* clone() const override;
    void clearSavePassword() override;

    bool getUseHttpTunnel() const override { return useHttpTunnel; }
    CMHTTPTunnel* getHttpTunnel() const override { return httpTunnel_.get(); }
    void forgetHttpTunnelPasswords() override;
    bool getUseSshTunnel() const override { return useSshTunnel; }
    CMConnSSHTunnel* getSshTunnel() const override { return sshTunnel_.get(); }
    void forgetSshTunnelPasswords() override;
    std::vector<CMForwardEndpoint> getForwardEndpoints() const override { return {{host_, port_}}; }
    void setForwardEndpoints(const std::vector<CMForwardEndpoint>& endpoints) override;
    bool getUseSsl() const override { return useSsl; }
    CMSSL* getSsl() const override { return ssl_.get(); }
    void forgetSslPasswords() override;

    void setUserName(const std::string& userName) { userName_ = userName; }
    void setAutoConnect(bool autoConnect) { autoConnect_ = autoConnect; }
    void setKeepAlive(bool keepAlive) { keepAlive_ = keepAlive; }
    void setKeepAliveInterval(std::int32_t seconds) { keepAliveInterval_ = seconds; }
    void setUseCustomDbList(bool use) { useCustomDbList_ = use; }
    // Replaces the whole save-path record (text and bookmark bytes).
    void setSavePathRecord(const CMBookmarkedPath& record) { savePath_ = record; }
    const std::string& getDefaultDatabase() const { return defaultDatabase_; }
    void setDefaultDatabase(const std::string& database) { defaultDatabase_ = database; }

    // Code of the hosting service the server runs on; kept and copied.
    std::int32_t serviceProvider = 0;
    // The client encoding handed to libpq; empty means "UNICODE".
    std::string clientDriverEncoding;
    // The code page statement texts and results are converted in; 65001 is UTF-8.
    std::int32_t clientEncoding = 65001;
    bool useHttpTunnel = false;
    bool useSshTunnel = false;
    bool useSsl = false;

private:
    std::string userName_ = "postgres";
    std::string host_ = "localhost";
    std::int32_t port_ = 5432;
    std::string password_;
    CMBookmarkedPath savePath_;
    bool savePassword_ = true;
    bool autoConnect_ = false;
    bool keepAlive_ = false;
    std::int32_t keepAliveInterval_ = 240;
    bool useCustomDbList_ = false;
    // Owns its entries.
    std::unique_ptr<COList<CMServerSettingsCustomDbEntry*>> customDbList_;
    std::string defaultDatabase_ = "postgres";
    std::unique_ptr<CMHTTPTunnel> httpTunnel_;
    std::unique_ptr<CMConnSSHTunnel> sshTunnel_;
    std::unique_ptr<CMSSL> ssl_;
};

class CMServerSettings_ODBC : public CMServerSettings {
public:
    CMServerSettings_ODBC();
    std::int32_t getServerType() const override;
    CMServerSettings_ODBC* clone() const override;
    // Saved passwords are not kept for ODBC sources: nothing to clear.
    void clearSavePassword() override {}

    // The connection string, under the name the settings' text goes by elsewhere.
    const std::string& getText() const { return connectionString; }
    void setText(const std::string& text) { connectionString = text; }

    // The complete ODBC connection string, handed to the driver manager unchanged (empty by default).
    std::string connectionString;
};
