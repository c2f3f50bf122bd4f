// Lists of parts that a model object owns (a table's columns, an index's key entries ...), and the checked list
// operations the PostgreSQL model classes share: element access, removal by position, copying and sub-objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/model/CMHolder.h"
#include "engine/runtime/COObjectList.h"

// An owned list of parts. The list object lives as long as its owner; deleting the owner deletes every element
// still in the list (in list order), then the list. Elements taken out of the list belong to whoever took them.
// A copy of the owner starts with a new, empty list: the owner's copy operation fills it with copies of the
// elements, so a copy never shares a part with its source.
template <class T, class List = COObjectList<T>>
class CMOwnedList {
public:
    CMOwnedList() : list_(std::make_unique<List>()) {}
    CMOwnedList(const CMOwnedList&) : CMOwnedList() {}
    CMOwnedList& operator=(const CMOwnedList&) = delete;
    ~CMOwnedList() { deleteElements(); }

    List* get() const { return list_.get(); }
    List* operator->() const { return list_.get(); }
    List& operator*() const { return *list_; }

    // Deletes every element (each through its virtual destructor, in list order) and empties the list. An element
    // listed more than once (lists may hold a pointer twice) is deleted once.
    void deleteElements() {
        std::vector<T*> items = list_->items();
        list_->clear();
        std::unordered_set<T*> deleted;
        for (T* element : items) {
            if (deleted.insert(element).second) {
                delete element;
            }
        }
    }

private:
    std::unique_ptr<List> list_;
};

// One owned part (a table's primary key): null or an object the owner deletes with itself. A copy of the owner
// starts without the part; the owner's copy operation gives it a copy of the part.
template <class T>
class CMOwnedPart {
public:
    CMOwnedPart() = default;
    CMOwnedPart(const CMOwnedPart&) {}
    CMOwnedPart& operator=(const CMOwnedPart&) = delete;
    ~CMOwnedPart() { delete part_; }

    T* get() const { return part_; }
    // Stores the new part and answers the one it held before, which the caller owns from then on.
    T* exchange(T* part) {
        T* previous = part_;
        part_ = part;
        return previous;
    }

private:
    T* part_ = nullptr;
};

// Deletes the elements of owned lists, list by list in the order given (each destructor names its own lists in the
// order its class needs).
template <class... Lists>
void deleteListElementsInOrder(Lists&... lists) {
    (lists.deleteElements(), ...);
}

// The element at the position, or null for a negative position or one at or beyond the count.
template <class T>
T* listElementAt(const COReadableList<T*>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.count()) {
        return nullptr;
    }
    return list.at(static_cast<std::uint64_t>(index));
}

// Takes the element at the position out of the list without deleting it and answers it; a negative position or
// one at or beyond the count changes nothing and answers null.
template <class T>
T* takeListElementAt(COList<T*>& list, std::int64_t index) {
    T* element = listElementAt(list, index);
    if (element != nullptr) {
        list.removeAt(static_cast<std::uint64_t>(index));
    }
    return element;
}

// Puts a record (an element without a parent link) into the list: at the end for a negative position or one at
// or beyond the count, otherwise before that position.
template <class T>
void insertListRecord(COList<T*>& list, T* record, int index) {
    if (index < 0) {
        list.add(record);
    } else {
        list.insert(static_cast<std::uint64_t>(index), record);
    }
}

// Appends to the target a copy of every element of the source, in order, each made by the element's own copy
// operation and given the new owner as parent.
template <class T>
void copyListElements(const COReadableList<T*>& source, COList<T*>& target, CMBase* newOwner) {
    for (T* element : source) {
        T* copied = element->copy();
        copied->setParent(newOwner);
        target.add(copied);
    }
}

// Appends to the target a copy of every record of the source (records carry no parent link).
template <class T>
void copyListRecords(const COReadableList<T*>& source, COList<T*>& target) {
    for (T* record : source) {
        target.add(record->copy());
    }
}

// The holder's child of the object type whose unique identifier matches (by the holder's case rule), when it is a
// T; null otherwise.
template <class T>
T* findObjectOfClass(const CMHolder& holder, std::int32_t objectType, const std::string& uniqueIdentifier) {
    return dynamic_cast<T*>(holder.findObject(objectType, uniqueIdentifier));
}

// Appends the elements of lists to a vector of sub-objects, list by list in the order given.
template <class... Lists>
void appendSubObjects(std::vector<CMObject*>& subObjects, const Lists&... lists) {
    (subObjects.insert(subObjects.end(), lists.begin(), lists.end()), ...);
}
