// What a user asked of a table's data view: the sort keys, the filter conditions and the column list, each with the
// list that holds them in clause order. They carry no SQL; the sort, filter, projection and select providers turn
// them into text.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/model/CMStruct.h"
#include "engine/runtime/COList.h"

// One ORDER BY key. Direction 0 leaves the key out, 1 is ascending, anything else descending; a custom key's name is
// an SQL expression written as it stands.
class CMSort : public CMStruct, public ICOCopy {
public:
    CMSort();
    CMSort(const std::string& fieldName, std::int32_t direction);
    CMSort* copy() const override;

    bool* getBoolRef(int propertyId, int index) override;
    std::string* getStringRef(int propertyId, int index) override;
    std::int32_t* getIntRef(int propertyId, int index) override;

    std::string fieldName;      // 0
    std::int32_t direction = 0;  // 1
    bool custom = false;         // 2
    bool enabled = true;         // 3

private:
    CMSort(const CMSort&) = default;
};

// One column of the column list; listed only when both shown and enabled. A custom column is an expression written
// as it stands.
class CMProjection : public CMStruct, public ICOCopy {
public:
    CMProjection();
    explicit CMProjection(const std::string& fieldName);
    CMProjection* copy() const override;

    bool* getBoolRef(int propertyId, int index) override;
    std::string* getStringRef(int propertyId, int index) override;

    std::string fieldName;  // 0
    bool shown = true;      // 1
    bool custom = false;    // 2
    bool enabled = true;    // 3

private:
    CMProjection(const CMProjection&) = default;
};

// One filter condition, read and written through its property accessor (ids in the comments). `indent` is the number
// of open brackets around the condition; an opening bracket is a condition of criteria 101 whose own conjunctive
// joins the whole bracket to what follows.
class CMTableViewFilter : public CMObject {
public:
    CMTableViewFilter();
    CMTableViewFilter(const CMTableViewFilter& other);

    std::string value1;            // 0: first value, the IN list, or the whole condition of "Custom"
    std::string value2;            // 1: second value of BETWEEN
    std::int32_t criteria = 0;     // 2
    std::string fieldName;         // 3
    std::int32_t fieldType = 0;    // 4: the builder's choice, not read when SQL is built
    std::int32_t indent = 0;       // 5
    std::int32_t conjunctive = 0;  // 6: 0 AND, 1 OR, 2 AND NOT, 3 OR NOT, anything else AND
    bool active = true;            // 7
    bool negate = false;           // 8
    std::int32_t valueType = 1;    // 9: the builder's choice, not read when SQL is built
};

// Criteria codes of filter conditions.
namespace FilterCriteria {
enum : std::int32_t {
    Equal = 0, NotEqual = 1, Less = 2, LessOrEqual = 3, Greater = 4, GreaterOrEqual = 5,
    Contains = 6, ContainsCI = 7, NotContains = 8, NotContainsCI = 9, BeginsWith = 10, NotBeginsWith = 11,
    EndsWith = 12, NotEndsWith = 13, IsNull = 14, IsNotNull = 15, IsEmpty = 16, IsNotEmpty = 17,
    Between = 18, NotBetween = 19, InList = 20, NotInList = 21, OpenBracket = 101, Custom = 102,
};
}

// A list of model elements that owns them, kept in clause order under property 0. Copies and assignment are deep.
template <class Element>
class CMDataViewList : public CMStruct {
public:
    using List = COList<Element*>;

    explicit CMDataViewList(std::int32_t objectType) : CMStruct(objectType) {}
    CMDataViewList(const CMDataViewList& other) : CMStruct(other) { appendCopiesOf(other); }
    CMDataViewList& operator=(const CMDataViewList& other) {
        if (this != &other) {
            deleteAllElements(list_);
            appendCopiesOf(other);
        }
        return *this;
    }
    ~CMDataViewList() override { deleteAllElements(list_); }

    List* getObjectListRef(int propertyId, int /*index*/) { return propertyId == 0 ? &list_ : nullptr; }
    const List& items() const { return list_; }
    List& items() { return list_; }
    std::uint64_t count() const { return list_.count(); }
    // The list owns the element from then on; null is ignored.
    void add(Element* element) {
        if (element != nullptr) list_.add(element);
    }
    void clear() { deleteAllElements(list_); }

private:
    void appendCopiesOf(const CMDataViewList& other) {
        for (Element* element : other.list_) list_.add(copyOf(*element));
    }
    static Element* copyOf(const Element& element) {
        if constexpr (std::is_base_of_v<ICOCopy, Element>) {
            return element.copy();
        } else {
            return new Element(element);
        }
    }

    List list_;
};

class CMSorts : public CMDataViewList<CMSort> {
public:
    CMSorts();
    CMSorts(const CMSorts&) = default;
    CMSorts& operator=(const CMSorts&) = default;
    CMSorts* copy() const { return new CMSorts(*this); }
};

class CMFilters : public CMDataViewList<CMTableViewFilter> {
public:
    CMFilters();
    CMFilters(const CMFilters&) = default;
    CMFilters& operator=(const CMFilters&) = default;
    CMFilters* copy() const { return new CMFilters(*this); }
};

class CMProjections : public CMDataViewList<CMProjection> {
public:
    CMProjections();
    CMProjections(const CMProjections&) = default;
    CMProjections& operator=(const CMProjections&) = default;
    CMProjections* copy() const { return new CMProjections(*this); }
};
