// The property accessor of PostgreSQL connection settings (CMServerSettings_PGSQL), through which the connection
// window, the settings store and the pool read and write them by property id.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// Ids: 0 service provider (int); 1 host, 3 user name, 4 password (enciphered), 7 default database, 12 client driver
// encoding (strings); 2 port, 9 keep-alive interval in seconds, 13 client code page, 21 session limit (unsigned);
// 5 save password, 6 auto connect, 8 keep-alive, 10 use custom database list, 14 use HTTP tunnel, 16 use SSH tunnel,
// 18 use SSL (bools); 11 custom database list (objects); 15 HTTP tunnel, 17 SSH tunnel, 19 SSL (records, read only);
// 20 save path (string, with its bookmark through getData/setData). The objects stay the settings'; the list edits
// never delete an entry they take out.
class CSServerSettingsPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    enum Property : int {
        PropServiceProvider = 0,
        PropHost = 1,
        PropPort = 2,
        PropUserName = 3,
        PropPassword = 4,
        PropSavePassword = 5,
        PropAutoConnect = 6,
        PropDefaultDatabase = 7,
        PropKeepAlive = 8,
        PropKeepAliveInterval = 9,
        PropUseCustomDbList = 10,
        PropCustomDbList = 11,
        PropClientDriverEncoding = 12,
        PropClientEncoding = 13,
        PropUseHttpTunnel = 14,
        PropHttpTunnel = 15,
        PropUseSshTunnel = 16,
        PropSshTunnel = 17,
        PropUseSsl = 18,
        PropSsl = 19,
        PropSavePath = 20,
        PropSessionLimit = 21,
    };

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::uint32_t getUInt(std::int32_t id, std::int32_t index) override;
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    std::string getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) override;
    void setData(std::int32_t id, const std::string& text, const std::uint8_t* data, std::int32_t length,
                 std::int32_t index) override;

protected:
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _removeObject(std::int32_t id, CMObject* object) override;
    void _removeObjectAt(std::int32_t id, std::int32_t index) override;
    void _removeAllObjects(std::int32_t id) override;
};
