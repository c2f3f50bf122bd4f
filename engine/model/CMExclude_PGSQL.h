// CMExclude_PGSQL: one exclusion constraint of a table with its elements; CMExcludeElement_PGSQL: one element (a
// column or an expression) with its exclusion operator, operator class, sort order and nulls order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMExcludeElement_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,                 // string: the column name or the expression text
        PropOldName = 1,              // string
        PropDisplayName = 2,          // string, read only
        PropOperatorSchema = 3,       // string
        PropOperatorName = 4,         // string: the operator after WITH
        PropOperatorClassSchema = 5,  // string
        PropOperatorClass = 6,        // string
        PropSortOrder = 7,            // string: "ASC", "DESC" or empty
        PropNullsOrder = 8,           // string: "NULLS FIRST", "NULLS LAST" or empty
    };

    CMExcludeElement_PGSQL();
    // Every member by value, parent link and virtual group included.
    CMExcludeElement_PGSQL* copy() const override;

    std::string operatorSchema;
    std::string operatorName;
    std::string operatorClassSchema;
    std::string operatorClass;
    std::string sortOrder;
    std::string nullsOrder;

protected:
    CMExcludeElement_PGSQL(const CMExcludeElement_PGSQL& other) = default;
};

class CMExclude_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,          // string: the constraint name
        PropOldName = 1,       // string
        PropDisplayName = 2,   // string, read only
        PropElements = 3,      // object list of CMExcludeElement_PGSQL
        PropIndexMethod = 4,   // int (CMIndexMethod_PGSQL)
        PropBuffering = 5,     // string
        PropFillFactor = 6,    // int
        PropTablespace = 7,    // string
        PropPredicate = 8,     // string
        PropIsDeferrable = 9,  // bool
        PropIsDeferred = 10,   // bool
        PropComment = 11,      // string
    };

    using ElementList = COObjectList<CMExcludeElement_PGSQL>;

    CMExclude_PGSQL();
    ~CMExclude_PGSQL() override;

    // The elements in order.
    std::vector<CMObject*> getSubObjects() const override;
    // A deep copy: every member, parent link and virtual group, and a copy of every element.
    CMExclude_PGSQL* copy() const override;

    ElementList* getElements() const { return elements_.get(); }
    // Each makes the constraint the element's parent; the constraint owns it.
    void addElement(CMExcludeElement_PGSQL* element);
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertElement(CMExcludeElement_PGSQL* element, int index);
    // Puts the element in place of the one at the position and answers the replaced element, which the caller
    // owns from then on; a position outside the list changes nothing and answers null (the caller keeps the
    // element it gave).
    CMExcludeElement_PGSQL* setElementAt(CMExcludeElement_PGSQL* element, int index);
    // Take elements out without deleting them; the caller owns them. Absent elements or positions change nothing.
    void removeElement(CMExcludeElement_PGSQL* element);
    CMExcludeElement_PGSQL* removeElementAt(int index);
    void clearElements();

    std::int32_t indexMethod = IndexMethodNone;
    // Storage parameters: empty text or -1 when not set.
    std::string buffering;
    std::int32_t fillFactor = -1;
    std::string tablespace;
    std::string predicate;
    bool isDeferrable = false;
    bool isDeferred = false;
    std::string comment;

protected:
    CMExclude_PGSQL(const CMExclude_PGSQL& other) = default;

private:
    CMOwnedList<CMExcludeElement_PGSQL> elements_;
};
