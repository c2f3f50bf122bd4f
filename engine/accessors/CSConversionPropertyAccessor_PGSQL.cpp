// Conversions, casts and operators by property id.
#include "engine/accessors/CSConversionPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"

namespace {

using Conversion = CMConversion_PGSQL;
using Cast = CMCast_PGSQL;
using Operator = CMOperator_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kConversionRows[] = {
    rows::field<Conversion>(0, [](Conversion& m) -> auto& { return m.name; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Conversion>(3, [](Conversion& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Conversion>(5, [](Conversion& m) -> auto& { return m.owner; }),
    rows::field<Conversion>(6, [](Conversion& m) -> auto& { return m.comment; }),
    rows::field<Conversion>(7, [](Conversion& m) -> auto& { return m.sourceEncoding; }),
    rows::field<Conversion>(8, [](Conversion& m) -> auto& { return m.targetEncoding; }),
    rows::field<Conversion>(9, [](Conversion& m) -> auto& { return m.functionSchema; }),
    rows::field<Conversion>(10, [](Conversion& m) -> auto& { return m.functionName; }),
    rows::field<Conversion>(11, [](Conversion& m) -> auto& { return m.isDefault; }),
};

const CSPropertyRow kCastRows[] = {
    rows::field<Cast>(0, [](Cast& m) -> auto& { return m.name; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Cast>(3, [](Cast& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Cast>(5, [](Cast& m) -> auto& { return m.comment; }),
    rows::field<Cast>(6, [](Cast& m) -> auto& { return m.sourceTypeSchema; }),
    rows::field<Cast>(7, [](Cast& m) -> auto& { return m.sourceType; }),
    rows::field<Cast>(8, [](Cast& m) -> auto& { return m.targetTypeSchema; }),
    rows::field<Cast>(9, [](Cast& m) -> auto& { return m.targetType; }),
    rows::field<Cast>(10, [](Cast& m) -> auto& { return m.functionSchema; }),
    rows::field<Cast>(11, [](Cast& m) -> auto& { return m.function; }),
    rows::field<Cast>(12, [](Cast& m) -> auto& { return m.context; }),
    rows::field<Cast>(13, [](Cast& m) -> auto& { return m.method; }),
};

const CSPropertyRow kOperatorRows[] = {
    rows::field<Operator>(0, [](Operator& m) -> auto& { return m.name; }),
    rows::field<Operator>(1, [](Operator& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Operator>(3, [](Operator& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Operator>(5, [](Operator& m) -> auto& { return m.owner; }),
    rows::field<Operator>(6, [](Operator& m) -> auto& { return m.comment; }),
    rows::field<Operator>(7, [](Operator& m) -> auto& { return m.leftType; }),
    rows::field<Operator>(8, [](Operator& m) -> auto& { return m.leftTypeSchema; }),
    rows::field<Operator>(9, [](Operator& m) -> auto& { return m.rightType; }),
    rows::field<Operator>(10, [](Operator& m) -> auto& { return m.rightTypeSchema; }),
    rows::field<Operator>(11, [](Operator& m) -> auto& { return m.operatorFunction; }),
    rows::field<Operator>(12, [](Operator& m) -> auto& { return m.operatorFunctionSchema; }),
    rows::field<Operator>(13, [](Operator& m) -> auto& { return m.restrictFunction; }),
    rows::field<Operator>(14, [](Operator& m) -> auto& { return m.restrictFunctionSchema; }),
    rows::field<Operator>(15, [](Operator& m) -> auto& { return m.joinFunction; }),
    rows::field<Operator>(16, [](Operator& m) -> auto& { return m.joinFunctionSchema; }),
    rows::field<Operator>(17, [](Operator& m) -> auto& { return m.commutator; }),
    rows::field<Operator>(18, [](Operator& m) -> auto& { return m.commutatorSchema; }),
    rows::field<Operator>(19, [](Operator& m) -> auto& { return m.negator; }),
    rows::field<Operator>(20, [](Operator& m) -> auto& { return m.negatorSchema; }),
    rows::field<Operator>(21, [](Operator& m) -> auto& { return m.hashes; }),
    rows::field<Operator>(22, [](Operator& m) -> auto& { return m.merges; }),
    rows::field<Operator>(23, [](Operator& m) -> auto& { return m.leftSortOperator; }),
    rows::field<Operator>(24, [](Operator& m) -> auto& { return m.leftSortOperatorSchema; }),
    rows::field<Operator>(25, [](Operator& m) -> auto& { return m.rightSortOperator; }),
    rows::field<Operator>(26, [](Operator& m) -> auto& { return m.rightSortOperatorSchema; }),
    rows::field<Operator>(27, [](Operator& m) -> auto& { return m.lessThanOperator; }),
    rows::field<Operator>(28, [](Operator& m) -> auto& { return m.lessThanOperatorSchema; }),
    rows::field<Operator>(29, [](Operator& m) -> auto& { return m.greaterThanOperator; }),
    rows::field<Operator>(30, [](Operator& m) -> auto& { return m.greaterThanOperatorSchema; }),
};

}  // namespace

std::span<const CSPropertyRow> CSConversionPropertyAccessor_PGSQL::properties() const { return kConversionRows; }

std::span<const CSPropertyRow> CSCastPropertyAccessor_PGSQL::properties() const { return kCastRows; }

std::span<const CSPropertyRow> CSOperatorPropertyAccessor_PGSQL::properties() const { return kOperatorRows; }
