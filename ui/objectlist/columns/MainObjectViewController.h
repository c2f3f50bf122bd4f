// The class side of the object list's controller: the default columns of every object list (keys in default
// order, their localized titles, their widths) and the readers that answer a list's header titles and width
// map, preferring what the user saved. The tables are built on first use and by the builders, which the
// program (and a test after installing a translation catalogue) calls again to rebuild them; readers hold a
// shared, immutable table, so a rebuild never pulls one from under them.
#pragma once

#include "engine/runtime/COPlistValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace objectlist {

// One default column of a list: its position from 0 and its localized title.
struct DefaultColumn {
    int index = 0;
    std::string title;
    auto operator<=>(const DefaultColumn&) const = default;
};

// Column key to column, per object-type code.
using DefaultColumnsDict = std::map<int, std::map<std::string, DefaultColumn>>;
// Column key to width, per object-type code.
using ColumnWidthMap = std::map<std::string, double>;
using DefaultColumnWidthMap = std::map<int, ColumnWidthMap>;

class MainObjectViewController {
public:
    MainObjectViewController() = delete;

    // The width of a column that no width map names.
    static constexpr double kDefaultColumnWidth = 120;

    // Build (or rebuild, after a new translation catalogue) the two tables.
    static void makeDefaultColumnNames();
    static void makeDefaultColumnWidthMap();

    static std::shared_ptr<const DefaultColumnsDict> defaultColumnsDict();
    static std::shared_ptr<const DefaultColumnWidthMap> defaultColumnWidthMap();
    // The code's column keys, or titles, in default order; none for a code without default columns.
    static std::optional<std::vector<std::string>> sortedDefaultColumnsKeyForObjectType(int objectType);
    static std::optional<std::vector<std::string>> sortedDefaultColumnsValueForObjectType(int objectType);

    // What the list instance supplies to its readers.
    struct ListState {
        int selectNodeObjectType = -99;  // the kind of the list loaded last
        int viewMode = 1;                 // 0 list, 1 detail, others: icons
        int baseObjectType = -99;         // the code with its subtype folded away
        const COPlistValue* mainObjectTab = nullptr;      // "mainobjecttab" of "detailviewpref"
        const COPlistValue* customizedColumns = nullptr;  // the column chooser's saved keys by type name
    };

    // Header titles of the code's list: in detail view the saved titles, else the chooser's keys of the base
    // kind as titles, else the base kind's default titles; in list view the one title "Name"; none otherwise.
    static std::optional<std::vector<std::string>> columnNamesForObjectType(int objectType, const ListState& list);
    // The user's widths filed under the code's type name (under _selectNodeObjectType's for 527 and -99), else
    // the code's default widths, else empty. Widths that are no positive finite number are left out.
    static ColumnWidthMap columnWidthMapForObjectType(int objectType, const ListState& list);
    // The key of a header: the column of the code whose title is the text, else the text itself.
    static std::string columnKeyForTitle(int objectType, const std::string& title);
    // A column's width: found under its key, or 120.
    static double columnWidthForTitle(int objectType, const std::string& title, const ColumnWidthMap& widths);
};

}  // namespace objectlist
