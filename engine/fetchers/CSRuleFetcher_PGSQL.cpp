#include "engine/fetchers/CSRuleFetcher_PGSQL.h"

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kNormalTableType = 477;
constexpr std::int32_t kForeignTableType = 478;
constexpr std::int32_t kPartitionedTableType = 479;
constexpr std::int32_t kViewType = 544;
constexpr std::int32_t kRuleType = 389;
constexpr std::int32_t kSchemaTableList = 11;
constexpr std::int32_t kSchemaViewList = 12;
constexpr std::int32_t kTableRuleList = 24;
constexpr std::int32_t kViewRuleList = 9;

// The model's code of the table kind of a relation kind; a view or any other kind gives 0 (no table).
std::int32_t tableTypeOfRelkind(const std::string& relkind) {
    if (relkind == "r") return kNormalTableType;
    if (relkind == "p") return kPartitionedTableType;
    if (relkind == "f") return kForeignTableType;
    return 0;
}

std::int32_t viewTypeOfRelkind(const std::string& relkind) { return relkind == "v" ? kViewType : 0; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first place of the words outside quoted names and string literals; each blank of the words stands for any
// blank or line break, since the server breaks the lines of a rule definition around its keywords.
std::size_t findKeywords(const std::string& text, const std::string& words) {
    char quote = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != 0) {
            if (c == quote) quote = 0;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (at + words.size() > text.size()) break;
        std::size_t i = 0;
        while (i < words.size() && (words[i] == ' ' ? isBlank(text[at + i]) : words[i] == text[at + i])) ++i;
        if (i == words.size()) return at;
    }
    return std::string::npos;
}

}  // namespace

std::string CSRuleFetcher_PGSQL::statementFor(std::int64_t version, const std::string& schemaLiteral,
                                              const std::string& relationLiteral, const std::string& ruleLiteral) {
    // The relation kind files a schema's rows under the right kind of table.
    std::string sql = "SELECT n.nspname AS rule_schema, c.relname, c.relkind, r.rulename, r.oid, r.ev_type, r.is_instead, ";
    if (version >= 80300) sql += "r.ev_enabled, ";
    sql += "pg_get_ruledef(r.oid) AS definition, obj_description(r.oid) AS comment FROM ((pg_rewrite r JOIN pg_class "
           "c ON ((c.oid = r.ev_class))) LEFT JOIN pg_namespace n ON ((n.oid = c.relnamespace))) WHERE (r.rulename <> "
           "'_RETURN'::name) ";
    if (!schemaLiteral.empty()) sql += "AND (n.nspname=" + schemaLiteral + ") ";
    if (!relationLiteral.empty()) sql += "AND (c.relname=" + relationLiteral + ") ";
    if (!ruleLiteral.empty()) sql += "AND (r.rulename=" + ruleLiteral + ") ";
    return sql + "ORDER BY c.relname, r.oid ASC";
}

std::string CSRuleFetcher_PGSQL::conditionOf(const std::string& definition) {
    const std::string upper = toUpperString(definition);
    const std::size_t where = findKeywords(upper, " WHERE ");
    const std::size_t action = findKeywords(upper, " DO ");
    if (where == std::string::npos || action == std::string::npos || action <= where) return {};
    return definition.substr(where + 7, action - where - 7);
}

std::string CSRuleFetcher_PGSQL::actionOf(const std::string& definition) {
    const std::string upper = toUpperString(definition);
    if (const std::size_t instead = findKeywords(upper, " DO INSTEAD "); instead != std::string::npos) {
        return definition.substr(instead + 12);
    }
    if (const std::size_t action = findKeywords(upper, " DO "); action != std::string::npos) {
        return definition.substr(action + 4);
    }
    return {};
}

void CSRuleFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int, std::vector<std::string>& statements) {
    std::string schema;
    std::string relation;
    std::string rule;
    if (object != nullptr && scope == CMFetchScope::WholeCatalog && dynamic_cast<CMSchema_PGSQL*>(object) != nullptr) {
        schema = readTextProperty(m_appFactory, object);
    } else if (object != nullptr && scope == CMFetchScope::Direct) {
        if (dynamic_cast<CMRule_PGSQL*>(object) != nullptr) {
            // The rule's relation narrows it too: two relations of a schema may have rules of one name.
            rule = readTextProperty(m_appFactory, object);
            relation = readTextProperty(m_appFactory, object, CMRule_PGSQL::PropTableName);
            schema = nameOfNearest<CMSchema_PGSQL>(m_appFactory, object);
        } else if (dynamic_cast<CMTable_PGSQL*>(object) != nullptr || dynamic_cast<CMView_PGSQL*>(object) != nullptr) {
            relation = readTextProperty(m_appFactory, object);
            schema = nameOfNearest<CMSchema_PGSQL>(m_appFactory, object);
        }
    }
    const auto literal = [this](const std::string& name) { return name.empty() ? name : _literal(name); };
    statements = {statementFor(m_serverVersion, literal(schema), literal(relation), literal(rule))};
}

std::int32_t CSRuleFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    if (code != 0 || container == nullptr) {
        // nothing is read
    } else if (scope == CMFetchScope::WholeCatalog && type == kSchemaType) {
        const auto ruleKey = [](ICSDataset* d, CMDatasetRow* row) {
            return d->obtainStringData(row, "relname") + "." + d->obtainStringData(row, "rulename");
        };
        // Tables first, then views; each row reaches only the relation of its own kind.
        const auto pass = [&](ICSDataset* dataset, RowList& rows, std::int32_t relationList, std::int32_t ruleList,
                              std::int32_t (*relationType)(const std::string& relkind)) {
            _assignDatasetToObjectList(
                dataset, rows, container, scope, detail, 2,
                [=](int level) { return level == 1 ? relationList : ruleList; },
                [](CMBase* object) { return object->getUniqueIdentifier(); },
                [&](ICSDataset* d, CMDatasetRow* row, int level) {
                    return level == 1 ? std::make_pair(d->obtainStringData(row, "relname"),
                                                       relationType(d->obtainStringData(row, "relkind")))
                                      : std::make_pair(ruleKey(d, row), kRuleType);
                },
                [] { return std::make_pair(std::string(), kRuleType); }, true);
        };
        code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
            pass(dataset, rows, kSchemaTableList, kTableRuleList, &tableTypeOfRelkind);
            pass(dataset, rows, kSchemaViewList, kViewRuleList, &viewTypeOfRelkind);
        });
    } else if (scope == CMFetchScope::Direct && type == kRuleType) {
        code = _fetchObjectItself(container, detail);
    } else if (scope == CMFetchScope::Direct &&
               (type == kNormalTableType || type == kPartitionedTableType || type == kViewType)) {
        code = _fetchNamedList(container, detail, kRuleType, type == kViewType ? kViewRuleList : kTableRuleList,
                               "rulename");
    }
    _endFetch(container);
    return code;
}

void CSRuleFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    if (in.has("oid")) accessor->setInt64(CMRule_PGSQL::PropOid, dataset->obtainInt64(row, "oid"), -1);
    in.stringColumn("relname", CMRule_PGSQL::PropTableName);
    in.stringColumn("rulename", CMRule_PGSQL::PropName);
    in.stringColumn("rulename", CMRule_PGSQL::PropOldName);
    in.boolColumn("is_instead", CMRule_PGSQL::PropIsInstead);
    if (in.has("ev_type")) {
        static const char* const kEvents[] = {"UNKNOWN", "SELECT", "UPDATE", "INSERT", "DELETE"};
        const std::int32_t event = dataset->obtainInt(row, "ev_type");
        accessor->setString(CMRule_PGSQL::PropEvent, kEvents[event >= 1 && event <= 4 ? event : 0], -1);
    }
    if (in.has("definition")) {
        const std::string definition = dataset->obtainStringData(row, "definition");
        accessor->setString(CMRule_PGSQL::PropCondition, conditionOf(definition), -1);
        accessor->setString(CMRule_PGSQL::PropActions, actionOf(definition), -1);
    }
    if (in.has("ev_enabled")) {
        accessor->setBool(CMRule_PGSQL::PropIsEnabled, dataset->obtainStringData(row, "ev_enabled") != "D", -1);
    }
    in.stringColumn("comment", CMRule_PGSQL::PropComment);
}
