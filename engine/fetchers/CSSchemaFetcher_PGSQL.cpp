#include "engine/fetchers/CSSchemaFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchedRow.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kSchemaList = 23;

}  // namespace

std::string CSSchemaFetcher_PGSQL::statementFor(const std::string& nameLiteral) {
    std::string sql =
        "SELECT oid, nspname AS schemaname, nspacl, pg_get_userbyid(nspowner) AS schemaowner, "
        "obj_description(oid) AS description FROM pg_namespace";
    if (!nameLiteral.empty()) sql += " WHERE nspname = " + nameLiteral;
    return sql;
}

void CSSchemaFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int, std::vector<std::string>& statements) {
    const bool one = scope == CMFetchScope::Direct && object != nullptr && object->getObjectType() == kSchemaType;
    statements = {statementFor(one ? _literal(object->name) : std::string())};
}

std::int32_t CSSchemaFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && scope == CMFetchScope::Direct && container != nullptr) {
        if (container->getObjectType() == kCatalogType) {
            code = _fetchNamedList(container, detail, kSchemaType, kSchemaList, "schemaname");
        } else if (container->getObjectType() == kSchemaType) {
            code = _fetchObjectItself(container, detail);
        }
    }
    _endFetch(container);
    return code;
}

void CSSchemaFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                      CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.uintColumn("oid", 6);
    in.stringColumn("schemaname", 0);
    in.stringColumn("schemaname", 1);
    in.stringColumn("schemaowner", 3);
    in.stringColumn("description", 5);
}
