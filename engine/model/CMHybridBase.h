// The base of the database-neutral (hybrid) model objects and their conditional properties: every property holds
// one value per set of database kinds, so a model made from one kind can carry the settings of the others.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/runtime/CMObject.h"

// A set of database-kind codes (CMServerTypeCode). Sets order by their ascending members, element by element, a
// prefix first: {1, 2, 3, 4, 5, 6} < {1, 2, 3, 5, 6} < {1, 2, 6} < {2} < {2, 3} < {2, 5}.
using CMHybridKindSet = std::set<std::int32_t>;
using CMHybridTextList = std::vector<std::string>;

// The reading rule of every conditional property: the value of the first entry, in kind-set order, whose set holds
// the kind; null when there is none.
template <class Map>
const typename Map::mapped_type* cmHybridFind(const Map& entries, std::int32_t kind) {
    for (const auto& [kinds, value] : entries) {
        if (kinds.contains(kind)) {
            return &value;
        }
    }
    return nullptr;
}

// A conditional property whose values are plain values (numbers, flags, texts, lists of texts).
//
// Reading for a kind K takes the value of the first entry, in kind-set order, whose set holds K; without one the
// property has no value for K and a reader gets the value type's default. Writing for a set S replaces the value of
// the entry whose set is exactly S, or adds that entry; entries with other sets, overlapping or not, stay.
template <class T>
class CMHybridProperty {
public:
    using Entries = std::map<CMHybridKindSet, T>;

    void set(const CMHybridKindSet& kinds, T value) { entries_.insert_or_assign(kinds, std::move(value)); }
    void set(std::int32_t kind, T value) { set(CMHybridKindSet{kind}, std::move(value)); }

    // The value that applies to the kind, or null.
    const T* find(std::int32_t kind) const { return cmHybridFind(entries_, kind); }
    bool has(std::int32_t kind) const { return find(kind) != nullptr; }
    T get(std::int32_t kind) const {
        const T* value = find(kind);
        return value != nullptr ? *value : T{};
    }

    const Entries& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    Entries entries_;
};

// The copy of one owned or referenced element, as the element's class makes it (its covariant `copy`).
template <class T>
T* cmHybridCopyElement(const T& element) {
    return static_cast<T*>(element.copy());
}

// A conditional property whose values are lists of objects the hybrid object owns. Every distinct non-null object
// held under any set is the property's, and is deleted exactly once: when the property goes, or when a write
// replaces the list that held it and no list of the property holds it any more. An object may be held under
// several sets (and several times in one list); a copy then holds one copy of it under the same places.
template <class T>
class CMHybridOwnedList {
public:
    using List = std::vector<T*>;
    using Entries = std::map<CMHybridKindSet, List>;

    CMHybridOwnedList() = default;
    CMHybridOwnedList(const CMHybridOwnedList& other) {
        std::unordered_map<const T*, T*> copies;
        for (const auto& [kinds, list] : other.entries_) {
            List copied;
            copied.reserve(list.size());
            for (T* element : list) {
                if (element == nullptr) {
                    copied.push_back(nullptr);
                    continue;
                }
                auto [found, added] = copies.try_emplace(element, nullptr);
                if (added) {
                    found->second = cmHybridCopyElement(*element);
                }
                copied.push_back(found->second);
            }
            entries_.emplace(kinds, std::move(copied));
        }
    }
    CMHybridOwnedList& operator=(const CMHybridOwnedList&) = delete;
    ~CMHybridOwnedList() { clear(); }

    // Stores the list under exactly that set; the property takes the objects over. Objects of the list it replaces
    // that no list of the property holds afterwards are deleted.
    void set(const CMHybridKindSet& kinds, List list) {
        auto found = entries_.find(kinds);
        if (found == entries_.end()) {
            entries_.emplace(kinds, std::move(list));
            return;
        }
        List replaced = std::exchange(found->second, std::move(list));
        std::unordered_set<T*> kept;
        for (const auto& [otherKinds, held] : entries_) {
            kept.insert(held.begin(), held.end());
        }
        deleteOnce(replaced, kept);
    }
    void set(std::int32_t kind, List list) { set(CMHybridKindSet{kind}, std::move(list)); }

    const List* find(std::int32_t kind) const { return cmHybridFind(entries_, kind); }
    bool has(std::int32_t kind) const { return find(kind) != nullptr; }
    // The objects stay the property's.
    List get(std::int32_t kind) const {
        const List* list = find(kind);
        return list != nullptr ? *list : List{};
    }

    const Entries& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Deletes every object, entry by entry in set order and element by element, each once; then drops the entries.
    void clear() {
        std::unordered_set<T*> deleted;
        for (auto& [kinds, list] : entries_) {
            deleteOnce(list, deleted);
        }
        entries_.clear();
    }

private:
    // Deletes the objects of the list that are not in `skip`, each once, and adds them to `skip`.
    static void deleteOnce(const List& list, std::unordered_set<T*>& skip) {
        for (T* element : list) {
            if (element != nullptr && skip.insert(element).second) {
                delete element;
            }
        }
    }

    Entries entries_;
};

// A conditional property whose values are lists of records that belong to the database object a hybrid object was
// made from (the option pairs of a foreign table or column). The records are copied when the list is stored, so the
// hybrid object never points into the database object, which may be deleted first; a copy of the hybrid object
// shares the stored records with it (the last holder frees them).
template <class T>
class CMHybridReferenceList {
public:
    using Record = std::shared_ptr<T>;
    using List = std::vector<Record>;

    // Stores copies of the records under exactly that set, replacing what was there; null records stay null.
    void set(const CMHybridKindSet& kinds, const std::vector<T*>& records) {
        List stored;
        stored.reserve(records.size());
        for (T* record : records) {
            stored.push_back(record != nullptr ? Record(cmHybridCopyElement(*record)) : Record());
        }
        values_.set(kinds, std::move(stored));
    }
    void set(std::int32_t kind, const std::vector<T*>& records) { set(CMHybridKindSet{kind}, records); }

    bool has(std::int32_t kind) const { return values_.has(kind); }
    List get(std::int32_t kind) const { return values_.get(kind); }
    const typename CMHybridProperty<List>::Entries& entries() const { return values_.entries(); }
    bool empty() const { return values_.empty(); }

private:
    CMHybridProperty<List> values_;
};

// The value types of the properties that the system keeps for other database kinds, by the letter that names them
// in a class's layout: 't' text, 'b' flag, 'i' 32-bit integer, 'l' 64-bit integer, 's' list of texts.
using CMHybridReservedSlot =
    std::variant<CMHybridProperty<std::string>, CMHybridProperty<bool>, CMHybridProperty<std::int32_t>,
                 CMHybridProperty<std::int64_t>, CMHybridProperty<CMHybridTextList>>;

// The properties of a hybrid class that this system neither writes nor reads (they belong to other database
// kinds): kept, copied and freed with the object, reachable by their position in the class's property list. The
// layout names the value type of every position from 1 on; '-' marks a position that the class holds as a named
// member of its own.
class CMHybridReservedProperties {
public:
    // True when every letter of the layout names a value type or '-'; the classes check theirs when compiled.
    static constexpr bool isValidLayout(std::string_view layout) {
        return layout.find_first_not_of("tbils-") == std::string_view::npos;
    }

    explicit CMHybridReservedProperties(std::string_view layout);

    // The property at that position (1-based) when it is reserved and of value type T; null otherwise.
    template <class T>
    CMHybridProperty<T>* at(int position) {
        auto found = slots_.find(position);
        return found != slots_.end() ? std::get_if<CMHybridProperty<T>>(&found->second) : nullptr;
    }
    template <class T>
    const CMHybridProperty<T>* at(int position) const {
        return const_cast<CMHybridReservedProperties*>(this)->at<T>(position);
    }

    std::size_t count() const { return slots_.size(); }

private:
    std::map<int, CMHybridReservedSlot> slots_;
};

// The base of every hybrid class. A hybrid object answers database kind 0 and has no sub-objects; its properties are
// read under `currentKind`, which a conversion sets to the kind it builds for and resets to 0 afterwards (no
// property is found under 0).
class CMHybridBase : public CMBase {
public:
    explicit CMHybridBase(std::int32_t objectType);
    ~CMHybridBase() override;

    // Each hybrid class answers a new object of its own class equal to this one; owned objects are copied.
    CMHybridBase* copy() const override = 0;

    // The database kind the object was made from (2 after a conversion from PostgreSQL); 0 when not set.
    std::int32_t getSourceKind() const { return sourceKind_; }
    void setSourceKind(std::int32_t kind) { sourceKind_ = kind; }

    std::int32_t getCurrentKind() const { return currentKind_; }
    void setCurrentKind(std::int32_t kind) { currentKind_ = kind; }
    void resetCurrentKind() { currentKind_ = 0; }

    const CMHybridKindSet& getKindSet() const { return kindSet_; }
    void clearKindSet() { kindSet_.clear(); }

protected:
    // Copies the object-type code, both names, the parent and virtual-group links and the three kind members.
    CMHybridBase(const CMHybridBase& other);

private:
    std::int32_t sourceKind_ = 0;
    std::int32_t currentKind_ = 0;
    CMHybridKindSet kindSet_;
};

// The accessor family of one conditional property held in `member`: the setter for one kind (the entry {kind}), the
// setter for a set of kinds, and the presence test and getter under the object's current kind.
#define CM_HYBRID_ACCESSORS(Type, Name, member)                                                       \
    void set##Name(std::int32_t kind, Type value) { member.set(kind, std::move(value)); }             \
    void set##Name(const CMHybridKindSet& kinds, Type value) { member.set(kinds, std::move(value)); } \
    bool has##Name() const { return member.has(getCurrentKind()); }                                   \
    Type get##Name() const { return member.get(getCurrentKind()); }

// The same for a property whose lists hold owned objects (the setters take the objects over) or copied records.
#define CM_HYBRID_LIST_ACCESSORS(ListType, InType, Name, member)                                        \
    void set##Name(std::int32_t kind, InType value) { member.set(kind, std::move(value)); }             \
    void set##Name(const CMHybridKindSet& kinds, InType value) { member.set(kinds, std::move(value)); } \
    bool has##Name() const { return member.has(getCurrentKind()); }                                     \
    ListType get##Name() const { return member.get(getCurrentKind()); }
