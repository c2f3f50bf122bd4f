// Dynamic columns and their lists.
#include "engine/model/CMDynamicColumn.h"

#include "engine/runtime/ObjectTypes.h"

CMDynamicColumn::CMDynamicColumn()
    : CMObject(ObjectType::CMDynamicColumn), nestedList_(std::make_unique<CMDynamicColumnList>()) {}

CMDynamicColumn::CMDynamicColumn(const CMDynamicColumn& other)
    : CMObject(other),
      ICOCopy(other),
      name(other.name),
      typeCode(other.typeCode),
      value(other.value),
      nestedList_(other.nestedList_->copy()) {}

CMDynamicColumn::~CMDynamicColumn() = default;

CMDynamicColumn* CMDynamicColumn::copy() const { return new CMDynamicColumn(*this); }

void CMDynamicColumn::setNestedList(CMDynamicColumnList* list) {
    nestedList_.reset(list != nullptr ? list : new CMDynamicColumnList());
}

CMDynamicColumnList::CMDynamicColumnList() : CMObject(ObjectType::CMDynamicColumnList) {}

CMDynamicColumnList::~CMDynamicColumnList() { removeAll(); }

CMDynamicColumnList* CMDynamicColumnList::copy() const {
    auto* list = new CMDynamicColumnList();
    for (CMDynamicColumn* column : columns_) list->append(column->copy());
    return list;
}

void CMDynamicColumnList::append(CMDynamicColumn* column) { columns_.add(column); }

void CMDynamicColumnList::insertAt(CMDynamicColumn* column, std::uint64_t index) { columns_.insert(index, column); }

void CMDynamicColumnList::remove(CMDynamicColumn* column) { columns_.remove(column); }

void CMDynamicColumnList::removeAll() {
    for (CMDynamicColumn* column : columns_.items()) delete column;
    columns_.clear();
}
