// The default column tables (counts and invariants) and their readers: header titles by view mode and the
// width lookup with the user's saved widths.
#include "ui/objectlist/columns/MainObjectViewController.h"

#include "engine/runtime/ObjectTypes.h"
#include "ui/kit/Object.h"
#include "ui/kit/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace objectlist {
namespace {

using C = MainObjectViewController;
using Strings = std::vector<std::string>;

// Rebuilds the tables with the catalogue installed (and without one afterwards).
class Columns : public ::testing::Test {
protected:
    void TearDown() override { install({}); }
    static void install(std::unordered_map<std::string, std::string> catalogue) {
        kit::setLocalizationCatalogue(std::move(catalogue));
        C::makeDefaultColumnNames();
        C::makeDefaultColumnWidthMap();
    }
};

TEST_F(Columns, CountsAndInvariantsOfTheNamesTable) {
    install({});
    const auto dict = C::defaultColumnsDict();
    EXPECT_EQ(dict->size(), 101u);
    std::size_t columns = 0;
    for (const auto& [code, entry] : *dict) {
        columns += entry.size();
        std::set<int> indexes;
        std::set<std::string> titles;
        for (const auto& [key, column] : entry) {
            indexes.insert(column.index);
            titles.insert(column.title);
        }
        EXPECT_EQ(indexes.size(), entry.size()) << code;
        EXPECT_EQ(*indexes.begin(), 0) << code;
        EXPECT_EQ(*indexes.rbegin(), static_cast<int>(entry.size()) - 1) << code;
        EXPECT_EQ(titles.size(), entry.size()) << "titles lead back to one key, code " << code;
        EXPECT_EQ(entry.at("Name").index, 0) << code;
    }
    EXPECT_EQ(columns, 1092u);
    // Alias rows equal their source.
    for (auto [code, source] : std::map<int, int>{{477, 476}, {478, 476}, {516, 515}, {521, 515}, {263, 377}, {270, 15},
                                                  {401, 15}, {106, 107}, {540, 541}})
        EXPECT_EQ(dict->at(code), dict->at(source)) << code;
    // Titles of their own, without a translation.
    EXPECT_EQ(dict->at(476).at("Inherit Table").title, "Inherits Tables");
    EXPECT_EQ(dict->at(412).at("Last Value").title, "Last Number");
    EXPECT_EQ(dict->at(139).at("Return Set").title, "Returns Set");
    std::size_t titled = 0;  // over the distinct lists, copies of a list counted once
    std::set<std::map<std::string, DefaultColumn>> lists;
    for (const auto& [code, entry] : *dict)
        if (lists.insert(entry).second)
            for (const auto& [key, column] : entry) titled += key != column.title;
    EXPECT_EQ(titled, 37u);
}

TEST_F(Columns, CountsAndInvariantsOfTheWidthMap) {
    install({});
    const auto widths = C::defaultColumnWidthMap();
    const auto names = C::defaultColumnsDict();
    EXPECT_EQ(widths->size(), 82u);
    std::size_t count = 0;
    std::map<double, int> histogram;
    std::vector<std::pair<int, std::string>> shownWithoutWidth;
    for (const auto& [code, map] : *widths) {
        count += map.size();
        for (const auto& [key, width] : map) ++histogram[width];
        EXPECT_EQ(map.at("Name"), code == 394 ? 300 : 200) << code;
        const auto entry = names->find(code);
        if (entry == names->end()) continue;
        for (const auto& [key, width] : map) EXPECT_EQ(entry->second.count(key), 1u) << code << " " << key;
        for (const auto& [key, column] : entry->second)
            if (map.count(key) == 0) shownWithoutWidth.emplace_back(code, key);
    }
    EXPECT_EQ(count, 811u);
    EXPECT_EQ(histogram, (std::map<double, int>{{100, 300}, {120, 154}, {200, 147}, {150, 118}, {180, 78}, {80, 4},
                                                {300, 4}, {400, 3}, {50, 2}, {250, 1}}));
    EXPECT_EQ(shownWithoutWidth, (std::vector<std::pair<int, std::string>>{{471, "Capped"}, {472, "Table Type"}}));
    std::set<int> namedWithoutWidths;
    for (const auto& [code, entry] : *names)
        if (widths->count(code) == 0) namedWithoutWidths.insert(code);
    EXPECT_EQ(namedWithoutWidths, (std::set<int>{8, 50, 51, 141, 260, 391, 393, 474, 475, 477, 478, 479, 512, 514, 516,
                                                 517, 519, 520, 521}));
    // Extremes.
    EXPECT_EQ(widths->at(101).at("Path"), 400);
    EXPECT_EQ(widths->at(244).at("Long Name"), 400);
    EXPECT_EQ(widths->at(14).at("Physical Path"), 400);
    EXPECT_EQ(widths->at(470).at("Rows"), 50);
    EXPECT_EQ(widths->at(469).at("Rows"), 50);
    EXPECT_EQ(widths->at(529).size(), 1u);
    EXPECT_EQ(widths->at(545).size(), 1u);
    EXPECT_EQ(widths->at(263), widths->at(377));
}

TEST_F(Columns, DefaultOrdersOfSingleLists) {
    install({});
    const auto fn = C::sortedDefaultColumnsKeyForObjectType(139);
    ASSERT_TRUE(fn);
    ASSERT_EQ(fn->size(), 16u);
    EXPECT_EQ((Strings(fn->begin(), fn->begin() + 4)), (Strings{"Name", "Type", "OID", "Owner"}));
    EXPECT_EQ(fn->back(), "Comment");
    EXPECT_EQ(C::sortedDefaultColumnsKeyForObjectType(479)->size(), 17u);
    EXPECT_EQ(C::sortedDefaultColumnsKeyForObjectType(477)->size(), 19u);
    const auto partitioned = *C::sortedDefaultColumnsKeyForObjectType(479);
    EXPECT_EQ(std::count(partitioned.begin(), partitioned.end(), "Inherit Table"), 0);
    EXPECT_FALSE(C::sortedDefaultColumnsKeyForObjectType(480));
    EXPECT_FALSE(C::sortedDefaultColumnsKeyForObjectType(473));
    EXPECT_FALSE(C::sortedDefaultColumnsValueForObjectType(418));
    int singleName = 0;
    for (const auto& [code, entry] : *C::defaultColumnsDict()) singleName += entry.size() == 1;
    EXPECT_EQ(singleName, 4);
    EXPECT_EQ(*C::sortedDefaultColumnsKeyForObjectType(149), (Strings{"Name", "Group ID"}));
    EXPECT_NE(*C::sortedDefaultColumnsKeyForObjectType(528), *C::sortedDefaultColumnsKeyForObjectType(530));
    const auto tablespace = *C::sortedDefaultColumnsValueForObjectType(500);
    EXPECT_EQ(std::count(tablespace.begin(), tablespace.end(), "% Used"), 1);
    EXPECT_EQ(std::count(tablespace.begin(), tablespace.end(), "% Increase"), 1);
    // A partition function's "Value Size" column is headed "Size" and keeps its key for widths and settings.
    const auto partition = C::defaultColumnsDict()->at(310);
    EXPECT_EQ(partition.at("Value Size").title, "Size");
    EXPECT_EQ(C::columnKeyForTitle(310, "Size"), "Value Size");
}

TEST_F(Columns, ARebuildLeavesTheTableAReaderHoldsIntact) {
    install({});
    const auto held = C::defaultColumnsDict();
    const auto title = held->at(476).at("Inherit Table").title;
    install({{"Inherits Tables", "Erbt von"}});
    EXPECT_EQ(held->at(476).at("Inherit Table").title, title);
    EXPECT_EQ(C::defaultColumnsDict()->at(476).at("Inherit Table").title, "Erbt von");
}

TEST_F(Columns, TranslatedHeadersKeepEnglishKeysAndCollisionsKeepTheEnglishTitle) {
    std::vector<std::string> logged;
    auto old = kit::setErrorHandler([&](const std::string& m) { logged.push_back(m); });
    install({{"Name", "Nom"}, {"Owner", "Propriétaire"}, {"% Used", "% utilisé"}, {"OID", "Propriétaire"}});
    kit::setErrorHandler(old);
    const auto headers = *C::sortedDefaultColumnsValueForObjectType(544);
    EXPECT_EQ(headers, (Strings{"Nom", "Propriétaire", "Owner", "ACL", "Comment"}));
    EXPECT_EQ(*C::sortedDefaultColumnsKeyForObjectType(544), (Strings{"Name", "OID", "Owner", "ACL", "Comment"}));
    EXPECT_EQ(C::columnKeyForTitle(544, "Propriétaire"), "OID");
    EXPECT_EQ(C::columnKeyForTitle(544, "Owner"), "Owner");
    const auto tablespace = *C::sortedDefaultColumnsValueForObjectType(500);
    EXPECT_EQ(std::count(tablespace.begin(), tablespace.end(), "% utilisé"), 1);  // no formatter touched the "%"
    int about544 = 0;
    for (const auto& m : logged) about544 += m.find("object type 544") != std::string::npos;
    EXPECT_EQ(about544, 1);
}

COPlistValue dict(std::initializer_list<std::pair<const std::string, COPlistValue>> items) {
    return COPlistValue(COPlistValue::Dictionary(items));
}
COPlistValue array(std::initializer_list<COPlistValue> items) { return COPlistValue(COPlistValue::Array(items)); }

TEST_F(Columns, HeaderTitlesByViewModeSavedTitlesChooserKeysThenDefaults) {
    install({{"Inherits Tables", "Hérite de"}, {"Rows", "Lignes"}, {"Name", "Nom"}});
    const COPlistValue saved = dict({{"Table_PGSQL", dict({{"colname", array({"Nom", "Lignes"})}})}});
    const COPlistValue emptySaved = dict({{"Table_PGSQL", dict({{"colname", array({})}})}});
    const COPlistValue badSaved = dict({{"Table_PGSQL", dict({{"colname", array({"Nom", 3})}})}});
    const COPlistValue chooser = dict({{"Table_PGSQL", array({"Name", "Inherit Table", 7, "Unheard Of", "Rows"})}});
    const COPlistValue emptyChooser = dict({{"Table_PGSQL", array({})}});

    struct Case {
        const char* what;
        int viewMode;
        const COPlistValue* tab;
        const COPlistValue* chosen;
        std::optional<Strings> expected;
    };
    const auto defaults = *C::sortedDefaultColumnsValueForObjectType(476);
    const Case cases[] = {
        {"list view", 0, &saved, &chooser, Strings{"Nom"}},
        {"icon view", 2, &saved, &chooser, std::nullopt},
        {"saved titles", 1, &saved, &chooser, Strings{"Nom", "Lignes"}},
        {"chooser keys under the table's titles", 1, nullptr, &chooser, Strings{"Nom", "Hérite de", "Unheard Of", "Lignes"}},
        {"empty saved titles", 1, &emptySaved, &chooser, Strings{"Nom", "Hérite de", "Unheard Of", "Lignes"}},
        {"saved titles with a number", 1, &badSaved, nullptr, defaults},
        {"empty chooser", 1, nullptr, &emptyChooser, defaults},
        {"nothing saved", 1, nullptr, nullptr, defaults},
    };
    for (const auto& c : cases) {
        C::ListState list{476, c.viewMode, 476, c.tab, c.chosen};
        EXPECT_EQ(C::columnNamesForObjectType(476, list), c.expected) << c.what;
    }
    EXPECT_EQ(defaults[0], "Nom");
    EXPECT_EQ(defaults[13], "Hérite de");
    // Subtypes folded onto the Oracle type show their own kind's columns.
    C::ListState folded{519, 1, 510, nullptr, nullptr};
    EXPECT_EQ(C::columnNamesForObjectType(519, folded), C::sortedDefaultColumnsValueForObjectType(515));
    folded.baseObjectType = 510;
    EXPECT_EQ(C::columnNamesForObjectType(474, folded), C::sortedDefaultColumnsValueForObjectType(472));
    EXPECT_EQ(C::columnNamesForObjectType(512, folded), C::sortedDefaultColumnsValueForObjectType(510));
    C::ListState none{-99, 1, 418, nullptr, nullptr};
    EXPECT_FALSE(C::columnNamesForObjectType(418, none));
}

TEST_F(Columns, WidthLookupWithSavedMalformedAndMissingWidths) {
    install({});
    const double huge = 1e12;
    const COPlistValue saved = dict({{"Table_PGSQL", dict({{"colwidth", dict({{"Name", 240}, {"OID", 77.5}})}})},
                                     {"View_PGSQL", dict({{"colwidth", dict({{"Name", "wide"},
                                                                             {"OID", std::numeric_limits<double>::infinity()},
                                                                             {"Owner", -3},
                                                                             {"ACL", 0},
                                                                             {"Comment", huge},
                                                                             {"Flag", true}})}})},
                                     {"Index_PGSQL", dict({{"colwidth", array({1, 2})}})},
                                     {"Trigger_PGSQL", COPlistValue("not a dictionary")}});
    const COPlistValue notADictionary = array({});
    const auto defaults = C::defaultColumnWidthMap();

    struct Case {
        const char* what;
        int code, selectNode;
        const COPlistValue* tab;
        ColumnWidthMap expected;
    };
    const Case cases[] = {
        {"user widths replace the defaults whole", 476, 476, &saved, {{"Name", 240}, {"OID", 77.5}}},
        {"malformed widths are left out, huge ones clamped", 544, 544, &saved, {{"Comment", 2147483647.0}}},
        {"colwidth not a dictionary", 226, 226, &saved, defaults->at(226)},
        {"entry not a dictionary", 506, 506, &saved, defaults->at(506)},
        {"mainobjecttab not a dictionary", 476, 476, &notADictionary, defaults->at(476)},
        {"nothing saved", 476, 476, nullptr, defaults->at(476)},
        {"no defaults for the code", 477, 477, nullptr, {}},
        {"no defaults, user widths", 418, 418, nullptr, {}},
        {"527 takes the selected node's user widths", ObjectType::Unknown, 476, &saved, {{"Name", 240}, {"OID", 77.5}}},
        {"-99 takes the selected node's user widths", -99, 476, &saved, {{"Name", 240}, {"OID", 77.5}}},
        {"527 never takes defaults", ObjectType::Unknown, 412, &saved, {}},
        {"-99 never takes defaults", -99, 412, nullptr, {}},
    };
    for (const auto& c : cases) {
        C::ListState list{c.selectNode, 1, c.code, c.tab, nullptr};
        EXPECT_EQ(C::columnWidthMapForObjectType(c.code, list), c.expected) << c.what;
    }

    // Each column's width: header back to key, 120 when missing.
    C::ListState list{476, 1, 476, nullptr, nullptr};
    const auto widths = C::columnWidthMapForObjectType(476, list);
    EXPECT_EQ(C::columnWidthForTitle(476, "Inherits Tables", widths), 100);  // under the key "Inherit Table"
    EXPECT_EQ(C::columnWidthForTitle(476, "Inherited Tables Count", widths), 150);
    EXPECT_EQ(C::columnWidthForTitle(476, "Not A Column", widths), 120);
    EXPECT_EQ(C::columnWidthForTitle(472, "Table Type", C::defaultColumnWidthMap()->at(472)), 120);
    C::ListState partial{476, 1, 476, &saved, nullptr};
    EXPECT_EQ(C::columnWidthForTitle(476, "Owner", C::columnWidthMapForObjectType(476, partial)), 120);
    EXPECT_EQ(C::columnWidthForTitle(412, "Last Number", C::defaultColumnWidthMap()->at(412)), 150);
}

}  // namespace
}  // namespace objectlist
