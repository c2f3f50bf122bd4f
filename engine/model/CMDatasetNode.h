// The document tree of a record of a document database: keys with values, where a value may be a document or an
// array of further nodes. The document views read and edit trees handed to them; nothing here reads or writes a
// document's own format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CMObject.h"

// Value-type codes the node treats specially; every other code holds its value as text.
namespace DatasetNodeType {
enum : std::int32_t {
    Text = 2, Document = 3, Array = 4, Binary = 5, BinaryOld = 6, ObjectId = 8, BinaryOther = 9, Undefined = 10,
    Null = 14, MaxKey = 24, MinKey = 25,
};
}

// One node. It owns its children and its raw value; deleting it deletes its subtree. Under an array every child's
// key is the decimal text of its index.
class CMDatasetNode : public CMObject {
public:
    CMDatasetNode();
    ~CMDatasetNode() override;
    CMDatasetNode(const CMDatasetNode&) = delete;

    // A new child at the end, owned by this node.
    CMDatasetNode* addChild();
    // A new child at the index; -1 or an index outside the children appends.
    CMDatasetNode* insertChildAt(std::int32_t index);
    // Takes the child out, renumbers the ones after it and deletes it with its subtree. A node this node does not
    // hold (null included) is left alone.
    void removeChild(CMDatasetNode* child);
    void removeAllChildren();
    std::int32_t childCount() const { return static_cast<std::int32_t>(children_.size()); }
    // Null for an index outside the children.
    CMDatasetNode* childAt(std::int32_t index) const;
    // The first child with the key, byte for byte or ignoring ASCII case.
    CMDatasetNode* findChild(const std::string& key, bool caseSensitive) const;

    // Changes the type and carries the value over as text (bytes between binary-held types); a container's children
    // are deleted when it becomes a value.
    void setValueType(std::int32_t type);
    // What the views show for the value.
    std::string displayText() const;
    // The raw value's bytes and length; null and 0 when there is none.
    void rawData(const unsigned char*& bytes, std::uint64_t& length) const;
    // A copy of the bytes; a null pointer stores an empty buffer.
    void setRawData(const void* bytes, std::uint64_t length);

    static bool isBinaryHeld(std::int32_t type);
    static bool isContainer(std::int32_t type) { return type == DatasetNodeType::Document || type == DatasetNodeType::Array; }

    std::string key;
    std::string valueText;
    std::int32_t valueType = DatasetNodeType::Text;
    CMDatasetNode* parent = nullptr;  // not owned
    std::int32_t index = -1;

protected:
    explicit CMDatasetNode(std::int32_t valueType);

private:
    // From position on: each child's index, and under an array its key.
    void renumberFrom(std::size_t position);

    std::unique_ptr<COBuffer> rawValue_;
    std::vector<CMDatasetNode*> children_;
};

// The root of a document.
class CMDatasetTree : public CMDatasetNode {
public:
    CMDatasetTree();
};
