// Operator classes, their operators and support functions by property id.
#include "engine/accessors/CSOperatorClassPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMOperatorClass_PGSQL.h"

namespace {

using OpClass = CMOperatorClass_PGSQL;
using Operator = CMOperatorClassOperator_PGSQL;
using Function = CMOperatorClassFunction_PGSQL;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kEntries = Rule::Owned | Rule::AppendOnly;

const CSPropertyRow kClassRows[] = {
    rows::field<OpClass>(0, [](OpClass& m) -> auto& { return m.name; }),
    rows::field<OpClass>(1, [](OpClass& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<OpClass>(3, [](OpClass& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<OpClass>(5, [](OpClass& m) -> auto& { return m.owner; }),
    rows::field<OpClass>(6, [](OpClass& m) -> auto& { return m.comment; }),
    rows::field<OpClass>(7, [](OpClass& m) -> auto& { return m.dataType; }),
    rows::field<OpClass>(8, [](OpClass& m) -> auto& { return m.dataTypeSchema; }),
    rows::field<OpClass>(9, [](OpClass& m) -> auto& { return m.indexMethod; }),
    rows::field<OpClass>(10, [](OpClass& m) -> auto& { return m.storageType; }),
    rows::field<OpClass>(11, [](OpClass& m) -> auto& { return m.storageTypeSchema; }),
    rows::field<OpClass>(12, [](OpClass& m) -> auto& { return m.operatorFamily; }),
    rows::field<OpClass>(13, [](OpClass& m) -> auto& { return m.isDefault; }),
    rows::objects<OpClass>(14, [](OpClass& m) { return m.getOperators(); }, kEntries),
    rows::objects<OpClass>(15, [](OpClass& m) { return m.getFunctions(); }, kEntries),
};

const CSPropertyRow kOperatorRows[] = {
    rows::field<Operator>(0, [](Operator& m) -> auto& { return m.name; }),
    rows::field<Operator>(1, [](Operator& m) -> auto& { return m.operatorSchema; }),
    rows::field<Operator>(2, [](Operator& m) -> auto& { return m.strategyNumber; }),
    rows::field<Operator>(3, [](Operator& m) -> auto& { return m.recheck; }),
    rows::field<Operator>(4, [](Operator& m) -> auto& { return m.sortFamily; }),
};

const CSPropertyRow kFunctionRows[] = {
    rows::field<Function>(0, [](Function& m) -> auto& { return m.name; }),
    rows::field<Function>(1, [](Function& m) -> auto& { return m.functionSchema; }),
    rows::field<Function>(2, [](Function& m) -> auto& { return m.supportNumber; }),
};

}  // namespace

std::span<const CSPropertyRow> CSOperatorClassPropertyAccessor_PGSQL::properties() const { return kClassRows; }

std::span<const CSPropertyRow> CSOperatorClassOperatorPropertyAccessor_PGSQL::properties() const {
    return kOperatorRows;
}

std::span<const CSPropertyRow> CSOperatorClassFunctionPropertyAccessor_PGSQL::properties() const {
    return kFunctionRows;
}
