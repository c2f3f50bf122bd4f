// Tables and partitions by property id.
#include "engine/accessors/CSTablePropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMTable_PGSQL.h"

namespace {

using Table = CMTable_PGSQL;
using Partition = CMPartition_PGSQL;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kPart = Rule::Owned | Rule::Parented;

constexpr CSPropertyHooks kSystemItem{
    .getFlag = [](CMObject* m) { return static_cast<Table*>(m)->isSystemItem(); }};

const CSPropertyRow kTableRows[] = {
    rows::field<Table>(0, [](Table& m) -> auto& { return m.name; }),
    rows::field<Table>(1, [](Table& m) -> auto& { return m.oldName; }),
    rows::computed(3, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(4, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<Table>(5, [](Table& m) -> auto& { return m.oid; }),
    rows::computed(6, CSPropertyKind::Bool, &kSystemItem, Rule::ReadOnly),
    rows::field<Table>(7, [](Table& m) -> auto& { return m.hasOids; }),
    rows::field<Table>(8, [](Table& m) -> auto& { return m.owner; }),
    rows::field<Table>(9, [](Table& m) -> auto& { return m.comment; }),
    rows::field<Table>(10, [](Table& m) -> auto& { return m.rowCount; }),
    rows::field<Table>(11, [](Table& m) -> auto& { return m.inherits.mutableValues(); }, Rule::BoundsTested),
    rows::field<Table>(12, [](Table& m) -> auto& { return m.fillFactor; }),
    rows::field<Table>(13, [](Table& m) -> auto& { return m.isUnlogged; }),
    rows::field<Table>(14, [](Table& m) -> auto& { return m.tablespace; }),
    rows::field<Table>(15, [](Table& m) -> auto& { return m.clusterIndex; }),
    rows::objects<Table>(16, [](Table& m) { return m.getFields(); }, kPart),
    rows::objects<Table>(18, [](Table& m) { return m.getForeignKeys(); }, kPart),
    rows::objects<Table>(19, [](Table& m) { return m.getUniques(); }, kPart),
    rows::objects<Table>(20, [](Table& m) { return m.getChecks(); }, kPart),
    rows::objects<Table>(21, [](Table& m) { return m.getExcludes(); }, kPart),
    rows::objects<Table>(22, [](Table& m) { return m.getIndexes(); }, kPart),
    rows::objects<Table>(23, [](Table& m) { return m.getTriggers(); }, kPart),
    rows::objects<Table>(24, [](Table& m) { return m.getRules(); }, kPart),
    rows::field<Table>(25, [](Table& m) -> auto& { return m.foreignServer; }),
    rows::objects<Table>(26, [](Table& m) { return m.getForeignOptions(); }, Rule::Owned),
    rows::field<Table>(27, [](Table& m) -> auto& { return m.foreignOptionsText; }),
    rows::field<Table>(28, [](Table& m) -> auto& { return m.hasChildTables; }),
    rows::field<Table>(29, [](Table& m) -> auto& { return m.isPartition; }),
    rows::field<Table>(30, [](Table& m) -> auto& { return m.partitionStrategy; }),
    rows::field<Table>(31, [](Table& m) -> auto& { return m.partitionParentSchema; }),
    rows::field<Table>(32, [](Table& m) -> auto& { return m.partitionParentTable; }),
    rows::objects<Table>(33, [](Table& m) { return m.getPartitionKeys(); }, kPart),
    rows::objects<Table>(34, [](Table& m) { return m.getPartitions(); }, kPart),
    rows::field<Table>(35, [](Table& m) -> auto& { return m.partitionInValues.mutableValues(); }, Rule::BoundsTested),
    rows::field<Table>(36, [](Table& m) -> auto& { return m.partitionFromValues.mutableValues(); },
                       Rule::BoundsTested),
    rows::field<Table>(37, [](Table& m) -> auto& { return m.partitionToValues.mutableValues(); }, Rule::BoundsTested),
    rows::field<Table>(38, [](Table& m) -> auto& { return m.acl; }),
};

const CSPropertyRow kPartitionRows[] = {
    rows::field<Partition>(0, [](Partition& m) -> auto& { return m.name; }),
    rows::field<Partition>(1, [](Partition& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Partition>(3, [](Partition& m) -> auto& { return m.schemaName; }),
    rows::field<Partition>(4, [](Partition& m) -> auto& { return m.listValues.mutableValues(); }, Rule::BoundsTested),
    rows::field<Partition>(5, [](Partition& m) -> auto& { return m.rangeFromValues.mutableValues(); },
                           Rule::BoundsTested),
    rows::field<Partition>(6, [](Partition& m) -> auto& { return m.rangeToValues.mutableValues(); },
                           Rule::BoundsTested),
};

constexpr std::int32_t kPrimaryKey = CMTable_PGSQL::PropPrimaryKey;

}  // namespace

std::span<const CSPropertyRow> CSTablePropertyAccessor_PGSQL::properties() const { return kTableRows; }

std::span<const CSPropertyRow> CSPartitionPropertyAccessor_PGSQL::properties() const { return kPartitionRows; }

CMObject* CSTablePropertyAccessor_PGSQL::getObject(std::int32_t id, std::int32_t index) {
    if (id == kPrimaryKey) return static_cast<Table*>(m_accessedObject)->getPrimaryKey();
    return CSPropertyAccessorBase::getObject(id, index);
}

std::int32_t CSTablePropertyAccessor_PGSQL::getCount(std::int32_t id) {
    if (id == kPrimaryKey) return static_cast<Table*>(m_accessedObject)->getPrimaryKey() != nullptr ? 1 : 0;
    return CSPropertyAccessorBase::getCount(id);
}

bool CSTablePropertyAccessor_PGSQL::_ownsObject(std::int32_t id, CMObject* object) {
    if (id == kPrimaryKey) return dynamic_cast<CMPrimaryKey_PGSQL*>(object) != nullptr;
    return CSPropertyAccessorBase::_ownsObject(id, object);
}

void CSTablePropertyAccessor_PGSQL::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != kPrimaryKey) return CSPropertyAccessorBase::_insertObject(id, object, index);
    auto* table = static_cast<Table*>(m_accessedObject);
    // setPrimaryKey answers the key it replaced (null when the same key is put back); it has left the tree.
    discard(table->setPrimaryKey(dynamic_cast<CMPrimaryKey_PGSQL*>(object)));
}

void CSTablePropertyAccessor_PGSQL::_removeObject(std::int32_t id, CMObject* object) {
    if (id != kPrimaryKey) return CSPropertyAccessorBase::_removeObject(id, object);
    auto* table = static_cast<Table*>(m_accessedObject);
    if (object != nullptr && object == table->getPrimaryKey()) table->clearPrimaryKey();
}

void CSTablePropertyAccessor_PGSQL::_removeObjectAt(std::int32_t id, std::int32_t index) {
    if (id != kPrimaryKey) return CSPropertyAccessorBase::_removeObjectAt(id, index);
    static_cast<Table*>(m_accessedObject)->clearPrimaryKey();
}

void CSTablePropertyAccessor_PGSQL::_removeAllObjects(std::int32_t id) {
    if (id != kPrimaryKey) return CSPropertyAccessorBase::_removeAllObjects(id);
    static_cast<Table*>(m_accessedObject)->clearPrimaryKey();
}
