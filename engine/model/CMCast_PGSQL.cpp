// Casts.
#include "engine/model/CMCast_PGSQL.h"

#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

std::string qualifiedType(ICSSQLHelper& quoter, int serverVersion, const std::string& schema, const std::string& type) {
    std::string text;
    if (!schema.empty()) {
        text = quoter.quoteIdentifier(schema, serverVersion) + ".";
    }
    return text + quoter.quoteIdentifier(type, serverVersion);
}

}  // namespace

CMCast_PGSQL::CMCast_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMCast_PGSQL) {}

CMCast_PGSQL* CMCast_PGSQL::copy() const { return new CMCast_PGSQL(*this); }

std::string CMCast_PGSQL::getUniqueIdentifier() const {
    return sourceTypeSchema + "." + sourceType + " -> " + targetTypeSchema + "." + targetType;
}

bool CMCast_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

std::string CMCast_PGSQL::castReference(ICSSQLHelper& quoter, int serverVersion) const {
    return "CAST (" + qualifiedType(quoter, serverVersion, sourceTypeSchema, sourceType) + " AS " +
           qualifiedType(quoter, serverVersion, targetTypeSchema, targetType) + ")";
}
