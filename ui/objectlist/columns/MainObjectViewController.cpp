// The default column tables and their readers.
#include "ui/objectlist/columns/MainObjectViewController.h"

#include "engine/runtime/ObjectTypes.h"
#include "ui/kit/Object.h"
#include "ui/kit/Strings.h"
#include "ui/objectlist/columns/ColumnTables.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <set>

namespace objectlist {
namespace {

struct Tables {
    std::mutex mutex;
    std::shared_ptr<const DefaultColumnsDict> names;
    std::shared_ptr<const DefaultColumnWidthMap> widths;
};

Tables& tables() {
    static Tables t;
    return t;
}

std::span<const columns::ColumnName> columnsOfRow(const columns::ColumnNamesRow& row) {
    if (row.sameAs < 0) return row.columns;
    for (const auto& other : columns::kColumnNames)
        if (other.code == row.sameAs) return columnsOfRow(other);
    return {};
}

std::shared_ptr<const DefaultColumnsDict> buildNames() {
    auto dict = std::make_shared<DefaultColumnsDict>();
    for (const auto& row : columns::kColumnNames) {
        auto& entry = (*dict)[row.code];
        std::set<std::string> titles;
        int index = 0;
        for (const auto& column : columnsOfRow(row)) {
            const std::string titleKey = column.title != nullptr ? column.title : column.key;
            std::string title = kit::localized(titleKey);
            // A title must lead back to one key: a translation that repeats an earlier title keeps the English one.
            if (!titles.insert(title).second) {
                kit::reportError("column title \"" + title + "\" repeats in the list of object type " +
                                 std::to_string(row.code) + "; \"" + titleKey + "\" keeps its English title");
                title = titleKey;
                titles.insert(title);
            }
            entry[column.key] = DefaultColumn{index++, std::move(title)};
        }
    }
    return dict;
}

std::shared_ptr<const DefaultColumnWidthMap> buildWidths() {
    auto map = std::make_shared<DefaultColumnWidthMap>();
    for (const auto& row : columns::kColumnWidths) {
        ColumnWidthMap widths;
        for (const auto& w : row.widths) widths[w.key] = w.width;
        for (int code : row.codes) (*map)[code] = widths;
    }
    return map;
}

// A width as the list may use it: a positive finite number, at most the largest 32-bit integer.
std::optional<double> usableWidth(const COPlistValue& value) {
    const auto number = value.asNumber();
    if (!number || !std::isfinite(*number) || *number <= 0) return std::nullopt;
    return std::min(*number, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
}

const COPlistValue* dictionaryMember(const COPlistValue* dictionary, const std::string& key) {
    if (dictionary == nullptr || !dictionary->isDictionary()) return nullptr;
    const COPlistValue* member = dictionary->member(key);
    return member != nullptr && member->isDictionary() ? member : nullptr;
}

std::optional<std::vector<std::string>> sortedColumns(int objectType, bool titles) {
    const auto dict = MainObjectViewController::defaultColumnsDict();
    const auto it = dict->find(objectType);
    if (it == dict->end()) return std::nullopt;
    std::vector<std::string> out(it->second.size());
    for (const auto& [key, column] : it->second)
        if (column.index >= 0 && static_cast<std::size_t>(column.index) < out.size()) out[column.index] = titles ? column.title : key;
    return out;
}

// The kind whose columns a list shows. The caller's base kind folds the PostgreSQL base, composite, enum, pseudo
// and range types and the Oracle normal, external and index-organized tables onto the Oracle type; their lists
// show the PostgreSQL type's and the Oracle table's columns instead.
int columnsKindOf(int objectType, int baseObjectType) {
    if (baseObjectType != ObjectType::CMType_ORA) return baseObjectType;
    if (objectType == 516 || objectType == 517 || (objectType >= 519 && objectType <= 521)) return ObjectType::CMType_PGSQL;
    if (objectType >= 473 && objectType <= 475) return ObjectType::CMTable_ORA;
    return baseObjectType;
}

}  // namespace

void MainObjectViewController::makeDefaultColumnNames() {
    auto built = buildNames();
    std::lock_guard lock(tables().mutex);
    tables().names = std::move(built);
}

void MainObjectViewController::makeDefaultColumnWidthMap() {
    auto built = buildWidths();
    std::lock_guard lock(tables().mutex);
    tables().widths = std::move(built);
}

std::shared_ptr<const DefaultColumnsDict> MainObjectViewController::defaultColumnsDict() {
    {
        std::lock_guard lock(tables().mutex);
        if (tables().names) return tables().names;
    }
    makeDefaultColumnNames();
    return defaultColumnsDict();
}

std::shared_ptr<const DefaultColumnWidthMap> MainObjectViewController::defaultColumnWidthMap() {
    {
        std::lock_guard lock(tables().mutex);
        if (tables().widths) return tables().widths;
    }
    makeDefaultColumnWidthMap();
    return defaultColumnWidthMap();
}

std::optional<std::vector<std::string>> MainObjectViewController::sortedDefaultColumnsKeyForObjectType(int objectType) {
    return sortedColumns(objectType, false);
}

std::optional<std::vector<std::string>> MainObjectViewController::sortedDefaultColumnsValueForObjectType(int objectType) {
    return sortedColumns(objectType, true);
}

std::optional<std::vector<std::string>> MainObjectViewController::columnNamesForObjectType(int objectType, const ListState& list) {
    if (list.viewMode == 0) return std::vector<std::string>{kit::localized("Name")};
    if (list.viewMode != 1) return std::nullopt;

    // 1. The titles saved for this list kind.
    if (const COPlistValue* entry = dictionaryMember(list.mainObjectTab, objectTypeName(objectType))) {
        const COPlistValue* saved = entry->member("colname");
        if (saved != nullptr && saved->asArray() != nullptr && !saved->asArray()->empty()) {
            std::vector<std::string> names;
            bool allText = true;
            for (const auto& item : *saved->asArray()) {
                if (item.asString() == nullptr) {
                    allText = false;
                    break;
                }
                names.push_back(*item.asString());
            }
            if (allText) return names;
        }
    }
    // 2. The column chooser's keys, saved under the base kind's name, headed by the list's own titles.
    const int columnsKind = columnsKindOf(objectType, list.baseObjectType);
    const std::string baseName = objectTypeName(list.baseObjectType);
    if (list.customizedColumns != nullptr && list.customizedColumns->isDictionary()) {
        const COPlistValue* chosen = list.customizedColumns->member(baseName);
        if (chosen != nullptr && chosen->asArray() != nullptr) {
            const auto dict = defaultColumnsDict();
            const auto base = dict->find(columnsKind);
            std::vector<std::string> names;
            for (const auto& item : *chosen->asArray()) {
                const std::string* key = item.asString();
                if (key == nullptr) continue;
                if (base != dict->end()) {
                    const auto column = base->second.find(*key);
                    if (column != base->second.end()) {
                        names.push_back(column->second.title);
                        continue;
                    }
                }
                names.push_back(kit::localized(*key));
            }
            if (!names.empty()) return names;
        }
    }
    // 3. The default titles.
    return sortedDefaultColumnsValueForObjectType(columnsKind);
}

ColumnWidthMap MainObjectViewController::columnWidthMapForObjectType(int objectType, const ListState& list) {
    const int lookupType = (objectType == ObjectType::Unknown || objectType == -99) ? list.selectNodeObjectType : objectType;
    if (const COPlistValue* entry = dictionaryMember(list.mainObjectTab, objectTypeName(lookupType))) {
        if (const COPlistValue* saved = entry->member("colwidth"); saved != nullptr && saved->asDictionary() != nullptr) {
            ColumnWidthMap widths;
            for (const auto& [key, value] : *saved->asDictionary())
                if (auto width = usableWidth(value)) widths[key] = *width;
            return widths;
        }
    }
    const auto defaults = defaultColumnWidthMap();
    const auto it = defaults->find(objectType);
    return it != defaults->end() ? it->second : ColumnWidthMap{};
}

std::string MainObjectViewController::columnKeyForTitle(int objectType, const std::string& title) {
    const auto dict = defaultColumnsDict();
    if (const auto it = dict->find(objectType); it != dict->end())
        for (const auto& [key, column] : it->second)
            if (column.title == title) return key;
    return title;
}

double MainObjectViewController::columnWidthForTitle(int objectType, const std::string& title, const ColumnWidthMap& widths) {
    const auto it = widths.find(columnKeyForTitle(objectType, title));
    return it != widths.end() ? it->second : kDefaultColumnWidth;
}

}  // namespace objectlist
