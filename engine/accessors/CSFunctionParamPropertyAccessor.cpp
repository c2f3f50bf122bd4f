// Function parameters by property id.
#include "engine/accessors/CSFunctionParamPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMFunctionParam.h"

namespace {

using Param = CMFunctionParam;

constexpr CSPropertyHooks kFormattedType{
    .getText = [](CMObject* m) { return static_cast<Param*>(m)->effectiveFormattedType(); },
    .setText = [](CMObject* m, const std::string& value) { static_cast<Param*>(m)->formattedType = value; },
};

const CSPropertyRow kRows[] = {
    rows::field<Param>(0, [](Param& m) -> auto& { return m.name; }),
    rows::field<Param>(1, [](Param& m) -> auto& { return m.text1; }),
    rows::field<Param>(2, [](Param& m) -> auto& { return m.defaultState; }),
    rows::field<Param>(3, [](Param& m) -> auto& { return m.mode; }),
    rows::field<Param>(4, [](Param& m) -> auto& { return m.builtinTypeName; }),
    rows::field<Param>(5, [](Param& m) -> auto& { return m.defaultValue; }),
    rows::field<Param>(6, [](Param& m) -> auto& { return m.typeSchema; }),
    rows::field<Param>(7, [](Param& m) -> auto& { return m.typeName; }),
    rows::computed(8, CSPropertyKind::String, &kFormattedType),
    rows::field<Param>(9, [](Param& m) -> auto& { return m.value9; }),
    rows::field<Param>(10, [](Param& m) -> auto& { return m.text10; }),
    rows::field<Param>(11, [](Param& m) -> auto& { return m.value11; }),
    rows::field<Param>(12, [](Param& m) -> auto& { return m.value12; }),
    rows::field<Param>(13, [](Param& m) -> auto& { return m.value13; }),
    rows::field<Param>(14, [](Param& m) -> auto& { return m.value14; }),
    rows::field<Param>(15, [](Param& m) -> auto& { return m.flag15; }),
    rows::field<Param>(16, [](Param& m) -> auto& { return m.flag16; }),
    rows::field<Param>(17, [](Param& m) -> auto& { return m.flag17; }),
};

}  // namespace

std::span<const CSPropertyRow> CSFunctionParamPropertyAccessor::properties() const { return kRows; }
