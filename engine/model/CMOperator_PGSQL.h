// CMOperator_PGSQL: one operator of a schema. Operators of one name differ by their operand types, so the name and
// the operand types make its identifier.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMOperator_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                        // string: the operator symbol
        PropOldName = 1,                     // string
        PropDisplayName = 2,                 // string, read only: the signature
        PropOid = 3,                         // unsigned
        PropIsSystemItem = 4,                // bool, read only
        PropOwner = 5,                       // string
        PropComment = 6,                     // string
        PropLeftType = 7,                    // string
        PropLeftTypeSchema = 8,              // string
        PropRightType = 9,                   // string
        PropRightTypeSchema = 10,            // string
        PropOperatorFunction = 11,           // string
        PropOperatorFunctionSchema = 12,     // string
        PropRestrictFunction = 13,           // string
        PropRestrictFunctionSchema = 14,     // string
        PropJoinFunction = 15,               // string
        PropJoinFunctionSchema = 16,         // string
        PropCommutator = 17,                 // string
        PropCommutatorSchema = 18,           // string
        PropNegator = 19,                    // string
        PropNegatorSchema = 20,              // string
        PropHashes = 21,                     // bool
        PropMerges = 22,                     // bool
        PropLeftSortOperator = 23,           // string
        PropLeftSortOperatorSchema = 24,     // string
        PropRightSortOperator = 25,          // string
        PropRightSortOperatorSchema = 26,    // string
        PropLessThanOperator = 27,           // string
        PropLessThanOperatorSchema = 28,     // string
        PropGreaterThanOperator = 29,        // string
        PropGreaterThanOperatorSchema = 30,  // string
    };

    CMOperator_PGSQL();
    // Both names, parent link and every member.
    CMOperator_PGSQL* copy() const override;
    // The signature: name, "(", left part, ",", right part, ")", where a part is "None" for an empty type and
    // otherwise the schema and "." (when the schema is not empty) and the type; nothing quoted.
    std::string getName() const override;
    std::string getUniqueIdentifier() const override;
    // The identifier of an operator with these operands: name(left,right), "None" for a missing operand and a
    // type qualified by its schema when it has one. Fetched rows are keyed with it.
    static std::string identifierOf(const std::string& name, const std::string& leftType,
                                    const std::string& leftTypeSchema, const std::string& rightType,
                                    const std::string& rightTypeSchema);
    // The OID rule.
    bool isSystemItem() const override;

    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string comment;
    // Empty for a prefix operator.
    std::string leftType;
    std::string leftTypeSchema;
    std::string rightType;
    std::string rightTypeSchema;
    std::string operatorFunction;
    std::string operatorFunctionSchema;
    std::string restrictFunction;
    std::string restrictFunctionSchema;
    std::string joinFunction;
    std::string joinFunctionSchema;
    std::string commutator;
    std::string commutatorSchema;
    std::string negator;
    std::string negatorSchema;
    bool hashes = false;
    bool merges = false;
    std::string leftSortOperator;
    std::string leftSortOperatorSchema;
    std::string rightSortOperator;
    std::string rightSortOperatorSchema;
    std::string lessThanOperator;
    std::string lessThanOperatorSchema;
    std::string greaterThanOperator;
    std::string greaterThanOperatorSchema;

protected:
    CMOperator_PGSQL(const CMOperator_PGSQL& other) = default;
};
