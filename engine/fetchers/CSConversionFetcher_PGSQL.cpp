#include "engine/fetchers/CSConversionFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kConversionType = 48;

}  // namespace

std::string CSConversionFetcher_PGSQL::statementFor(int detail, const std::string& schemaLiteral,
                                                    const std::string& nameLiteral) {
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "c.oid AS oid, nc.nspname AS conversion_schema, c.conname AS conversion_name, "
               "pg_get_userbyid(c.conowner) AS owner, pg_encoding_to_char(c.conforencoding) AS source_encoding, "
               "pg_encoding_to_char(c.contoencoding) AS target_encoding, np.nspname AS function_schema, p.proname "
               "AS function_name, c.condefault AS is_default, obj_description(c.oid) AS comment ";
    } else {
        sql += "c.conname AS conversion_name ";
    }
    sql += "FROM pg_conversion c LEFT JOIN pg_namespace nc ON nc.oid = c.connamespace LEFT JOIN pg_proc p ON p.oid = "
           "c.conproc LEFT JOIN pg_namespace np ON np.oid = p.pronamespace ";
    if (!schemaLiteral.empty()) {
        sql += "WHERE nc.nspname = " + schemaLiteral + " ";
        if (!nameLiteral.empty()) sql += "AND c.conname = " + nameLiteral + " ";
    }
    return sql + "ORDER BY nc.nspname ASC, c.conname ASC";
}

void CSConversionFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail,
                                                 std::vector<std::string>& statements) {
    const std::int32_t type = object != nullptr ? object->getObjectType() : 0;
    std::string schema;
    std::string name;
    if (type == kSchemaType || type == kConversionType) {
        schema = _literal(nameOfNearest<CMSchema_PGSQL>(m_appFactory, object));
        if (type == kConversionType) name = _literal(readTextProperty(m_appFactory, object));
    }
    statements = {statementFor(detail, schema, name)};
}

std::int32_t CSConversionFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && scope == CMFetchScope::Direct && container != nullptr) {
        if (container->getObjectType() == kConversionType) {
            code = _fetchObjectItself(container, detail);
        } else if (container->getObjectType() == kSchemaType) {
            code = _fetchNamedList(container, detail, kConversionType, CMSchema_PGSQL::PropConversions,
                                   "conversion_name");
        }
    }
    _endFetch(container);
    return code;
}

void CSConversionFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                          CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("conversion_name", CMConversion_PGSQL::PropName);
    in.uintColumn("oid", CMConversion_PGSQL::PropOid);
    in.stringColumn("owner", CMConversion_PGSQL::PropOwner);
    in.stringColumn("comment", CMConversion_PGSQL::PropComment);
    in.stringColumn("source_encoding", CMConversion_PGSQL::PropSourceEncoding);
    in.stringColumn("target_encoding", CMConversion_PGSQL::PropTargetEncoding);
    in.stringColumn("function_schema", CMConversion_PGSQL::PropFunctionSchema);
    in.stringColumn("function_name", CMConversion_PGSQL::PropFunctionName);
    in.boolColumn("is_default", CMConversion_PGSQL::PropIsDefault);
}
