#include "engine/fetchers/CSViewFetcher_PGSQL.h"

#include <memory>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kViewType = 544;
constexpr std::int32_t kRuleType = 389;
constexpr std::int32_t kCatalogSchemaList = 23;
constexpr std::int32_t kSchemaViewList = 12;

}  // namespace

std::string CSViewFetcher_PGSQL::statementFor(std::int64_t version, const std::string& schemaLiteral,
                                              const std::string& viewLiteral) {
    std::string sql =
        "SELECT c.oid, n.nspname AS schemaname, c.relname AS viewname, c.relacl, pg_get_userbyid(c.relowner) AS "
        "viewowner, obj_description(c.oid) AS description, pg_get_viewdef(c.oid) AS definition";
    if (version >= 80200) sql += ", c.reloptions AS options";
    sql += " FROM pg_class c LEFT JOIN pg_namespace n ON c.relnamespace = n.oid WHERE c.relkind = 'v'::\"char\" ";
    if (!schemaLiteral.empty()) sql += "AND n.nspname = " + schemaLiteral + " ";
    if (!viewLiteral.empty()) sql += "AND c.relname = " + viewLiteral;
    trimInPlace(sql);
    return sql;
}

std::string CSViewFetcher_PGSQL::definitionOf(const std::string& text) {
    const std::size_t last = text.rfind(';');
    return last != std::string::npos && last > 0 ? text.substr(0, last) : text;
}

void CSViewFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int, std::vector<std::string>& statements) {
    const std::string schema = nameOfNearest<CMSchema_PGSQL>(m_appFactory, object);
    const std::string view = nameOfNearest<CMView_PGSQL>(m_appFactory, object);
    const bool inSchema = findAncestorOfType<CMSchema_PGSQL>(object) != nullptr;
    const bool inView = findAncestorOfType<CMView_PGSQL>(object) != nullptr;
    statements = {statementFor(m_serverVersion, inSchema ? _literal(schema) : std::string(),
                               inView ? _literal(view) : std::string())};
}

std::int32_t CSViewFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        if (type == kViewType && scope == CMFetchScope::Direct) {
            code = _fetchObjectItself(container, detail);
        } else if (type == kSchemaType && scope == CMFetchScope::Direct) {
            // A failing list statement is reported; the list is left as it was.
            code = _fetchNamedList(container, detail, kViewType, kSchemaViewList, "viewname");
        } else if (type == kCatalogType && scope == CMFetchScope::WholeCatalog) {
            code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 2,
                    [](int level) { return level == 1 ? kCatalogSchemaList : kSchemaViewList; },
                    [](CMBase* object) { return object->getUniqueIdentifier(); },
                    [](ICSDataset* d, CMDatasetRow* row, int level) {
                        return level == 1 ? std::make_pair(d->obtainStringData(row, "schemaname"), kSchemaType)
                                          : std::make_pair(d->obtainStringData(row, "viewname"), kViewType);
                    },
                    [] { return std::make_pair(std::string(CSNotificationName::SchemaObjectListFetched), kViewType); },
                    true);
            });
        }
    }
    _endFetch(container);
    if (detail == CMFetchDetailLevel::DetailWithChildren) {
        // The rules of the view; a schema or a database gives the rule fetcher nothing to read.
        std::unique_ptr<ICSObjectFetcher> rules(m_appFactory->getObjectFetcherFactory()->createFetcher(kRuleType, m_context));
        if (rules != nullptr) rules->fetchObjects(container, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
    }
    return code;
}

void CSViewFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
    CSFetchedRow in(accessor, dataset, row);
    in.uintColumn("oid", CMView_PGSQL::PropOid);
    in.stringColumn("schemaname", CMView_PGSQL::PropSchemaName);
    // The name on the server is kept beside the name, so that a later rename knows where it starts from.
    in.stringColumn("viewname", CMView_PGSQL::PropName);
    in.stringColumn("viewname", CMView_PGSQL::PropOldName);
    in.stringColumn("relacl", CMView_PGSQL::PropAcl);
    in.stringColumn("viewowner", CMView_PGSQL::PropOwner);
    if (in.has("description")) {
        accessor->setString(CMView_PGSQL::PropComment,
                            converter->toPlatformLineBreaks(dataset->obtainStringData(row, "description")), -1);
    }
    if (in.has("definition")) {
        accessor->setString(
            CMView_PGSQL::PropDefinition,
            definitionOf(converter->toPlatformLineBreaks(dataset->obtainStringData(row, "definition"))), -1);
    }
    if (in.has("options")) {
        bool barrier = false;
        std::string checkOption;
        for (const auto& [key, value] : parseArrayLiteral(dataset->obtainStringData(row, "options"))) {
            if (isEqualStringIgnoreCase(key, "security_barrier")) {
                barrier = isEqualStringIgnoreCase(value, "true");
            } else if (isEqualStringIgnoreCase(key, "check_option")) {
                checkOption = toUpperString(value);
            }
        }
        accessor->setBool(CMView_PGSQL::PropIsSecurityBarrier, barrier, -1);
        accessor->setString(CMView_PGSQL::PropCheckOption, checkOption, -1);
    }
}
