// CMServer: the database-kind-independent layer of a server connection. Its child holders are its databases. It
// keeps the connection's use count, open state, version and cloud identifiers, and the saved queries and
// query-export profiles kept at server level. Each database kind derives its own server class from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/model/CMQueryHolder.h"

class CMServerSettings;

class CMServer : public CMQueryHolder {
public:
    // Property ids of the server level (the kinds' server accessors serve them under these ids).
    enum Property : int {
        PropName = 0,                      // string
        PropOldName = 1,                   // string
        PropDisplayName = 2,               // string, read only
        PropActiveSessions = 3,            // int, read only
        PropServerVersionText = 5,         // string
        PropQueries = 9,                   // object list
        PropQueryGroups = 16,              // object list
        PropQueryExportProfiles = 17,      // object list
        PropConnectionId = 19,             // string
        PropCloudText2 = 20,               // string
        PropFlag21 = 21,                   // bool
        PropFlag22 = 22,                   // bool
        PropIsChanged = 23,                // bool
        PropCloudText3 = 24,               // string
        PropText25 = 25,                   // string
        PropText26 = 26,                   // string
        PropValue27 = 27,                  // int64
        PropValue28 = 28,                  // int64
        PropValue29 = 29,                  // int64
        PropSyncUserName = 30,             // bool
        PropSyncSSHUserName = 31,          // bool
        PropSyncHTTPUserName = 32,         // bool
        PropFlag33 = 33,                   // bool
        PropAlternativeUserName = 34,      // string
        PropAlternativeSSHUserName = 35,   // string
        PropAlternativeHTTPUserName = 36,  // string
        PropText37 = 37,                   // string
    };

    // Servers are not copied through this operation: the kind's class copies.
    CMServer* copy() const override;
    // The name followed by the kind's suffix ("_PGSQL", "_MYSQL" ...); the name alone for kinds 0 and 7 (ODBC).
    std::string getUniqueIdentifier() const override;
    // The connection settings of the kind's class; null here.
    virtual CMServerSettings* getServerSettings() const;
    // The server's version number as the kind's class keeps it; 0 here.
    virtual std::uint64_t getServerVersion() const;

    // Connection use: the connection actions change these on background threads under the server's write lock.
    std::atomic<std::int32_t>* activeSessionCountRef() { return &activeSessions_; }
    void incrementActiveSessions() { activeSessions_.fetch_add(1); }
    void decrementActiveSessions() { activeSessions_.fetch_sub(1); }
    std::atomic<bool>* isOpenedRef() { return &opened_; }
    void setOpened(bool opened) { opened_.exchange(opened); }
    // The version number kept under "ServerVersion" and set when a connection is made.
    std::uint64_t getServerVersionNumber() const { return serverVersionNumber_.load(); }
    void setServerVersionNumber(std::uint64_t version) { serverVersionNumber_.store(version); }

    std::string serverVersionText;
    // Cloud identifiers of the connection; emptied when the server is copied into another project.
    std::string connectionId;
    std::string cloudText2;
    std::string cloudText3;
    // The connection, saved-information and cloud code give the meaning of the values below; the model stores
    // them under their property ids.
    bool flag21 = false;
    bool flag22 = false;
    bool isChanged = false;
    bool syncUserName = true;
    bool syncSSHUserName = true;
    bool syncHTTPUserName = true;
    bool flag33 = true;
    std::string alternativeUserName;
    std::string alternativeSSHUserName;
    std::string alternativeHTTPUserName;
    std::string text37;
    std::string text25;
    std::string text26;
    std::int64_t value27 = 0;
    std::int64_t value28 = 0;
    std::int64_t value29 = 0;

protected:
    explicit CMServer(std::int32_t objectType);
    ~CMServer() override;

private:
    std::atomic<std::int32_t> activeSessions_{0};
    std::atomic<bool> opened_{false};
    std::atomic<std::uint64_t> serverVersionNumber_{0};
};
