// Filter conditions by property id.
#include "engine/accessors/CSTableViewFilterPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDataViewConditions.h"

namespace {

using Filter = CMTableViewFilter;

const CSPropertyRow kRows[] = {
    rows::field<Filter>(0, [](Filter& m) -> auto& { return m.value1; }),
    rows::field<Filter>(1, [](Filter& m) -> auto& { return m.value2; }),
    rows::field<Filter>(2, [](Filter& m) -> auto& { return m.criteria; }),
    rows::field<Filter>(3, [](Filter& m) -> auto& { return m.fieldName; }),
    rows::field<Filter>(4, [](Filter& m) -> auto& { return m.fieldType; }),
    rows::field<Filter>(5, [](Filter& m) -> auto& { return m.indent; }),
    rows::field<Filter>(6, [](Filter& m) -> auto& { return m.conjunctive; }),
    rows::field<Filter>(7, [](Filter& m) -> auto& { return m.active; }),
    rows::field<Filter>(8, [](Filter& m) -> auto& { return m.negate; }),
    rows::field<Filter>(9, [](Filter& m) -> auto& { return m.valueType; }),
};

}  // namespace

std::span<const CSPropertyRow> CSTableViewFilterPropertyAccessor::properties() const { return kRows; }
