#include "engine/fetchers/CSMaterializedViewFetcher_PGSQL.h"

#include <memory>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kMaterializedViewType = 266;
constexpr std::int32_t kIndexType = 226;
constexpr std::int32_t kSchemaMaterializedViewList = 18;

}  // namespace

std::string CSMaterializedViewFetcher_PGSQL::statementFor(std::int64_t version, int detail,
                                                          const std::string& schemaLiteral,
                                                          const std::string& viewLiteral) {
    if (version < 90300) return {};
    std::string sql = "SELECT ";
    sql += detail == CMFetchDetailLevel::Names
               ? "v.matviewname AS mviewname, c.oid AS oid "
               : "c.oid AS oid, v.matviewname AS mviewname, c.relacl AS acl, c.reloptions AS param, v.ispopulated AS "
                 "ispopulated, v.matviewowner AS mviewowner, v.definition AS definition, obj_description(c.oid, "
                 "'pg_class') AS comment, t.spcname AS tablespace, v.schemaname AS schemaname ";
    // The relation is matched in the view's own schema: a relation of the same name in another schema is not it.
    sql += "FROM pg_matviews v INNER JOIN pg_namespace cn ON cn.nspname = v.schemaname INNER JOIN pg_class c ON "
           "c.relname = v.matviewname AND c.relnamespace = cn.oid LEFT JOIN pg_tablespace t ON v.tablespace = "
           "t.spcname ";
    if (!schemaLiteral.empty()) sql += "WHERE v.schemaname = " + schemaLiteral + " ";
    if (!viewLiteral.empty()) sql += (schemaLiteral.empty() ? "WHERE" : "AND") + std::string(" v.matviewname = ") + viewLiteral + " ";
    return sql + "ORDER BY v.matviewname ASC";
}

std::string CSMaterializedViewFetcher_PGSQL::fillFactorOf(const std::string& options) {
    // The first "fillfactor=" followed by a value, which runs up to the next comma or closing brace.
    static const std::string kKey = "fillfactor=";
    for (std::size_t at = options.find(kKey); at != std::string::npos; at = options.find(kKey, at + 1)) {
        const std::size_t begin = at + kKey.size();
        const std::size_t end = options.find_first_of("},", begin);
        const std::string value = options.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!value.empty()) return value;
    }
    return {};
}

std::string CSMaterializedViewFetcher_PGSQL::definitionOf(const std::string& text) {
    std::string definition = trimString(text);
    if (!definition.empty() && definition.back() == ';') definition.pop_back();
    return definition;
}

void CSMaterializedViewFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                                       std::vector<std::string>& statements) {
    std::string schemaLiteral, viewLiteral;
    if (scope == CMFetchScope::Direct && object != nullptr) {
        if (object->getObjectType() == kMaterializedViewType) {
            viewLiteral = _literal(readTextProperty(m_appFactory, object));
            auto* schema = findAncestorOfType<CMSchema_PGSQL>(object);
            // A view outside any schema names no view of the server.
            if (schema == nullptr) {
                statements.clear();
                return;
            }
            schemaLiteral = _literal(readTextProperty(m_appFactory, schema));
        } else if (object->getObjectType() == kSchemaType) {
            schemaLiteral = _literal(readTextProperty(m_appFactory, object));
        }
    }
    statements.clear();
    const std::string sql = statementFor(m_serverVersion, detail, schemaLiteral, viewLiteral);
    if (!sql.empty()) statements.push_back(sql);
}

std::int32_t CSMaterializedViewFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    if (code == 0 && scope == CMFetchScope::Direct) {
        if (type == kSchemaType) {
            code = _fetchNamedList(container, detail, kMaterializedViewType, kSchemaMaterializedViewList, "mviewname");
        } else if (type == kMaterializedViewType) {
            code = _fetchObjectItself(container, detail);
        }
    }
    _endFetch(container);
    if (code != 0) return code;
    if (detail == CMFetchDetailLevel::DetailWithChildren && scope == CMFetchScope::Direct &&
        type == kMaterializedViewType) {
        std::unique_ptr<ICSObjectFetcher> indexes(
            m_appFactory->getObjectFetcherFactory()->createFetcher(kIndexType, m_context));
        if (indexes == nullptr) return 0;
        return indexes->fetchObjects(container, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
    }
    return 0;
}

void CSMaterializedViewFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                                CMDatasetRow* row) {
    if (accessor == nullptr) return;
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
    CSFetchedRow in(accessor, dataset, row);
    // The name on the server is kept beside the name, so that a later rename knows where it starts from.
    in.stringColumn("mviewname", CMMaterializedView_PGSQL::PropName);
    in.stringColumn("mviewname", CMMaterializedView_PGSQL::PropOldName);
    in.stringColumn("mviewowner", CMMaterializedView_PGSQL::PropOwner);
    in.stringColumn("tablespace", CMMaterializedView_PGSQL::PropTablespace);
    if (in.has("param")) {
        accessor->setString(CMMaterializedView_PGSQL::PropFillFactor,
                            fillFactorOf(dataset->obtainStringData(row, "param")), -1);
    }
    in.boolColumn("ispopulated", CMMaterializedView_PGSQL::PropIsWithData);
    if (in.has("definition")) {
        accessor->setString(
            CMMaterializedView_PGSQL::PropDefinition,
            definitionOf(converter->toPlatformLineBreaks(dataset->obtainStringData(row, "definition"))), -1);
    }
    if (in.has("comment")) {
        accessor->setString(CMMaterializedView_PGSQL::PropComment,
                            converter->toPlatformLineBreaks(dataset->obtainStringData(row, "comment")), -1);
    }
    in.uintColumn("oid", CMMaterializedView_PGSQL::PropOid);
    in.stringColumn("acl", CMMaterializedView_PGSQL::PropAcl);
}
