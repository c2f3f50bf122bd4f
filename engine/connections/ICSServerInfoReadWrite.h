// The connection-settings reader and writer of one database kind: it turns the connection records of the
// connection data (account key -> project key -> database-type name -> connection name -> record) into server
// objects of a project and back. The saved context drives it; the records of each kind come with that kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMProject;
class CMServer;
class COPlistValue;

class ICSServerInfoReadWrite {
public:
    virtual ~ICSServerInfoReadWrite() = default;
    // Adds a server object to the project for every record of this kind under the account key and the project.
    virtual void loadInfos(CMProject* project, const std::string& accountKey) = 0;
    // Writes the server's record under its name; the one operation that honours an open batch.
    virtual void saveInfo(CMServer* server, const std::string& accountKey) = 0;
    virtual void saveVersionInfo(CMServer* server, const std::string& accountKey) = 0;
    // Moves the record from the server's current name to the new one.
    virtual void renameInfo(CMServer* server, const std::string& accountKey, const std::string& newName) = 0;
    virtual void deleteInfo(CMServer* server, const std::string& accountKey) = 0;
};

// Every reader and writer also implements this: between startBatch and endBatch it works on the caller's copy
// of the connection data instead of reading and writing the stored data for each record.
class IServerInfoReadWriteSupportBatching {
public:
    virtual ~IServerInfoReadWriteSupportBatching() = default;
    // The dictionary stays the caller's; it must outlive the batch.
    virtual void startBatch(COPlistValue* batchDictionary) = 0;
    virtual void endBatch() = 0;
};

// Makes the reader and writer of one database kind.
using CSServerInfoReadWriteMaker = ICSServerInfoReadWrite* (*)(ICSAppFactory* appFactory);

class ICSServerInfoReadWriteFactory : public ICSFactory {
public:
    // A new reader and writer for the database kind, owned by the caller; null for a kind no one serves.
    virtual ICSServerInfoReadWrite* create(std::int32_t serverKind) = 0;
    // Serves the kind with the maker from now on (a null maker stops serving it). The connection records of a
    // database kind register their reader and writer here.
    virtual void registerReadWrite(std::int32_t serverKind, CSServerInfoReadWriteMaker maker) = 0;
};
