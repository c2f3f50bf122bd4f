// Server connection layer shared by every database kind.
#include "engine/model/CMServer.h"

#include "engine/runtime/DatabaseTypes.h"

CMServer::CMServer(std::int32_t objectType) : CMQueryHolder(objectType) {}
CMServer::~CMServer() = default;

CMServer* CMServer::copy() const { return nullptr; }

std::string CMServer::getUniqueIdentifier() const {
    const std::int32_t kind = getServerType();
    if (kind == DatabaseType::None || kind == DatabaseType::ODBC) {
        return name;
    }
    // The code words of the kinds ("PGSQL", "MYSQL", "ORA" ...) are the suffixes; unknown kinds have none.
    const std::string word = databaseTypeCodeName(kind);
    return word.empty() ? name : name + "_" + word;
}

CMServerSettings* CMServer::getServerSettings() const { return nullptr; }

std::uint64_t CMServer::getServerVersion() const { return 0; }
