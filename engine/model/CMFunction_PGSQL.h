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

class ICSSQLHelper;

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
        PropParameterText = 33,               // string
        PropParameterCount = 34,              // int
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
    // The name with argumentsText in parentheses.
    std::string getName() const override;
    // The name with the formatted input argument types in parentheses: what tells overloads apart in a schema.
    std::string getUniqueIdentifier() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // "IN", "OUT", "INOUT" or "VARIADIC"; empty for any other code.
    static std::string parameterModeText(std::int32_t mode);
    // The type of one parameter: its built-in name when simplifyCatalog is set and its type lives in
    // pg_catalog (any case), else its formatted type when formatted is set, else schema "." name unquoted.
    // Empty for a null parameter.
    static std::string parameterTypeText(const CMFunctionParam* param, bool formatted, bool simplifyCatalog);

    // The argument texts, always built from the current parameters. Input parameters are IN, INOUT and
    // VARIADIC ones; OUT parameters and unknown modes are left out.
    std::string inputArgumentTypes(bool formatted) const;
    std::string signatureArgumentTypes() const;
    std::string qualifiedInputArgumentTypes(bool formatted) const;
    std::string allArgumentTypes(bool formatted) const;
    // Modes (except IN) and plain names, as shown to the user.
    std::string argumentsText() const;
    // Every mode, IN included, and names quoted by the helper.
    std::string quotedArgumentsText(ICSSQLHelper& helper) const;
    // Modes except IN, names quoted by the helper and formatted types, as the designer shows the arguments.
    std::string quotedNamesArgumentsText(ICSSQLHelper& helper) const;
    // Modes except IN and names quoted by the helper (ALTER and DROP).
    std::string argumentListText(ICSSQLHelper& helper) const;
    // The CREATE list: every mode once any parameter is not IN, quoted names and "=" defaults.
    std::string createArgumentListText(ICSSQLHelper& helper) const;
    // Every parameter name, plain and empty ones included, as "{a, , c}"; empty without parameters.
    std::string argumentNamesArray() const;

    // Sets fullDefinition and replaces the ranges with the given ones, which the function owns from then on.
    // Ranges of the old list that are handed back again are kept; the others are deleted. Null entries and
    // repeated pointers are taken once or not at all, so no range is ever held twice.
    void setDefinitionWithRanges(const std::string& text, const std::vector<CMRange*>& ranges);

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
    // The parameter list and the number of parameters as the catalog gave them.
    std::string parameterText;
    std::int32_t parameterCount = 0;

protected:
    CMFunction_PGSQL(const CMFunction_PGSQL& other) = default;

private:
    CMOwnedList<CMFunctionParam> parameters_;
    CMOwnedList<CMRange, RangeList> ranges_;
};
