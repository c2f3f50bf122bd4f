// Document trees of records and dynamic columns of cells: child order, array keys, value types carried over,
// display texts, and the ownership of subtrees and nested column lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMDatasetNode.h"
#include "engine/model/CMDynamicColumn.h"

namespace corelline::test {
namespace {

std::vector<std::string> keysOf(const CMDatasetNode& node) {
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < node.childCount(); ++i) {
        EXPECT_EQ(node.childAt(i)->index, i);
        EXPECT_EQ(node.childAt(i)->parent, &node);
        keys.push_back(node.childAt(i)->key);
    }
    return keys;
}

TEST(DatasetNodeTest, ArrayChildrenAreKeyedByTheirIndex) {
    CMDatasetTree tree;
    EXPECT_EQ(tree.valueType, DatasetNodeType::Document);
    CMDatasetNode* array = tree.addChild();
    array->key = "list";
    array->setValueType(DatasetNodeType::Array);
    for (int i = 0; i < 3; ++i) array->addChild()->valueText = "v" + std::to_string(i);
    CMDatasetNode* inserted = array->insertChildAt(1);
    EXPECT_EQ(inserted->key, "1");
    EXPECT_EQ(keysOf(*array), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(array->childAt(2)->valueText, "v1");
    array->insertChildAt(-1);
    array->insertChildAt(99);
    EXPECT_EQ(array->childCount(), 6);
    EXPECT_EQ(array->childAt(6), nullptr);
    EXPECT_EQ(array->childAt(-1), nullptr);

    array->removeChild(array->childAt(0));
    EXPECT_EQ(keysOf(*array), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(array->childAt(0)->valueText, "");
    EXPECT_EQ(array->childAt(1)->valueText, "v1");

    // A node this one does not hold is left alone: removing it neither deletes it nor changes the children.
    CMDatasetNode stranger;
    array->removeChild(&stranger);
    array->removeChild(tree.childAt(0));
    array->removeChild(nullptr);
    EXPECT_EQ(array->childCount(), 5);
    EXPECT_EQ(tree.childCount(), 1);

    // Under a document keys stay as they were set.
    CMDatasetNode* name = tree.insertChildAt(0);
    name->key = "Name";
    EXPECT_EQ(keysOf(tree), (std::vector<std::string>{"Name", "list"}));
    EXPECT_EQ(tree.findChild("name", false), name);
    EXPECT_EQ(tree.findChild("name", true), nullptr);
    EXPECT_EQ(tree.displayText(), "(Document) 2 Fields");
    EXPECT_EQ(array->displayText(), "(Array) 5 Elements");
}

struct ValueTypeCase {
    std::int32_t type;
    std::string display;
};

class DatasetNodeDisplayTest : public ::testing::TestWithParam<ValueTypeCase> {};

TEST_P(DatasetNodeDisplayTest, ShowsTheValueByType) {
    CMDatasetNode node;
    node.valueText = "abc";
    node.setValueType(GetParam().type);
    EXPECT_EQ(node.displayText(), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(Types, DatasetNodeDisplayTest,
                         ::testing::Values(ValueTypeCase{3, "(Document) 0 Fields"}, ValueTypeCase{4, "(Array) 0 Elements"},
                                           ValueTypeCase{5, "(BLOB) 3 bytes"}, ValueTypeCase{10, "(Undefined)"},
                                           ValueTypeCase{14, "(Null)"}, ValueTypeCase{24, "(MaxKey)"},
                                           ValueTypeCase{25, "(MinKey)"}, ValueTypeCase{16, "abc"},
                                           ValueTypeCase{99, "abc"}));

TEST(DatasetNodeTest, ValuesCarryOverBetweenTypes) {
    CMDatasetNode node;
    node.valueText = "abc";
    node.setValueType(DatasetNodeType::Binary);
    const unsigned char* bytes = nullptr;
    std::uint64_t length = 0;
    node.rawData(bytes, length);
    ASSERT_EQ(length, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "abc");
    EXPECT_EQ(node.valueText, "");
    // Bytes stay bytes from one binary-held type to another.
    node.setValueType(DatasetNodeType::BinaryOther);
    node.rawData(bytes, length);
    EXPECT_EQ(length, 3u);
    node.setValueType(DatasetNodeType::Text);
    EXPECT_EQ(node.valueText, "abc");
    node.rawData(bytes, length);
    EXPECT_EQ(bytes, nullptr);

    std::vector<unsigned char> big(2048, 7);
    node.setValueType(DatasetNodeType::Binary);
    node.setRawData(big.data(), big.size());
    EXPECT_EQ(node.displayText(), "(BLOB) 2.00 KB");
    node.setRawData(nullptr, 5);
    node.rawData(bytes, length);
    EXPECT_EQ(length, 0u);

    CMDatasetNode document;
    document.setValueType(DatasetNodeType::Document);
    document.addChild()->addChild();
    document.addChild();
    document.setValueType(DatasetNodeType::Text);
    EXPECT_EQ(document.childCount(), 0);
    EXPECT_EQ(document.valueText, "");
}

CMDynamicColumn* column(const std::string& name, int type, const std::string& value) {
    auto* made = new CMDynamicColumn();
    made->name = name;
    made->typeCode = type;
    made->value = value;
    return made;
}

TEST(DynamicColumnTest, CopiesAreDeepAndRemoveHandsTheColumnBack) {
    CMDynamicColumn source;
    source.name = "outer";
    source.getNestedList()->append(column("a", 1, "x"));
    source.getNestedList()->append(column("b", 2, "y"));
    std::unique_ptr<CMDynamicColumn> copy(source.copy());
    ASSERT_EQ(copy->getNestedList()->columns().count(), 2u);
    EXPECT_NE(copy->getNestedList(), source.getNestedList());
    copy->getNestedList()->columns().at(0)->value = "changed";
    EXPECT_EQ(source.getNestedList()->columns().at(0)->value, "x");
    EXPECT_EQ(copy->getNestedList()->columns().at(1)->typeCode, 2);

    CMDynamicColumnList list;
    CMDynamicColumn* kept = column("k", 0, "");
    list.append(column("first", 0, ""));
    list.append(kept);
    list.insertAt(column("between", 0, ""), 1);
    EXPECT_EQ(list.columns().at(1)->name, "between");
    list.remove(kept);
    EXPECT_EQ(list.columns().count(), 2u);
    CMDynamicColumnList other;
    other.append(kept);  // alive, and owned by the other list now
    EXPECT_EQ(other.columns().at(0)->name, "k");

    kept->getNestedList()->append(column("deep", 0, ""));
    other.removeAll();
    EXPECT_EQ(other.columns().count(), 0u);
}

}  // namespace
}  // namespace corelline::test
