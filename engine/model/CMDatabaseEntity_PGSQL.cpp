// The PostgreSQL entity base and the system-item rules.
#include "engine/model/CMDatabaseEntity_PGSQL.h"

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

template <class T>
T* ancestorOf(const CMBase* object) {
    return findAncestorOfType<T>(const_cast<CMBase*>(object));
}

}  // namespace

CMDatabaseEntity_PGSQL::CMDatabaseEntity_PGSQL(std::int32_t objectType) : CMBase(objectType) {}

std::int32_t CMDatabaseEntity_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

CMServer_PGSQL* CMDatabaseEntity_PGSQL::getServer() const { return ancestorOf<CMServer_PGSQL>(this); }

CMCatalog_PGSQL* CMDatabaseEntity_PGSQL::getCatalog() const { return ancestorOf<CMCatalog_PGSQL>(this); }

CMSchema_PGSQL* CMDatabaseEntity_PGSQL::getSchema() const { return ancestorOf<CMSchema_PGSQL>(this); }

CMProject* CMDatabaseEntity_PGSQL::getProject() const { return ancestorOf<CMProject>(this); }

bool isCMObjectSystemItem(const CMObject* object) {
    const auto* candidate = dynamic_cast<const ICMSystemItemCandidate*>(object);
    return candidate != nullptr && candidate->isSystemItem();
}

CMServer_PGSQL* findServer_PGSQL(const CMBase* object) { return ancestorOf<CMServer_PGSQL>(object); }

bool isSystemItemByOID(const CMBase* object, std::uint32_t oid) {
    if (oid == 0) {
        return false;
    }
    const CMServer_PGSQL* server = findServer_PGSQL(object);
    return server != nullptr && oid <= server->lastSystemOID;
}

bool isSystemTableByOID(const CMBase* table, std::int64_t oid, bool isPartition) {
    if (oid == 0) {
        return false;
    }
    const CMServer_PGSQL* server = findServer_PGSQL(table);
    if (server != nullptr && oid <= static_cast<std::int64_t>(server->lastSystemOID)) {
        return true;
    }
    return isPartition;
}

bool isSystemDatabaseName(const std::string& name) { return isEqualStringIgnoreCase(name, "template0"); }

bool isSystemSchemaName(const std::string& name) {
    return isEqualStringIgnoreCase(name, "information_schema") || isEqualStringIgnoreCase(name.substr(0, 3), "pg_");
}
