// ORDER BY lists, column lists, WHERE clauses, and the SELECT and COUNT of a table's data view.
#include "engine/datasets/CSSelectSQLProvider.h"

#include <memory>
#include <vector>

#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMDataset.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr std::int32_t kPostgreSQL = 2;

std::string conjunctionText(std::int32_t conjunctive) {
    switch (conjunctive) {
        case 1: return " OR ";
        case 2: return " AND NOT ";
        case 3: return " OR NOT ";
        default: return " AND ";
    }
}

std::string doubledQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The items of a typed list: split at commas that stand outside single quotes, each item trimmed.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    std::string current;
    bool inQuotes = false;
    for (char c : list) {
        if (c == '\'') {
            inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            items.push_back(trimmed(current));
            current.clear();
            continue;
        }
        current += c;
    }
    items.push_back(trimmed(current));
    return items;
}

// When the item is one complete '…' literal (every inner quote doubled), its value; nothing otherwise.
bool literalValue(const std::string& item, std::string& value) {
    if (item.size() < 2 || item.front() != '\'' || item.back() != '\'') return false;
    value.clear();
    for (std::size_t i = 1; i + 1 < item.size(); ++i) {
        if (item[i] == '\'') {
            if (i + 2 >= item.size() || item[i + 1] != '\'') return false;
            ++i;
        }
        value += item[i];
    }
    return true;
}

}  // namespace

// ---- shared part

CSDataViewSQLProviderBase::CSDataViewSQLProviderBase(ICSAppFactory* appFactory, std::int32_t databaseKind,
                                                     std::int64_t serverVersion)
    : m_appFactory(appFactory),
      m_sqlHelperFactory(appFactory->getSQLHelperFactory()),
      m_databaseKind(databaseKind),
      m_serverVersion(serverVersion) {}

ICSSQLHelper* CSDataViewSQLProviderBase::helper() const { return m_sqlHelperFactory->sharedSQLHelper(m_databaseKind); }

std::string CSDataViewSQLProviderBase::quoted(const std::string& name) const {
    ICSSQLHelper* quoting = helper();
    return quoting != nullptr ? quoting->quoteIdentifier(name, version()) : name;
}

// ---- sorts and columns

std::string CSSortSQLProvider::obtainSortSQL(const CMSorts& sorts) {
    std::string text;
    int emitted = 0;
    for (CMSort* sort : std::vector<CMSort*>(sorts.items().items())) {
        if (!sort->enabled || sort->direction == 0) continue;
        if (emitted > 0) text += ",";
        text += sort->custom ? sort->fieldName : quoted(sort->fieldName);
        text += sort->direction == 1 ? " " : " DESC";
        ++emitted;
    }
    return text;
}

std::string CSProjectionSQLProvider::obtainProjectionSQL(const CMProjections& projections) {
    std::string text;
    int emitted = 0;
    for (CMProjection* projection : projections.items()) {
        if (!projection->enabled || !projection->shown) continue;
        if (emitted > 0) text += ",";
        text += projection->custom ? projection->fieldName : quoted(projection->fieldName);
        ++emitted;
    }
    return emitted == 0 ? "*" : text;
}

// ---- filters

std::string CSFilterSQLProvider::obtainFilterSQL(const CMFilters& filters) { return obtainWhereSQL(filters, nullptr); }

std::string CSFilterSQLProvider::obtainFilterSQLForDataset(const CMFilters& filters, CMDataset* dataset) {
    return obtainWhereSQL(filters, dataset);
}

std::string CSFilterSQLProvider::obtainFieldSQL(const std::string& fieldName, CMDataset*) { return quoted(fieldName); }

std::string CSFilterSQLProvider::obtainValueSQL(const std::string& value) {
    ICSSQLHelper* escaping = helper();
    return "'" + (escaping != nullptr ? escaping->escapeString(value) : doubledQuotes(value)) + "'";
}

std::string CSFilterSQLProvider::inListSQL(const std::string& list) {
    std::string text;
    for (const std::string& item : listItems(list)) {
        if (!text.empty()) text += ", ";
        std::string value;
        if (literalValue(item, value)) {
            // A complete literal stays as typed unless a backslash in it could read differently on the server.
            text += value.find('\\') == std::string::npos ? item : obtainValueSQL(value);
        } else {
            text += obtainValueSQL(item);
        }
    }
    return text;
}

std::string CSFilterSQLProvider::obtainWhereSQL(const CMFilters& filters, CMDataset* dataset) {
    const std::vector<CMTableViewFilter*>& conditions = filters.items().items();
    if (conditions.empty()) return {};

    std::string text;
    // The conjunction of every bracket still open, innermost last.
    std::vector<std::string> openBrackets;
    for (std::size_t j = 0; j < conditions.size(); ++j) {
        const CMTableViewFilter& condition = *conditions[j];
        if (!condition.active) continue;
        if (condition.negate) text += "NOT ";

        const std::string& value1 = condition.value1;
        auto field = [&] { return obtainFieldSQL(condition.fieldName, dataset); };
        auto like = [&](const char* op, const std::string& pattern) { return field() + op + obtainValueSQL(pattern); };
        using namespace FilterCriteria;
        switch (condition.criteria) {
            case Equal: text += field() + " = " + obtainValueSQL(value1); break;
            case NotEqual: text += field() + " <> " + obtainValueSQL(value1); break;
            case Less: text += field() + " < " + obtainValueSQL(value1); break;
            case LessOrEqual: text += field() + " <= " + obtainValueSQL(value1); break;
            case Greater: text += field() + " > " + obtainValueSQL(value1); break;
            case GreaterOrEqual: text += field() + " >= " + obtainValueSQL(value1); break;
            case Contains: text += like(" LIKE ", "%" + value1 + "%"); break;
            case ContainsCI: text += like(" ILIKE ", "%" + value1 + "%"); break;
            case NotContains: text += like(" NOT LIKE ", "%" + value1 + "%"); break;
            case NotContainsCI: text += like(" NOT ILIKE ", "%" + value1 + "%"); break;
            case BeginsWith: text += like(" LIKE ", value1 + "%"); break;
            case NotBeginsWith: text += like(" NOT LIKE ", value1 + "%"); break;
            case EndsWith: text += like(" LIKE ", "%" + value1); break;
            case NotEndsWith: text += like(" NOT LIKE ", "%" + value1); break;
            case IsNull: text += field() + " IS NULL"; break;
            case IsNotNull: text += field() + " IS NOT NULL"; break;
            case IsEmpty: text += field() + " = ''"; break;
            case IsNotEmpty: text += field() + " <> ''"; break;
            case Between:
            case NotBetween:
                text += field() + (condition.criteria == Between ? " BETWEEN " : " NOT BETWEEN ") +
                        obtainValueSQL(value1) + " AND " + obtainValueSQL(condition.value2);
                break;
            case InList: text += field() + " IN (" + inListSQL(value1) + ")"; break;
            case NotInList: text += field() + " NOT IN (" + inListSQL(value1) + ")"; break;
            case OpenBracket: text += "("; break;
            case Custom: text += value1; break;
            default: break;
        }
        const bool opensBracket = condition.criteria == OpenBracket;
        if (opensBracket) openBrackets.push_back(conjunctionText(condition.conjunctive));

        const CMTableViewFilter* next = nullptr;
        for (std::size_t k = j + 1; k < conditions.size() && next == nullptr; ++k) {
            if (conditions[k]->active) next = conditions[k];
        }
        if (next == nullptr) continue;
        if (next->indent < static_cast<std::int32_t>(openBrackets.size())) {
            // The outermost group closed here joins what follows by its own bracket's conjunction.
            std::string joining;
            while (next->indent < static_cast<std::int32_t>(openBrackets.size())) {
                text += ") ";
                joining = openBrackets.back();
                openBrackets.pop_back();
            }
            text += joining;
        } else if (!opensBracket) {
            text += conjunctionText(condition.conjunctive);
        }
    }
    if (text.empty()) return {};
    for (std::size_t i = 0; i < openBrackets.size(); ++i) text += ") ";
    return " WHERE " + text;
}

std::string CSFilterSQLProvider_PGSQL::obtainFieldSQL(const std::string& fieldName, CMDataset* dataset) {
    const std::string name = quoted(fieldName);
    if (dataset == nullptr) return name;
    const CMDatasetField_PGSQL* matching = nullptr;
    for (CMDatasetField* field : dataset->getFields()) {
        if (field != nullptr && field->name == fieldName) matching = dynamic_cast<const CMDatasetField_PGSQL*>(field);
    }
    return matching != nullptr && matching->isJson() ? name + "::varchar" : name;
}

std::string CSFilterSQLProvider_PGSQL::obtainValueSQL(const std::string& value) {
    return quoteStringLiteral_PGSQL(value, version() == 0 ? -1 : version());
}

// ---- SELECT and COUNT

std::string CSSelectSQLProvider::obtainPagingSQL(std::int64_t, std::int64_t) { return {}; }

std::string CSSelectSQLProvider::obtainSelectSQL(const std::string& schemaName, const std::string& tableName,
                                                 const CMProjections* projections, const CMFilters* filters,
                                                 const CMSorts* sorts, std::int64_t limit, std::int64_t offset) {
    return composeSelectSQL(schemaName, tableName, projections, filters, nullptr, sorts, limit, offset);
}

std::string CSSelectSQLProvider::obtainSelectSQLForDataset(const std::string& schemaName,
                                                           const std::string& tableName,
                                                           const CMProjections* projections,
                                                           const CMFilters* filters, CMDataset* dataset,
                                                           const CMSorts* sorts, std::int64_t limit,
                                                           std::int64_t offset) {
    return composeSelectSQL(schemaName, tableName, projections, filters, dataset, sorts, limit, offset);
}

std::string CSSelectSQLProvider::composeSelectSQL(const std::string&, const std::string&, const CMProjections*,
                                                  const CMFilters*, CMDataset*, const CMSorts*, std::int64_t,
                                                  std::int64_t) {
    return {};
}

std::string CSSelectSQLProvider_RDBMS::obtainPagingSQL(std::int64_t limit, std::int64_t offset) {
    if (limit < 0) return {};
    std::string text = " LIMIT ";
    if (offset >= 0) text += std::to_string(offset) + ",";
    return text + std::to_string(limit);
}

std::string CSSelectSQLProvider_RDBMS::tableText(const std::string& schemaName, const std::string& tableName) const {
    return quoted(schemaName) + "." + quoted(tableName);
}

std::string CSSelectSQLProvider_RDBMS::composeSelectSQL(const std::string& schemaName, const std::string& tableName,
                                                        const CMProjections* projections, const CMFilters* filters,
                                                        CMDataset* dataset, const CMSorts* sorts,
                                                        std::int64_t limit, std::int64_t offset) {
    std::unique_ptr<ICSProjectionSQLProvider> projecting(
        m_appFactory->getProjectionSQLProviderFactory()->createProjectionSQLProvider(m_databaseKind, m_serverVersion));
    std::unique_ptr<ICSFilterSQLProvider> filtering(
        m_appFactory->getFilterSQLProviderFactory()->createFilterSQLProvider(m_databaseKind, m_serverVersion));
    std::unique_ptr<ICSSortSQLProvider> sorting(
        m_appFactory->getSortSQLProviderFactory()->createSortSQLProvider(m_databaseKind, m_serverVersion));

    std::string order = sorts != nullptr ? sorting->obtainSortSQL(*sorts) : std::string();
    if (!order.empty()) order = " ORDER BY " + order;
    const std::string columns = projections != nullptr ? projecting->obtainProjectionSQL(*projections) : "*";
    const std::string where = filters != nullptr ? filtering->obtainWhereSQL(*filters, dataset) : std::string();
    return "SELECT " + columns + " FROM " + tableText(schemaName, tableName) + where + order +
           obtainPagingSQL(limit, offset);
}

std::string CSSelectSQLProvider_RDBMS::obtainCountSQL(const std::string& schemaName, const std::string& tableName,
                                                      const CMFilters* filters) {
    std::unique_ptr<ICSFilterSQLProvider> filtering(
        m_appFactory->getFilterSQLProviderFactory()->createFilterSQLProvider(m_databaseKind, m_serverVersion));
    return "SELECT COUNT(*) FROM " + tableText(schemaName, tableName) +
           (filters != nullptr ? filtering->obtainFilterSQL(*filters) : std::string());
}

std::string CSSelectSQLProvider_PGSQL::obtainPagingSQL(std::int64_t limit, std::int64_t offset) {
    std::string text;
    if (limit >= 0) text += " LIMIT " + std::to_string(limit);
    if (offset >= 0) text += " OFFSET " + std::to_string(offset);
    return text;
}

// ---- factories

ICSSortSQLProvider* CSSortSQLProviderFactory::createSortSQLProvider(std::int32_t databaseKind,
                                                                    std::int64_t serverVersion) {
    return new CSSortSQLProvider(m_appFactory, databaseKind, serverVersion);
}

ICSProjectionSQLProvider* CSProjectionSQLProviderFactory::createProjectionSQLProvider(std::int32_t databaseKind,
                                                                                      std::int64_t serverVersion) {
    return new CSProjectionSQLProvider(m_appFactory, databaseKind, serverVersion);
}

ICSFilterSQLProvider* CSFilterSQLProviderFactory::createFilterSQLProvider(std::int32_t databaseKind,
                                                                          std::int64_t serverVersion) {
    if (databaseKind == kPostgreSQL) return new CSFilterSQLProvider_PGSQL(m_appFactory, databaseKind, serverVersion);
    return new CSFilterSQLProvider(m_appFactory, databaseKind, serverVersion);
}

ICSSelectSQLProvider* CSSelectSQLProviderFactory::createSelectSQLProvider(std::int32_t databaseKind,
                                                                          std::int64_t serverVersion) {
    if (databaseKind != kPostgreSQL) return nullptr;
    return new CSSelectSQLProvider_PGSQL(m_appFactory, databaseKind, serverVersion);
}
