// Composite and enum types by property id.
#include "engine/accessors/CSTypeCompositePropertyAccessor_PGSQL.h"

#include <vector>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"

namespace {

using Type = CMType_PGSQL;
using Composite = CMTypeComposite_PGSQL;
using Enum = CMTypeEnum_PGSQL;
namespace Rule = CSPropertyRule;

// The rows both kinds share, with the kind's own id 37 among them. The range fields take ids 38 to 47 here, one
// above the ids the base-type accessor gives the same fields.
std::vector<CSPropertyRow> typeRows(const CSPropertyRow& ownList) {
    return {
        rows::field<Type>(0, [](Type& m) -> auto& { return m.name; }),
        rows::field<Type>(1, [](Type& m) -> auto& { return m.oldName; }),
        rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
        rows::field<Type>(3, [](Type& m) -> auto& { return m.owner; }),
        rows::field<Type>(4, [](Type& m) -> auto& { return m.oid; }),
        rows::computed(5, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
        rows::field<Type>(6, [](Type& m) -> auto& { return m.comment; }),
        rows::readOnly<Type>(7, [](Type& m) -> auto& { return m.typeKind; }),
        rows::field<Type>(8, [](Type& m) -> auto& { return m.inputFunctionSchema; }),
        rows::field<Type>(9, [](Type& m) -> auto& { return m.inputFunction; }),
        rows::field<Type>(10, [](Type& m) -> auto& { return m.outputFunctionSchema; }),
        rows::field<Type>(11, [](Type& m) -> auto& { return m.outputFunction; }),
        rows::field<Type>(12, [](Type& m) -> auto& { return m.internalLength; }),
        rows::field<Type>(13, [](Type& m) -> auto& { return m.isVariableLength; }),
        rows::field<Type>(14, [](Type& m) -> auto& { return m.isPassedByValue; }),
        rows::field<Type>(15, [](Type& m) -> auto& { return m.defaultValue; }),
        rows::field<Type>(16, [](Type& m) -> auto& { return m.elementSchema; }),
        rows::field<Type>(17, [](Type& m) -> auto& { return m.element; }),
        rows::field<Type>(18, [](Type& m) -> auto& { return m.delimiter; }),
        rows::field<Type>(19, [](Type& m) -> auto& { return m.alignment; }),
        rows::field<Type>(20, [](Type& m) -> auto& { return m.storage; }),
        rows::field<Type>(21, [](Type& m) -> auto& { return m.isCollatable; }),
        rows::field<Type>(22, [](Type& m) -> auto& { return m.isPreferred; }),
        rows::field<Type>(23, [](Type& m) -> auto& { return m.category; }),
        rows::field<Type>(24, [](Type& m) -> auto& { return m.likeTypeSchema; }),
        rows::field<Type>(25, [](Type& m) -> auto& { return m.likeType; }),
        rows::field<Type>(26, [](Type& m) -> auto& { return m.receiveFunctionSchema; }),
        rows::field<Type>(27, [](Type& m) -> auto& { return m.receiveFunction; }),
        rows::field<Type>(28, [](Type& m) -> auto& { return m.sendFunctionSchema; }),
        rows::field<Type>(29, [](Type& m) -> auto& { return m.sendFunction; }),
        rows::field<Type>(30, [](Type& m) -> auto& { return m.analyzeFunctionSchema; }),
        rows::field<Type>(31, [](Type& m) -> auto& { return m.analyzeFunction; }),
        rows::field<Type>(32, [](Type& m) -> auto& { return m.typmodInFunctionSchema; }),
        rows::field<Type>(33, [](Type& m) -> auto& { return m.typmodInFunction; }),
        rows::field<Type>(34, [](Type& m) -> auto& { return m.typmodOutFunctionSchema; }),
        rows::field<Type>(35, [](Type& m) -> auto& { return m.typmodOutFunction; }),
        rows::field<Type>(36, [](Type& m) -> auto& { return m.relationOid; }),
        ownList,
        rows::field<Type>(38, [](Type& m) -> auto& { return m.subtypeSchema; }),
        rows::field<Type>(39, [](Type& m) -> auto& { return m.subtype; }),
        rows::field<Type>(40, [](Type& m) -> auto& { return m.subtypeOperatorClassSchema; }),
        rows::field<Type>(41, [](Type& m) -> auto& { return m.subtypeOperatorClass; }),
        rows::field<Type>(42, [](Type& m) -> auto& { return m.collationSchema; }),
        rows::field<Type>(43, [](Type& m) -> auto& { return m.collation; }),
        rows::field<Type>(44, [](Type& m) -> auto& { return m.canonicalFunctionSchema; }),
        rows::field<Type>(45, [](Type& m) -> auto& { return m.canonicalFunction; }),
        rows::field<Type>(46, [](Type& m) -> auto& { return m.subtypeDiffFunctionSchema; }),
        rows::field<Type>(47, [](Type& m) -> auto& { return m.subtypeDiffFunction; }),
    };
}

const std::vector<CSPropertyRow> kCompositeRows =
    typeRows(rows::objects<Composite>(37, [](Composite& m) { return m.getMembers(); }, Rule::Owned | Rule::Parented));

// The labels in their order: replaced, inserted and removed by position, never by value.
const std::vector<CSPropertyRow> kEnumRows = typeRows(rows::field<Enum>(
    37, [](Enum& m) -> auto& { return m.mutableLabels().mutableValues(); }, Rule::BoundsTested | Rule::NoRemoveByValue));

}  // namespace

std::span<const CSPropertyRow> CSTypeCompositePropertyAccessor_PGSQL::properties() const { return kCompositeRows; }

std::span<const CSPropertyRow> CSTypeEnumPropertyAccessor_PGSQL::properties() const { return kEnumRows; }
