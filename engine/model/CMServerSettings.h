// Connection settings of a saved server connection: the abstract base through which the rest of the system reads
// host, port, user, password, save path, keep-alive and the custom database list without knowing the database
// kind, and the records that hang off settings: custom database entries and member entries.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/model/CMStruct.h"
#include "engine/runtime/COList.h"

class CMServerSettingsCustomDbEntry;

// Subclasses give each operation its meaning for their database kind; the base answers 0, false, empty text or
// null and ignores writes.
class CMServerSettings : public CMObject {
public:
    explicit CMServerSettings(std::int32_t objectType);
    ~CMServerSettings() override;

    virtual std::int32_t getServerType() const = 0;
    virtual std::string getUserName() const;
    virtual std::string getHost() const;
    virtual void setHost(const std::string& host);
    virtual std::int32_t getPort() const;
    virtual void setPort(std::int32_t port);
    virtual std::string getPassword() const;
    virtual void setPassword(const std::string& password);
    virtual std::string getSavePath() const;
    virtual void setSavePath(const std::string& path);
    virtual CMBookmarkedPath* getSavePathRecord();
    virtual bool isSavePassword() const;
    virtual void setSavePassword(bool save);
    virtual bool isAutoConnect() const;
    virtual bool isKeepAlive() const;
    virtual std::int32_t getKeepAliveInterval() const;
    virtual bool isUseCustomDbList() const;
    virtual COList<CMServerSettingsCustomDbEntry*>* getCustomDbList();
    // A new settings object of the same class with every value copied and owned lists and sub-objects copied;
    // it belongs to the caller.
    virtual CMServerSettings* clone() const = 0;
    virtual void clearSavePassword() = 0;

    // The connection's session limit (settings key "sessionlimit").
    std::uint32_t getSessionLimit() const { return sessionLimit_; }
    void setSessionLimit(std::uint32_t limit) { sessionLimit_ = limit; }

protected:
    // For clone: copies the base's own values (session limit and save path) into a new settings object.
    void copyBaseValuesTo(CMServerSettings& target) const {
        target.sessionLimit_ = sessionLimit_;
        target.savePath_ = savePath_;
    }

private:
    std::uint32_t sessionLimit_ = 0;
    CMBookmarkedPath savePath_;
};

// One entry of a connection's custom database list: the databases the connection tree shows when the user
// limits it to a chosen list.
class CMServerSettingsCustomDbEntry : public CMStruct, public ICOCopy {
public:
    enum Property : int {
        PropName = 0,      // string: database name
        PropAutoOpen = 1,  // bool: open the database when the connection opens
    };

    CMServerSettingsCustomDbEntry();
    bool* getBoolRef(int propertyId, int index) override;
    std::string* getStringRef(int propertyId, int index) override;
    CMServerSettingsCustomDbEntry* copy() const override;

    std::string name;
    bool autoOpen = false;
};

// One member of a connection's member list: host and port of a member of a replica set.
class CMServerSettingsMemberEntry : public CMStruct, public ICOCopy {
public:
    enum Property : int {
        PropHostName = 0,  // string
        PropPort = 1,      // unsigned 32-bit
    };

    CMServerSettingsMemberEntry();
    std::string* getStringRef(int propertyId, int index) override;
    std::uint32_t* getUIntRef(int propertyId, int index) override;
    CMServerSettingsMemberEntry* copy() const override;

    std::string hostName;
    std::uint32_t port = 27017;
};
