// Dynamic columns of a cell: a set of named values kept inside one cell, each with its server's type code and
// possibly a nested set. The grid's editor reads and writes them by property id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/COList.h"

class CMDynamicColumnList;

class CMDynamicColumn : public CMObject, public ICOCopy {
public:
    CMDynamicColumn();
    ~CMDynamicColumn() override;
    CMDynamicColumn& operator=(const CMDynamicColumn&) = delete;

    // A new column with the same name, type and value and its own copy of the nested list.
    CMDynamicColumn* copy() const override;

    // Never null. Setting a new list deletes the one held before; a null list is replaced by an empty one.
    CMDynamicColumnList* getNestedList() const { return nestedList_.get(); }
    void setNestedList(CMDynamicColumnList* list);

    std::string name;
    std::int32_t typeCode = 0;  // as the server names the type; kept, not interpreted
    std::string value;

private:
    CMDynamicColumn(const CMDynamicColumn& other);

    std::unique_ptr<CMDynamicColumnList> nestedList_;
};

// The entries of one cell in order. The list owns its columns and deletes them when it is deleted or emptied.
class CMDynamicColumnList : public CMObject, public ICOCopy {
public:
    using ColumnList = COList<CMDynamicColumn*>;

    CMDynamicColumnList();
    ~CMDynamicColumnList() override;
    CMDynamicColumnList(const CMDynamicColumnList&) = delete;
    CMDynamicColumnList& operator=(const CMDynamicColumnList&) = delete;

    // A new list holding a copy of every entry, in order.
    CMDynamicColumnList* copy() const override;

    const ColumnList& columns() const { return columns_; }
    // The list owns the column from then on.
    void append(CMDynamicColumn* column);
    // Before the index, which lies between 0 and the entry count; an index past the end appends.
    void insertAt(CMDynamicColumn* column, std::uint64_t index);
    // Takes the first occurrence out without deleting it; the column belongs to the caller again.
    void remove(CMDynamicColumn* column);
    // Deletes every entry and empties the list.
    void removeAll();

private:
    ColumnList columns_;
};
