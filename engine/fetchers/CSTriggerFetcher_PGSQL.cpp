#include "engine/fetchers/CSTriggerFetcher_PGSQL.h"

#include <cctype>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/StringCompare.h"

namespace {

using Trigger = CMTrigger_PGSQL;

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kNormalTableType = 477;
constexpr std::int32_t kForeignTableType = 478;
constexpr std::int32_t kPartitionedTableType = 479;
constexpr std::int32_t kRedshiftTableType = 480;
constexpr std::int32_t kTriggerType = 506;
constexpr std::int32_t kSchemaTableList = 11;
constexpr std::int32_t kSchemaTriggerList = 22;
constexpr std::int32_t kTableTriggerList = 23;

bool isTableType(std::int32_t type) { return type >= kNormalTableType && type <= kRedshiftTableType; }

std::string triggerKey(ICSDataset* dataset, CMDatasetRow* row) {
    return dataset->obtainStringData(row, "trigger_table_name") + "." + dataset->obtainStringData(row, "trigger_name");
}

// Internal triggers stay out of a table's list: their rows get no key.
std::string tableTriggerKey(ICSDataset* dataset, CMDatasetRow* row) {
    return dataset->obtainBool(row, "is_internal") ? std::string() : triggerKey(dataset, row);
}

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string CSTriggerFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                                 const std::string& tableLiteral, const std::string& triggerLiteral) {
    const bool casts = version >= 70400;
    // From 11 on the server prints triggers with EXECUTE FUNCTION.
    const std::string execute = version >= 110000 ? "EXECUTE FUNCTION" : "EXECUTE PROCEDURE";
    std::string sql = "SELECT ";
    if (detail == CMFetchDetailLevel::Names) {
        if (casts) {
            sql += "(t.tgname)::information_schema.sql_identifier AS trigger_name, "
                   "(c.relname)::information_schema.sql_identifier AS trigger_table_name, ";
            if (version >= 90100) sql += "(c.relkind)::information_schema.sql_identifier AS trigger_table_type, ";
            sql += version >= 90000 ? "t.tgisinternal AS is_internal " : "t.tgisconstraint AS is_internal ";
        } else {
            sql += "(t.tgname) AS trigger_name, (c.relname) AS trigger_table_name, t.tgisconstraint AS is_internal ";
        }
    } else {
        if (casts) {
            sql += "t.oid AS oid, (n.nspname)::information_schema.sql_identifier AS trigger_schema, "
                   "(t.tgname)::information_schema.sql_identifier AS trigger_name, "
                   "(c.relname)::information_schema.sql_identifier AS trigger_table_name, "
                   "(em.text)::information_schema.character_data AS event_manipulation, "
                   "(c.relkind)::information_schema.sql_identifier AS trigger_table_type, "
                   "(nsp.nspname)::information_schema.sql_identifier AS referenced_table_schema, "
                   "(cs.relname)::information_schema.sql_identifier AS referenced_table, t.tgdeferrable AS "
                   "is_deferrable, t.tginitdeferred AS is_deferred, (np.nspname)::information_schema.sql_identifier "
                   "AS function_schema, (p.proname)::information_schema.sql_identifier AS function_name, "
                   "(\"substring\"(pg_get_triggerdef(t.oid), (\"position\"(\"substring\"(pg_get_triggerdef(t.oid), "
                   "48), '" + execute + "'::text) + 47)))::information_schema.character_data AS action_statement, "
                   "(CASE WHEN (((t.tgtype)::integer & 1) = 1) THEN 'ROW'::text ELSE 'STATEMENT'::text "
                   "END)::information_schema.character_data AS for_each, (CASE WHEN (((t.tgtype)::integer & 2) = 2) "
                   "THEN 'BEFORE'::text ELSE 'AFTER'::text END)::information_schema.character_data AS fire_time, "
                   "t.tgenabled AS enabled, ";
            if (version < 90000) {
                sql += "t.tgisconstraint AS is_constraint, t.tgisconstraint AS is_internal, ";
            } else {
                // The pattern's backslashes are doubled so that the parentheses around the condition stay literal
                // in the E'' text and the condition comes back without them.
                sql += "(CASE WHEN pg_has_role(c.relowner, 'USAGE'::text) THEN (SELECT rm.m[1] AS m FROM "
                       "regexp_matches(pg_get_triggerdef(t.oid), (E'.{35,} WHEN \\\\((.+)\\\\) " + execute +
                       "'::text)) rm(m) LIMIT 1) ELSE NULL::text END)::information_schema.character_data AS "
                       "condition, tc.event_object_column AS update_columns, (t.tgconstraint > 0) AS is_constraint, "
                       "t.tgisinternal AS is_internal, ";
            }
        } else {
            sql += "t.oid AS oid, (n.nspname) AS trigger_schema, (t.tgname) AS trigger_name, (c.relname) AS "
                   "trigger_table_name, (em.text) AS event_manipulation, (c.relkind) AS trigger_table_type, "
                   "(nsp.nspname) AS referenced_table_schema, (cs.relname) AS referenced_table, (t.tgdeferrable) AS "
                   "is_deferrable, (t.tginitdeferred) AS is_deferred, np.nspname AS function_schema, p.proname AS "
                   "function_name, t.tgnargs AS num_of_arguments, t.tgargs AS argument_strings, (CASE WHEN "
                   "(((t.tgtype)::integer & 1) = 1) THEN 'ROW'::text ELSE 'STATEMENT'::text END) AS for_each, (CASE "
                   "WHEN (((t.tgtype)::integer & 2) = 2) THEN 'BEFORE'::text ELSE 'AFTER'::text END) AS fire_time, "
                   "t.tgenabled AS enabled, (t.tgisconstraint) AS is_constraint, t.tgisconstraint AS is_internal, ";
        }
        sql += "obj_description(t.oid) AS comment ";
    }
    sql += "FROM pg_trigger t INNER JOIN pg_class c ON t.tgrelid = c.oid LEFT JOIN pg_namespace n ON c.relnamespace = "
           "n.oid LEFT JOIN pg_proc p ON t.tgfoid = p.oid LEFT JOIN pg_namespace np ON p.pronamespace = np.oid LEFT "
           "JOIN (((SELECT 4, 'INSERT' UNION ALL SELECT 8, 'DELETE') UNION ALL SELECT 16, 'UPDATE') UNION ALL SELECT "
           "32, 'TRUNCATE') em(num, text) ON ((t.tgtype)::integer & em.num) <> 0 LEFT OUTER JOIN (SELECT oid, "
           "relnamespace, relname FROM pg_class) cs ON (t.tgconstrrelid = cs.oid) LEFT OUTER JOIN (SELECT oid, "
           "nspname FROM pg_namespace) nsp ON (cs.relnamespace = nsp.oid) ";
    if (version >= 90000) {
        sql += "LEFT JOIN information_schema.triggered_update_columns tc ON (tc.trigger_schema = n.nspname) AND "
               "(tc.trigger_name = t.tgname) AND (tc.event_object_schema = n.nspname) AND (tc.event_object_table = "
               "c.relname) ";
    }
    if (!schemaLiteral.empty()) {
        sql += (casts ? "WHERE (n.nspname)::information_schema.sql_identifier = " : "WHERE n.nspname = ") +
               schemaLiteral + " ";
    }
    if (!tableLiteral.empty()) {
        sql += (casts ? "AND (c.relname)::information_schema.sql_identifier = " : "AND c.relname = ") + tableLiteral +
               " ";
    }
    if (!triggerLiteral.empty()) {
        sql += (casts ? "AND (t.tgname)::information_schema.sql_identifier = " : "AND t.tgname = ") + triggerLiteral +
               " ";
    }
    return sql + "ORDER BY c.relname, t.tgname ASC";
}

std::string CSTriggerFetcher_PGSQL::argumentsOfAction(const std::string& action) {
    // The call: EXECUTE FUNCTION (PROCEDURE before 11), a blank, the function's name, possibly qualified and quoted,
    // then its arguments up to the final parenthesis. The arguments are string literals and may hold parentheses.
    std::size_t at = std::string::npos;
    std::size_t length = 0;
    for (const char* word : {"EXECUTE FUNCTION", "EXECUTE PROCEDURE"}) {
        const std::size_t found = action.find(word);
        if (found < at) {
            at = found;
            length = std::char_traits<char>::length(word);
        }
    }
    if (at == std::string::npos) return {};
    std::size_t i = at + length;
    if (i >= action.size() || !isBlank(action[i])) return {};
    while (i < action.size() && isBlank(action[i])) ++i;
    const std::size_t nameStart = i;
    while (i < action.size() && action[i] != '(') {
        if (action[i] == '"') {
            for (++i; i < action.size(); ++i) {
                if (action[i] != '"') continue;
                if (i + 1 < action.size() && action[i + 1] == '"') {
                    ++i;
                } else {
                    break;
                }
            }
        }
        ++i;
    }
    std::size_t end = action.size();
    while (end > i && isBlank(action[end - 1])) --end;
    if (i == nameStart || i >= action.size() || end == 0 || action[end - 1] != ')' || end - 1 <= i + 1) return {};
    return action.substr(i + 1, end - 1 - (i + 1));
}

std::string CSTriggerFetcher_PGSQL::argumentsOfStrings(const std::string& strings, std::int32_t count) {
    std::string result;
    std::size_t from = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::size_t end = strings.find("\\000", from);
        if (end == std::string::npos) continue;
        if (n > 0) result += ", ";
        result += "'" + strings.substr(from, end - from) + "'";
        from = end + 4;
    }
    return result;
}

void CSTriggerFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    const std::int32_t type = object != nullptr ? object->getObjectType() : 0;
    std::string schema;
    std::string table;
    std::string trigger;
    if (type == kSchemaType || isTableType(type) || type == kTriggerType) {
        schema = _literal(nameOfNearest<CMSchema_PGSQL>(m_appFactory, object));
    }
    if (isTableType(type) || type == kTriggerType) {
        // A trigger in a schema's list has no table above it: it names its table itself.
        table = findAncestorOfType<CMTable_PGSQL>(object) != nullptr
                    ? nameOfNearest<CMTable_PGSQL>(m_appFactory, object)
                    : readTextProperty(m_appFactory, findAncestorOfType<Trigger>(object), Trigger::PropTableName);
        table = _literal(table);
    }
    if (type == kTriggerType) trigger = _literal(nameOfNearest<Trigger>(m_appFactory, object));
    statements = {statementFor(m_serverVersion, detail, schema, table, trigger)};
}

std::int32_t CSTriggerFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    const auto keyOfObject = [](CMBase* object) { return object->getUniqueIdentifier(); };
    if (code != 0 || container == nullptr) {
        // nothing is read
    } else if (type == kSchemaType && scope == CMFetchScope::Direct) {
        code = _fetchObjectListAtContainer(container, detail, 0, kTriggerType, kSchemaTriggerList, keyOfObject,
                                           triggerKey, true);
    } else if (type == kSchemaType && scope == CMFetchScope::WholeCatalog) {
        const auto notification = [] {
            return std::make_pair(std::string(CSNotificationName::SchemaObjectListFetched), kTriggerType);
        };
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 1, [](int) { return kSchemaTriggerList; }, keyOfObject,
                [](ICSDataset* d, CMDatasetRow* row, int) { return std::make_pair(triggerKey(d, row), kTriggerType); },
                notification, true);
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 2,
                [](int level) { return level == 1 ? kSchemaTableList : kTableTriggerList; }, keyOfObject,
                [](ICSDataset* d, CMDatasetRow* row, int level) {
                    if (level != 1) return std::make_pair(tableTriggerKey(d, row), kTriggerType);
                    const std::string kind = d->obtainStringData(row, "trigger_table_type");
                    const std::int32_t table = isEqualStringIgnoreCase(kind, "f")   ? kForeignTableType
                                               : isEqualStringIgnoreCase(kind, "p") ? kPartitionedTableType
                                                                                    : kNormalTableType;
                    return std::make_pair(d->obtainStringData(row, "trigger_table_name"), table);
                },
                notification, true);
        });
    } else if (isTableType(type) && scope == CMFetchScope::Direct) {
        code = _fetchObjectListAtContainer(container, detail, 0, kTriggerType, kTableTriggerList, keyOfObject,
                                           tableTriggerKey, true);
    } else if (type == kTriggerType && scope == CMFetchScope::Direct) {
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detail,
                                        [this, detail](ICSDataset* dataset, RowList& rows, int, int) {
                                            _clearObjectBeforeAssign(m_objectAccessor, detail, dataset);
                                            for (CMDatasetRow* row : rows.items()) {
                                                _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                            }
                                        });
    }
    _endFetch(container);
    return code;
}

void CSTriggerFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    for (std::int32_t id : {Trigger::PropIsEventInsert, Trigger::PropIsEventUpdate, Trigger::PropIsEventDelete,
                            Trigger::PropIsEventTruncate}) {
        accessor->setBool(id, false, -1);
    }
    accessor->removeAllStrings(Trigger::PropUpdateColumns);
    accessor->endLock();
}

void CSTriggerFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                       CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    const auto text = [&](const char* column) { return dataset->obtainStringData(row, column); };
    in.uintColumn("oid", Trigger::PropOid);
    in.boolColumn("is_internal", Trigger::PropIsInternal);
    in.boolColumn("is_constraint", Trigger::PropIsConstraint);
    in.stringColumn("trigger_name", Trigger::PropName);
    in.stringColumn("trigger_name", Trigger::PropOldName);
    if (in.has("trigger_table_type")) {
        const std::string kind = text("trigger_table_type");
        static const std::pair<const char*, std::int32_t> kKinds[] = {
            {"r", Trigger::TableTypeTable}, {"v", Trigger::TableTypeView},
            {"f", Trigger::TableTypeForeignTable}, {"p", Trigger::TableTypePartitionedTable}};
        for (const auto& [letter, value] : kKinds) {
            if (isEqualStringIgnoreCase(kind, letter)) accessor->setInt(Trigger::PropTableType, value, -1);
        }
    }
    in.stringColumn("for_each", Trigger::PropForEach);
    if (in.has("fire_time")) {
        // A row-level trigger on a view fires instead of the statement.
        const bool instead = accessor->getInt(Trigger::PropTableType, -1) == Trigger::TableTypeView &&
                             isEqualStringIgnoreCase(accessor->getString(Trigger::PropForEach, -1), "ROW");
        accessor->setString(Trigger::PropFireTime, instead ? std::string("INSTEAD OF") : text("fire_time"), -1);
    }
    std::string event;
    if (in.has("event_manipulation")) {
        event = text("event_manipulation");
        static const std::pair<const char*, std::int32_t> kEvents[] = {
            {"INSERT", Trigger::PropIsEventInsert}, {"UPDATE", Trigger::PropIsEventUpdate},
            {"DELETE", Trigger::PropIsEventDelete}, {"TRUNCATE", Trigger::PropIsEventTruncate}};
        for (const auto& [name, id] : kEvents) {
            if (isEqualStringIgnoreCase(event, name)) accessor->setBool(id, true, -1);
        }
    }
    if (in.has("update_columns") && isEqualStringIgnoreCase(event, "UPDATE")) {
        const std::string column = text("update_columns");
        if (!column.empty()) accessor->insertString(Trigger::PropUpdateColumns, column, -1);
    }
    in.stringColumn("trigger_table_name", Trigger::PropTableName);
    in.stringColumn("referenced_table_schema", Trigger::PropReferencedTableSchema);
    in.stringColumn("referenced_table", Trigger::PropReferencedTable);
    in.boolColumn("is_deferrable", Trigger::PropIsDeferrable);
    in.boolColumn("is_deferred", Trigger::PropIsDeferred);
    if (in.has("enabled")) {
        const std::string enabled = text("enabled");
        accessor->setBool(Trigger::PropIsEnabled, enabled != "f" && enabled != "D", -1);
    }
    in.stringColumn("condition", Trigger::PropCondition);
    in.stringColumn("function_schema", Trigger::PropFunctionSchema);
    in.stringColumn("function_name", Trigger::PropFunctionName);
    if (in.has("num_of_arguments")) {
        if (in.has("argument_strings")) {
            accessor->setString(Trigger::PropArguments,
                                argumentsOfStrings(text("argument_strings"), dataset->obtainInt(row, "num_of_arguments")),
                                -1);
        }
    } else if (in.has("action_statement")) {
        accessor->setString(Trigger::PropArguments, argumentsOfAction(text("action_statement")), -1);
    }
    in.stringColumn("comment", Trigger::PropComment);
}
