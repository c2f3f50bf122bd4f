// Document tree nodes: children kept in order with their indexes and array keys, value types and display texts.
#include "engine/model/CMDatasetNode.h"

#include "engine/runtime/NumberText.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

CMDatasetNode::CMDatasetNode() : CMObject(ObjectType::CMDatasetNode) {}

CMDatasetNode::CMDatasetNode(std::int32_t type) : CMObject(ObjectType::CMDatasetNode), valueType(type) {}

CMDatasetNode::~CMDatasetNode() { removeAllChildren(); }

CMDatasetTree::CMDatasetTree() : CMDatasetNode(DatasetNodeType::Document) {}

bool CMDatasetNode::isBinaryHeld(std::int32_t type) {
    return type == DatasetNodeType::Binary || type == DatasetNodeType::BinaryOld || type == DatasetNodeType::ObjectId ||
           type == DatasetNodeType::BinaryOther;
}

void CMDatasetNode::renumberFrom(std::size_t position) {
    for (std::size_t i = position; i < children_.size(); ++i) {
        children_[i]->index = static_cast<std::int32_t>(i);
        if (valueType == DatasetNodeType::Array) children_[i]->key = std::to_string(i);
    }
}

CMDatasetNode* CMDatasetNode::addChild() { return insertChildAt(-1); }

CMDatasetNode* CMDatasetNode::insertChildAt(std::int32_t position) {
    auto* child = new CMDatasetNode();
    child->parent = this;
    std::size_t at = children_.size();
    if (position >= 0 && static_cast<std::size_t>(position) < children_.size()) at = static_cast<std::size_t>(position);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    renumberFrom(at);
    return child;
}

void CMDatasetNode::removeChild(CMDatasetNode* child) {
    if (child == nullptr || child->parent != this || child->index < 0 ||
        static_cast<std::size_t>(child->index) >= children_.size() ||
        children_[static_cast<std::size_t>(child->index)] != child) {
        return;
    }
    const auto at = static_cast<std::size_t>(child->index);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    renumberFrom(at);
    delete child;
}

void CMDatasetNode::removeAllChildren() {
    for (CMDatasetNode* child : children_) delete child;
    children_.clear();
}

CMDatasetNode* CMDatasetNode::childAt(std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= children_.size()) return nullptr;
    return children_[static_cast<std::size_t>(position)];
}

CMDatasetNode* CMDatasetNode::findChild(const std::string& wanted, bool caseSensitive) const {
    for (CMDatasetNode* child : children_) {
        if (caseSensitive ? isEqualStringCaseSensitive(child->key, wanted) : isEqualStringIgnoreCase(child->key, wanted)) {
            return child;
        }
    }
    return nullptr;
}

void CMDatasetNode::setValueType(std::int32_t type) {
    if (type == valueType) return;
    std::string kept;
    std::unique_ptr<COBuffer> keptBytes;
    if (isBinaryHeld(valueType)) {
        if (rawValue_ != nullptr) kept = rawValue_->toString();
        keptBytes = std::move(rawValue_);
    } else if (isContainer(valueType)) {
        removeAllChildren();
    } else {
        kept = valueText;
    }
    valueType = type;
    switch (type) {
        case DatasetNodeType::Document:
        case DatasetNodeType::Array:
        case DatasetNodeType::Undefined:
        case DatasetNodeType::Null:
        case DatasetNodeType::MaxKey:
        case DatasetNodeType::MinKey:
            valueText.clear();
            break;
        default:
            if (isBinaryHeld(type)) {
                // Bytes stay bytes between binary-held types; a text value becomes its bytes.
                if (keptBytes != nullptr) {
                    rawValue_ = std::move(keptBytes);
                } else {
                    setRawData(valueText.data(), valueText.size());
                }
                valueText.clear();
            } else {
                valueText = kept;
            }
            break;
    }
}

std::string CMDatasetNode::displayText() const {
    const std::size_t count = children_.size();
    switch (valueType) {
        case DatasetNodeType::Document:
            return count == 1 ? "(Document) 1 Field" : "(Document) " + std::to_string(count) + " Fields";
        case DatasetNodeType::Array:
            return count == 1 ? "(Array) 1 Element" : "(Array) " + std::to_string(count) + " Elements";
        case DatasetNodeType::Undefined: return "(Undefined)";
        case DatasetNodeType::Null: return "(Null)";
        case DatasetNodeType::MaxKey: return "(MaxKey)";
        case DatasetNodeType::MinKey: return "(MinKey)";
        default:
            if (isBinaryHeld(valueType)) {
                return "(BLOB) " + formatByteSize(rawValue_ != nullptr ? rawValue_->length() : 0);
            }
            return valueText;
    }
}

void CMDatasetNode::rawData(const unsigned char*& bytes, std::uint64_t& length) const {
    bytes = rawValue_ != nullptr ? rawValue_->data() : nullptr;
    length = rawValue_ != nullptr ? rawValue_->length() : 0;
}

void CMDatasetNode::setRawData(const void* bytes, std::uint64_t length) {
    rawValue_ = std::make_unique<COBuffer>(bytes, bytes != nullptr ? length : 0);
}
