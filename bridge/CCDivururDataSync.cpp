// The controller's reading and marking of data-synchronization compare results: rows by kind, their selection,
// the values of both sides and the document trees of collections.
#include <algorithm>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/model/CMDataSyncCompareResult.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetNode.h"
#include "engine/runtime/NumberText.h"

namespace {

using Row = CMDataSyncCompareResultDatasetRow;

// The row kind that lists every row.
constexpr std::int32_t kAllRows = 5;

CMDataSyncCompareResult* asResult(CMObject* object) { return dynamic_cast<CMDataSyncCompareResult*>(object); }

Row* rowOf(CMDataSyncCompareResult* result, std::int32_t index, std::int32_t kind) {
    if (result == nullptr || index < 0) return nullptr;
    const auto position = static_cast<std::uint64_t>(index);
    if (kind == kAllRows) return position < result->rows().count() ? result->rows().at(position) : nullptr;
    const std::vector<std::int32_t>* positions = result->positions(kind);
    if (positions == nullptr || position >= positions->size()) return nullptr;
    const std::int32_t rowIndex = (*positions)[position];
    if (rowIndex < 0 || static_cast<std::uint64_t>(rowIndex) >= result->rows().count()) return nullptr;
    return result->rows().at(static_cast<std::uint64_t>(rowIndex));
}

Row* rowOf(CMObject* result, std::int32_t index, std::int32_t kind) { return rowOf(asResult(result), index, kind); }

// The record of the row's side and the dataset whose fields describe it.
struct Side {
    const CMDatasetRow* record = nullptr;
    const CMDataset* dataset = nullptr;
};

Side sideOf(CMObject* object, std::int32_t index, std::int32_t kind, bool source, const Row** found = nullptr) {
    CMDataSyncCompareResult* result = asResult(object);
    const Row* row = rowOf(result, index, kind);
    if (found != nullptr) *found = row;
    if (row == nullptr) return {};
    return source ? Side{row->sourceValues, result->getSourceDataset()}
                  : Side{row->targetValues, result->getTargetDataset()};
}

bool isDocumentRoot(const CMDatasetNode* node) {
    return node != nullptr && (node->parent == nullptr || dynamic_cast<const CMDatasetTree*>(node) != nullptr);
}

// The node's key with the keys of its ancestors below the document root in front, joined by ".".
std::string dottedPath(const CMDatasetNode* node) {
    std::string path = node->key;
    for (const CMDatasetNode* ancestor = node->parent; ancestor != nullptr && !isDocumentRoot(ancestor);
         ancestor = ancestor->parent) {
        path = ancestor->key + "." + path;
    }
    return path;
}

CMDatasetNode* childNamed(const CMDatasetNode* node, const std::string& key) {
    return node != nullptr ? node->findChild(key, true) : nullptr;
}

// The child pairs of a node pair, as the document view lists them: with explicit field pairs at a document root,
// the field pairs either root has a child for; otherwise the source node's child keys in order, then the target
// node's that the source lacks.
std::vector<std::pair<CMDatasetNode*, CMDatasetNode*>> childPairs(CMDataSyncCompareResult* result,
                                                                   CMDatasetNode* sourceNode,
                                                                   CMDatasetNode* targetNode) {
    std::vector<std::pair<CMDatasetNode*, CMDatasetNode*>> pairs;
    if (result == nullptr) return pairs;
    if (!result->noFieldMapping && (isDocumentRoot(sourceNode) || isDocumentRoot(targetNode))) {
        for (const DataSyncFieldPair& fieldPair : result->fieldPairs) {
            CMDatasetNode* sourceChild = childNamed(sourceNode, fieldPair.sourceName);
            CMDatasetNode* targetChild = childNamed(targetNode, fieldPair.targetName);
            if (sourceChild != nullptr || targetChild != nullptr) pairs.emplace_back(sourceChild, targetChild);
        }
        return pairs;
    }
    std::vector<std::string> keys;
    for (const CMDatasetNode* node : {sourceNode, targetNode}) {
        if (node == nullptr) continue;
        for (std::int32_t i = 0; i < node->childCount(); ++i) {
            const std::string& key = node->childAt(i)->key;
            if (node == sourceNode || std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    }
    for (const std::string& key : keys) pairs.emplace_back(childNamed(sourceNode, key), childNamed(targetNode, key));
    return pairs;
}

}  // namespace

std::int32_t CCDivurur::dataSyncCompareResultColumnCount(CMObject* result) {
    CMDataSyncCompareResult* compared = asResult(result);
    return compared != nullptr ? static_cast<std::int32_t>(compared->fieldPairs.size()) : 0;
}

std::string CCDivurur::dataSyncCompareResultColumnName(CMObject* result, std::int32_t column, bool source) {
    CMDataSyncCompareResult* compared = asResult(result);
    if (compared == nullptr || column < 0 || static_cast<std::size_t>(column) >= compared->fieldPairs.size()) return {};
    const DataSyncFieldPair& pair = compared->fieldPairs[static_cast<std::size_t>(column)];
    return source ? pair.sourceName : pair.targetName;
}

CMObject* CCDivurur::dataSyncCompareResultRow(CMObject* result, std::int32_t index, std::int32_t kind) {
    return rowOf(result, index, kind);
}

std::int32_t CCDivurur::dataSyncCompareResultCount(CMObject* result, std::int32_t kind) {
    CMDataSyncCompareResult* compared = asResult(result);
    if (compared == nullptr) return 0;
    if (kind == kAllRows) return static_cast<std::int32_t>(compared->rows().count());
    const std::vector<std::int32_t>* positions = compared->positions(kind);
    return positions != nullptr ? static_cast<std::int32_t>(positions->size()) : 0;
}

std::int32_t CCDivurur::dataSyncCompareResultRowState(CMObject* result, std::int32_t index, std::int32_t kind) {
    const Row* row = rowOf(result, index, kind);
    return row != nullptr ? row->differenceKind : 0;
}

bool CCDivurur::dataSyncCompareResultRowSelected(CMObject* result, std::int32_t index, std::int32_t kind) {
    const Row* row = rowOf(result, index, kind);
    return row != nullptr && row->isSelected;
}

void CCDivurur::dataSyncCompareResultSetRowState(CMObject* result, std::int32_t index, std::int32_t kind,
                                                 bool selected) {
    if (Row* row = rowOf(result, index, kind)) row->isSelected = selected;
}

void CCDivurur::dataSyncCompareResultSelectAll(CMObject* result, bool selected) {
    if (CMDataSyncCompareResult* compared = asResult(result)) {
        for (Row* row : compared->rows()) row->isSelected = selected;
    }
}

void CCDivurur::dataSyncCompareResultSelectRowsOfState(CMObject* result, std::int32_t state, bool selected) {
    if (CMDataSyncCompareResult* compared = asResult(result)) {
        for (Row* row : compared->rows()) {
            if (row->differenceKind == state) row->isSelected = selected;
        }
    }
}

std::int32_t CCDivurur::dataSyncCompareResultSelectedCount(CMObject* result, std::int32_t kind) {
    CMDataSyncCompareResult* compared = asResult(result);
    if (compared == nullptr) return 0;
    if (kind == Row::DifferenceIdentical) return compared->identicalRowCount;
    std::int32_t count = 0;
    for (const Row* row : compared->rows()) {
        if (!row->isSelected) continue;
        if (kind == kAllRows || (kind == 0 ? row->differenceKind != Row::DifferenceIdentical : row->differenceKind == kind))
            ++count;
    }
    return count;
}

std::string CCDivurur::dataSyncCompareResultCellText(CMObject* result, std::int32_t column, std::int32_t index,
                                                     bool source, std::int32_t kind) {
    const Side side = sideOf(result, index, kind, source);
    if (side.dataset == nullptr || side.dataset->fieldAt(column) == nullptr || side.record == nullptr) return {};
    const CODatasetValue value = side.record->currentValue(static_cast<std::uint32_t>(column));
    switch (side.dataset->fieldTypeAt(column)) {
    case kFieldTypeLongText:
        return "(LOB) " + formatByteSize(value.length());
    case kFieldTypeBinary:
        return "(BLOB) " + formatByteSize(value.length());
    default:
        return value.toString();
    }
}

std::string CCDivurur::dataSyncCompareResultCellValue(CMObject* result, std::int32_t column, std::int32_t index,
                                                      bool source, std::int32_t kind) {
    const Side side = sideOf(result, index, kind, source);
    if (side.record == nullptr || column < 0) return {};
    return side.record->currentValue(static_cast<std::uint32_t>(column)).toString();
}

bool CCDivurur::dataSyncCompareResultCellIsNull(CMObject* result, std::int32_t column, std::int32_t index,
                                                bool source, std::int32_t kind) {
    const Row* row = nullptr;
    const Side side = sideOf(result, index, kind, source, &row);
    if (row == nullptr) return false;
    return side.record == nullptr || column < 0 || side.record->currentValue(static_cast<std::uint32_t>(column)).isNull();
}

bool CCDivurur::dataSyncCompareResultCellDiffers(CMObject* result, std::int32_t column, std::int32_t index,
                                                 std::int32_t kind) {
    const Row* row = rowOf(result, index, kind);
    if (row == nullptr || row->differenceKind != Row::DifferenceDifferent || column < 0) return false;
    const auto bit = static_cast<std::size_t>(column);
    return bit < row->differingFields.size() && row->differingFields[bit];
}

std::int32_t CCDivurur::dataSyncCompareResultNodeState(CMObject* result, CMDatasetNode* sourceNode,
                                                       CMDatasetNode* targetNode, std::int32_t index, bool source,
                                                       std::int32_t kind) {
    if (targetNode == nullptr) return Row::DifferenceOnlyInSource;
    if (sourceNode == nullptr) return Row::DifferenceOnlyInTarget;
    const Row* row = rowOf(result, index, kind);
    if (row == nullptr) return 0;
    const std::map<std::string, std::int32_t>& states = source ? row->sourcePathStates : row->targetPathStates;
    auto found = states.find(dottedPath(source ? sourceNode : targetNode));
    return found != states.end() ? found->second : Row::DifferenceIdentical;
}

std::int32_t CCDivurur::dataSyncCompareResultNodeChildCount(CMObject* result, CMDatasetNode* sourceNode,
                                                            CMDatasetNode* targetNode) {
    return static_cast<std::int32_t>(childPairs(asResult(result), sourceNode, targetNode).size());
}

std::pair<CMDatasetNode*, CMDatasetNode*> CCDivurur::dataSyncCompareResultNodeChildren(CMObject* result,
                                                                                      CMDatasetNode* sourceNode,
                                                                                      CMDatasetNode* targetNode,
                                                                                      std::int32_t n) {
    auto pairs = childPairs(asResult(result), sourceNode, targetNode);
    if (n < 0 || static_cast<std::size_t>(n) >= pairs.size()) return {nullptr, nullptr};
    return pairs[static_cast<std::size_t>(n)];
}

std::string CCDivurur::dataSyncCompareResultRowTitle(CMObject* result, CMDatasetNode* node, std::int32_t index,
                                                     std::int32_t kind) {
    Row* row = rowOf(result, index, kind);
    if (node == nullptr || row == nullptr) return {};
    std::string title = "(";
    const std::vector<std::string>& keys = *row->getTexts();
    for (std::size_t i = 0; i < keys.size(); ++i) title += (i == 0 ? "" : ",") + keys[i];
    return title + ") " + std::to_string(node->childCount()) + " items";
}

CMDatasetNode* CCDivurur::dataSyncCompareResultRowTree(CMObject*, CMObject*, bool) { return nullptr; }
