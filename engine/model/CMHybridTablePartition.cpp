// The hybrid trigger and table partition.
#include "engine/model/CMHybridTablePartition.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::string_view kTriggerLayout = "itttttttit";
static_assert(kTriggerLayout.size() == 10 && CMHybridReservedProperties::isValidLayout(kTriggerLayout));

// Positions 1 to 9, then the children.
constexpr std::string_view kPartitionLayout = "ttttllttt-";
static_assert(kPartitionLayout.size() == 10 && CMHybridReservedProperties::isValidLayout(kPartitionLayout));

}  // namespace

CMHybridTrigger::CMHybridTrigger() : CMHybridBase(ObjectType::CMHybridTrigger), reserved_(kTriggerLayout) {}

CMHybridTrigger::~CMHybridTrigger() = default;

CMHybridTrigger* CMHybridTrigger::copy() const { return new CMHybridTrigger(*this); }

CMHybridTablePartition::CMHybridTablePartition()
    : CMHybridBase(ObjectType::CMHybridTablePartition), reserved_(kPartitionLayout) {}

CMHybridTablePartition::~CMHybridTablePartition() { children_.clear(); }

CMHybridTablePartition* CMHybridTablePartition::copy() const { return new CMHybridTablePartition(*this); }
