// CMTable_PGSQL: one PostgreSQL table with its catalog attributes and the parts it owns (columns, indexes,
// triggers, keys, constraints, rules, foreign-table options, partition keys and partitions), and the four kinds of
// table. A table's kind is told by its object-type code, never by its class: a copy of any kind is a
// CMTable_PGSQL carrying the kind's code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMStringList.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"

class CMTable_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                    // string
        PropOldName = 1,                 // string
        PropDisplayName = 3,             // string, read only
        PropVirtualGroup = 4,            // object: a CMVirtualGroup
        PropOid = 5,                     // int64
        PropIsSystemItem = 6,            // bool, read only
        PropHasOids = 7,                 // bool
        PropOwner = 8,                   // string
        PropComment = 9,                 // string
        PropRowCount = 10,               // int64
        PropInherits = 11,               // string list
        PropFillFactor = 12,             // int
        PropIsUnlogged = 13,             // bool
        PropTablespace = 14,             // string
        PropClusterIndex = 15,           // string
        PropFields = 16,                 // object list of CMTableField_PGSQL
        PropPrimaryKey = 17,             // object: the CMPrimaryKey_PGSQL or none
        PropForeignKeys = 18,            // object list of CMForeignKey_PGSQL
        PropUniques = 19,                // object list of CMUnique_PGSQL
        PropChecks = 20,                 // object list of CMCheck_PGSQL
        PropExcludes = 21,               // object list of CMExclude_PGSQL
        PropIndexes = 22,                // object list of CMIndex_PGSQL
        PropTriggers = 23,               // object list of CMTrigger_PGSQL
        PropRules = 24,                  // object list of CMRule_PGSQL
        PropForeignServer = 25,          // string
        PropForeignOptions = 26,         // object list of CMKeyValuePair
        PropForeignOptionsText = 27,     // string
        PropHasChildTables = 28,         // bool
        PropIsPartition = 29,            // bool
        PropPartitionStrategy = 30,      // int (PartitionStrategy)
        PropPartitionParentSchema = 31,  // string
        PropPartitionParentTable = 32,   // string
        PropPartitionKeys = 33,          // object list of CMTablePartitionKey_PGSQL
        PropPartitions = 34,             // object list of CMPartition_PGSQL
        PropPartitionInValues = 35,      // string list
        PropPartitionFromValues = 36,    // string list
        PropPartitionToValues = 37,      // string list
        PropAcl = 38,                    // string
    };

    // Partitioning of a partitioned table (partitionStrategy). Hash partitioning has no value of its own.
    enum PartitionStrategy : std::int32_t {
        PartitionNone = 0,
        PartitionList = 1,
        PartitionRange = 2,
    };

    using OptionList = COList<CMKeyValuePair*>;

    // An ordinary table object of code 476; the kinds pass 477 to 480.
    CMTable_PGSQL();
    explicit CMTable_PGSQL(std::int32_t objectType);
    ~CMTable_PGSQL() override;

    // The columns, indexes, triggers, foreign keys, uniques, checks, excludes, rules and partitions, each list in
    // its order, and last the primary key when there is one.
    std::vector<CMObject*> getSubObjects() const override;
    // A CMTable_PGSQL with this table's object-type code, names, parent link, virtual group and every member, and
    // a copy of every part (each with the copy as parent; foreign options as new records).
    CMTable_PGSQL* copy() const override;
    // The table rule; never for an external table (code 480), whatever its class.
    bool isSystemItem() const override;

    // The column or trigger whose unique identifier equals the name: byte for byte under a case-sensitive holder
    // (or none), ignoring ASCII case otherwise. Null when none matches.
    CMTableField_PGSQL* findField(const std::string& fieldName) const;
    CMTrigger_PGSQL* findTrigger(const std::string& uniqueIdentifier) const;

    // The lists of parts. For each: insert makes the table the part's parent (not for a foreign option, a record)
    // and appends it for a negative position or one at or beyond the count, else puts it before that position;
    // remove takes the first occurrence out; remove-at takes the part at a position out and answers it (null,
    // and no change, for a position outside the list); clear empties the list. Nothing here deletes a part: whoever
    // takes one out owns it.
    COObjectList<CMTableField_PGSQL>* getFields() const { return fields_.get(); }
    COObjectList<CMIndex_PGSQL>* getIndexes() const { return indexes_.get(); }
    COObjectList<CMTrigger_PGSQL>* getTriggers() const { return triggers_.get(); }
    COObjectList<CMForeignKey_PGSQL>* getForeignKeys() const { return foreignKeys_.get(); }
    COObjectList<CMUnique_PGSQL>* getUniques() const { return uniques_.get(); }
    COObjectList<CMCheck_PGSQL>* getChecks() const { return checks_.get(); }
    COObjectList<CMExclude_PGSQL>* getExcludes() const { return excludes_.get(); }
    COObjectList<CMRule_PGSQL>* getRules() const { return rules_.get(); }
    OptionList* getForeignOptions() const { return foreignOptions_.get(); }
    COObjectList<CMTablePartitionKey_PGSQL>* getPartitionKeys() const { return partitionKeys_.get(); }
    COObjectList<CMPartition_PGSQL>* getPartitions() const { return partitions_.get(); }

    void insertField(CMTableField_PGSQL* field, int index) { insertPart(fields_, field, index); }
    void removeField(CMTableField_PGSQL* field) { fields_->remove(field); }
    CMTableField_PGSQL* removeFieldAt(int index) { return takeListElementAt(*fields_, index); }
    void clearFields() { fields_->clear(); }

    void insertIndex(CMIndex_PGSQL* index, int position) { insertPart(indexes_, index, position); }
    void removeIndex(CMIndex_PGSQL* index) { indexes_->remove(index); }
    CMIndex_PGSQL* removeIndexAt(int position) { return takeListElementAt(*indexes_, position); }
    void clearIndexes() { indexes_->clear(); }

    void insertTrigger(CMTrigger_PGSQL* trigger, int index) { insertPart(triggers_, trigger, index); }
    void removeTrigger(CMTrigger_PGSQL* trigger) { triggers_->remove(trigger); }
    CMTrigger_PGSQL* removeTriggerAt(int index) { return takeListElementAt(*triggers_, index); }
    void clearTriggers() { triggers_->clear(); }

    void insertForeignKey(CMForeignKey_PGSQL* key, int index) { insertPart(foreignKeys_, key, index); }
    void removeForeignKey(CMForeignKey_PGSQL* key) { foreignKeys_->remove(key); }
    CMForeignKey_PGSQL* removeForeignKeyAt(int index) { return takeListElementAt(*foreignKeys_, index); }
    void clearForeignKeys() { foreignKeys_->clear(); }

    void insertUnique(CMUnique_PGSQL* unique, int index) { insertPart(uniques_, unique, index); }
    void removeUnique(CMUnique_PGSQL* unique) { uniques_->remove(unique); }
    CMUnique_PGSQL* removeUniqueAt(int index) { return takeListElementAt(*uniques_, index); }
    void clearUniques() { uniques_->clear(); }

    void insertCheck(CMCheck_PGSQL* check, int index) { insertPart(checks_, check, index); }
    void removeCheck(CMCheck_PGSQL* check) { checks_->remove(check); }
    CMCheck_PGSQL* removeCheckAt(int index) { return takeListElementAt(*checks_, index); }
    void clearChecks() { checks_->clear(); }

    void insertExclude(CMExclude_PGSQL* exclude, int index) { insertPart(excludes_, exclude, index); }
    void removeExclude(CMExclude_PGSQL* exclude) { excludes_->remove(exclude); }
    CMExclude_PGSQL* removeExcludeAt(int index) { return takeListElementAt(*excludes_, index); }
    void clearExcludes() { excludes_->clear(); }

    void insertRule(CMRule_PGSQL* rule, int index) { insertPart(rules_, rule, index); }
    void removeRule(CMRule_PGSQL* rule) { rules_->remove(rule); }
    CMRule_PGSQL* removeRuleAt(int index) { return takeListElementAt(*rules_, index); }
    void clearRules() { rules_->clear(); }

    void insertForeignOption(CMKeyValuePair* option, int index) { insertListRecord(*foreignOptions_, option, index); }
    void removeForeignOption(CMKeyValuePair* option) { foreignOptions_->remove(option); }
    CMKeyValuePair* removeForeignOptionAt(int index) { return takeListElementAt(*foreignOptions_, index); }
    void clearForeignOptions() { foreignOptions_->clear(); }

    void insertPartitionKey(CMTablePartitionKey_PGSQL* key, int index) { insertPart(partitionKeys_, key, index); }
    void removePartitionKey(CMTablePartitionKey_PGSQL* key) { partitionKeys_->remove(key); }
    CMTablePartitionKey_PGSQL* removePartitionKeyAt(int index) { return takeListElementAt(*partitionKeys_, index); }
    void clearPartitionKeys() { partitionKeys_->clear(); }

    void insertPartition(CMPartition_PGSQL* partition, int index) { insertPart(partitions_, partition, index); }
    void removePartition(CMPartition_PGSQL* partition) { partitions_->remove(partition); }
    CMPartition_PGSQL* removePartitionAt(int index) { return takeListElementAt(*partitions_, index); }
    void clearPartitions() { partitions_->clear(); }

    // The primary key, or null. setPrimaryKey makes the table the key's parent and stores it (null leaves no key);
    // both answer the key held before, which is not deleted: the caller owns it from then on.
    CMPrimaryKey_PGSQL* getPrimaryKey() const { return primaryKey_.get(); }
    CMPrimaryKey_PGSQL* setPrimaryKey(CMPrimaryKey_PGSQL* key);
    CMPrimaryKey_PGSQL* clearPrimaryKey() { return setPrimaryKey(nullptr); }

    std::int64_t oid = 0;
    // WITH OIDS.
    bool hasOids = false;
    std::string owner;
    std::string comment;
    // The catalog's estimate of the number of rows.
    std::int64_t rowCount = 0;
    // Other tables inherit from this one.
    bool hasChildTables = false;
    // The parent tables of INHERITS: quoted schema and quoted table name joined by a dot, one entry each.
    CMStringList inherits;
    // The fillfactor storage parameter; -1 when not set.
    std::int32_t fillFactor = -1;
    bool isUnlogged = false;
    // Empty means the default tablespace.
    std::string tablespace;
    // The index the table is clustered on; empty when none.
    std::string clusterIndex;
    // Access privileges in the catalog's text form.
    std::string acl;
    bool isPartition = false;
    std::int32_t partitionStrategy = PartitionNone;
    // For a partition: the partitioned table it belongs to and its bound values.
    std::string partitionParentSchema;
    std::string partitionParentTable;
    CMStringList partitionInValues;
    CMStringList partitionFromValues;
    CMStringList partitionToValues;
    // For a foreign table: its foreign server and options (also in the catalog's text form).
    std::string foreignServer;
    std::string foreignOptionsText;

protected:
    CMTable_PGSQL(const CMTable_PGSQL& other) = default;

private:
    template <class T>
    void insertPart(CMOwnedList<T>& list, T* part, int index) {
        attachAndInsert<T>(*list, this, part, index);
    }

    CMOwnedList<CMTableField_PGSQL> fields_;
    CMOwnedList<CMIndex_PGSQL> indexes_;
    CMOwnedList<CMTrigger_PGSQL> triggers_;
    CMOwnedList<CMForeignKey_PGSQL> foreignKeys_;
    CMOwnedList<CMUnique_PGSQL> uniques_;
    CMOwnedList<CMCheck_PGSQL> checks_;
    CMOwnedList<CMExclude_PGSQL> excludes_;
    CMOwnedList<CMRule_PGSQL> rules_;
    CMOwnedList<CMKeyValuePair, OptionList> foreignOptions_;
    CMOwnedList<CMTablePartitionKey_PGSQL> partitionKeys_;
    CMOwnedList<CMPartition_PGSQL> partitions_;
    CMOwnedPart<CMPrimaryKey_PGSQL> primaryKey_;
};

class CMTableNormal_PGSQL : public CMTable_PGSQL {
public:
    CMTableNormal_PGSQL();
};

class CMTableForeign_PGSQL : public CMTable_PGSQL {
public:
    CMTableForeign_PGSQL();
};

class CMTablePartitioned_PGSQL : public CMTable_PGSQL {
public:
    CMTablePartitioned_PGSQL();
};

// A table of a data warehouse's external schema: never a built-in object.
class CMTableRedshiftExternal_PGSQL : public CMTable_PGSQL {
public:
    CMTableRedshiftExternal_PGSQL();
    bool isSystemItem() const override;
};
