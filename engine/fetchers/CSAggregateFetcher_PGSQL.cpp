#include "engine/fetchers/CSAggregateFetcher_PGSQL.h"

#include <charconv>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr std::int32_t kAggregateType = 0;
constexpr std::int32_t kInputType = 1;
constexpr std::int32_t kTypesMappingType = 4;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kAggregateList = 14;
constexpr std::int32_t kInputTypes = CMAggregate_PGSQL::PropInputTypes;
constexpr std::int32_t kOrderedInputTypes = CMAggregate_PGSQL::PropOrderedInputTypes;

bool isDetailed(int detail) {
    return detail == CMFetchDetailLevel::ListColumns || detail == CMFetchDetailLevel::DetailWithChildren;
}

}  // namespace

CSAggregateFetcher_PGSQL::CSAggregateFetcher_PGSQL(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectFetcher_PGSQL(appFactory, context), m_objectFactory(appFactory->getObjectFactory()) {
    m_typeMap = dynamic_cast<CMAggregateTypesMapping*>(
        m_objectFactory != nullptr ? m_objectFactory->createObject(kTypesMappingType) : nullptr);
    if (m_typeMap == nullptr) m_typeMap = new CMAggregateTypesMapping;
}

CSAggregateFetcher_PGSQL::~CSAggregateFetcher_PGSQL() { delete m_typeMap; }

std::string CSAggregateFetcher_PGSQL::statementFor(std::uint64_t v, int detail, const std::string& schemaLiteral,
                                                   const std::string& nameLiteral, const std::string& typesLiteral) {
    std::string sql = "SELECT pr.proname AS aggregate_name, pr.proargtypes AS aggbasetype, pr.pronargs AS total_num_args";
    if (v >= 90400) {
        sql += ", pr.proargmodes AS arg_modes, pr.proargnames AS arg_names, ag.aggkind AS arg_kind, "
               "ag.aggnumdirectargs AS num_direct_args";
    }
    const bool detailed = isDetailed(detail);
    if (detailed) {
        sql += ", ag.aggfnoid::oid AS oid, pg_get_userbyid(pr.proowner) AS owner, tpr.proname AS state_function, "
               "fpr.proname AS final_function, nt.nspname AS state_type_schema, ntfn.nspname AS "
               "state_function_schema, nffn.nspname AS final_function_schema, CASE WHEN (tt.typlen = -1 AND "
               "tt.typelem != 0) THEN (SELECT at.typname FROM pg_type at WHERE at.oid = tt.typelem) || '[]' ELSE "
               "tt.typname END AS state_type, ag.agginitval AS initial_condition, obj_description(ag.aggfnoid) AS "
               "comment";
        if (v >= 80100) sql += ", op.oprname AS sort_operator, nop.nspname AS sort_operator_schema";
        if (v >= 90400) {
            sql += ", ag.aggtransspace AS state_data_size, ag.aggmtransspace AS m_state_data_size, "
                   "ag.aggfinalextra AS final_func_extra, ag.aggmfinalextra AS m_final_func_extra, ag.aggminitval "
                   "AS m_initial_condition, nmtt.nspname AS m_state_type_schema, CASE WHEN (mtt.typlen = -1 AND "
                   "mtt.typelem != 0) THEN (SELECT mat.typname FROM pg_type mat WHERE mat.oid = mtt.typelem) || "
                   "'[]' ELSE mtt.typname END AS m_state_type, mtpr.proname AS m_state_function, nmtfn.nspname AS "
                   "m_state_function_schema, mipr.proname AS m_inverse_state_function, nmifn.nspname AS "
                   "m_inverse_state_function_schema, mfpr.proname AS m_final_function, nmffn.nspname AS "
                   "m_final_function_schema ";
        }
        if (v >= 90600) {
            sql += ", sfpr.proname AS serial_function, sfn.nspname AS serial_function_schema, dspr.proname AS "
                   "deserial_function, dsfn.nspname AS deserial_function_schema, cfpr.proname AS combine_function, "
                   "cfn.nspname AS combine_function_schema, pr.proparallel AS parallel";
        }
    }
    sql += " FROM pg_aggregate ag JOIN pg_proc pr ON pr.oid = ag.aggfnoid JOIN pg_namespace ns ON ns.oid = "
           "pr.pronamespace";
    if (detailed) {
        sql += " JOIN pg_type tt ON tt.oid = ag.aggtranstype JOIN pg_namespace nt ON nt.oid = tt.typnamespace JOIN "
               "pg_type tf ON tf.oid=prorettype JOIN pg_proc tpr ON tpr.oid = ag.aggtransfn::oid JOIN pg_namespace "
               "ntfn ON ntfn.oid = tpr.pronamespace LEFT JOIN pg_proc fpr ON fpr.oid = ag.aggfinalfn::oid LEFT JOIN "
               "pg_namespace nffn ON nffn.oid = fpr.pronamespace";
        if (v >= 80100) {
            sql += " LEFT JOIN pg_operator op ON op.oid = ag.aggsortop LEFT JOIN pg_namespace nop ON nop.oid = "
                   "op.oprnamespace";
        }
        if (v >= 90400) {
            sql += " LEFT JOIN pg_type mtt ON mtt.oid = ag.aggmtranstype LEFT JOIN pg_namespace nmtt ON nmtt.oid = "
                   "mtt.typnamespace LEFT JOIN pg_proc mtpr ON mtpr.oid = ag.aggmtransfn :: oid LEFT JOIN "
                   "pg_namespace nmtfn ON nmtfn.oid = mtpr.pronamespace LEFT JOIN pg_proc mipr ON mipr.oid = "
                   "ag.aggminvtransfn :: oid LEFT JOIN pg_namespace nmifn ON nmifn.oid = mipr.pronamespace LEFT "
                   "JOIN pg_proc mfpr ON mfpr.oid = ag.aggmfinalfn :: oid LEFT JOIN pg_namespace nmffn ON nmffn.oid "
                   "= mfpr.pronamespace";
        }
        if (v >= 90600) {
            sql += " LEFT JOIN pg_proc sfpr ON sfpr.oid = ag.aggserialfn :: oid LEFT JOIN pg_namespace sfn ON "
                   "sfn.oid = sfpr.pronamespace LEFT JOIN pg_proc dspr ON dspr.oid = ag.aggdeserialfn :: oid LEFT "
                   "JOIN pg_namespace dsfn ON dsfn.oid = dspr.pronamespace LEFT JOIN pg_proc cfpr ON cfpr.oid = "
                   "ag.aggcombinefn :: oid LEFT JOIN pg_namespace cfn ON cfn.oid = cfpr.pronamespace";
        }
    }
    sql += " WHERE ns.nspname = " + schemaLiteral;
    if (!nameLiteral.empty()) sql += " AND pr.proname = " + nameLiteral + " AND pr.proargtypes = " + typesLiteral;
    return sql + " ORDER BY pr.proname ASC";
}

std::string CSAggregateFetcher_PGSQL::_obtainArgumentTypeOids(CMBase* aggregate) {
    std::string text;
    CSPropertyAccessorScope scope(m_appFactory, aggregate, CSPropertyAccessorScope::Lock::Read);
    for (std::int32_t list : {kInputTypes, kOrderedInputTypes}) {
        for (std::int32_t i = 0, n = scope->getCount(list); i < n; ++i) {
            std::unique_ptr<ICSPropertyAccessor> entry(
                m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(scope->getObject(list, i)));
            if (entry == nullptr) continue;
            entry->beginRead();
            text += std::to_string(entry->getUInt(CMAggregateInputType_PGSQL::PropTypeOid, -1)) + " ";
            entry->endLock();
        }
    }
    if (!text.empty()) text.pop_back();
    return text;
}

void CSAggregateFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                                std::vector<std::string>& statements) {
    statements.clear();
    auto* schema = findAncestorOfType<CMSchema_PGSQL>(object);
    if (schema == nullptr) return;
    std::string schemaName;
    {
        CSPropertyAccessorScope holder(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = holder->getString(0, -1);
    }
    std::string nameLiteral;
    std::string typesLiteral;
    if (scope == CMFetchScope::Direct && object->getObjectType() == kAggregateType) {
        {
            CSPropertyAccessorScope aggregate(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
            nameLiteral = _literal(aggregate->getString(CMAggregate_PGSQL::PropName, -1));
        }
        typesLiteral = _literal(_obtainArgumentTypeOids(object));
    }
    const auto version = static_cast<std::uint64_t>(m_serverVersion > 0 ? m_serverVersion : 0);
    statements.push_back(statementFor(version, detail, _literal(schemaName), nameLiteral, typesLiteral));
}

std::string CSAggregateFetcher_PGSQL::_rowKey(ICSDataset* dataset, CMDatasetRow* row) {
    // The object's key lists its first list only: the direct arguments of an ordered-set aggregate, else all.
    const std::uint32_t direct =
        dataset->findField("num_direct_args") != nullptr ? dataset->obtainUInt(row, "num_direct_args") : 0;
    return dataset->obtainStringData(row, "aggregate_name") + "(" +
           qualifiedTypeList_PGSQL(*m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2), m_typeMap->typeNames(),
                                   dataset->obtainStringData(row, "aggbasetype"),
                                   direct > 0 ? static_cast<int>(direct) : -1) +
           ")";
}

std::int32_t CSAggregateFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr) {
        _endFetch(container);
        return code;
    }
    // A failed type map would spell every key without its types and replace the aggregates it should keep.
    code = loadTypeNames_PGSQL(*this, m_typeMap->typeNames());
    if (code == 0 && scope == CMFetchScope::Direct) {
        if (container->getObjectType() == kSchemaType) {
            code = _fetchObjectListAtContainer(
                container, detail, 0, kAggregateType, kAggregateList,
                [](CMBase* object) { return object->getUniqueIdentifier(); },
                [this](ICSDataset* dataset, CMDatasetRow* row) { return _rowKey(dataset, row); }, true);
        } else if (container->getObjectType() == kAggregateType) {
            code = _fetchObjectItself(container, detail);
        }
    }
    _endFetch(container);
    return code;
}

void CSAggregateFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                         CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    auto text = [&](const char* column) { return in.has(column) ? dataset->obtainStringData(row, column) : ""; };
    auto number = [&](const char* column) -> std::uint32_t {
        return in.has(column) ? dataset->obtainUInt(row, column) : 0;
    };
    in.stringColumn("aggregate_name", CMAggregate_PGSQL::PropName);
    in.stringColumn("aggregate_name", CMAggregate_PGSQL::PropOldName);
    in.uintColumn("oid", CMAggregate_PGSQL::PropOid);
    in.stringColumn("owner", CMAggregate_PGSQL::PropOwner);
    in.stringColumn("comment", CMAggregate_PGSQL::PropComment);
    if (in.has("arg_kind")) {
        const std::string kind = text("arg_kind");
        auto setKind = [&](std::uint32_t value, bool hypothetical, bool ordered) {
            accessor->setUInt(CMAggregate_PGSQL::PropAggregateKind, value, -1);
            accessor->setBool(CMAggregate_PGSQL::PropIsHypothetical, hypothetical, -1);
            accessor->setBool(CMAggregate_PGSQL::PropHasDirectArguments, ordered, -1);
        };
        if (isEqualStringIgnoreCase(kind, "n")) setKind(0, false, false);
        if (isEqualStringIgnoreCase(kind, "o")) setKind(1, false, true);
        if (isEqualStringIgnoreCase(kind, "h")) setKind(2, true, true);
    }
    const std::uint32_t total = number("total_num_args");
    const std::uint32_t direct = number("num_direct_args");

    if (in.has("aggbasetype")) {
        const std::string modesText = text("arg_modes");
        const std::string namesText = text("arg_names");
        std::vector<char> modes;
        for (char c : modesText) {
            if (c >= 'a' && c <= 'z') modes.push_back(c);
        }
        const std::vector<std::string> names = rawArrayElements(namesText);
        std::vector<std::pair<std::string, std::string>> types;  // (type name, schema), by position
        std::vector<std::string> oids;
        for (std::string& oid : decimalRunsOf(text("aggbasetype"))) {
            auto found = m_typeMap->typeNames().find(oid);
            if (found == m_typeMap->typeNames().end()) continue;
            types.push_back(found->second);
            oids.push_back(std::move(oid));
        }
        // The aggregate's accessor deletes the entries it empties.
        accessor->removeAllObjects(kInputTypes);
        accessor->removeAllObjects(kOrderedInputTypes);
        ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
        // Positions past the types the map knew are left out rather than read past the lists.
        auto add = [&](std::size_t i, std::int32_t list) {
            if (i >= types.size()) return;
            auto* entry = dynamic_cast<CMAggregateInputType_PGSQL*>(
                m_objectFactory != nullptr ? m_objectFactory->createObject(kInputType) : nullptr);
            if (entry == nullptr) entry = new CMAggregateInputType_PGSQL;
            entry->name = types[i].first;
            entry->typeSchema = types[i].second;
            std::uint32_t value = 0;
            std::from_chars(oids[i].data(), oids[i].data() + oids[i].size(), value);
            entry->typeOid = value;
            if (!namesText.empty() && i < names.size()) entry->argumentName = names[i];
            if (modesText.empty()) {
                entry->mode = 1;
            } else if (i < modes.size()) {
                switch (modes[i]) {
                    case 'i': entry->mode = 1; break;
                    case 'o': entry->mode = 2; break;
                    case 'b': entry->mode = 3; break;
                    case 'v': entry->mode = 4; break;
                    case 't': entry->mode = 5; break;
                    default: break;
                }
            }
            entry->formattedType = qualifiedTypeName_PGSQL(helper, types[i]);
            accessor->insertObject(list, entry, -1);
        };
        if (direct > 0) {
            for (std::size_t i = 0; i < direct; ++i) add(i, kInputTypes);
            for (std::size_t i = direct; i < total; ++i) add(i, kOrderedInputTypes);
        } else {
            for (std::size_t i = 0; i < total; ++i) add(i, kInputTypes);
        }
    }

    static constexpr std::pair<const char*, std::int32_t> kTexts[] = {
        {"state_type_schema", 9}, {"state_type", 10}, {"state_function_schema", 11}, {"state_function", 12},
        {"final_function_schema", 13}, {"final_function", 14}, {"initial_condition", 15},
        {"sort_operator_schema", 16}, {"sort_operator", 17}};
    for (const auto& [column, id] : kTexts) in.stringColumn(column, id);
    in.uintColumn("state_data_size", 18);
    in.uintColumn("m_state_data_size", 19);
    in.boolColumn("final_func_extra", 20);
    in.boolColumn("m_final_func_extra", 21);
    static constexpr std::pair<const char*, std::int32_t> kMovingAndParallel[] = {
        {"m_initial_condition", 30}, {"m_state_type", 27}, {"m_state_type_schema", 26},
        {"m_state_function", 23}, {"m_state_function_schema", 22}, {"m_inverse_state_function", 25},
        {"m_inverse_state_function_schema", 24}, {"m_final_function", 29}, {"m_final_function_schema", 28},
        {"serial_function", 37}, {"serial_function_schema", 36}, {"deserial_function", 39},
        {"deserial_function_schema", 38}, {"combine_function", 35}, {"combine_function_schema", 34}};
    for (const auto& [column, id] : kMovingAndParallel) in.stringColumn(column, id);
    if (in.has("parallel")) {
        const std::string parallel = text("parallel");
        if (isEqualStringIgnoreCase(parallel, "r")) accessor->setUInt(CMAggregate_PGSQL::PropParallel, 2, -1);
        if (isEqualStringIgnoreCase(parallel, "u")) accessor->setUInt(CMAggregate_PGSQL::PropParallel, 3, -1);
        if (isEqualStringIgnoreCase(parallel, "s")) accessor->setUInt(CMAggregate_PGSQL::PropParallel, 1, -1);
    }
}
