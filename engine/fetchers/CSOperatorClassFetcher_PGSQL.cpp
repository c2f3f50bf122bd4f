#include "engine/fetchers/CSOperatorClassFetcher_PGSQL.h"

#include <charconv>

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kOperatorClassType = 303;
constexpr std::int32_t kCatalogSchemaList = 23;
constexpr std::int32_t kSchemaOperatorClassList = 20;

std::int32_t methodCodeOf(const std::string& name) {
    for (std::int32_t code = IndexMethodRtree; code <= IndexMethodBrin; ++code) {
        if (indexMethodName(code) == name) return code;
    }
    return IndexMethodNone;
}

std::string classKeyOf(ICSDataset* dataset, CMDatasetRow* row) {
    return dataset->obtainStringData(row, "name") + "(" + dataset->obtainStringData(row, "index_method") + ")";
}

}  // namespace

std::vector<std::string> CSOperatorClassFetcher_PGSQL::statementsFor(std::int64_t version, int detail,
                                                                     const Filter& filter) {
    if (version < 70300) return {};
    std::string classes = "SELECT ";
    if (detail == CMFetchDetailLevel::Names) {
        classes += "op.opcname AS name, op.oid AS oid, ns.nspname, am.amname AS index_method ";
    } else {
        classes += "op.opcname AS name, op.oid AS oid, pg_get_userbyid(op.opcowner) AS owner, ns.nspname, am.amname "
                   "AS index_method, dt.typname AS data_type, dtn.nspname AS data_type_schema, st.typname AS "
                   "storage_type, stn.nspname AS storage_type_schema, op.opcdefault AS is_default_operator, ";
        if (version >= 80300) classes += "opf.opfname AS operator_family, ";
        classes += "obj_description(op.oid, 'pg_opclass') AS comment ";
    }
    classes += "FROM pg_opclass op JOIN pg_namespace ns ON ns.oid = op.opcnamespace ";
    classes += version < 80300 ? "JOIN pg_am am ON am.oid = op.opcamid "
                               : "JOIN pg_am am ON am.oid = op.opcmethod JOIN pg_opfamily opf ON op.opcfamily = opf.oid ";
    classes += "JOIN pg_type dt ON dt.oid = op.opcintype JOIN pg_namespace dtn ON dtn.oid = dt.typnamespace LEFT JOIN "
               "pg_type st ON st.oid = op.opckeytype LEFT JOIN pg_namespace stn ON stn.oid = st.typnamespace ";
    if (!filter.schemaLiteral.empty()) {
        classes += "WHERE ns.nspname = " + filter.schemaLiteral + " ";
        if (!filter.classLiteral.empty()) {
            classes += "AND op.opcname = " + filter.classLiteral + " AND am.amname = '" + filter.method + "' ";
        }
    }
    classes += "ORDER BY op.opcname ASC";
    if (filter.classLiteral.empty()) return {classes};

    // The members of one class. From 8.3 on they are found through their dependency on the class; only rows of
    // the member's own catalog depending on the class itself count, so a stray row cannot add a member twice.
    std::string where;
    if (version < 80300) {
        where = "WHERE nsp.nspname = " + filter.schemaLiteral + " AND opc.opcname = " + filter.classLiteral +
                " AND am.amname = '" + filter.method + "'";
    } else {
        where = "WHERE d.refobjid = " + std::to_string(filter.classOid) +
                "::OID AND d.refclassid = 'pg_opclass'::regclass";
    }
    std::string operators = "SELECT amop.amopstrategy AS strategy_number, ";
    if (version < 80400) operators += "amop.amopreqcheck AS recheck, ";
    if (version >= 90100) operators += "opf.opfname AS operator_sort_family, ";
    operators += "oprnsp.nspname AS operator_schema, opr.oprname AS operator_name, ltypnsp.nspname AS "
                 "lefttype_schema, ltyp.typname AS lefttype, opr.oprleft AS leftoid, rtypnsp.nspname AS "
                 "righttype_schema, rtyp.typname AS righttype, opr.oprright AS rightoid FROM ";
    operators += version < 80300 ? "pg_amop amop JOIN pg_opclass opc ON opc.oid = amop.amopclaid JOIN pg_am am ON "
                                   "am.oid = opc.opcamid "
                                 : "pg_depend d JOIN pg_amop amop ON amop.oid = d.objid AND d.classid = "
                                   "'pg_amop'::regclass ";
    operators += "JOIN pg_operator opr ON opr.oid = amop.amopopr JOIN pg_namespace oprnsp ON oprnsp.oid = "
                 "opr.oprnamespace LEFT JOIN pg_type ltyp ON ltyp.oid = opr.oprleft LEFT JOIN pg_namespace ltypnsp ON "
                 "ltypnsp.oid = ltyp.typnamespace LEFT JOIN pg_type rtyp ON rtyp.oid = opr.oprright LEFT JOIN "
                 "pg_namespace rtypnsp ON rtypnsp.oid = rtyp.typnamespace ";
    if (version < 80300) operators += "JOIN pg_namespace nsp ON nsp.oid = opc.opcnamespace ";
    if (version >= 90100) operators += "LEFT JOIN pg_opfamily opf ON amop.amopsortfamily = opf.oid ";
    operators += where;

    std::string functions = "SELECT amproc.amprocnum AS support_number, ";
    functions += version < 80300 ? "pronsp.nspname AS function_schema, " : "nsp.nspname AS function_schema, ";
    functions += "pro.proname AS function_name, pro.proargtypes AS function_args FROM ";
    functions += version < 80300
                     ? "pg_amproc amproc LEFT JOIN pg_opclass opc ON opc.oid = amproc.amopclaid JOIN pg_am am ON "
                       "am.oid = opc.opcamid LEFT JOIN pg_proc pro ON pro.oid = amproc.amproc JOIN pg_namespace "
                       "pronsp ON pronsp.oid = pro.pronamespace JOIN pg_namespace nsp ON nsp.oid = opc.opcnamespace "
                     : "pg_depend d JOIN pg_amproc amproc ON amproc.oid = d.objid AND d.classid = "
                       "'pg_amproc'::regclass JOIN pg_proc pro ON pro.oid = amproc.amproc JOIN pg_namespace nsp ON "
                       "nsp.oid = pro.pronamespace ";
    functions += where;
    return {classes, operators, functions};
}

void CSOperatorClassFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail,
                                                    std::vector<std::string>& statements) {
    Filter filter;
    if (auto* schema = findAncestorOfType<CMSchema_PGSQL>(object)) {
        CSPropertyAccessorScope accessor(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        filter.schemaLiteral = _literal(accessor->getString(CMSchema_PGSQL::PropName, -1));
    }
    if (object != nullptr && object->getObjectType() == kOperatorClassType && filter.schemaLiteral.empty()) {
        // A class outside any schema names no class of the server.
        statements.clear();
        return;
    }
    if (object != nullptr && object->getObjectType() == kOperatorClassType) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        filter.classLiteral = _literal(accessor->getString(CMOperatorClass_PGSQL::PropName, -1));
        filter.classOid = accessor->getUInt(CMOperatorClass_PGSQL::PropOid, -1);
        filter.method = indexMethodName(accessor->getInt(CMOperatorClass_PGSQL::PropIndexMethod, -1));
    }
    statements = statementsFor(m_serverVersion, detail, filter);
}

std::int32_t CSOperatorClassFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
    if (code == 0) code = loadTypeNames_PGSQL(*this, m_typeMap);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    if (code == 0 && scope == CMFetchScope::Direct && type == kOperatorClassType) {
        _clearObjectBeforeAssign(m_objectAccessor, detail, nullptr);
        const auto assign = [this](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(m_objectAccessor, dataset, row);
        };
        code = _fetchObjectItself(container, detail);
        // The class row names the object id the member statements ask for, so they are built after it.
        std::vector<std::string> statements;
        _obtainFetchSQLs(container, scope, detail, statements);
        for (std::size_t i = 1; i < statements.size() && code == 0; ++i) {
            code = _fetchObjectListWithCallback(assign, statements[i], 0);
        }
    } else if (code == 0 && scope == CMFetchScope::Direct && type == kSchemaType) {
        code = _fetchObjectListAtContainer(
            container, detail, 0, kOperatorClassType, kSchemaOperatorClassList,
            [](CMBase* object) { return object->getUniqueIdentifier(); }, &classKeyOf, true);
    } else if (code == 0 && scope == CMFetchScope::WholeCatalog && type == kCatalogType) {
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 2,
                [](int level) { return level == 1 ? kCatalogSchemaList : kSchemaOperatorClassList; },
                [](CMBase* object) { return object->getUniqueIdentifier(); },
                [](ICSDataset* d, CMDatasetRow* row, int level) {
                    return level == 1 ? std::make_pair(d->obtainStringData(row, "nspname"), kSchemaType)
                                      : std::make_pair(classKeyOf(d, row), kOperatorClassType);
                },
                [] {
                    return std::make_pair(std::string(CSNotificationName::SchemaObjectListFetched), kOperatorClassType);
                },
                true);
        });
    }
    _endFetch(container);
    return code;
}

void CSOperatorClassFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    discardObjectList(m_appFactory, accessor, CMOperatorClass_PGSQL::PropOperators);
    discardObjectList(m_appFactory, accessor, CMOperatorClass_PGSQL::PropFunctions);
    accessor->endLock();
}

std::string CSOperatorClassFetcher_PGSQL::operandText(ICSSQLHelper& helper, std::int32_t oid,
                                                      const std::string& schema, const std::string& type,
                                                      std::int32_t lastSystemOID) {
    if (oid == 0) return "NONE";
    if (oid < 0 || oid > lastSystemOID) return helper.quoteIdentifier(schema, 0) + "." + helper.quoteIdentifier(type, 0);
    return type == "SET" ? helper.quoteIdentifier(type, 0) : type;
}

void CSOperatorClassFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                             CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    const auto text = [&](const char* column) {
        return in.has(column) ? dataset->obtainStringData(row, column) : std::string();
    };
    in.stringColumn("name", CMOperatorClass_PGSQL::PropName);
    in.stringColumn("name", CMOperatorClass_PGSQL::PropOldName);
    in.stringColumn("owner", CMOperatorClass_PGSQL::PropOwner);
    in.uintColumn("oid", CMOperatorClass_PGSQL::PropOid);
    in.stringColumn("comment", CMOperatorClass_PGSQL::PropComment);
    in.stringColumn("data_type", CMOperatorClass_PGSQL::PropDataType);
    in.stringColumn("data_type_schema", CMOperatorClass_PGSQL::PropDataTypeSchema);
    if (in.has("index_method")) {
        const std::int32_t method = methodCodeOf(text("index_method"));
        if (method != IndexMethodNone) accessor->setInt(CMOperatorClass_PGSQL::PropIndexMethod, method, -1);
    }
    in.stringColumn("storage_type", CMOperatorClass_PGSQL::PropStorageType);
    in.stringColumn("storage_type_schema", CMOperatorClass_PGSQL::PropStorageTypeSchema);
    in.stringColumn("operator_family", CMOperatorClass_PGSQL::PropOperatorFamily);
    in.boolColumn("is_default_operator", CMOperatorClass_PGSQL::PropIsDefault);

    ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    if (in.has("strategy_number") && in.has("operator_name") && in.has("leftoid") && in.has("rightoid")) {
        auto* entry = new CMOperatorClassOperator_PGSQL;
        entry->name = text("operator_name") + "(" +
                      operandText(helper, dataset->obtainInt(row, "leftoid"), text("lefttype_schema"),
                                  text("lefttype"), m_lastSystemOID) +
                      ", " +
                      operandText(helper, dataset->obtainInt(row, "rightoid"), text("righttype_schema"),
                                  text("righttype"), m_lastSystemOID) +
                      ")";
        entry->operatorSchema = text("operator_schema");
        entry->strategyNumber = dataset->obtainInt(row, "strategy_number");
        entry->recheck = in.has("recheck") && dataset->obtainBool(row, "recheck");
        entry->sortFamily = text("operator_sort_family");
        accessor->insertObject(CMOperatorClass_PGSQL::PropOperators, entry, -1);
    }
    if (in.has("support_number") && in.has("function_name") && in.has("function_args") && !m_typeMap.empty()) {
        std::string arguments;
        for (const std::string& oid : decimalRunsOf(text("function_args"))) {
            auto found = m_typeMap.find(oid);
            if (found == m_typeMap.end()) continue;
            std::uint64_t value = 0;
            std::from_chars(oid.data(), oid.data() + oid.size(), value);
            if (!arguments.empty()) arguments += ", ";
            arguments += value > static_cast<std::uint32_t>(m_lastSystemOID) ? qualifiedTypeName_PGSQL(helper, found->second)
                                                                             : found->second.first;
        }
        auto* entry = new CMOperatorClassFunction_PGSQL;
        entry->name = helper.quoteIdentifier(text("function_name"), 0) + "(" + arguments + ")";
        entry->functionSchema = text("function_schema");
        entry->supportNumber = dataset->obtainInt(row, "support_number");
        accessor->insertObject(CMOperatorClass_PGSQL::PropFunctions, entry, -1);
    }
}
