// Conditions of partitions, index columns, casts and unique constraints, and the partition keys' empty table.
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

using conditions::as;

namespace {

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

// A partition's bounds follow the strategy of the partitioned table above it; a partition elsewhere keeps all.
template <std::int32_t Strategy>
bool partitionBoundApplies(CMBase* object, std::uint64_t) {
    const CMPartition_PGSQL* partition = as<CMPartition_PGSQL>(object);
    if (partition == nullptr) {
        return false;
    }
    const auto* table = dynamic_cast<const CMTable_PGSQL*>(partition->getParent());
    if (table == nullptr || table->getObjectType() != ObjectType::CMTablePartitioned_PGSQL) {
        return true;
    }
    return table->partitionStrategy == Strategy;
}

constexpr PropertyConditionRow kPartitionRows[] = {
    {Supported, CMPartition_PGSQL::PropListValues, &partitionBoundApplies<CMTable_PGSQL::PartitionList>},
    {Supported, CMPartition_PGSQL::PropRangeFromValues, &partitionBoundApplies<CMTable_PGSQL::PartitionRange>},
    {Supported, CMPartition_PGSQL::PropRangeToValues, &partitionBoundApplies<CMTable_PGSQL::PartitionRange>},
};

// Sort and nulls order exist for B-Tree indexes and for an index whose method is not chosen yet.
bool indexFieldIsOrdered(CMBase* object, std::uint64_t) {
    const CMIndexField_PGSQL* field = as<CMIndexField_PGSQL>(object);
    if (field == nullptr) {
        return false;
    }
    const auto* index = dynamic_cast<const CMIndex_PGSQL*>(field->getParent());
    return index != nullptr && (index->indexMethod == IndexMethodNone || index->indexMethod == IndexMethodBtree);
}

constexpr PropertyConditionRow kIndexFieldRows[] = {
    {Supported, CMIndexField_PGSQL::PropNullsOrder, &indexFieldIsOrdered},
    {Supported, CMIndexField_PGSQL::PropSortOrder, &indexFieldIsOrdered},
};

// Only a cast WITH FUNCTION names a function.
bool castUsesFunction(CMBase* object, std::uint64_t) {
    const CMCast_PGSQL* cast = as<CMCast_PGSQL>(object);
    return cast != nullptr && cast->method == 0;
}

constexpr PropertyConditionRow kCastRows[] = {
    {Supported, CMCast_PGSQL::PropFunction, &castUsesFunction},
    {Supported, CMCast_PGSQL::PropFunctionSchema, &castUsesFunction},
};

bool uniqueIsDeferrable(CMBase* object, std::uint64_t) {
    const CMUnique_PGSQL* unique = as<CMUnique_PGSQL>(object);
    return unique != nullptr && unique->isDeferrable;
}

constexpr PropertyConditionRow kUniqueRows[] = {
    {Supported, CMUnique_PGSQL::PropIsDeferred, &uniqueIsDeferrable},
};

}  // namespace

CSPartitionPropertyConditionalMappingsProvider_PGSQL::CSPartitionPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kPartitionRows) {}

CSIndexFieldPropertyConditionalMappingsProvider_PGSQL::CSIndexFieldPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kIndexFieldRows) {}

CSCastPropertyConditionalMappingsProvider_PGSQL::CSCastPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kCastRows) {}

CSUniquePropertyConditionalMappingsProvider_PGSQL::CSUniquePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kUniqueRows) {}

CMPropertyConditionalMappings*
CSTablePartitionKeyPropertyConditionalMappingsProvider_PGSQL::obtainConditionalPropertiesSupportMappings() {
    return new CMPropertyConditionalMappings();
}
