// The controller's reading and marking of data-synchronization compare results: rows by kind, selection counts,
// the cells of both sides and the document trees of collections, on a small result built as the comparison leaves
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/model/CMDataSyncCompareResult.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetNode.h"
#include "engine/runtime/NumberText.h"

namespace corelline::test {
namespace {

using Row = CMDataSyncCompareResultDatasetRow;

CMDatasetField* pgField(const std::string& name, std::int32_t typeOid) {
    auto* field = new CMDatasetField_PGSQL;
    field->name = name;
    field->typeOid = typeOid;
    return field;
}

// A record of the dataset with the cells' bytes (nullopt for NULL); the dataset owns it.
const CMDatasetRow* record(CMDataset& dataset, const std::vector<std::optional<std::string>>& cells) {
    auto* row = new CMDatasetRow(&dataset);
    for (const auto& cell : cells) {
        if (cell) {
            row->appendValue(cell->data(), cell->size());
        } else {
            row->appendValue(nullptr, 0);
        }
    }
    dataset.addRow(row);
    return row;
}

// Columns id (int4), note (text: a long-text kind), photo (bytea) and label (varchar); the target side's dataset is
// in code page 1252. Rows, in comparison order: 0 insert, 1 update (note and label differ), 2 delete, 3 same,
// 4 update (label differs). The comparison counted 7 identical rows but kept only one.
class CompareResultTest : public ::testing::Test {
protected:
    CompareResultTest() {
        result.noFieldMapping = false;
        result.fieldPairs = {{"id", "id"}, {"note", "remark"}, {"photo", "photo"}, {"label", "caption"}};
        auto* source = new CMDataset_PGSQL;
        auto* target = new CMDataset_PGSQL(0, 1252);
        for (CMDataset* dataset : {source, target}) {
            dataset->addField(pgField("id", 23));
            dataset->addField(pgField("note", 25));
            dataset->addField(pgField("photo", 17));
            dataset->addField(pgField("label", 1043));
        }
        result.setSourceDataset(source);
        result.setTargetDataset(target);

        const std::string blob(2048, 'x');
        addRow(Row::DifferenceOnlyInSource, record(*source, {"1", blob, blob, blob}), nullptr, {true, true});
        addRow(Row::DifferenceDifferent, record(*source, {"2", "new", std::nullopt, "caf\xc3\xa9"}),
               record(*target, {"2", "old", std::nullopt, "caf\xe9 old"}), {false, true, false, true});
        addRow(Row::DifferenceOnlyInTarget, nullptr, record(*target, {"3", "gone", "", "x"}), {});
        addRow(Row::DifferenceIdentical, record(*source, {"4", "", "", ""}), record(*target, {"4", "", "", ""}), {});
        addRow(Row::DifferenceDifferent, record(*source, {"5", "a", "", "b"}), record(*target, {"5", "a", "", "c"}),
               {false, false, false, true});
        result.identicalRowCount = 7;
    }

    void addRow(std::int32_t state, const CMDatasetRow* source, const CMDatasetRow* target, std::vector<bool> bits) {
        auto* row = new Row;
        row->differenceKind = state;
        row->sourceValues = source;
        row->targetValues = target;
        row->differingFields = std::move(bits);
        const auto index = static_cast<std::int32_t>(result.rows().count());
        result.rows().add(row);
        result.positions(state)->push_back(index);
        if (state != Row::DifferenceIdentical) result.positions(0)->push_back(index);
    }

    CMObject* rowAt(std::int32_t index) { return result.rows().at(static_cast<std::uint64_t>(index)); }

    CMDataSyncCompareResult result;
};

TEST_F(CompareResultTest, RowsAreAddressedByPositionWithinTheirKind) {
    struct Case {
        std::int32_t index;
        std::int32_t kind;
        std::int32_t row;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {3, 0, 4}, {4, 0, -1}, {0, 1, 0}, {1, 2, 4}, {2, 2, -1},
                                           {0, 3, 2}, {0, 4, 3}, {4, 5, 4}, {5, 5, -1}, {-1, 0, -1}, {0, 6, -1},
                                           {0, -1, -1}}) {
        SCOPED_TRACE("row " + std::to_string(c.index) + " of kind " + std::to_string(c.kind));
        CMObject* expected = c.row >= 0 ? rowAt(c.row) : nullptr;
        EXPECT_EQ(CCDivurur::dataSyncCompareResultRow(&result, c.index, c.kind), expected);
        EXPECT_EQ(CCDivurur::dataSyncCompareResultRowState(&result, c.index, c.kind),
                  expected != nullptr ? static_cast<Row*>(expected)->differenceKind : 0);
        EXPECT_EQ(CCDivurur::dataSyncCompareResultRowSelected(&result, c.index, c.kind), expected != nullptr);
    }
    // An object that is no compare result answers like an empty one.
    CMDataset notAResult(0);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRow(&notAResult, 0, 5), nullptr);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultCount(&notAResult, 5), 0);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnCount(nullptr), 0);
}

TEST_F(CompareResultTest, CountsAndSelectedCountsPerKind) {
    const std::vector<std::int32_t> kinds{0, 1, 2, 3, 4, 5, 6, -1};
    auto counts = [&](bool selected) {
        std::vector<std::int32_t> found;
        for (std::int32_t kind : kinds) {
            found.push_back(selected ? CCDivurur::dataSyncCompareResultSelectedCount(&result, kind)
                                     : CCDivurur::dataSyncCompareResultCount(&result, kind));
        }
        return found;
    };
    EXPECT_EQ(counts(false), (std::vector<std::int32_t>{4, 1, 2, 1, 1, 5, 0, 0}));
    // Rows start selected; kind 4 answers the identical count, also the rows the comparison did not keep.
    EXPECT_EQ(counts(true), (std::vector<std::int32_t>{4, 1, 2, 1, 7, 5, 0, 0}));

    CCDivurur::dataSyncCompareResultSelectAll(&result, false);
    EXPECT_EQ(counts(true), (std::vector<std::int32_t>{0, 0, 0, 0, 7, 0, 0, 0}));
    CCDivurur::dataSyncCompareResultSelectRowsOfState(&result, Row::DifferenceDifferent, true);
    EXPECT_EQ(counts(true), (std::vector<std::int32_t>{2, 0, 2, 0, 7, 2, 0, 0}));
    // The second row to update, marked off through its place in kind 2 and seen through its place in kind 5.
    CCDivurur::dataSyncCompareResultSetRowState(&result, 1, 2, false);
    EXPECT_FALSE(CCDivurur::dataSyncCompareResultRowSelected(&result, 4, 5));
    EXPECT_TRUE(CCDivurur::dataSyncCompareResultRowSelected(&result, 1, 0));
    CCDivurur::dataSyncCompareResultSetRowState(&result, 9, 2, true);  // no such row: nothing changes
    EXPECT_EQ(counts(true), (std::vector<std::int32_t>{1, 0, 1, 0, 7, 1, 0, 0}));

    // Selecting every row: kind 0 counts the selected rows that differ, kind 5 the identical one too.
    CCDivurur::dataSyncCompareResultSelectAll(&result, true);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultSelectedCount(&result, 0), 4);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultSelectedCount(&result, 5), 5);
}

TEST(CompareResultEmptyTest, EveryCountIsZeroButTheIdenticalCount) {
    for (std::int32_t identical : {0, 3}) {
        CMDataSyncCompareResult empty;
        empty.identicalRowCount = identical;
        for (std::int32_t kind = -1; kind <= 6; ++kind) {
            EXPECT_EQ(CCDivurur::dataSyncCompareResultCount(&empty, kind), 0) << kind;
            EXPECT_EQ(CCDivurur::dataSyncCompareResultSelectedCount(&empty, kind), kind == 4 ? identical : 0) << kind;
        }
        EXPECT_EQ(CCDivurur::dataSyncCompareResultCellText(&empty, 0, 0, true, 5), "");
        EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnCount(&empty), 0);
    }
}

TEST_F(CompareResultTest, ColumnNamesOfEachSide) {
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnCount(&result), 4);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnName(&result, 1, true), "note");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnName(&result, 1, false), "remark");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnName(&result, 4, true), "");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultColumnName(&result, -1, false), "");
}

TEST_F(CompareResultTest, CellTextsAndValuesOfBothSides) {
    const std::string size = formatByteSize(2048);
    const std::string blob(2048, 'x');
    struct Case {
        std::int32_t column;
        std::int32_t index;
        bool source;
        std::int32_t kind;
        std::string text;
        std::string value;
        bool isNull;
    };
    for (const Case& c : std::vector<Case>{
             // The same 2048 bytes as long text, as binary, and as a plain text column.
             {1, 0, true, 1, "(LOB) " + size, blob, false},
             {2, 0, true, 1, "(BLOB) " + size, blob, false},
             {3, 0, true, 1, blob, blob, false},
             // A row to insert has no target record.
             {0, 0, false, 1, "", "", true},
             // NULL binary: its size is 0; the value is NULL.
             {2, 0, true, 2, "(BLOB) " + formatByteSize(0), "", true},
             // The target side's text is converted to UTF-8 from its code page.
             {3, 0, false, 2, "caf\xc3\xa9 old", "caf\xc3\xa9 old", false},
             {3, 0, true, 2, "caf\xc3\xa9", "caf\xc3\xa9", false},
             {0, 0, false, 3, "3", "3", false},
             // A column outside the fields.
             {4, 0, true, 2, "", "", true},
         }) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " of row " + std::to_string(c.index) + " of kind " +
                     std::to_string(c.kind) + (c.source ? " (source)" : " (target)"));
        EXPECT_EQ(CCDivurur::dataSyncCompareResultCellText(&result, c.column, c.index, c.source, c.kind), c.text);
        EXPECT_EQ(CCDivurur::dataSyncCompareResultCellValue(&result, c.column, c.index, c.source, c.kind), c.value);
        EXPECT_EQ(CCDivurur::dataSyncCompareResultCellIsNull(&result, c.column, c.index, c.source, c.kind),
                  c.isNull);
    }
    // Without a row: the empty text, and not NULL.
    EXPECT_EQ(CCDivurur::dataSyncCompareResultCellText(&result, 0, 1, true, 1), "");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultCellValue(&result, 0, 1, true, 1), "");
    EXPECT_FALSE(CCDivurur::dataSyncCompareResultCellIsNull(&result, 0, 1, true, 1));
}

TEST_F(CompareResultTest, OnlyChangedColumnsOfRowsToUpdateDiffer) {
    struct Case {
        std::int32_t column;
        std::int32_t index;
        std::int32_t kind;
        bool differs;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 2, true}, {3, 0, 2, true}, {0, 0, 2, false}, {2, 0, 2, false},
                                           {3, 1, 2, true}, {1, 1, 2, false}, {9, 0, 2, false}, {-1, 0, 2, false},
                                           // The row to insert carries bits too, but only updates differ.
                                           {0, 0, 1, false}, {1, 0, 1, false}, {1, 5, 2, false}}) {
        EXPECT_EQ(CCDivurur::dataSyncCompareResultCellDiffers(&result, c.column, c.index, c.kind), c.differs)
            << "column " << c.column << " of row " << c.index << " of kind " << c.kind;
    }
}

// Document trees: a root with "address" {"city", "zip"} and "name" on the source side, and "address" {"city"} with
// "tags" on the target side.
class DocumentNodeTest : public CompareResultTest {
protected:
    DocumentNodeTest() {
        CMDatasetNode* address = addChild(&sourceRoot, "address");
        addChild(address, "city");
        addChild(address, "zip");
        addChild(&sourceRoot, "name");
        addChild(addChild(&targetRoot, "address"), "city");
        addChild(&targetRoot, "tags");
        Row* row = static_cast<Row*>(rowAt(1));
        row->sourcePathStates = {{"address.city", Row::DifferenceDifferent}, {"name", Row::DifferenceOnlyInSource}};
        row->targetPathStates = {{"address.city", Row::DifferenceDifferent}};
        *row->getTexts() = {"2", "b"};
        *static_cast<Row*>(rowAt(0))->getTexts() = {""};
    }

    static CMDatasetNode* addChild(CMDatasetNode* node, const std::string& key) {
        CMDatasetNode* child = node->addChild();
        child->key = key;
        return child;
    }
    static CMDatasetNode& child(CMDatasetNode& node, const std::string& path) {
        CMDatasetNode* found = &node;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t dot = std::min(path.find('.', start), path.size());
            found = found->findChild(path.substr(start, dot - start), true);
            start = dot + 1;
        }
        return *found;
    }

    CMDatasetTree sourceRoot;
    CMDatasetTree targetRoot;
};

TEST_F(DocumentNodeTest, NodeStatesByDottedPath) {
    CMDatasetNode& sourceCity = child(sourceRoot, "address.city");
    CMDatasetNode& targetCity = child(targetRoot, "address.city");
    CMDatasetNode& sourceAddress = child(sourceRoot, "address");
    // One side missing decides before the row is looked at, whatever the row.
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &sourceCity, nullptr, 99, true, 7), 1);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, nullptr, &targetCity, 99, false, 7), 3);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &sourceCity, &targetCity, 99, true, 0), 0);
    // Row 0 of kind 2 is the row with the path states.
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &sourceCity, &targetCity, 0, true, 2), 2);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &sourceCity, &targetCity, 0, false, 2), 2);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &sourceAddress, &child(targetRoot, "address"), 0,
                                                        true, 2),
              4);
    CMDatasetNode& name = child(sourceRoot, "name");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &name, &targetCity, 0, true, 2), 1);
    EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeState(&result, &name, &targetCity, 0, false, 2), 2);
}

TEST_F(DocumentNodeTest, ChildPairsFollowTheFieldPairsAtARootAndTheKeysBelow) {
    auto pairs = [&](CMDatasetNode* source, CMDatasetNode* target) {
        std::vector<std::pair<std::string, std::string>> found;
        const std::int32_t count = CCDivurur::dataSyncCompareResultNodeChildCount(&result, source, target);
        for (std::int32_t n = 0; n < count; ++n) {
            auto [s, t] = CCDivurur::dataSyncCompareResultNodeChildren(&result, source, target, n);
            found.emplace_back(s != nullptr ? s->key : "-", t != nullptr ? t->key : "-");
        }
        EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeChildren(&result, source, target, count),
                  (std::pair<CMDatasetNode*, CMDatasetNode*>{nullptr, nullptr}));
        EXPECT_EQ(CCDivurur::dataSyncCompareResultNodeChildren(&result, source, target, -1),
                  (std::pair<CMDatasetNode*, CMDatasetNode*>{nullptr, nullptr}));
        return found;
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // At the roots with field pairs: the pairs either side has a child for, in the pairs' order.
    result.fieldPairs = {{"name", "label"}, {"zip", "zip"}, {"address", "address"}, {"tags", "tags"}};
    EXPECT_EQ(pairs(&sourceRoot, &targetRoot), (Pairs{{"name", "-"}, {"address", "address"}, {"-", "tags"}}));
    EXPECT_EQ(pairs(nullptr, &targetRoot), (Pairs{{"-", "address"}, {"-", "tags"}}));
    // Below the roots, and whole documents: the source keys in order, then the target's the source lacks.
    EXPECT_EQ(pairs(&child(sourceRoot, "address"), &child(targetRoot, "address")), (Pairs{{"city", "city"}, {"zip", "-"}}));
    result.noFieldMapping = true;
    EXPECT_EQ(pairs(&sourceRoot, &targetRoot), (Pairs{{"address", "address"}, {"name", "-"}, {"-", "tags"}}));
    EXPECT_EQ(pairs(nullptr, nullptr), Pairs{});
}

TEST_F(DocumentNodeTest, RowTitlesJoinTheKeyValuesAndCountTheNodesChildren) {
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRowTitle(&result, &sourceRoot, 0, 2), "(2,b) 2 items");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRowTitle(&result, &targetRoot, 0, 1), "() 2 items");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRowTitle(&result, nullptr, 0, 1), "");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRowTitle(&result, &sourceRoot, 3, 1), "");
    EXPECT_EQ(CCDivurur::dataSyncCompareResultRowTree(&result, rowAt(1), true), nullptr);
}

}  // namespace
}  // namespace corelline::test
