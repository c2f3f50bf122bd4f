// Aggregates and their argument types by property id.
#include "engine/accessors/CSAggregatePropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMAggregate_PGSQL.h"

namespace {

using Aggregate = CMAggregate_PGSQL;
using InputType = CMAggregateInputType_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kAggregateRows[] = {
    rows::field<Aggregate>(0, [](Aggregate& m) -> auto& { return m.name; }),
    rows::field<Aggregate>(1, [](Aggregate& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Aggregate>(3, [](Aggregate& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Aggregate>(5, [](Aggregate& m) -> auto& { return m.owner; }),
    rows::field<Aggregate>(6, [](Aggregate& m) -> auto& { return m.comment; }),
    // The arguments join the aggregate's tree but get no parent link.
    rows::objects<Aggregate>(7, [](Aggregate& m) { return m.getInputTypes(); }, Rule::Owned),
    rows::objects<Aggregate>(8, [](Aggregate& m) { return m.getOrderedInputTypes(); }, Rule::Owned),
    rows::field<Aggregate>(9, [](Aggregate& m) -> auto& { return m.stateTypeSchema; }),
    rows::field<Aggregate>(10, [](Aggregate& m) -> auto& { return m.stateType; }),
    rows::field<Aggregate>(11, [](Aggregate& m) -> auto& { return m.stateFunctionSchema; }),
    rows::field<Aggregate>(12, [](Aggregate& m) -> auto& { return m.stateFunction; }),
    rows::field<Aggregate>(13, [](Aggregate& m) -> auto& { return m.finalFunctionSchema; }),
    rows::field<Aggregate>(14, [](Aggregate& m) -> auto& { return m.finalFunction; }),
    rows::field<Aggregate>(15, [](Aggregate& m) -> auto& { return m.initialCondition; }),
    rows::field<Aggregate>(16, [](Aggregate& m) -> auto& { return m.sortOperatorSchema; }),
    rows::field<Aggregate>(17, [](Aggregate& m) -> auto& { return m.sortOperator; }),
    rows::field<Aggregate>(18, [](Aggregate& m) -> auto& { return m.stateDataSize; }),
    rows::field<Aggregate>(19, [](Aggregate& m) -> auto& { return m.movingStateDataSize; }),
    rows::field<Aggregate>(20, [](Aggregate& m) -> auto& { return m.finalFunctionExtra; }),
    rows::field<Aggregate>(21, [](Aggregate& m) -> auto& { return m.movingFinalFunctionExtra; }),
    rows::field<Aggregate>(22, [](Aggregate& m) -> auto& { return m.movingStateFunctionSchema; }),
    rows::field<Aggregate>(23, [](Aggregate& m) -> auto& { return m.movingStateFunction; }),
    rows::field<Aggregate>(24, [](Aggregate& m) -> auto& { return m.movingInverseFunctionSchema; }),
    rows::field<Aggregate>(25, [](Aggregate& m) -> auto& { return m.movingInverseFunction; }),
    rows::field<Aggregate>(26, [](Aggregate& m) -> auto& { return m.movingStateTypeSchema; }),
    rows::field<Aggregate>(27, [](Aggregate& m) -> auto& { return m.movingStateType; }),
    rows::field<Aggregate>(28, [](Aggregate& m) -> auto& { return m.movingFinalFunctionSchema; }),
    rows::field<Aggregate>(29, [](Aggregate& m) -> auto& { return m.movingFinalFunction; }),
    rows::field<Aggregate>(30, [](Aggregate& m) -> auto& { return m.movingInitialCondition; }),
    rows::field<Aggregate>(31, [](Aggregate& m) -> auto& { return m.aggregateKind; }),
    rows::field<Aggregate>(32, [](Aggregate& m) -> auto& { return m.hasDirectArguments; }),
    rows::field<Aggregate>(33, [](Aggregate& m) -> auto& { return m.isHypothetical; }),
    rows::field<Aggregate>(34, [](Aggregate& m) -> auto& { return m.combineFunctionSchema; }),
    rows::field<Aggregate>(35, [](Aggregate& m) -> auto& { return m.combineFunction; }),
    rows::field<Aggregate>(36, [](Aggregate& m) -> auto& { return m.serialFunctionSchema; }),
    rows::field<Aggregate>(37, [](Aggregate& m) -> auto& { return m.serialFunction; }),
    rows::field<Aggregate>(38, [](Aggregate& m) -> auto& { return m.deserialFunctionSchema; }),
    rows::field<Aggregate>(39, [](Aggregate& m) -> auto& { return m.deserialFunction; }),
    rows::field<Aggregate>(40, [](Aggregate& m) -> auto& { return m.parallel; }),
};

const CSPropertyRow kInputTypeRows[] = {
    rows::field<InputType>(0, [](InputType& m) -> auto& { return m.name; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<InputType>(3, [](InputType& m) -> auto& { return m.typeSchema; }),
    rows::field<InputType>(4, [](InputType& m) -> auto& { return m.typeOid; }),
    rows::field<InputType>(5, [](InputType& m) -> auto& { return m.mode; }),
    rows::field<InputType>(6, [](InputType& m) -> auto& { return m.argumentName; }),
    rows::field<InputType>(7, [](InputType& m) -> auto& { return m.formattedType; }),
};

Aggregate::InputTypeList* argumentList(Aggregate& aggregate, std::int32_t id) {
    if (id == Aggregate::PropInputTypes) return aggregate.getInputTypes();
    if (id == Aggregate::PropOrderedInputTypes) return aggregate.getOrderedInputTypes();
    return nullptr;
}

}  // namespace

std::span<const CSPropertyRow> CSAggregatePropertyAccessor_PGSQL::properties() const { return kAggregateRows; }

std::span<const CSPropertyRow> CSAggregateInputTypePropertyAccessor_PGSQL::properties() const { return kInputTypeRows; }

void CSAggregatePropertyAccessor_PGSQL::_removeAllObjects(std::int32_t id) {
    Aggregate::InputTypeList* list = argumentList(*static_cast<Aggregate*>(m_accessedObject), id);
    if (list == nullptr) return CSPropertyAccessorBase::_removeAllObjects(id);
    // Emptied first, so no deleted argument is ever reachable through the list.
    const std::vector<InputType*> arguments = list->items();
    list->clear();
    for (InputType* argument : arguments) delete argument;
}
