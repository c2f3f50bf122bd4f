// CMFunctionParam: one parameter of a routine, held in order by the function model. The name is the parameter
// name; the members below follow in property-id order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMFunctionParam : public CMBase {
public:
    enum Property : int {
        PropName = 0,             // string
        PropText1 = 1,            // string
        PropDefaultState = 2,     // int: 0 the parameter has a default value
        PropMode = 3,             // int: Mode
        PropBuiltinTypeName = 4,  // string: the type as written for a built-in type of "pg_catalog"
        PropDefaultValue = 5,     // string
        PropTypeSchema = 6,       // string
        PropTypeName = 7,         // string
        PropFormattedType = 8,    // string, read: formattedType when not empty, else typeName
        PropValue9 = 9,           // int
        PropText10 = 10,          // string
        PropValue11 = 11,         // int
        PropValue12 = 12,         // int
        PropValue13 = 13,         // int
        PropValue14 = 14,         // int
        PropFlag15 = 15,          // bool
        PropFlag16 = 16,          // bool
        PropFlag17 = 17,          // bool
    };
    enum Mode : std::int32_t { ModeIn = 0, ModeOut = 1, ModeInOut = 2, ModeVariadic = 3 };

    CMFunctionParam();
    // A new parameter with the name and every member below (not oldName, not the parent link).
    CMFunctionParam* copy() const override;
    // True when the names and every member below are equal (texts byte for byte); oldName does not count.
    bool isEqual(const CMFunctionParam& other) const;
    // formattedType when it is not empty, else typeName.
    std::string effectiveFormattedType() const;
    // "in", "out" and "in/out" (ASCII case ignored) set the mode; any other text leaves it.
    void setModeFromText(const std::string& text);

    // The meaning of text1, text10, the values of ids 9 and 11 to 14 and the three flags comes from the code
    // that fills them; the model carries, copies and compares them.
    std::string text1;
    std::int32_t defaultState = 2;
    std::int32_t mode = ModeIn;
    std::string builtinTypeName;
    std::string defaultValue;
    std::string typeSchema;
    std::string typeName;
    std::string formattedType;
    std::int32_t value9 = -1;
    std::string text10;
    std::int32_t value11 = -1;
    std::int32_t value12 = -1;
    std::int32_t value13 = -1;
    std::int32_t value14 = -1;
    bool flag15 = false;
    bool flag16 = false;
    bool flag17 = false;
};
