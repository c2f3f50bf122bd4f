// Conditions of aggregates (moving-aggregate, parallel and sort-operator clauses, and the ordered-set ones, by
// version and kind) and of domains (the base type's modifiers).
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"

using conditions::as;
using conditions::equalsIgnoringCase;
using conditions::isOneOfIgnoringCase;
using conditions::signedVersion;

namespace {

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

using Aggregate = CMAggregate_PGSQL;

// Ordered-set and hypothetical-set aggregates carry direct arguments.
bool isOrderedSet(const Aggregate& aggregate) { return aggregate.hasDirectArguments; }

bool movingModeApplies(CMBase* object, std::uint64_t serverVersion) {
    const Aggregate* aggregate = as<Aggregate>(object);
    return aggregate != nullptr && signedVersion(serverVersion) >= 90400 && !isOrderedSet(*aggregate);
}

bool sortOperatorApplies(CMBase* object, std::uint64_t serverVersion) {
    const Aggregate* aggregate = as<Aggregate>(object);
    return aggregate != nullptr && signedVersion(serverVersion) >= 80100 && !isOrderedSet(*aggregate) &&
           aggregate->getInputTypes()->count() == 1;
}

bool parallelSupportApplies(CMBase* object, std::uint64_t serverVersion) {
    const Aggregate* aggregate = as<Aggregate>(object);
    return aggregate != nullptr && signedVersion(serverVersion) >= 90600 && !isOrderedSet(*aggregate);
}

bool orderedSetOnlyApplies(CMBase* object, std::uint64_t serverVersion) {
    const Aggregate* aggregate = as<Aggregate>(object);
    return aggregate != nullptr && signedVersion(serverVersion) >= 90400 && isOrderedSet(*aggregate);
}

constexpr PropertyConditionRow kAggregateRows[] = {
    {Supported, Aggregate::PropMovingStateFunctionSchema, &movingModeApplies},
    {Supported, Aggregate::PropMovingStateFunction, &movingModeApplies},
    {Supported, Aggregate::PropMovingInverseFunctionSchema, &movingModeApplies},
    {Supported, Aggregate::PropMovingInverseFunction, &movingModeApplies},
    {Supported, Aggregate::PropMovingStateTypeSchema, &movingModeApplies},
    {Supported, Aggregate::PropMovingStateType, &movingModeApplies},
    {Supported, Aggregate::PropMovingStateDataSize, &movingModeApplies},
    {Supported, Aggregate::PropMovingFinalFunctionSchema, &movingModeApplies},
    {Supported, Aggregate::PropMovingFinalFunction, &movingModeApplies},
    {Supported, Aggregate::PropMovingFinalFunctionExtra, &movingModeApplies},
    {Supported, Aggregate::PropMovingInitialCondition, &movingModeApplies},
    {Supported, Aggregate::PropSortOperatorSchema, &sortOperatorApplies},
    {Supported, Aggregate::PropSortOperator, &sortOperatorApplies},
    {Supported, Aggregate::PropCombineFunctionSchema, &parallelSupportApplies},
    {Supported, Aggregate::PropCombineFunction, &parallelSupportApplies},
    {Supported, Aggregate::PropSerialFunctionSchema, &parallelSupportApplies},
    {Supported, Aggregate::PropSerialFunction, &parallelSupportApplies},
    {Supported, Aggregate::PropDeserialFunctionSchema, &parallelSupportApplies},
    {Supported, Aggregate::PropDeserialFunction, &parallelSupportApplies},
    {Supported, Aggregate::PropIsHypothetical, &orderedSetOnlyApplies},
    {Supported, Aggregate::PropOrderedInputTypes, &orderedSetOnlyApplies},
};

using Domain = CMDomain_PGSQL;

// A base type of pg_catalog itself, not a type of the same name elsewhere.
bool hasBuiltinBaseType(const Domain& domain) {
    return domain.baseTypeCategory == 0 && equalsIgnoringCase(domain.baseTypeSchema, "pg_catalog");
}

bool domainLengthApplies(CMBase* object, std::uint64_t serverVersion) {
    const Domain* domain = as<Domain>(object);
    if (domain == nullptr || !hasBuiltinBaseType(*domain)) {
        return false;
    }
    const std::string& name = domain->baseType;
    if (isOneOfIgnoringCase(name, {"bit", "bit varying", "character varying", "varchar", "character", "char",
                                   "interval", "time", "timestamp", "time without time zone", "time with time zone",
                                   "timestamp without time zone", "timestamp with time zone", "numeric",
                                   "decimal"})) {
        return true;
    }
    // The short internal names take a modifier from 8.3.
    return signedVersion(serverVersion) >= 80300 &&
           isOneOfIgnoringCase(name, {"varbit", "bpchar", "timetz", "timestamptz"});
}

bool domainScaleApplies(CMBase* object, std::uint64_t) {
    const Domain* domain = as<Domain>(object);
    return domain != nullptr && hasBuiltinBaseType(*domain) &&
           isOneOfIgnoringCase(domain->baseType, {"numeric", "decimal"});
}

// A domain over another domain takes its array dimensions from there.
bool domainDimensionsApply(CMBase* object, std::uint64_t) {
    const Domain* domain = as<Domain>(object);
    return domain != nullptr && domain->baseTypeCategory != 2;
}

constexpr PropertyConditionRow kDomainRows[] = {
    {Supported, Domain::PropLength, &domainLengthApplies},
    {Supported, Domain::PropScale, &domainScaleApplies},
    {Supported, Domain::PropDimensions, &domainDimensionsApply},
};

}  // namespace

CSAggregatePropertyConditionalMappingsProvider_PGSQL::CSAggregatePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kAggregateRows) {}

CSDomainPropertyConditionalMappingsProvider_PGSQL::CSDomainPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kDomainRows) {}
