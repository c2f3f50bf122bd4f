// The engine's list templates over pointers: a read side with count, indexed access and key search, and a list
// that appends, inserts, removes and sorts. A list never owns its elements; whoever holds the list deletes them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Result of comparing two list elements: 1 the first sorts before the second, 0 they are equal for this
// ordering, -1 the first sorts after the second.
using COCompareResult = int;

template <class T>
class COReadableList {
    static_assert(std::is_pointer_v<T>, "engine lists hold pointers");

public:
    template <class Key>
    using Predicate = std::function<bool(T, Key)>;
    template <class Key>
    using Finder = std::function<T(const std::vector<T>&, Key, Predicate<Key>)>;

    COReadableList() = default;
    COReadableList(const COReadableList&) = delete;
    COReadableList& operator=(const COReadableList&) = delete;
    virtual ~COReadableList() = default;

    std::uint64_t count() const { return items_.size(); }

    // Throws std::out_of_range for an index at or beyond the count; the list is unchanged.
    T at(std::uint64_t index) const {
        if (index >= items_.size()) {
            throw std::out_of_range("list index out of range");
        }
        return items_[index];
    }

    // Asks the finder (the default finder when none is given) for the element that matches the key. The default
    // finder walks the list in order and answers the first element for which the predicate holds, or null; it
    // never calls the predicate on an empty list. An empty predicate throws std::bad_function_call.
    template <class Key>
    T find(Key key, std::type_identity_t<Predicate<Key>> predicate,
           std::type_identity_t<Finder<Key>> finder = {}) const {
        if (!finder) {
            return defaultFinder<Key>(items_, std::move(key), predicate);
        }
        return finder(items_, std::move(key), std::move(predicate));
    }

    template <class Key>
    static T defaultFinder(const std::vector<T>& items, Key key, const Predicate<Key>& predicate) {
        for (T item : items) {
            if (predicate(item, key)) {
                return item;
            }
        }
        return nullptr;
    }

    // The elements in list order, for walking them.
    const std::vector<T>& items() const { return items_; }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

protected:
    std::vector<T> items_;
};

template <class T>
class COList : public COReadableList<T> {
public:
    using Comparison = std::function<COCompareResult(T, T)>;
    using Sorter = std::function<void(std::vector<T>&, const Comparison&)>;

    // An empty sorter installs the default sorter.
    explicit COList(Sorter sorter = {}) : sorter_(sorter ? std::move(sorter) : Sorter(&COList::defaultSorter)) {}

    void add(T element) { this->items_.push_back(element); }

    // Inserts before the element at the index; an index at or beyond the count appends, so an element handed
    // over is never dropped.
    void insert(std::uint64_t index, T element) {
        if (index >= this->items_.size()) {
            this->items_.push_back(element);
        } else {
            this->items_.insert(this->items_.begin() + static_cast<std::ptrdiff_t>(index), element);
        }
    }

    // Takes the first occurrence (or every one when `all`) out of the list without deleting it; an absent
    // pointer changes nothing.
    void remove(T element, bool all = false) {
        auto& items = this->items_;
        for (auto it = items.begin(); it != items.end();) {
            if (*it == element) {
                it = items.erase(it);
                if (!all) {
                    return;
                }
            } else {
                ++it;
            }
        }
    }

    // Takes the element at the index out without deleting it; false and no change for an index out of range.
    bool removeAt(std::uint64_t index) {
        if (index >= this->items_.size()) {
            return false;
        }
        this->items_.erase(this->items_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    // Empties the list; the elements are not deleted.
    void clear() { this->items_.clear(); }

    // Sorts a copy with the given sorter (or the list's own) and keeps it only when the sorter left the number
    // of elements as it was. A throwing comparison or sorter leaves the list unchanged.
    void sort(const Comparison& comparison, const Sorter& sorter = {}) {
        std::vector<T> copy = this->items_;
        const Sorter& use = sorter ? sorter : sorter_;
        use(copy, comparison);
        if (copy.size() == this->items_.size()) {
            this->items_ = std::move(copy);
        }
    }

    // Stable bottom-up merge sort: a comparison result of 1 puts the first element before the second. Every
    // index it touches is bounded by the vector's size, so a comparison that contradicts itself yields some
    // order of the same elements and never reads outside the vector. Fewer than two elements are never compared.
    static void defaultSorter(std::vector<T>& items, const Comparison& comparison) {
        const std::size_t n = items.size();
        if (n < 2) {
            return;
        }
        std::vector<T> merged(n);
        for (std::size_t width = 1; width < n; width *= 2) {
            for (std::size_t low = 0; low < n; low += 2 * width) {
                const std::size_t mid = std::min(low + width, n);
                const std::size_t high = std::min(low + 2 * width, n);
                std::size_t left = low;
                std::size_t right = mid;
                std::size_t out = low;
                while (left < mid && right < high) {
                    // Take from the right run only when it strictly goes first: equal elements keep their order.
                    if (comparison(items[right], items[left]) == 1) {
                        merged[out++] = items[right++];
                    } else {
                        merged[out++] = items[left++];
                    }
                }
                while (left < mid) {
                    merged[out++] = items[left++];
                }
                while (right < high) {
                    merged[out++] = items[right++];
                }
            }
            items.swap(merged);
        }
    }

private:
    Sorter sorter_;
};

// Inserts with the index convention of the model's insert operations: a negative index (or one at or beyond the
// count) appends, any other inserts before that position.
template <class T>
void insertByIndex(COList<T>& list, T element, int index) {
    if (index < 0) {
        list.add(element);
    } else {
        list.insert(static_cast<std::uint64_t>(index), element);
    }
}

// Deletes every element in list order (each through its virtual destructor) and empties the list: what the owner
// of a list does before it lets the list go.
template <class T>
void deleteAllElements(COList<T>& list) {
    for (T element : list.items()) {
        delete element;
    }
    list.clear();
}
