// Table columns by property id.
#include "engine/accessors/CSTableFieldPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMTableField_PGSQL.h"

namespace {

using Field = CMTableField_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kFieldRows[] = {
    rows::field<Field>(0, [](Field& m) -> auto& { return m.name; }),
    rows::field<Field>(1, [](Field& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Field>(3, [](Field& m) -> auto& { return m.typeOid; }),
    rows::field<Field>(4, [](Field& m) -> auto& { return m.typeName; }),
    rows::field<Field>(5, [](Field& m) -> auto& { return m.userTypeName; }),
    rows::field<Field>(6, [](Field& m) -> auto& { return m.userTypeSchema; }),
    rows::field<Field>(7, [](Field& m) -> auto& { return m.isDomain; }),
    rows::field<Field>(8, [](Field& m) -> auto& { return m.length; }),
    rows::field<Field>(9, [](Field& m) -> auto& { return m.scale; }),
    rows::field<Field>(10, [](Field& m) -> auto& { return m.dimensions; }),
    rows::field<Field>(11, [](Field& m) -> auto& { return m.collation; }),
    rows::field<Field>(12, [](Field& m) -> auto& { return m.collationSchema; }),
    rows::field<Field>(13, [](Field& m) -> auto& { return m.isNullable; }),
    rows::field<Field>(14, [](Field& m) -> auto& { return m.defaultKind; }),
    rows::field<Field>(15, [](Field& m) -> auto& { return m.defaultValue; }),
    rows::field<Field>(16, [](Field& m) -> auto& { return m.comment; }),
    rows::field<Field>(17, [](Field& m) -> auto& { return m.ordinalPosition; }),
    rows::objects<Field>(18, [](Field& m) { return m.getForeignOptions(); }, Rule::Owned),
    rows::field<Field>(19, [](Field& m) -> auto& { return m.isIdentity; }),
    rows::field<Field>(20, [](Field& m) -> auto& { return m.identityGeneration; }),
    rows::field<Field>(21, [](Field& m) -> auto& { return m.identityStart; }),
    rows::field<Field>(22, [](Field& m) -> auto& { return m.identityIncrement; }),
    rows::field<Field>(23, [](Field& m) -> auto& { return m.identityMinimum; }),
    rows::field<Field>(24, [](Field& m) -> auto& { return m.identityNoMinimum; }),
    rows::field<Field>(25, [](Field& m) -> auto& { return m.identityMaximum; }),
    rows::field<Field>(26, [](Field& m) -> auto& { return m.identityNoMaximum; }),
    rows::field<Field>(27, [](Field& m) -> auto& { return m.identityCycle; }),
};

}  // namespace

std::span<const CSPropertyRow> CSTableFieldPropertyAccessor_PGSQL::properties() const { return kFieldRows; }
