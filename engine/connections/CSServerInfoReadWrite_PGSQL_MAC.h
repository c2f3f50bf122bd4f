// The connection records of PostgreSQL connections: every record of a project becomes a CMServer_PGSQL with its
// settings, SSH and HTTP tunnels and SSL settings, and a server becomes a record again. No password is ever
// written into a record: each secret whose save flag is on goes to the keychain through the bridge's hooks.
#pragma once

#include <string>

#include "engine/connections/CSServerInfoReadWrite_MAC.h"

class CMServer_PGSQL;

class CSServerInfoReadWrite_PGSQL_MAC final : public CSServerInfoReadWrite_MAC {
public:
    using CSServerInfoReadWrite_MAC::CSServerInfoReadWrite_MAC;

    // Records without "host", or holding a value of the wrong type, are skipped with a line on the standard
    // output; the others load.
    void loadInfos(CMProject* project, const std::string& accountKey) override;
    void saveInfo(CMServer* server, const std::string& accountKey) override;
    void saveVersionInfo(CMServer* server, const std::string& accountKey) override;
    std::string serverTypeName() const override { return "PostgreSQL"; }

    // The record of a server, as saveInfo stores it (the keychain items are written on the way).
    COPlistValue buildRecord(CMServer_PGSQL* server, const std::string& accountKey);
    // Fills a new server from a record; false when the record must be skipped.
    bool readRecord(const COPlistValue& record, CMServer_PGSQL* server, const std::string& accountKey,
                    const std::string& projectKey, const std::string& projectName);

    static ICSServerInfoReadWrite* make(ICSAppFactory* appFactory) {
        return new CSServerInfoReadWrite_PGSQL_MAC(appFactory);
    }
};
