// Base, pseudo and range types, and types of no particular kind, by property id; the rows every kind of type
// shares.
#include "engine/accessors/CSTypePropertyAccessor_PGSQL.h"

#include <algorithm>
#include <initializer_list>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMType_PGSQL.h"

namespace {

using Type = CMType_PGSQL;
namespace Rule = CSPropertyRule;

constexpr auto kTypeKind = [](Type& m) -> auto& { return m.typeKind; };

// A type of no particular kind answers only what every type has: 0 name, 2 display name, 3 owner, 4 OID,
// 6 comment, 7 kind.
std::vector<CSPropertyRow> plainTypeRows() {
    std::vector<CSPropertyRow> layout = typeLayoutRows(true, 37);
    std::erase_if(layout, [](const CSPropertyRow& row) {
        const std::initializer_list<std::int32_t> kept = {0, 2, 3, 4, 6, 7};
        return std::find(kept.begin(), kept.end(), row.id) == kept.end();
    });
    return layout;
}

const std::vector<CSPropertyRow> kTypeRows = plainTypeRows();
const std::vector<CSPropertyRow> kTypeBaseRows = typeLayoutRows(true, 37);

}  // namespace

std::vector<CSPropertyRow> typeLayoutRows(bool kindWritable, std::int32_t rangeFirst) {
    const std::int32_t range = rangeFirst;
    return {
        rows::field<Type>(0, [](Type& m) -> auto& { return m.name; }),
        rows::field<Type>(1, [](Type& m) -> auto& { return m.oldName; }),
        rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
        rows::field<Type>(3, [](Type& m) -> auto& { return m.owner; }),
        rows::field<Type>(4, [](Type& m) -> auto& { return m.oid; }),
        rows::computed(5, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
        rows::field<Type>(6, [](Type& m) -> auto& { return m.comment; }),
        kindWritable ? rows::field<Type>(7, kTypeKind) : rows::readOnly<Type>(7, kTypeKind),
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
        rows::field<Type>(range, [](Type& m) -> auto& { return m.subtypeSchema; }),
        rows::field<Type>(range + 1, [](Type& m) -> auto& { return m.subtype; }),
        rows::field<Type>(range + 2, [](Type& m) -> auto& { return m.subtypeOperatorClassSchema; }),
        rows::field<Type>(range + 3, [](Type& m) -> auto& { return m.subtypeOperatorClass; }),
        rows::field<Type>(range + 4, [](Type& m) -> auto& { return m.collationSchema; }),
        rows::field<Type>(range + 5, [](Type& m) -> auto& { return m.collation; }),
        rows::field<Type>(range + 6, [](Type& m) -> auto& { return m.canonicalFunctionSchema; }),
        rows::field<Type>(range + 7, [](Type& m) -> auto& { return m.canonicalFunction; }),
        rows::field<Type>(range + 8, [](Type& m) -> auto& { return m.subtypeDiffFunctionSchema; }),
        rows::field<Type>(range + 9, [](Type& m) -> auto& { return m.subtypeDiffFunction; }),
    };
}

std::span<const CSPropertyRow> CSTypePropertyAccessor_PGSQL::properties() const { return kTypeRows; }

std::span<const CSPropertyRow> CSTypeBasePropertyAccessor_PGSQL::properties() const { return kTypeBaseRows; }
