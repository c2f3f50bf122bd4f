// Routine parameters: copy, comparison and mode words.
#include "engine/model/CMFunctionParam.h"

#include <tuple>

#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

// Every member that copy carries and isEqual compares, in one place (const or not, as the parameter is).
template <class Param>
auto members(Param& p) {
    return std::tie(p.name, p.text1, p.defaultState, p.mode, p.builtinTypeName, p.defaultValue, p.typeSchema,
                    p.typeName, p.formattedType, p.value9, p.text10, p.value11, p.value12, p.value13, p.value14,
                    p.flag15, p.flag16, p.flag17);
}

}  // namespace

CMFunctionParam::CMFunctionParam() : CMBase(ObjectType::CMFunctionParam) {}

CMFunctionParam* CMFunctionParam::copy() const {
    auto* param = new CMFunctionParam;
    members(*param) = members(*this);
    return param;
}

bool CMFunctionParam::isEqual(const CMFunctionParam& other) const { return members(*this) == members(other); }

std::string CMFunctionParam::effectiveFormattedType() const { return formattedType.empty() ? typeName : formattedType; }

void CMFunctionParam::setModeFromText(const std::string& text) {
    if (isEqualStringIgnoreCase(text, "in")) {
        mode = ModeIn;
    } else if (isEqualStringIgnoreCase(text, "out")) {
        mode = ModeOut;
    } else if (isEqualStringIgnoreCase(text, "in/out")) {
        mode = ModeInOut;
    }
}
