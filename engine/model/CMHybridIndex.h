// CMHybridIndex, CMHybridPrimaryKey and CMHybridForeignKey: the database-neutral indexes and keys of a hybrid table.
// The index and the primary key own their index fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMHybridBase.h"
#include "engine/model/CMHybridIndexField.h"

class CMHybridIndex : public CMHybridBase {
public:
    using FieldList = std::vector<CMHybridIndexField*>;

    // Index methods of the hybrid model.
    enum Method : std::int32_t {
        MethodNone = 0,
        MethodHash = 1,
        MethodRTree = 2,
        MethodBTree = 3,
        MethodGiST = 4,
        MethodGIN = 5,
        MethodSPGiST = 6,
        MethodBRIN = 7,
    };
    // The index kind that makes an index unique.
    static constexpr std::int32_t kIndexKindUnique = 2;

    // The hybrid method of a PostgreSQL index-method code (0 none, 1 rtree, 2 btree, 3 hash, 4 gist, 5 gin,
    // 6 spgist, 7 brin) and back; 0 and every code outside 1 to 7 become 0.
    static std::int32_t methodFromPGSQL(std::int32_t pgsqlMethod);
    static std::int32_t methodToPGSQL(std::int32_t hybridMethod);

    CMHybridIndex();
    // Deletes the index fields first.
    ~CMHybridIndex() override;
    // Copies the index fields too.
    CMHybridIndex* copy() const override;

    // The index takes the fields over.
    CM_HYBRID_LIST_ACCESSORS(FieldList, FieldList, Fields, fields_)
    CM_HYBRID_ACCESSORS(std::int32_t, IndexKind, indexKind_)
    CM_HYBRID_ACCESSORS(std::int32_t, Method, method_)
    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    CM_HYBRID_ACCESSORS(std::int32_t, ObjectId, objectId_)
    CM_HYBRID_ACCESSORS(std::string, Owner, owner_)
    CM_HYBRID_ACCESSORS(bool, Clustered, clustered_)
    CM_HYBRID_ACCESSORS(bool, Unique, unique_)
    CM_HYBRID_ACCESSORS(bool, Concurrently, concurrently_)
    CM_HYBRID_ACCESSORS(std::string, FastUpdate, fastUpdate_)
    CM_HYBRID_ACCESSORS(std::string, TableName, tableName_)
    // -1 when not set.
    CM_HYBRID_ACCESSORS(std::int32_t, FillFactor, fillFactor_)
    CM_HYBRID_ACCESSORS(std::string, Buffering, buffering_)
    // The predicate of a partial index.
    CM_HYBRID_ACCESSORS(std::string, Constraint, constraint_)
    // -1 when not set.
    CM_HYBRID_ACCESSORS(std::int32_t, GinPendingListLimit, ginPendingListLimit_)
    CM_HYBRID_ACCESSORS(std::string, Tablespace, tablespace_)
    // -1 when not set.
    CM_HYBRID_ACCESSORS(std::int32_t, PagesPerRange, pagesPerRange_)
    // The size of the index as decimal text.
    CM_HYBRID_ACCESSORS(std::string, Size, size_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridIndex(const CMHybridIndex& other) = default;

private:
    CMHybridOwnedList<CMHybridIndexField> fields_;
    CMHybridProperty<std::int32_t> indexKind_;
    CMHybridProperty<std::int32_t> method_;
    CMHybridProperty<std::string> comment_;
    CMHybridProperty<std::int32_t> objectId_;
    CMHybridProperty<std::string> owner_;
    CMHybridProperty<bool> clustered_;
    CMHybridProperty<bool> unique_;
    CMHybridProperty<bool> concurrently_;
    CMHybridProperty<std::string> fastUpdate_;
    CMHybridProperty<std::string> tableName_;
    CMHybridProperty<std::int32_t> fillFactor_;
    CMHybridProperty<std::string> buffering_;
    CMHybridProperty<std::string> constraint_;
    CMHybridProperty<std::int32_t> ginPendingListLimit_;
    CMHybridProperty<std::string> tablespace_;
    CMHybridProperty<std::int32_t> pagesPerRange_;
    CMHybridProperty<std::string> size_;
    CMHybridReservedProperties reserved_;
};

class CMHybridPrimaryKey : public CMHybridBase {
public:
    using FieldList = std::vector<CMHybridIndexField*>;

    CMHybridPrimaryKey();
    // Deletes the index fields first.
    ~CMHybridPrimaryKey() override;
    // Copies the index fields too.
    CMHybridPrimaryKey* copy() const override;

    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    // The key takes the fields over.
    CM_HYBRID_LIST_ACCESSORS(FieldList, FieldList, Fields, fields_)
    CM_HYBRID_ACCESSORS(std::int32_t, FillFactor, fillFactor_)
    CM_HYBRID_ACCESSORS(std::string, Tablespace, tablespace_)
    CM_HYBRID_ACCESSORS(bool, Deferrable, deferrable_)
    CM_HYBRID_ACCESSORS(bool, InitiallyDeferred, initiallyDeferred_)

protected:
    CMHybridPrimaryKey(const CMHybridPrimaryKey& other) = default;

private:
    CMHybridProperty<std::string> comment_;
    CMHybridOwnedList<CMHybridIndexField> fields_;
    CMHybridProperty<std::int32_t> fillFactor_;
    CMHybridProperty<std::string> tablespace_;
    CMHybridProperty<bool> deferrable_;
    CMHybridProperty<bool> initiallyDeferred_;
};

// The ON DELETE and ON UPDATE actions are not carried.
class CMHybridForeignKey : public CMHybridBase {
public:
    CMHybridForeignKey();
    ~CMHybridForeignKey() override;
    CMHybridForeignKey* copy() const override;

    CM_HYBRID_ACCESSORS(CMHybridTextList, FieldNames, fieldNames_)
    // Entry n pairs with entry n of the field names.
    CM_HYBRID_ACCESSORS(CMHybridTextList, ReferencedFieldNames, referencedFieldNames_)
    CM_HYBRID_ACCESSORS(std::string, ReferencedSchema, referencedSchema_)
    CM_HYBRID_ACCESSORS(std::string, ReferencedTable, referencedTable_)
    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    CM_HYBRID_ACCESSORS(bool, MatchFull, matchFull_)
    CM_HYBRID_ACCESSORS(bool, Deferrable, deferrable_)
    CM_HYBRID_ACCESSORS(bool, InitiallyDeferred, initiallyDeferred_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridForeignKey(const CMHybridForeignKey& other) = default;

private:
    CMHybridProperty<CMHybridTextList> fieldNames_;
    CMHybridProperty<CMHybridTextList> referencedFieldNames_;
    CMHybridProperty<std::string> referencedSchema_;
    CMHybridProperty<std::string> referencedTable_;
    CMHybridProperty<std::string> comment_;
    CMHybridProperty<bool> matchFull_;
    CMHybridProperty<bool> deferrable_;
    CMHybridProperty<bool> initiallyDeferred_;
    CMHybridReservedProperties reserved_;
};
