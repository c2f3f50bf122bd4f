// The domain generator.
#include "engine/sqlgen/CSDomainSQLGenerator_PGSQL.h"

#include <strings.h>

#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CMObject.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

bool sameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

CSDomainSQLGenerator_PGSQL::CSDomainSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSTypeStatementsSQLGenerator_PGSQL(appFactory, param, "DOMAIN") {}

std::string CSDomainSQLGenerator_PGSQL::baseTypeText(const CMDomain_PGSQL& domain, const CSPropertySet& set) const {
    const std::string typeSchema = has(set, 9) ? domain.baseTypeSchema : std::string();
    const std::string typeName = has(set, 10) ? domain.baseType : std::string();
    if (typeSchema != "pg_catalog" || domain.baseTypeCategory != 0) {
        return schemaPrefix(typeSchema) + (has(set, 10) ? quote(domain.baseType) : std::string());
    }
    if (!has(set, 11)) {
        const auto* server = findAncestorOfType<CMServer_PGSQL>(&domain);
        const std::uint32_t lastSystemOID = server != nullptr ? server->lastSystemOID : 0;
        const bool userType = domain.baseTypeOid > lastSystemOID;
        return userType || (m_serverVersion <= 79999 && sameText(typeName, "SET")) ? quote(typeName) : typeName;
    }
    const std::string length = std::to_string(domain.length);
    for (const char* zoned :
         {"time without time zone", "time with time zone", "timestamp without time zone", "timestamp with time zone"}) {
        if (sameText(typeName, zoned)) {
            const std::size_t blank = typeName.find(' ');
            return typeName.substr(0, blank) + "(" + length + ")" + typeName.substr(blank);
        }
    }
    return typeName + "(" + length + (has(set, 12) ? ", " + std::to_string(domain.scale) : std::string()) + ")";
}

void CSDomainSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& set,
                                                  const CSNestedResults& nested, CMSQLs& output) {
    const auto* domain = asKind<CMDomain_PGSQL>(object);
    if (domain == nullptr) {
        return;
    }
    std::string sql = "CREATE DOMAIN ";
    if (has(set, 0)) {
        sql += ownSchemaPrefix(domain) + quote(domain->name) + " ";
    }
    sql += "AS " + baseTypeText(*domain, set);
    if (has(set, 13)) {
        for (std::int32_t i = 0; i < domain->dimensions; ++i) {
            sql += "[]";
        }
    }
    sql += " ";
    if (has(set, 15)) {
        sql += "COLLATE " + (has(set, 14) ? schemaPrefix(domain->collationSchema) : std::string()) +
               quote(domain->collation) + " ";
    }
    if (has(set, 16)) {
        sql += "DEFAULT " + domain->defaultValue + " ";
    }
    if (has(set, 17)) {
        sql += domain->isNotNull ? "NOT NULL " : "NULL ";
    }
    const auto checks = nested.find(CMDomain_PGSQL::PropChecks);
    if (has(set, CMDomain_PGSQL::PropChecks) && checks != nested.end() && checks->second != nullptr) {
        for (const std::string& check : checks->second->createSQLs()) {
            sql += check + " ";
        }
        for (const std::string& comment : checks->second->comments()) {
            output.addComment(comment);
        }
    }
    output.addCreateSQL(trimmed(sql));
}

void CSDomainSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                 const CSNestedResults& nested, CMSQLs& output) {
    const auto* domain = asKind<CMDomain_PGSQL>(newObject);
    if (domain == nullptr) {
        return;
    }
    const std::string head = "ALTER DOMAIN " + ownSchemaPrefix(domain) + quote(domain->name) + " ";
    if (has(changed, 16)) {
        output.addAlterSQL(head + (domain->defaultValue.empty() ? std::string("DROP DEFAULT")
                                                                : "SET DEFAULT " + domain->defaultValue));
    }
    if (has(changed, 17)) {
        output.addAlterSQL(head + (domain->isNotNull ? "SET NOT NULL" : "DROP NOT NULL"));
    }
    if (has(changed, 5)) {
        output.addAlterSQL(head + "OWNER TO " + quote(domain->owner));
    }
    const auto checks = nested.find(CMDomain_PGSQL::PropChecks);
    if (has(changed, CMDomain_PGSQL::PropChecks) && checks != nested.end() && checks->second != nullptr) {
        for (const std::string& drop : checks->second->dropSQLs()) {
            output.addDropSQL(head + drop);
        }
        for (const std::string& alter : checks->second->alterSQLs()) {
            output.addAlterSQL(head + alter);
        }
        for (const std::string& comment : checks->second->comments()) {
            output.addComment(comment);
        }
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}
