// Conditions of triggers (by the relation kind, fire time, level, UPDATE event and constraint flag) and of
// indexes (each storage parameter by the methods that know it).
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"

using conditions::as;
using conditions::equalsIgnoringCase;

namespace {

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

using Trigger = CMTrigger_PGSQL;

bool isRowLevel(const Trigger& trigger) { return equalsIgnoringCase(trigger.forEach, "ROW"); }
bool isStatementLevel(const Trigger& trigger) { return equalsIgnoringCase(trigger.forEach, "STATEMENT"); }
bool firesAfter(const Trigger& trigger) { return equalsIgnoringCase(trigger.fireTime, "AFTER"); }
bool firesInsteadOf(const Trigger& trigger) { return equalsIgnoringCase(trigger.fireTime, "INSTEAD OF"); }

// Constraint triggers are row-level AFTER triggers on plain tables.
bool canBeConstraintTrigger(const Trigger& trigger) {
    return trigger.tableType == Trigger::TableTypeTable && isRowLevel(trigger) && firesAfter(trigger);
}

bool constraintFlagApplies(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr && canBeConstraintTrigger(*trigger);
}

bool truncateApplies(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr &&
           (trigger->tableType == Trigger::TableTypeTable ||
            trigger->tableType == Trigger::TableTypePartitionedTable) &&
           isStatementLevel(*trigger);
}

bool updateColumnsApply(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr && trigger->isEventUpdate && !firesInsteadOf(*trigger);
}

bool conditionApplies(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr && !firesInsteadOf(*trigger);
}

bool constraintOptionApplies(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr && canBeConstraintTrigger(*trigger) && trigger->isConstraint;
}

bool initiallyDeferredApplies(CMBase* object, std::uint64_t serverVersion) {
    return constraintOptionApplies(object, serverVersion) && as<Trigger>(object)->isDeferrable;
}

// Tables of any kind can switch a trigger off; views cannot.
bool enabledApplies(CMBase* object, std::uint64_t) {
    const Trigger* trigger = as<Trigger>(object);
    return trigger != nullptr && static_cast<std::uint32_t>(trigger->tableType) < 3;
}

constexpr PropertyConditionRow kTriggerRows[] = {
    {Supported, Trigger::PropIsConstraint, &constraintFlagApplies},
    {Supported, Trigger::PropIsEventTruncate, &truncateApplies},
    {Supported, Trigger::PropUpdateColumns, &updateColumnsApply},
    {Supported, Trigger::PropCondition, &conditionApplies},
    {Supported, Trigger::PropIsDeferrable, &constraintOptionApplies},
    {Supported, Trigger::PropIsDeferred, &initiallyDeferredApplies},
    {Supported, Trigger::PropReferencedTableSchema, &constraintOptionApplies},
    {Supported, Trigger::PropReferencedTable, &constraintOptionApplies},
    {Supported, Trigger::PropIsEnabled, &enabledApplies},
};

// True for an index whose method is one of the mask's.
template <std::uint32_t MethodMask>
bool indexMethodIn(CMBase* object, std::uint64_t) {
    const CMIndex_PGSQL* index = as<CMIndex_PGSQL>(object);
    return index != nullptr && conditions::isMethodIn(index->indexMethod, MethodMask);
}

using conditions::methodBit;

constexpr PropertyConditionRow kIndexRows[] = {
    {Supported, CMIndex_PGSQL::PropGinPendingListLimit, &indexMethodIn<methodBit(IndexMethodGin)>},
    {Supported, CMIndex_PGSQL::PropPagesPerRange, &indexMethodIn<methodBit(IndexMethodBrin)>},
    {Supported, CMIndex_PGSQL::PropBuffering, &indexMethodIn<methodBit(IndexMethodGist)>},
    {Supported, CMIndex_PGSQL::PropFastUpdate, &indexMethodIn<methodBit(IndexMethodGin)>},
    {Supported, CMIndex_PGSQL::PropFillFactor, &indexMethodIn<conditions::kFillFactorMethods>},
};

}  // namespace

CSTriggerPropertyConditionalMappingsProvider_PGSQL::CSTriggerPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kTriggerRows) {}

CSIndexPropertyConditionalMappingsProvider_PGSQL::CSIndexPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kIndexRows) {}
