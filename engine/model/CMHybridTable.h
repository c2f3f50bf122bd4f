// CMHybridTable: the database-neutral table through which the model designer converts a table of one database kind
// into a model table and back. It owns its fields, indexes, triggers, foreign keys, primary keys and partitions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMHybridBase.h"
#include "engine/model/CMHybridIndex.h"
#include "engine/model/CMHybridTableField.h"
#include "engine/model/CMHybridTablePartition.h"
#include "engine/model/CMKeyValuePair.h"

// The option pairs of a foreign table are stored as copies of the source table's pairs, shared by the hybrid table
// and its copies: deleting the source table first leaves them valid.
class CMHybridTable : public CMHybridBase {
public:
    using FieldList = std::vector<CMHybridTableField*>;
    using IndexList = std::vector<CMHybridIndex*>;
    using TriggerList = std::vector<CMHybridTrigger*>;
    using ForeignKeyList = std::vector<CMHybridForeignKey*>;
    using PrimaryKeyList = std::vector<CMHybridPrimaryKey*>;
    using PartitionList = std::vector<CMHybridTablePartition*>;
    using OptionList = CMHybridReferenceList<CMKeyValuePair>::List;

    CMHybridTable();
    // Deletes the objects of the owned lists, each once: fields, primary keys, foreign keys, indexes, triggers,
    // partitions.
    ~CMHybridTable() override;
    // Copies every owned object too; the copy shares the stored option pairs.
    CMHybridTable* copy() const override;

    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    CM_HYBRID_ACCESSORS(std::string, Tablespace, tablespace_)
    // The estimated number of rows.
    CM_HYBRID_ACCESSORS(std::int64_t, RowCount, rowCount_)
    CM_HYBRID_ACCESSORS(std::int64_t, ObjectId, objectId_)
    CM_HYBRID_ACCESSORS(bool, WithOids, withOids_)
    CM_HYBRID_ACCESSORS(std::string, Owner, owner_)
    // -1 when not set.
    CM_HYBRID_ACCESSORS(std::int32_t, FillFactor, fillFactor_)
    CM_HYBRID_ACCESSORS(bool, Unlogged, unlogged_)
    // The index the table is clustered on.
    CM_HYBRID_ACCESSORS(std::string, ClusterIndex, clusterIndex_)
    // The foreign server of a foreign table.
    CM_HYBRID_ACCESSORS(std::string, ForeignServer, foreignServer_)
    // Stores copies of the given pairs.
    CM_HYBRID_LIST_ACCESSORS(OptionList, const std::vector<CMKeyValuePair*>&, ForeignOptions, foreignOptions_)
    // 0 none, 1 list, 2 range.
    CM_HYBRID_ACCESSORS(std::int32_t, PartitionStrategy, partitionStrategy_)
    // The owned lists: the table takes the objects over; an object that a replaced list held and no list holds
    // afterwards is deleted.
    CM_HYBRID_LIST_ACCESSORS(FieldList, FieldList, Fields, fields_)
    CM_HYBRID_LIST_ACCESSORS(IndexList, IndexList, Indexes, indexes_)
    CM_HYBRID_LIST_ACCESSORS(TriggerList, TriggerList, Triggers, triggers_)
    CM_HYBRID_LIST_ACCESSORS(ForeignKeyList, ForeignKeyList, ForeignKeys, foreignKeys_)
    CM_HYBRID_LIST_ACCESSORS(PrimaryKeyList, PrimaryKeyList, PrimaryKeys, primaryKeys_)
    CM_HYBRID_LIST_ACCESSORS(PartitionList, PartitionList, Partitions, partitions_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridTable(const CMHybridTable& other) = default;

private:
    CMHybridProperty<std::string> comment_;
    CMHybridProperty<std::string> tablespace_;
    CMHybridProperty<std::int64_t> rowCount_;
    CMHybridProperty<std::int64_t> objectId_;
    CMHybridProperty<bool> withOids_;
    CMHybridProperty<std::string> owner_;
    CMHybridProperty<std::int32_t> fillFactor_;
    CMHybridProperty<bool> unlogged_;
    CMHybridProperty<std::string> clusterIndex_;
    CMHybridProperty<std::string> foreignServer_;
    CMHybridReferenceList<CMKeyValuePair> foreignOptions_;
    CMHybridProperty<std::int32_t> partitionStrategy_;
    CMHybridOwnedList<CMHybridTableField> fields_;
    CMHybridOwnedList<CMHybridIndex> indexes_;
    CMHybridOwnedList<CMHybridTrigger> triggers_;
    CMHybridOwnedList<CMHybridForeignKey> foreignKeys_;
    CMHybridOwnedList<CMHybridPrimaryKey> primaryKeys_;
    CMHybridOwnedList<CMHybridTablePartition> partitions_;
    CMHybridReservedProperties reserved_;
};
