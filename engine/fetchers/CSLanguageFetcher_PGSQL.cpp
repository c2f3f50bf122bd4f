#include "engine/fetchers/CSLanguageFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kLanguageType = 256;

}  // namespace

std::string CSLanguageFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& nameLiteral) {
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "l.lanname AS languagename, l.oid AS oid, l.lanpltrusted AS istrusted, l.lanplcallfoid, ";
        if (version >= 70300) sql += "l.lanvalidator, ";
        sql += "lanacl AS acl, hp.proname AS handler, nsh.nspname AS handler_schema, ";
        if (version >= 70300) {
            sql += "vp.proname AS validator, nsv.nspname AS validator_schema, ";
            if (version >= 80300) sql += "pg_get_userbyid(l.lanowner) AS owner, ";
        }
        sql += "obj_description(l.oid) AS comment ";
    } else {
        sql += "l.lanname AS languagename ";
    }
    sql += "FROM pg_language l JOIN pg_proc hp ON hp.oid = l.lanplcallfoid LEFT JOIN pg_namespace nsh ON nsh.oid = "
           "hp.pronamespace ";
    if (version >= 70300) {
        sql += "LEFT JOIN pg_proc vp ON vp.oid = l.lanvalidator LEFT JOIN pg_namespace nsv ON nsv.oid = "
               "vp.pronamespace ";
    }
    sql += "WHERE lanispl is true ";
    if (!nameLiteral.empty()) sql += "AND l.lanname = " + nameLiteral + " ";
    return sql + "ORDER BY l.lanname ASC";
}

void CSLanguageFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    const bool one = object != nullptr && object->getObjectType() == kLanguageType;
    statements = {statementFor(m_serverVersion, detail, one ? _literal(readTextProperty(m_appFactory, object)) : "")};
}

std::int32_t CSLanguageFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && scope == CMFetchScope::Direct && container != nullptr) {
        if (container->getObjectType() == kLanguageType) {
            code = _fetchObjectItself(container, detail);
        } else if (container->getObjectType() == kCatalogType) {
            code = _fetchNamedList(container, detail, kLanguageType, CMCatalog_PGSQL::PropLanguages, "languagename");
        }
    }
    _endFetch(container);
    return code;
}

void CSLanguageFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                        CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("languagename", CMLanguage_PGSQL::PropName);
    in.stringColumn("languagename", CMLanguage_PGSQL::PropOldName);
    in.uintColumn("oid", CMLanguage_PGSQL::PropOid);
    in.stringColumn("owner", CMLanguage_PGSQL::PropOwner);
    in.stringColumn("acl", CMLanguage_PGSQL::PropAcl);
    in.stringColumn("comment", CMLanguage_PGSQL::PropComment);
    in.stringColumn("handler_schema", CMLanguage_PGSQL::PropHandlerSchema);
    in.stringColumn("handler", CMLanguage_PGSQL::PropHandler);
    in.stringColumn("validator_schema", CMLanguage_PGSQL::PropValidatorSchema);
    in.stringColumn("validator", CMLanguage_PGSQL::PropValidator);
    in.boolColumn("istrusted", CMLanguage_PGSQL::PropIsTrusted);
}
