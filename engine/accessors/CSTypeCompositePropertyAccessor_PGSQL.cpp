// Composite and enum types by property id.
#include "engine/accessors/CSTypeCompositePropertyAccessor_PGSQL.h"

#include <vector>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/accessors/CSTypePropertyAccessor_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"

namespace {

using Composite = CMTypeComposite_PGSQL;
using Enum = CMTypeEnum_PGSQL;
namespace Rule = CSPropertyRule;

// The layout every type shares with the kind's own list as 37: the kind is read only, and the range fields take
// ids 38 to 47, one above the ids the base-type accessor gives the same fields.
std::vector<CSPropertyRow> typeRows(const CSPropertyRow& ownList) {
    std::vector<CSPropertyRow> layout = typeLayoutRows(false, 38);
    layout.push_back(ownList);
    return layout;
}

const std::vector<CSPropertyRow> kCompositeRows =
    typeRows(rows::objects<Composite>(37, [](Composite& m) { return m.getMembers(); }, Rule::Owned | Rule::Parented));

// The labels in their order: replaced, inserted and removed by position, never by value.
const std::vector<CSPropertyRow> kEnumRows = typeRows(rows::field<Enum>(
    37, [](Enum& m) -> auto& { return m.mutableLabels().mutableValues(); }, Rule::BoundsTested | Rule::NoRemoveByValue));

}  // namespace

std::span<const CSPropertyRow> CSTypeCompositePropertyAccessor_PGSQL::properties() const { return kCompositeRows; }

std::span<const CSPropertyRow> CSTypeEnumPropertyAccessor_PGSQL::properties() const { return kEnumRows; }
