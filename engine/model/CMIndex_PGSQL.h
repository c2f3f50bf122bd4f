// CMIndex_PGSQL: one PostgreSQL index with its key entries; CMIndexField_PGSQL: one key entry (a column name or an
// index expression) with its collation, operator class, sort order and nulls order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"

// Index method codes, shared by indexes, exclusion constraints and operator classes.
enum CMIndexMethod_PGSQL : std::int32_t {
    IndexMethodNone = 0,
    IndexMethodRtree = 1,
    IndexMethodBtree = 2,
    IndexMethodHash = 3,
    IndexMethodGist = 4,
    IndexMethodGin = 5,
    IndexMethodSpgist = 6,
    IndexMethodBrin = 7,
};

// "rtree", "btree", "hash", "gist", "gin", "spgist", "brin"; empty for 0 and any other code.
std::string indexMethodName(std::int32_t method);

class CMIndexField_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,                 // string: the column name or the expression text
        PropOldName = 1,              // string
        PropDisplayName = 2,          // string, read only
        PropCollation = 3,            // string
        PropCollationSchema = 4,      // string
        PropOperatorClass = 5,        // string
        PropOperatorClassSchema = 6,  // string
        PropSortOrder = 7,            // string: "ASC", "DESC" or empty
        PropNullsOrder = 8,           // string: "NULLS FIRST", "NULLS LAST" or empty
    };

    CMIndexField_PGSQL();
    // An entry with names, parent link, virtual group and every member.
    CMIndexField_PGSQL* copy() const override;
    // Inside its index: the name, "(", the zero-based position of this very entry, ")", so that two entries of
    // one index on the same column differ. An entry that is not in its parent index's list: the name alone.
    std::string getUniqueIdentifier() const override;

    std::string collation;
    std::string collationSchema;
    std::string operatorClass;
    std::string operatorClassSchema;
    std::string sortOrder;
    std::string nullsOrder;

protected:
    CMIndexField_PGSQL(const CMIndexField_PGSQL& other) = default;
};

class CMIndex_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                  // string
        PropOldName = 1,               // string
        PropDisplayName = 2,           // string, read only
        PropVirtualGroup = 3,          // object: a CMVirtualGroup
        PropOid = 4,                   // unsigned
        PropIsSystemItem = 5,          // bool, read only
        PropOwner = 6,                 // string
        PropComment = 7,               // string
        PropIsUnique = 8,              // bool
        PropIsConcurrently = 9,        // bool
        PropIsClustered = 10,          // bool
        PropIndexMethod = 11,          // int (CMIndexMethod_PGSQL)
        PropFillFactor = 12,           // int
        PropFastUpdate = 13,           // string
        PropBuffering = 14,            // string
        PropGinPendingListLimit = 15,  // int
        PropPagesPerRange = 16,        // int
        PropTablespace = 17,           // string
        PropTableName = 18,            // string
        PropConstraint = 19,           // string
        PropFields = 20,               // object list of CMIndexField_PGSQL
        PropIndexSize = 21,            // string
    };

    using FieldList = COObjectList<CMIndexField_PGSQL>;

    CMIndex_PGSQL();
    ~CMIndex_PGSQL() override;

    // The key entries in key order.
    std::vector<CMObject*> getSubObjects() const override;
    // A deep copy: every member, parent link and virtual group, and a copy of every key entry.
    CMIndex_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    FieldList* getFields() const { return fields_.get(); }
    // Each makes the index the entry's parent; the index owns it.
    void addField(CMIndexField_PGSQL* field);
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertField(CMIndexField_PGSQL* field, int index);
    // Takes the entry out without deleting it or changing its parent link; the caller owns it.
    void removeField(CMIndexField_PGSQL* field);

    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string comment;
    bool isClustered = false;
    // Build concurrently: a design option, never read from the catalog.
    bool isConcurrently = false;
    bool isUnique = false;
    // Storage parameters: empty text or -1 when not set.
    std::string fastUpdate;
    std::string buffering;
    std::int32_t fillFactor = -1;
    std::int32_t pagesPerRange = -1;
    std::int32_t ginPendingListLimit = -1;
    std::int32_t indexMethod = IndexMethodNone;
    std::string tableName;
    std::string tablespace;
    // The predicate of a partial index.
    std::string constraint;
    // Size in kilobytes as decimal text.
    std::string indexSize;

protected:
    CMIndex_PGSQL(const CMIndex_PGSQL& other) = default;

private:
    CMOwnedList<CMIndexField_PGSQL> fields_;
};
