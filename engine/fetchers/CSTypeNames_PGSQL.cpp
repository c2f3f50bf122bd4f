#include "engine/fetchers/CSTypeNames_PGSQL.h"

#include <charconv>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSObjectFetcher.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSSQLHelper.h"

std::int32_t loadTypeNames_PGSQL(CSObjectFetcher& fetcher, CSTypeNames& names) {
    return fetcher._fetchObjectListWithCallback(
        [&names](ICSDataset* dataset, CSObjectFetcher::RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) {
                names.emplace(dataset->obtainStringData(row, "oid"),
                              std::make_pair(dataset->obtainStringData(row, "typname"),
                                             dataset->obtainStringData(row, "nspname")));
            }
        },
        kTypeNamesStatement, 0);
}

std::vector<std::string> decimalRunsOf(const std::string& text) {
    std::vector<std::string> runs;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] < '0' || text[at] > '9') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        runs.push_back(text.substr(start, at - start));
    }
    return runs;
}

std::string withoutQuotes(const std::string& entry) {
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') return entry.substr(1, entry.size() - 2);
    return entry;
}

bool oidValue(const std::string& text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string qualifiedTypeName_PGSQL(ICSSQLHelper& helper, const std::pair<std::string, std::string>& type) {
    return helper.quoteIdentifier(type.second, 0) + "." + helper.quoteIdentifier(type.first, 0);
}

std::string qualifiedTypeList_PGSQL(ICSSQLHelper& helper, const CSTypeNames& names, const std::string& oidText,
                                    int limit) {
    std::string list;
    int looked = 0;
    for (const std::string& oid : decimalRunsOf(oidText)) {
        if (limit >= 0 && looked++ >= limit) break;
        auto found = names.find(oid);
        if (found == names.end()) continue;
        if (!list.empty()) list += ", ";
        list += qualifiedTypeName_PGSQL(helper, found->second);
    }
    return list;
}

std::vector<std::string> rawArrayElements(const std::string& text) {
    std::vector<std::string> elements;
    std::string current;
    bool any = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            current += c;
            if (c == '\\' && i + 1 < text.size()) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            current += c;
            any = true;
        } else if (c == ',' || c == '}') {
            if (any || !current.empty()) elements.push_back(current);
            current.clear();
            any = false;
        } else if (c != '{') {
            current += c;
        }
    }
    if (any || !current.empty()) elements.push_back(current);
    return elements;
}

void discardObjectList(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listId) {
    std::vector<CMObject*> held;
    for (std::int32_t i = 0, n = accessor->getCount(listId); i < n; ++i) held.push_back(accessor->getObject(listId, i));
    accessor->removeAllObjects(listId);
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    for (CMObject* object : held) {
        if (object != nullptr) garbage->addGarbage(object);
    }
}
