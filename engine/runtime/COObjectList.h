// Model lists seen generically: a holder hands out any of its typed lists as a COObjectListView, whose elements
// read as CMBase pointers, so generic code can count, index and search children without knowing their class.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/runtime/COList.h"

class CMBase;

// Read side of a model list with its elements seen as CMBase pointers.
class COObjectListView {
public:
    using Predicate = std::function<bool(CMBase*, std::string)>;

    virtual ~COObjectListView() = default;
    virtual std::uint64_t objectCount() const = 0;
    // Throws std::out_of_range for an index at or beyond the count, as the list's own `at` does.
    virtual CMBase* objectAt(std::uint64_t index) const = 0;

    // The first element in list order for which the predicate holds on a fresh copy of the key, or null; the
    // predicate is never called on an empty list.
    CMBase* findObject(const std::string& key, const Predicate& predicate) const {
        const std::uint64_t n = objectCount();
        for (std::uint64_t i = 0; i < n; ++i) {
            CMBase* object = objectAt(i);
            if (predicate(object, key)) {
                return object;
            }
        }
        return nullptr;
    }
};

// A COList of model objects that is also readable as a COObjectListView. Holders keep the lists they hand out
// by object-type code in this form. Its members are instantiated where T is a complete class.
template <class T>
class COObjectList final : public COList<T*>, public COObjectListView {
public:
    explicit COObjectList(typename COList<T*>::Sorter sorter = {}) : COList<T*>(std::move(sorter)) {}

    std::uint64_t objectCount() const override { return this->count(); }
    CMBase* objectAt(std::uint64_t index) const override {
        static_assert(std::is_base_of_v<CMBase, T>, "model lists hold model objects");
        return this->at(index);
    }

    // Deletes every element (in list order, each through its virtual destructor) and empties the list; what
    // the holders do with the lists they own when they are deleted.
    void deleteAll() { deleteAllElements(*this); }
};
