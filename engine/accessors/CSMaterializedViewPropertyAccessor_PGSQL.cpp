// Materialized views by property id.
#include "engine/accessors/CSMaterializedViewPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMMaterializedView_PGSQL.h"

namespace {

using View = CMMaterializedView_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kViewRows[] = {
    rows::field<View>(0, [](View& m) -> auto& { return m.name; }),
    rows::field<View>(1, [](View& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<View>(4, [](View& m) -> auto& { return m.owner; }),
    rows::field<View>(5, [](View& m) -> auto& { return m.tablespace; }),
    rows::field<View>(6, [](View& m) -> auto& { return m.fillFactor; }),
    rows::field<View>(7, [](View& m) -> auto& { return m.isWithData; }),
    rows::field<View>(8, [](View& m) -> auto& { return m.definition; }),
    rows::field<View>(9, [](View& m) -> auto& { return m.comment; }),
    rows::field<View>(10, [](View& m) -> auto& { return m.oid; }),
    rows::computed(11, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<View>(12, [](View& m) -> auto& { return m.acl; }),
    rows::objects<View>(13, [](View& m) { return m.getIndexes(); }, Rule::Owned | Rule::Parented),
};

}  // namespace

std::span<const CSPropertyRow> CSMaterializedViewPropertyAccessor_PGSQL::properties() const { return kViewRows; }
