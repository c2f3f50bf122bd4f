// CMHybridTablePartition and CMHybridTrigger: the database-neutral table partition, which owns its child
// partitions, and trigger. The system keeps, copies and frees them with their tables; no conversion fills them.
#pragma once

#include <vector>

#include "engine/model/CMHybridBase.h"

class CMHybridTrigger : public CMHybridBase {
public:
    CMHybridTrigger();
    ~CMHybridTrigger() override;
    CMHybridTrigger* copy() const override;

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridTrigger(const CMHybridTrigger& other) = default;

private:
    CMHybridReservedProperties reserved_;
};

class CMHybridTablePartition : public CMHybridBase {
public:
    using PartitionList = std::vector<CMHybridTablePartition*>;

    CMHybridTablePartition();
    // Deletes the child partitions first.
    ~CMHybridTablePartition() override;
    // Copies the child partitions too.
    CMHybridTablePartition* copy() const override;

    // The partition takes the children over.
    CM_HYBRID_LIST_ACCESSORS(PartitionList, PartitionList, Children, children_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridTablePartition(const CMHybridTablePartition& other) = default;

private:
    CMHybridReservedProperties reserved_;
    CMHybridOwnedList<CMHybridTablePartition> children_;
};
