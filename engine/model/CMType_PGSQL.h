// CMType_PGSQL: what every kind of user-defined type can carry (base-type functions and storage, range-type subtype
// and functions, owner, comment, OID). The kinds are its subclasses; the object-type code tells the kind and the
// constructor repeats it in typeKind. The code 515 names types of any kind in lookups; no object carries it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMType_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    // Property ids of base, pseudo and range types; ids 0 to 36 are the same for every kind, and enum and
    // composite types use id 37 for their labels or attributes and shift the later ids by one.
    enum Property : int {
        PropName = 0,                         // string
        PropOldName = 1,                      // string
        PropDisplayName = 2,                  // string, read only
        PropOwner = 3,                        // string
        PropOid = 4,                          // unsigned
        PropIsSystemItem = 5,                 // bool, read only
        PropComment = 6,                      // string
        PropTypeKind = 7,                     // int (TypeKind)
        PropInputFunctionSchema = 8,          // string
        PropInputFunction = 9,                // string
        PropOutputFunctionSchema = 10,        // string
        PropOutputFunction = 11,              // string
        PropInternalLength = 12,              // int
        PropIsVariableLength = 13,            // bool
        PropIsPassedByValue = 14,             // bool
        PropDefaultValue = 15,                // string
        PropElementSchema = 16,               // string
        PropElement = 17,                     // string
        PropDelimiter = 18,                   // string
        PropAlignment = 19,                   // int: 0 char, 1 int2, 2 int4, 3 double
        PropStorage = 20,                     // int: 0 plain, 1 external, 2 extended, 3 main
        PropIsCollatable = 21,                // bool
        PropIsPreferred = 22,                 // bool
        PropCategory = 23,                    // string
        PropLikeTypeSchema = 24,              // string
        PropLikeType = 25,                    // string
        PropReceiveFunctionSchema = 26,       // string
        PropReceiveFunction = 27,             // string
        PropSendFunctionSchema = 28,          // string
        PropSendFunction = 29,                // string
        PropAnalyzeFunctionSchema = 30,       // string
        PropAnalyzeFunction = 31,             // string
        PropTypmodInFunctionSchema = 32,      // string
        PropTypmodInFunction = 33,            // string
        PropTypmodOutFunctionSchema = 34,     // string
        PropTypmodOutFunction = 35,           // string
        PropRelationOid = 36,                 // unsigned
        PropSubtypeSchema = 37,               // string
        PropSubtype = 38,                     // string
        PropSubtypeOperatorClassSchema = 39,  // string
        PropSubtypeOperatorClass = 40,        // string
        PropCollationSchema = 41,             // string
        PropCollation = 42,                   // string
        PropCanonicalFunctionSchema = 43,     // string
        PropCanonicalFunction = 44,           // string
        PropSubtypeDiffFunctionSchema = 45,   // string
        PropSubtypeDiffFunction = 46,         // string
    };

    // Kind codes (typeKind); the range kind is 3 and the pseudo kind 4.
    enum TypeKind : std::int32_t {
        TypeKindBase = 0,
        TypeKindComposite = 1,
        TypeKindEnum = 2,
        TypeKindRange = 3,
        TypeKindPseudo = 4,
    };

    // Every kind copies member for member: code, names, parent link, virtual group and every member.
    CMType_PGSQL* copy() const override = 0;
    // The OID rule.
    bool isSystemItem() const override;

    std::string owner;
    std::uint32_t oid = 0;
    std::string comment;
    std::int32_t typeKind = TypeKindBase;
    std::string inputFunctionSchema;
    std::string inputFunction;
    std::string outputFunctionSchema;
    std::string outputFunction;
    // INTERNALLENGTH in bytes; -1 for variable length.
    std::int32_t internalLength = -1;
    bool isVariableLength = false;
    bool isPassedByValue = false;
    std::string defaultValue;
    std::string elementSchema;
    std::string element;
    std::string delimiter;
    std::int32_t alignment = 0;
    std::int32_t storage = 0;
    bool isCollatable = false;
    bool isPreferred = false;
    std::string category;
    std::string likeTypeSchema;
    std::string likeType;
    std::string receiveFunctionSchema;
    std::string receiveFunction;
    std::string sendFunctionSchema;
    std::string sendFunction;
    std::string analyzeFunctionSchema;
    std::string analyzeFunction;
    std::string typmodInFunctionSchema;
    std::string typmodInFunction;
    std::string typmodOutFunctionSchema;
    std::string typmodOutFunction;
    // The relation behind a composite type.
    std::uint32_t relationOid = 0;
    std::string subtypeSchema;
    std::string subtype;
    std::string subtypeOperatorClassSchema;
    std::string subtypeOperatorClass;
    std::string collationSchema;
    std::string collation;
    std::string canonicalFunctionSchema;
    std::string canonicalFunction;
    std::string subtypeDiffFunctionSchema;
    std::string subtypeDiffFunction;

protected:
    // Sets typeKind from the kind's object-type code.
    explicit CMType_PGSQL(std::int32_t objectType);
    CMType_PGSQL(const CMType_PGSQL& other) = default;
};
