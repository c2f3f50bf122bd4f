// CMAggregate_PGSQL: one aggregate of a schema with its argument types; an ordered-set or hypothetical-set
// aggregate keeps its direct arguments and its aggregated arguments in two lists.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMAggregate_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                          // string
        PropOldName = 1,                       // string
        PropDisplayName = 2,                   // string, read only
        PropOid = 3,                           // unsigned
        PropIsSystemItem = 4,                  // bool, read only
        PropOwner = 5,                         // string
        PropComment = 6,                       // string
        PropInputTypes = 7,                    // object list of CMAggregateInputType_PGSQL
        PropOrderedInputTypes = 8,             // object list of CMAggregateInputType_PGSQL
        PropStateTypeSchema = 9,               // string
        PropStateType = 10,                    // string
        PropStateFunctionSchema = 11,          // string
        PropStateFunction = 12,                // string
        PropFinalFunctionSchema = 13,          // string
        PropFinalFunction = 14,                // string
        PropInitialCondition = 15,             // string
        PropSortOperatorSchema = 16,           // string
        PropSortOperator = 17,                 // string
        PropStateDataSize = 18,                // unsigned
        PropMovingStateDataSize = 19,          // unsigned
        PropFinalFunctionExtra = 20,           // bool
        PropMovingFinalFunctionExtra = 21,     // bool
        PropMovingStateFunctionSchema = 22,    // string
        PropMovingStateFunction = 23,          // string
        PropMovingInverseFunctionSchema = 24,  // string
        PropMovingInverseFunction = 25,        // string
        PropMovingStateTypeSchema = 26,        // string
        PropMovingStateType = 27,              // string
        PropMovingFinalFunctionSchema = 28,    // string
        PropMovingFinalFunction = 29,          // string
        PropMovingInitialCondition = 30,       // string
        PropAggregateKind = 31,                // unsigned: 0 normal, 1 ordered-set, 2 hypothetical-set
        PropHasDirectArguments = 32,           // bool
        PropIsHypothetical = 33,               // bool
        PropCombineFunctionSchema = 34,        // string
        PropCombineFunction = 35,              // string
        PropSerialFunctionSchema = 36,         // string
        PropSerialFunction = 37,               // string
        PropDeserialFunctionSchema = 38,       // string
        PropDeserialFunction = 39,             // string
        PropParallel = 40,                     // unsigned: 0 not given, 1 SAFE, 2 RESTRICTED, 3 UNSAFE
    };

    using InputTypeList = COObjectList<CMAggregateInputType_PGSQL>;

    CMAggregate_PGSQL();
    ~CMAggregate_PGSQL() override;

    // The argument types of inputTypes only.
    std::vector<CMObject*> getSubObjects() const override;
    // Names, parent link, every member and copies of the argument types of both lists.
    CMAggregate_PGSQL* copy() const override;
    // The name with argumentsText in parentheses.
    std::string getName() const override;
    // The name with argumentTypesText in parentheses.
    std::string getUniqueIdentifier() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // The type of one argument: formattedType when formatted is set; otherwise the type name for a type of
    // pg_catalog (any case) and formattedType for any other.
    static std::string inputTypeText(const CMAggregateInputType_PGSQL& inputType, bool formatted);
    // The formatted types of inputTypes, joined by ", ".
    std::string argumentTypesText() const;
    // For each of inputTypes its argument name and a blank (when it has one), then its unformatted type text.
    // Neither text looks at orderedInputTypes or at the modes.
    std::string argumentsText() const;

    // The arguments (the direct ones of an ordered-set or hypothetical-set aggregate) and the aggregated
    // arguments after ORDER BY; the aggregate owns both lists and their elements.
    InputTypeList* getInputTypes() const { return inputTypes_.get(); }
    InputTypeList* getOrderedInputTypes() const { return orderedInputTypes_.get(); }

    std::uint32_t oid = 0;
    std::string owner;
    std::string comment;
    std::string stateTypeSchema;
    std::string stateType;
    std::string stateFunctionSchema;
    std::string stateFunction;
    std::string finalFunctionSchema;
    std::string finalFunction;
    std::string initialCondition;
    std::string sortOperatorSchema;
    std::string sortOperator;
    std::uint32_t stateDataSize = 0;
    std::uint32_t movingStateDataSize = 0;
    bool finalFunctionExtra = false;
    bool movingFinalFunctionExtra = false;
    std::string movingStateFunctionSchema;
    std::string movingStateFunction;
    std::string movingInverseFunctionSchema;
    std::string movingInverseFunction;
    std::string movingStateTypeSchema;
    std::string movingStateType;
    std::string movingFinalFunctionSchema;
    std::string movingFinalFunction;
    std::string movingInitialCondition;
    std::uint32_t aggregateKind = 0;
    bool isHypothetical = false;
    bool hasDirectArguments = false;
    std::string combineFunctionSchema;
    std::string combineFunction;
    std::string serialFunctionSchema;
    std::string serialFunction;
    std::string deserialFunctionSchema;
    std::string deserialFunction;
    std::uint32_t parallel = 0;

protected:
    CMAggregate_PGSQL(const CMAggregate_PGSQL& other) = default;

private:
    CMOwnedList<CMAggregateInputType_PGSQL> inputTypes_;
    CMOwnedList<CMAggregateInputType_PGSQL> orderedInputTypes_;
};

// The aggregate fetcher's table of the database's types: the OID in decimal, as the catalog gives it, to the
// type name and its schema name. The fetcher that makes it owns it.
class CMAggregateTypesMapping : public CMObject {
public:
    using TypeNames = std::map<std::string, std::pair<std::string, std::string>>;

    CMAggregateTypesMapping();

    // OID text -> (type name, schema name), for reading and filling.
    TypeNames& typeNames() { return *typeNames_; }
    const TypeNames& typeNames() const { return *typeNames_; }

private:
    std::unique_ptr<TypeNames> typeNames_;
};
