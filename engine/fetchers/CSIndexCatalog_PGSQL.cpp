#include "engine/fetchers/CSIndexCatalog_PGSQL.h"

#include <charconv>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSObjectFetcher.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/StringTransform.h"

namespace {

bool parseInteger(const std::string& text, std::int64_t& value) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (first < last && *first == '+') ++first;
    return std::from_chars(first, last, value).ec == std::errc();
}

}  // namespace

std::int64_t integerOf(const std::string& text) {
    std::int64_t value = 0;
    return parseInteger(text, value) ? value : 0;
}

std::vector<std::int64_t> splitToIntegers(const std::string& text, char delimiter) {
    std::vector<std::int64_t> numbers;
    for (const std::string& piece : splitStringByCharToVector(text, delimiter)) {
        numbers.push_back(integerOf(piece));
    }
    return numbers;
}

bool braceContent(const std::string& text, std::string& inner) {
    const std::size_t open = text.find('{');
    if (open == std::string::npos) return false;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string::npos) return false;
    inner = text.substr(open + 1, close - open - 1);
    return true;
}

bool reloptionValue(const std::string& reloptions, const std::string& name, std::string& value) {
    for (const auto& [key, text] : parseArrayLiteral(reloptions)) {
        if (key != name) continue;
        value = text;
        return true;
    }
    return false;
}

std::int32_t reloptionInt(const std::string& reloptions, const std::string& name) {
    std::string text;
    std::int64_t value = 0;
    if (!reloptionValue(reloptions, name, text) || !parseInteger(text, value)) return -1;
    return static_cast<std::int32_t>(value);
}

const char* sortOrderOf(std::int64_t option) { return (option & 1) != 0 ? "DESC" : "ASC"; }

const char* nullsOrderOf(std::int64_t option) { return (option & 2) != 0 ? "NULLS FIRST" : "NULLS LAST"; }

std::string indexColumnTextsStatement(std::int64_t version, const std::string& filter) {
    std::string sql = "SELECT i.indexrelid AS oid, a.attnum AS column_number, ";
    sql += version >= 70400 ? "pg_get_indexdef(i.indexrelid, a.attnum, true) AS definition " : "ta.attname AS definition ";
    sql += "FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid JOIN pg_class ct ON ct.oid = i.indrelid "
           "JOIN pg_namespace ins ON ins.oid = ci.relnamespace "
           "JOIN pg_attribute a ON a.attrelid = i.indexrelid AND a.attnum > 0 ";
    if (version < 70400) sql += "LEFT JOIN pg_attribute ta ON ta.attrelid = i.indrelid AND ta.attnum = i.indkey[a.attnum - 1] ";
    return sql + filter + "ORDER BY i.indexrelid, a.attnum";
}

std::int32_t loadIndexColumnTexts(CSObjectFetcher& fetcher, const std::string& sql, CSIndexColumnTexts& texts) {
    texts.clear();
    return fetcher._fetchObjectListWithCallback(
        [&](ICSDataset* dataset, CSObjectFetcher::RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                texts[dataset->obtainInt64(row, "oid")][dataset->obtainInt(row, "column_number")] =
                    dataset->obtainStringData(row, "definition");
            }
        },
        sql, 0);
}

std::int32_t loadOidNames(CSObjectFetcher& fetcher, const std::string& sql, const char* nameColumn, CSOidNames& names) {
    CSOidNames loaded;
    const std::int32_t code = fetcher._fetchObjectListWithCallback(
        [&](ICSDataset* dataset, CSObjectFetcher::RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                loaded[dataset->obtainInt64(row, "oid")] = {dataset->obtainStringData(row, nameColumn),
                                                            dataset->obtainStringData(row, "nspname")};
            }
        },
        sql, 0);
    if (code == 0) names = std::move(loaded);
    return code;
}

void discardListElements(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listPropertyId) {
    std::vector<CMObject*> elements;
    const std::int32_t count = accessor->getCount(listPropertyId);
    for (std::int32_t i = 0; i < count; ++i) elements.push_back(accessor->getObject(listPropertyId, i));
    accessor->removeAllObjects(listPropertyId);
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    for (CMObject* element : elements) {
        if (element != nullptr) garbage->addGarbage(element);
    }
}
