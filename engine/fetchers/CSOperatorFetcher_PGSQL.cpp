#include "engine/fetchers/CSOperatorFetcher_PGSQL.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kOperatorType = 301;
constexpr std::int32_t kSchemaList = 23;
constexpr std::int32_t kOperatorList = 19;

// The text columns and their properties, in the order they are written.
constexpr std::pair<const char*, std::int32_t> kTextColumns[] = {
    {"owner", 5}, {"comment", 6}, {"lefttype", 7}, {"lefttypeschema", 8}, {"righttype", 9},
    {"righttypeschema", 10}, {"operatorfunction", 11}, {"operatorfunctionschema", 12}, {"restrictfunction", 13},
    {"restrictfunctionschema", 14}, {"joinfunction", 15}, {"joinfunctionschema", 16}, {"commutator", 17},
    {"commutatorschema", 18}, {"negator", 19}, {"negatorschema", 20}};
constexpr std::pair<const char*, std::int32_t> kSortColumns[] = {
    {"leftsortoperator", 23}, {"leftsortoperatorschema", 24}, {"rightsortoperator", 25},
    {"rightsortoperatorschema", 26}, {"lessthanoperator", 27}, {"lessthanoperatorschema", 28},
    {"greaterthanoperator", 29}, {"greaterthanoperatorschema", 30}};

std::string rowKey(ICSDataset* dataset, CMDatasetRow* row) {
    return CMOperator_PGSQL::identifierOf(
        dataset->obtainStringData(row, "operatorname"), dataset->obtainStringData(row, "lefttype"),
        dataset->obtainStringData(row, "lefttypeschema"), dataset->obtainStringData(row, "righttype"),
        dataset->obtainStringData(row, "righttypeschema"));
}

}  // namespace

std::string CSOperatorFetcher_PGSQL::statementFor(std::uint64_t v, int detail, const std::string& schemaLiteral,
                                                  const std::optional<OperatorFilter>& filter) {
    const bool before83 = v < 80300;
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "op.oid AS oid, op.oprname AS operatorname, ns.nspname AS schemaname, pg_get_userbyid(op.oprowner) "
               "AS owner, op.oprkind, op.oprcanhash AS ishashjoin, ";
        sql += before83 ? "op.oprlsortop AS leftsortoperatoroid, op.oprrsortop AS rightsortoperatoroid, "
                          "op.oprltcmpop AS lessthanoperatoroid, op.oprgtcmpop AS greaterthanoperatoroid, "
                        : "op.oprcanmerge AS ismergejoin, ";
        sql += "op.oprleft, op.oprright, lt.oid AS ltoid, rt.oid AS rtoid, lt.typname AS lefttype, ltns.nspname AS "
               "lefttypeschema, rt.typname AS righttype, rtns.nspname AS righttypeschema, op.oprcom, op.oprnegate, "
               "opm.oprname AS commutator, nsm.nspname AS commutatorschema, opn.oprname AS negator, nsn.nspname AS "
               "negatorschema, prc.proname AS operatorfunction, nsc.nspname AS operatorfunctionschema, prr.proname "
               "AS restrictfunction, nsr.nspname AS restrictfunctionschema, prj.proname AS joinfunction, "
               "nsj.nspname AS joinfunctionschema, ";
        if (before83) {
            sql += "opls.oprname AS leftsortoperator, nsls.nspname AS leftsortoperatorschema, oprs.oprname AS "
                   "rightsortoperator, nsrs.nspname AS rightsortoperatorschema, oplt.oprname AS lessthanoperator, "
                   "nslt.nspname AS lessthanoperatorschema, opgt.oprname AS greaterthanoperator, nsgt.nspname AS "
                   "greaterthanoperatorschema, ";
        }
        sql += "obj_description(op.oid) AS comment ";
    } else {
        // The schema name keys the rows of a whole-database fetch at this level too.
        sql += "op.oprname AS operatorname, ns.nspname AS schemaname, lt.typname AS lefttype, ltns.nspname AS "
               "lefttypeschema, rt.typname AS righttype, rtns.nspname AS righttypeschema ";
    }
    sql += "FROM pg_operator op LEFT JOIN pg_namespace ns ON ns.oid = op.oprnamespace LEFT JOIN pg_type lt ON "
           "lt.oid = op.oprleft LEFT JOIN pg_namespace ltns ON ltns.oid = lt.typnamespace LEFT JOIN pg_type rt ON "
           "rt.oid = op.oprright LEFT JOIN pg_namespace rtns ON rtns.oid = rt.typnamespace LEFT JOIN pg_proc prc ON "
           "prc.oid = op.oprcode LEFT JOIN pg_namespace nsc ON nsc.oid = prc.pronamespace LEFT JOIN pg_proc prr ON "
           "prr.oid = op.oprrest LEFT JOIN pg_namespace nsr ON nsr.oid = prr.pronamespace LEFT JOIN pg_proc prj ON "
           "prj.oid = op.oprjoin LEFT JOIN pg_namespace nsj ON nsj.oid = prj.pronamespace LEFT JOIN pg_operator "
           "opm ON opm.oid = op.oprcom LEFT JOIN pg_namespace nsm ON nsm.oid = opm.oprnamespace LEFT JOIN "
           "pg_operator opn ON opn.oid = op.oprnegate LEFT JOIN pg_namespace nsn ON nsn.oid = opn.oprnamespace ";
    if (before83) {
        sql += "LEFT JOIN pg_operator opls ON opls.oid = op.oprlsortop LEFT JOIN pg_namespace nsls ON nsls.oid = "
               "opls.oprnamespace LEFT JOIN pg_operator oprs ON oprs.oid = op.oprrsortop LEFT JOIN pg_namespace "
               "nsrs ON nsrs.oid = oprs.oprnamespace LEFT JOIN pg_operator oplt ON oplt.oid = op.oprltcmpop LEFT "
               "JOIN pg_namespace nslt ON nslt.oid = oplt.oprnamespace LEFT JOIN pg_operator opgt ON opgt.oid = "
               "op.oprgtcmpop LEFT JOIN pg_namespace nsgt ON nsgt.oid = opgt.oprnamespace ";
    }
    bool where = false;
    auto condition = [&](const std::string& text) {
        sql += (where ? "AND " : "WHERE ") + text + " ";
        where = true;
    };
    if (!schemaLiteral.empty()) condition("ns.nspname = " + schemaLiteral);
    if (filter.has_value()) {
        condition("op.oprname = " + filter->nameLiteral);
        for (const auto& [operand, alias, schemaAlias] :
             {std::tuple{&filter->left, "lt", "ltns"}, std::tuple{&filter->right, "rt", "rtns"}}) {
            if (!operand->has_value()) {
                condition(std::string(alias) + ".typname IS NULL");
            } else {
                condition(std::string(schemaAlias) + ".nspname = " + (*operand)->first);
                condition(std::string(alias) + ".typname = " + (*operand)->second);
            }
        }
    }
    return sql + "ORDER by op.oprname ASC";
}

void CSOperatorFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    statements.clear();
    std::string schemaLiteral;
    if (auto* schema = findAncestorOfType<CMSchema_PGSQL>(object)) {
        CSPropertyAccessorScope holder(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaLiteral = _literal(holder->getString(0, -1));
    }
    std::optional<OperatorFilter> filter;
    if (auto* op = findAncestorOfType<CMOperator_PGSQL>(object)) {
        CSPropertyAccessorScope read(m_appFactory, op, CSPropertyAccessorScope::Lock::Read);
        filter.emplace();
        filter->nameLiteral = _literal(read->getString(0, -1));
        auto operand = [&](std::int32_t typeId, std::int32_t schemaId) {
            std::optional<std::pair<std::string, std::string>> out;
            const std::string type = read->getString(typeId, -1);
            if (!type.empty()) out.emplace(_literal(read->getString(schemaId, -1)), _literal(type));
            return out;
        };
        filter->left = operand(7, 8);
        filter->right = operand(9, 10);
    }
    const auto version = static_cast<std::uint64_t>(m_serverVersion > 0 ? m_serverVersion : 0);
    statements.push_back(statementFor(version, detail, schemaLiteral, filter));
}

std::int32_t CSOperatorFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        if (type == kOperatorType && scope == CMFetchScope::Direct) {
            code = _fetchObjectItself(container, detail);
        } else if (type == kSchemaType && scope == CMFetchScope::Direct) {
            code = _fetchObjectListAtContainer(
                container, detail, 0, kOperatorType, kOperatorList,
                [](CMBase* object) { return object->getUniqueIdentifier(); }, &rowKey, true);
        } else if (type == kCatalogType && scope == CMFetchScope::WholeCatalog) {
            code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 2,
                    [](int level) { return level == 1 ? kSchemaList : kOperatorList; },
                    [](CMBase* object) { return object->getUniqueIdentifier(); },
                    [](ICSDataset* d, CMDatasetRow* row, int level) -> std::pair<std::string, std::int32_t> {
                        if (level == 1) return {d->obtainStringData(row, "schemaname"), kSchemaType};
                        return {rowKey(d, row), kOperatorType};
                    },
                    [] { return std::pair<std::string, std::int32_t>{"SchemaObjectListFetched", kOperatorType}; },
                    true);
            });
        }
    }
    _endFetch(container);
    return code;
}

void CSOperatorFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                        CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("operatorname", 0);
    in.uintColumn("oid", 3);
    for (const auto& [column, id] : kTextColumns) in.stringColumn(column, id);
    in.boolColumn("ishashjoin", 21);
    if (in.has("ismergejoin")) {
        in.boolColumn("ismergejoin", 22);
    } else {
        bool all = true;
        for (const char* column : {"leftsortoperatoroid", "rightsortoperatoroid", "lessthanoperatoroid",
                                   "greaterthanoperatoroid"}) {
            all = all && in.has(column) && dataset->obtainUInt(row, column) != 0;
        }
        accessor->setBool(22, all, -1);
    }
    for (const auto& [column, id] : kSortColumns) in.stringColumn(column, id);
}
