#include "engine/fetchers/CSCastFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSFunctionFetcher_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kCastType = 20;
constexpr std::int32_t kCatalogCastList = 19;

}  // namespace

std::string CSCastFetcher_PGSQL::statementFor(std::int64_t version, int detail, const Filter& filter) {
    if (version < 70300) return {};
    std::string sql = "SELECT ";
    if (detail == CMFetchDetailLevel::Names) {
        sql += "st.typname AS source_type, sn.nspname AS source_type_schema , tt.typname AS target_type, tn.nspname "
               "AS target_type_schema ";
    } else {
        // The argument types are read too: a function of IN arguments only has no argument modes to walk.
        sql += "c.oid AS oid, st.oid AS source_type_oid , st.typname AS source_type, sn.nspname AS "
               "source_type_schema , tt.typname AS target_type, tn.nspname AS target_type_schema , pr.proname AS "
               "function, pn.nspname AS function_schema , pr.pronargs, pr.proargtypes AS paramtypes, c.castcontext "
               "AS context, obj_description(c.oid, 'pg_cast') AS comment ";
        if (version >= 80000) sql += ", pr.proargnames AS paramnames ";
        if (version >= 80100) sql += ", pr.proargmodes AS parammodes, pr.proallargtypes AS paramalltypes ";
        if (version >= 80400) {
            sql += ", c.castmethod AS method , pg_get_expr(pr.proargdefaults,'pg_proc'::regclass) AS defaultvalues ";
        }
    }
    sql += "FROM pg_cast c INNER JOIN pg_type st ON st.oid = c.castsource INNER JOIN pg_namespace sn ON sn.oid = "
           "st.typnamespace INNER JOIN pg_type tt ON tt.oid = c.casttarget INNER JOIN pg_namespace tn ON tn.oid = "
           "tt.typnamespace LEFT JOIN pg_proc pr ON pr.oid = castfunc LEFT JOIN pg_namespace pn ON pn.oid = "
           "pr.pronamespace ";
    if (!filter.sourceType.empty()) {
        sql += "WHERE sn.nspname = " + filter.sourceSchema + " AND st.typname = " + filter.sourceType +
               " AND tn.nspname = " + filter.targetSchema + " AND tt.typname = " + filter.targetType + " ";
    }
    return sql + "ORDER BY st.typname ASC, tt.typname ASC";
}

void CSCastFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    statements.clear();
    Filter filter;
    if (object != nullptr && object->getObjectType() == kCastType) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        filter.sourceSchema = _literal(accessor->getString(CMCast_PGSQL::PropSourceTypeSchema, -1));
        filter.sourceType = _literal(accessor->getString(CMCast_PGSQL::PropSourceType, -1));
        filter.targetSchema = _literal(accessor->getString(CMCast_PGSQL::PropTargetTypeSchema, -1));
        filter.targetType = _literal(accessor->getString(CMCast_PGSQL::PropTargetType, -1));
    }
    const std::string sql = statementFor(m_serverVersion, detail, filter);
    if (!sql.empty()) statements.push_back(sql);
}

std::int32_t CSCastFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0) {
        // Read on the fetch session itself: a second pooled session would wait forever at a limit of one session.
        // A failed read leaves the map as it was, and the casts are read all the same.
        const std::int32_t mapCode = loadTypeNames_PGSQL(*this, m_typeMap);
        const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
        if (scope == CMFetchScope::Direct && type == kCastType) {
            code = _fetchObjectItself(container, detail);
        } else if (scope == CMFetchScope::Direct && type == kCatalogType) {
            code = _fetchObjectListAtContainer(
                container, detail, 0, kCastType, kCatalogCastList,
                [](CMBase* object) { return object->getUniqueIdentifier(); },
                [](ICSDataset* d, CMDatasetRow* row) {
                    return d->obtainStringData(row, "source_type_schema") + "." + d->obtainStringData(row, "source_type") +
                           " -> " + d->obtainStringData(row, "target_type_schema") + "." +
                           d->obtainStringData(row, "target_type");
                },
                true);
        } else {
            code = mapCode;
        }
    }
    _endFetch(container);
    return code;
}

std::unique_ptr<CMFunction_PGSQL> CSCastFetcher_PGSQL::signatureFunction(const FunctionColumns& columns,
                                                                        const CSTypeNames& typeMap,
                                                                        std::uint32_t lastSystemOID,
                                                                        ICSSQLHelper& helper) {
    const std::vector<std::string> names = CSFunctionFetcher_PGSQL::_splitArrayText(columns.names, true);
    std::vector<std::string> modes = CSFunctionFetcher_PGSQL::_splitArrayText(columns.modes, false);
    std::vector<std::string> types = CSFunctionFetcher_PGSQL::_splitArrayText(columns.allTypes, false);
    const std::vector<std::string> defaults = CSFunctionFetcher_PGSQL::_splitArrayText(columns.defaults, false);
    if (modes.empty()) {
        // Only IN arguments: their types are the blank-separated OIDs of the argument vector, in order.
        types = decimalRunsOf(columns.argumentTypes);
        modes.assign(types.size(), "i");
    }
    std::int64_t inputCount = 0;
    for (const std::string& mode : modes) inputCount += (mode == "i" || mode == "b") ? 1 : 0;
    const auto defaultCount = static_cast<std::int64_t>(defaults.size());

    auto function = std::make_unique<CMFunction_PGSQL>();
    function->name = columns.name;
    std::int64_t inputsSeen = 0;
    for (std::size_t j = 0; j < modes.size(); ++j) {
        const std::string& mode = modes[j];
        if (mode != "i" && mode != "o" && mode != "b" && mode != "v") continue;
        auto* param = new CMFunctionParam;
        param->mode = mode == "i"   ? CMFunctionParam::ModeIn
                      : mode == "o" ? CMFunctionParam::ModeOut
                      : mode == "b" ? CMFunctionParam::ModeInOut
                                    : CMFunctionParam::ModeVariadic;
        if (j < types.size()) {
            auto found = typeMap.find(types[j]);
            if (found != typeMap.end()) {
                std::uint64_t oid = 0;
                if (oidValue(types[j], oid)) {
                    param->builtinTypeName = oid > 0 && oid <= lastSystemOID ? found->second.first : std::string();
                }
                param->typeSchema = found->second.second;
                param->typeName = found->second.first;
                param->formattedType = qualifiedTypeName_PGSQL(helper, found->second);
            }
        }
        if (j < names.size()) param->name = withoutQuotes(names[j]);
        if (mode == "i" || mode == "b") {
            ++inputsSeen;
            const std::int64_t index = inputsSeen - 1 - (inputCount - defaultCount);
            if (index >= 0 && index < defaultCount) {
                param->defaultValue = defaults[static_cast<std::size_t>(index)];
                param->defaultState = 0;
            }
        }
        function->getParameters()->add(param);
        param->setParent(function.get());
    }
    return function;
}

std::string CSCastFetcher_PGSQL::_functionSignature(ICSDataset* dataset, CMDatasetRow* row) {
    const auto text = [&](const char* column) {
        return dataset->findField(column) != nullptr ? dataset->obtainStringData(row, column) : std::string();
    };
    const std::string name = text("function");
    if (name.empty()) return {};
    ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    const std::unique_ptr<CMFunction_PGSQL> function = signatureFunction(
        {name, text("paramnames"), text("parammodes"), text("paramalltypes"), text("paramtypes"),
         text("defaultvalues")},
        m_typeMap, static_cast<std::uint32_t>(m_lastSystemOID), helper);
    return helper.quoteIdentifier(name, 0) + "(" + function->signatureArgumentTypes() + ")";
}

void CSCastFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    const auto text = [&](const char* column) { return dataset->obtainStringData(row, column); };
    if (in.has("source_type_schema") && in.has("source_type") && in.has("target_type_schema") &&
        in.has("target_type")) {
        ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
        accessor->setString(CMCast_PGSQL::PropName,
                            helper.quoteIdentifier(text("source_type_schema"), 0) + "." +
                                helper.quoteIdentifier(text("source_type"), 0) + " -> " +
                                helper.quoteIdentifier(text("target_type_schema"), 0) + "." +
                                helper.quoteIdentifier(text("target_type"), 0),
                            -1);
        in.stringColumn("source_type_schema", CMCast_PGSQL::PropSourceTypeSchema);
        in.stringColumn("source_type", CMCast_PGSQL::PropSourceType);
        in.stringColumn("target_type_schema", CMCast_PGSQL::PropTargetTypeSchema);
        in.stringColumn("target_type", CMCast_PGSQL::PropTargetType);
    }
    in.uintColumn("oid", CMCast_PGSQL::PropOid);
    in.stringColumn("comment", CMCast_PGSQL::PropComment);
    in.stringColumn("function_schema", CMCast_PGSQL::PropFunctionSchema);
    if (in.has("function")) accessor->setString(CMCast_PGSQL::PropFunction, _functionSignature(dataset, row), -1);
    if (in.has("context")) {
        const std::string context = text("context");
        accessor->setInt(CMCast_PGSQL::PropContext, context == "a" ? 2 : context == "i" ? 1 : 0, -1);
    }
    if (in.has("method")) {
        const std::string method = text("method");
        accessor->setInt(CMCast_PGSQL::PropMethod, method == "f" ? 0 : method == "i" ? 2 : 1, -1);
    } else if (in.has("function")) {
        accessor->setInt(CMCast_PGSQL::PropMethod,
                         accessor->getString(CMCast_PGSQL::PropFunction, -1).empty() ? 1 : 0, -1);
    }
}
