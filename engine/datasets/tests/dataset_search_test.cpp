// Search and replace over the cells and column names of a dataset: where a search continues, wrapping round, match
// counting, replacement through the row edits, hidden columns, read-only datasets and the completion events.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/datasets/CSDataset.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

using Cell = std::optional<std::string>;

// A text dataset with columns c0, c1, ... and the given rows.
struct Grid {
    explicit Grid(const std::vector<std::vector<Cell>>& rows, bool editable = true) {
        dataset = std::make_unique<CMDataset_PGSQL>(150000);
        for (std::size_t c = 0; c < rows.front().size(); ++c) {
            auto* field = new CMDatasetField_PGSQL();
            field->name = field->secondName = "c" + std::to_string(c);
            field->typeOid = 25;
            dataset->addField(field);
        }
        for (const auto& cells : rows) {
            auto* row = new CMDatasetRow(dataset.get());
            for (const Cell& cell : cells) row->appendValue(cell ? cell->data() : nullptr, cell ? cell->size() : 0);
            dataset->addRow(row);
        }
        dataset->editable = editable;
        service.reset(app()->getDatasetFactory()->createDatasetOfType(dataset->getObjectType(), dataset.get()));
    }
    std::string text(int row, int column) { return service->obtainStringData(dataset->rowAt(row), column); }

    std::unique_ptr<CMDataset> dataset;
    std::unique_ptr<ICSDataset> service;
};

STDatasetSearch request(const std::string& text, bool forward, const std::string& column = "", int row = -1,
                        std::int64_t cursor = -1, std::int64_t length = 0) {
    STDatasetSearch search;
    search.searchText = text;
    search.nextPosition = forward;
    search.matchedColumnName = column;
    search.matchedRowIndex = row;
    search.matchedCursorIndex = cursor;
    search.matchedLengthInByte = length;
    return search;
}

struct FindCase {
    const char* name;
    STDatasetSearch search;
    std::string column;
    int row;
    std::int64_t cursor;
};

class DatasetFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(DatasetFindTest, FindsTheNextMatch) {
    Grid grid({{"abxab", "zz"}, {"AB", std::nullopt}, {"x", "tail ab"}});
    const STDatasetSearch result = grid.service->search(GetParam().search);
    EXPECT_EQ(result.matchedRowIndex, GetParam().row);
    if (GetParam().row >= 0) {
        EXPECT_EQ(result.matchedColumnName, GetParam().column);
        EXPECT_EQ(result.matchedCursorIndex, GetParam().cursor);
        EXPECT_EQ(result.matchedLengthInByte, static_cast<std::int64_t>(GetParam().search.searchText.size()));
    }
    EXPECT_EQ(result.replacedCount, 0u);
}

STDatasetSearch caseSensitive(STDatasetSearch search) {
    search.matchCaseSensitive = true;
    return search;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, DatasetFindTest,
    ::testing::Values(
        FindCase{"fromNothing", request("ab", true), "c0", 0, 0},
        FindCase{"sameCellAfterTheCurrentMatch", request("ab", true, "c0", 0, 0, 2), "c0", 0, 3},
        FindCase{"nextRowFoldsCase", request("ab", true, "c0", 0, 3, 2), "c0", 1, 0},
        FindCase{"caseSensitiveSkipsUpperCase", caseSensitive(request("ab", true, "c0", 0, 3, 2)), "c1", 2, 5},
        FindCase{"forwardWrapsToTheStartCell", caseSensitive(request("ab", true, "c1", 2, 5, 2)), "c0", 0, 0},
        FindCase{"backwardWithinTheCell", request("ab", false, "c0", 0, 3, 2), "c0", 0, 0},
        FindCase{"backwardFromTheFirstCellWraps", request("ab", false, "c0", 0, 0, 2), "c1", 2, 5},
        FindCase{"noMatch", request("nowhere", true), "", -1, -1},
        FindCase{"onlyAsciiIsFolded", request("\xc3\x84" "B", true), "", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatasetSearchTest, CountingSeesEveryOccurrenceOnceWhateverTheStart) {
    for (const auto& [column, row, cursor] : {std::tuple{"c0", 0, 0}, std::tuple{"c0", 0, 2}, std::tuple{"c0", 1, 0}, std::tuple{"c0", 2, 1}}) {
        Grid grid({{"abab"}, {"ab"}, {"xab"}});
        STDatasetSearch search = request("ab", true, column, row, cursor, 2);
        search.needCount = true;
        EXPECT_EQ(grid.service->search(search).matchedCount, 4u) << row;
        search.nextPosition = false;
        EXPECT_EQ(grid.service->search(search).matchedCount, 4u) << row;
    }
}

TEST(DatasetSearchTest, ReplaceAllEditsEveryCellAndReplaceOneTheCurrentMatch) {
    Grid grid({{"aXa", "b"}, {"a", std::nullopt}});
    STDatasetSearch all = request("a", true);
    all.replaceText = "bb";
    const STDatasetSearch replacedAll = grid.service->replace(all, true);
    EXPECT_EQ(replacedAll.replacedCount, 3u);
    EXPECT_EQ(grid.text(0, 0), "bbXbb");
    EXPECT_EQ(grid.text(1, 0), "bb");
    EXPECT_EQ(grid.service->obtainRowStatus(0), 2);
    EXPECT_EQ(replacedAll.matchedLengthInByte, 2);

    STDatasetSearch one = request("bb", true, "c0", 0, 3, 0);
    one.replaceText = "Y";
    const STDatasetSearch replacedOne = grid.service->replace(one, false);
    EXPECT_EQ(replacedOne.replacedCount, 1u);
    EXPECT_EQ(grid.text(0, 0), "bbXY");
    EXPECT_EQ(replacedOne.matchedCursorIndex, 3);
}

TEST(DatasetSearchTest, ReadOnlyFindsButChangesNothingAndHiddenColumnsAreSkipped) {
    Grid readOnly({{"keep a", "a"}}, false);
    STDatasetSearch all = request("a", true);
    all.replaceText = "b";
    all.needCount = true;
    const STDatasetSearch result = readOnly.service->replace(all, true);
    EXPECT_EQ(result.matchedRowIndex, 0);
    EXPECT_EQ(result.replacedCount, 0u);
    EXPECT_EQ(result.matchedCount, 0u);
    EXPECT_EQ(readOnly.text(0, 0), "keep a");

    Grid grid({{Cell("a"), Cell("a")}});
    const std::vector<std::string> hidden = {"c0"};
    STDatasetSearch find = request("a", true);
    find.hiddenColumnList = &hidden;
    EXPECT_EQ(grid.service->search(find).matchedColumnName, "c1");
    STDatasetSearch names = request("c", true);
    names.matchDataMode = 1;
    names.needCount = true;
    names.hiddenColumnList = &hidden;
    const STDatasetSearch named = grid.service->search(names);
    EXPECT_EQ(named.matchedColumnName, "c1");
    EXPECT_EQ(named.matchedCount, 1u);
    EXPECT_EQ(named.matchedCursorIndex, -1);
}

TEST(DatasetSearchTest, EmptyTextIsRefusedForCountingAndReplaceAll) {
    Grid grid({{"abc"}});
    STDatasetSearch count = request("", true);
    count.needCount = true;
    EXPECT_EQ(grid.service->search(count).matchedRowIndex, -1);
    STDatasetSearch all = request("", true);
    all.replaceText = "x";
    EXPECT_EQ(grid.service->replace(all, true).replacedCount, 0u);
    EXPECT_EQ(grid.text(0, 0), "abc");
    // A plain find of the empty text stops at the start of the first cell.
    EXPECT_EQ(grid.service->search(request("", true)).matchedCursorIndex, 0);
}

TEST(DatasetSearchTest, EveryWalkPostsItsEventWithTheResult) {
    Grid grid({{"ab"}});
    ICSNotificationCenter* centre = app()->getNotificationCenterFactory()->getShared();
    std::vector<std::string> seen;
    std::int32_t seenRow = -2;
    std::vector<ICSObserver*> observers;
    for (const char* name : {CSNotificationName::CSDatasetSearchDataCompleted,
                             CSNotificationName::CSDatasetSearchColumnCompleted,
                             CSNotificationName::CSDatasetReplaceDataCompleted,
                             CSNotificationName::CSDatasetReplaceAllDataCompleted}) {
        observers.push_back(centre->addObserver(name, grid.dataset.get(), [&](std::string event, void*, void* info) {
            seen.push_back(event);
            seenRow = static_cast<STDatasetSearch*>(info)->matchedRowIndex;
        }));
    }
    grid.service->search(request("zz", true));
    EXPECT_EQ(seenRow, -1);
    STDatasetSearch names = request("c", true);
    names.matchDataMode = 1;
    grid.service->search(names);
    EXPECT_EQ(seenRow, 0);
    grid.service->replace(request("a", true), false);
    grid.service->replace(request("a", true), true);
    for (ICSObserver* observer : observers) delete observer;  // deleting an observer unregisters it
    EXPECT_EQ(seen, (std::vector<std::string>{CSNotificationName::CSDatasetSearchDataCompleted,
                                              CSNotificationName::CSDatasetSearchColumnCompleted,
                                              CSNotificationName::CSDatasetReplaceDataCompleted,
                                              CSNotificationName::CSDatasetReplaceAllDataCompleted}));
}

}  // namespace
}  // namespace corelline::test
