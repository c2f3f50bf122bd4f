// CMFunction_PGSQL: one function or procedure of a schema, with its parameters, its configuration settings and
// the text ranges of its full definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMStringList.h"

class CMFunction_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                         // string
        PropOldName = 1,                      // string
        PropDisplayName = 2,                  // string, read only
        PropUniqueIdentifier = 3,             // string, read only
        PropSignatureArgumentTypes = 4,       // string, read only
        PropQualifiedInputArgumentTypes = 5,  // string, read only
        PropVirtualGroup = 6,                 // object: a CMVirtualGroup
        PropKind = 7,                         // int (RoutineKind)
        PropOwner = 8,                        // string
        PropOid = 9,                          // unsigned
        PropIsSystemItem = 10,                // bool, read only
        PropLanguage = 11,                    // string
        PropReturnTypeSchema = 12,            // string
        PropReturnType = 13,                  // string
        PropVolatility = 14,                  // int
        PropSecurity = 15,                    // int
        PropReturnsSet = 16,                  // bool
        PropIsStrict = 17,                    // bool
        PropCost = 18,                        // string
        PropRows = 19,                        // string
        PropArgumentsText = 20,               // string, read only
        PropArgumentNamesArray = 21,          // string, read only
        PropAllArgumentTypes = 22,            // string, read only
        PropQuotedArgumentsText = 23,         // string, read only
        PropConfiguration = 24,               // string list
        PropDefinition = 25,                  // string
        PropFullDefinition = 26,              // string
        PropRanges = 27,                      // object list of CMRange
        PropObjectFile = 28,                  // string
        PropLinkSymbol = 29,                  // string
        PropAcl = 30,                         // string
        PropComment = 31,                     // string
        PropParameters = 32,                  // object list of CMFunctionParam
        PropExtraText = 33,                   // string
        PropExtraNumber = 34,                 // int
    };

    enum RoutineKind : std::int32_t { KindProcedure = 0, KindFunction = 1 };

    using ParameterList = COObjectList<CMFunctionParam>;
    using RangeList = COList<CMRange*>;

    CMFunction_PGSQL();
    ~CMFunction_PGSQL() override;

    // The parameters in order.
    std::vector<CMObject*> getSubObjects() const override;
    // Names, parent link, every member and copies of every parameter and range; no virtual group.
    CMFunction_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // The function owns its parameters (in declaration order) and the ranges of its full definition.
    ParameterList* getParameters() const { return parameters_.get(); }
    RangeList* getRanges() const { return ranges_.get(); }

    std::int32_t kind = KindFunction;
    std::string owner;
    std::uint32_t oid = 0;
    // "c" selects the object-file form of the body.
    std::string language;
    std::string returnTypeSchema;
    std::string returnType;
    // 0 not given, 1 IMMUTABLE, 2 STABLE, 3 VOLATILE.
    std::int32_t volatility = 0;
    // 0 SECURITY DEFINER, 1 SECURITY INVOKER.
    std::int32_t security = 0;
    bool returnsSet = false;
    bool isStrict = false;
    std::string cost;
    std::string rows;
    // Settings written as name "=" value, in catalog order.
    CMStringList configuration;
    std::string definition;
    // The whole CREATE statement as the user edits it.
    std::string fullDefinition;
    std::string objectFile;
    std::string linkSymbol;
    std::string acl;
    std::string comment;
    // Exchanged with the model designer only.
    std::string extraText;
    std::int32_t extraNumber = 0;

protected:
    CMFunction_PGSQL(const CMFunction_PGSQL& other) = default;

private:
    CMOwnedList<CMFunctionParam> parameters_;
    CMOwnedList<CMRange, RangeList> ranges_;
};
