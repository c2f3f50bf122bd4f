// Triggers and exclusion elements by property id.
#include "engine/accessors/CSTriggerPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"

namespace {

using Trigger = CMTrigger_PGSQL;
using Element = CMExcludeElement_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kTriggerRows[] = {
    rows::field<Trigger>(0, [](Trigger& m) -> auto& { return m.name; }),
    rows::field<Trigger>(1, [](Trigger& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<Trigger>(4, [](Trigger& m) -> auto& { return m.oid; }),
    rows::computed(5, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Trigger>(6, [](Trigger& m) -> auto& { return m.comment; }),
    rows::field<Trigger>(7, [](Trigger& m) -> auto& { return m.isInternal; }),
    rows::field<Trigger>(8, [](Trigger& m) -> auto& { return m.isConstraint; }),
    rows::field<Trigger>(9, [](Trigger& m) -> auto& { return m.tableType; }),
    rows::field<Trigger>(10, [](Trigger& m) -> auto& { return m.tableName; }),
    rows::field<Trigger>(11, [](Trigger& m) -> auto& { return m.fireTime; }),
    rows::field<Trigger>(12, [](Trigger& m) -> auto& { return m.isEventInsert; }),
    rows::field<Trigger>(13, [](Trigger& m) -> auto& { return m.isEventDelete; }),
    rows::field<Trigger>(14, [](Trigger& m) -> auto& { return m.isEventUpdate; }),
    rows::field<Trigger>(15, [](Trigger& m) -> auto& { return m.isEventTruncate; }),
    // The designer empties the columns and appends the chosen ones again; nothing removes a single column.
    rows::field<Trigger>(16, [](Trigger& m) -> auto& { return m.updateColumns.mutableValues(); },
        Rule::BoundsTested | Rule::NoSingleRemoval),
    rows::field<Trigger>(17, [](Trigger& m) -> auto& { return m.forEach; }),
    rows::field<Trigger>(18, [](Trigger& m) -> auto& { return m.functionName; }),
    rows::field<Trigger>(19, [](Trigger& m) -> auto& { return m.functionSchema; }),
    rows::field<Trigger>(20, [](Trigger& m) -> auto& { return m.arguments; }),
    rows::field<Trigger>(21, [](Trigger& m) -> auto& { return m.condition; }),
    rows::field<Trigger>(22, [](Trigger& m) -> auto& { return m.isDeferrable; }),
    rows::field<Trigger>(23, [](Trigger& m) -> auto& { return m.isDeferred; }),
    rows::field<Trigger>(24, [](Trigger& m) -> auto& { return m.referencedTable; }),
    rows::field<Trigger>(25, [](Trigger& m) -> auto& { return m.referencedTableSchema; }),
    rows::field<Trigger>(26, [](Trigger& m) -> auto& { return m.isEnabled; }),
};

const CSPropertyRow kElementRows[] = {
    rows::field<Element>(0, [](Element& m) -> auto& { return m.name; }),
    rows::field<Element>(1, [](Element& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Element>(3, [](Element& m) -> auto& { return m.operatorSchema; }),
    rows::field<Element>(4, [](Element& m) -> auto& { return m.operatorName; }),
    rows::field<Element>(5, [](Element& m) -> auto& { return m.operatorClassSchema; }),
    rows::field<Element>(6, [](Element& m) -> auto& { return m.operatorClass; }),
    rows::field<Element>(7, [](Element& m) -> auto& { return m.sortOrder; }),
    rows::field<Element>(8, [](Element& m) -> auto& { return m.nullsOrder; }),
};

}  // namespace

std::span<const CSPropertyRow> CSTriggerPropertyAccessor_PGSQL::properties() const { return kTriggerRows; }

std::span<const CSPropertyRow> CSExcludeElementPropertyAccessor_PGSQL::properties() const { return kElementRows; }
