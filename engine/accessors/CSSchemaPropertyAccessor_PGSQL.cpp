// Schemas, tablespaces and sequences by property id.
#include "engine/accessors/CSSchemaPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/tools/CMBackupFile.h"

namespace {

using Schema = CMSchema_PGSQL;
using Tablespace = CMTablespace_PGSQL;
using Sequence = CMSequence_PGSQL;
namespace Rule = CSPropertyRule;

// Children the schema owns. Saved files and database objects are appended wherever the caller asked them to go;
// profiles and virtual groups go to the position asked for. None of the lists is emptied by remove-all.
constexpr std::uint32_t kChild = Rule::Owned | Rule::Parented | Rule::NoClear;
constexpr std::uint32_t kAppended = kChild | Rule::AppendOnly;

const CSPropertyRow kSchemaRows[] = {
    rows::field<Schema>(0, [](Schema& m) -> auto& { return m.name; }),
    rows::field<Schema>(1, [](Schema& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Schema>(3, [](Schema& m) -> auto& { return m.owner; }),
    rows::field<Schema>(5, [](Schema& m) -> auto& { return m.comment; }),
    rows::field<Schema>(6, [](Schema& m) -> auto& { return m.oid; }),
    rows::computed(7, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::objects<Schema>(8, [](Schema& m) { return m.getQueries(); }, kAppended),
    rows::objects<Schema>(9, [](Schema& m) { return m.getBackupFiles(); }, kAppended),
    rows::objects<Schema>(10, [](Schema& m) { return m.getReports(); }, kAppended),
    rows::objects<Schema>(11, [](Schema& m) { return m.getTables(); }, kAppended),
    rows::objects<Schema>(12, [](Schema& m) { return m.getViews(); }, kAppended),
    rows::objects<Schema>(13, [](Schema& m) { return m.getFunctions(); }, kAppended),
    rows::objects<Schema>(14, [](Schema& m) { return m.getAggregates(); }, kAppended),
    rows::objects<Schema>(15, [](Schema& m) { return m.getConversions(); }, kAppended),
    rows::objects<Schema>(16, [](Schema& m) { return m.getDomains(); }, kAppended),
    rows::objects<Schema>(17, [](Schema& m) { return m.getIndexes(); }, kAppended),
    rows::objects<Schema>(18, [](Schema& m) { return m.getMaterializedViews(); }, kAppended),
    rows::objects<Schema>(19, [](Schema& m) { return m.getOperators(); }, kAppended),
    rows::objects<Schema>(20, [](Schema& m) { return m.getOperatorClasses(); }, kAppended),
    rows::objects<Schema>(21, [](Schema& m) { return m.getSequences(); }, kAppended),
    rows::objects<Schema>(22, [](Schema& m) { return m.getTriggers(); }, kAppended),
    rows::objects<Schema>(23, [](Schema& m) { return m.getTypes(); }, kAppended),
    rows::objects<Schema>(24, [](Schema& m) { return m.getTableImportProfiles(); }, kChild),
    rows::objects<Schema>(25, [](Schema& m) { return m.getTableExportProfiles(); }, kChild),
    rows::objects<Schema>(26, [](Schema& m) { return m.getViewExportProfiles(); }, kChild),
    rows::objects<Schema>(27, [](Schema& m) { return m.getMaterializedViewExportProfiles(); }, kChild),
    rows::objects<Schema>(28, [](Schema& m) { return m.getQueryExportProfiles(); }, kChild),
    rows::objects<Schema>(29, [](Schema& m) { return m.getBackupProfiles(); }, kChild),
    rows::objects<Schema>(30, [](Schema& m) { return m.getTableGroups(); }, kChild),
    rows::objects<Schema>(31, [](Schema& m) { return m.getViewGroups(); }, kChild),
    rows::objects<Schema>(32, [](Schema& m) { return m.getFunctionGroups(); }, kChild),
    rows::objects<Schema>(33, [](Schema& m) { return m.getIndexGroups(); }, kChild),
    rows::objects<Schema>(34, [](Schema& m) { return m.getTriggerGroups(); }, kChild),
    rows::objects<Schema>(35, [](Schema& m) { return m.getQueryGroups(); }, kChild),
    rows::objects<Schema>(36, [](Schema& m) { return m.getReportGroups(); }, kChild),
    rows::objects<Schema>(37, [](Schema& m) { return m.getBackupGroups(); }, kChild),
    rows::objects<Schema>(38, [](Schema& m) { return m.getMaterializedViewGroups(); }, kChild),
};

const CSPropertyRow kTablespaceRows[] = {
    rows::field<Tablespace>(0, [](Tablespace& m) -> auto& { return m.name; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Tablespace>(3, [](Tablespace& m) -> auto& { return m.owner; }),
    rows::field<Tablespace>(4, [](Tablespace& m) -> auto& { return m.location; }),
    rows::field<Tablespace>(5, [](Tablespace& m) -> auto& { return m.oid; }),
    rows::computed(6, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Tablespace>(7, [](Tablespace& m) -> auto& { return m.acl; }),
    rows::field<Tablespace>(8, [](Tablespace& m) -> auto& { return m.comment; }),
};

const CSPropertyRow kSequenceRows[] = {
    rows::field<Sequence>(0, [](Sequence& m) -> auto& { return m.name; }),
    rows::field<Sequence>(1, [](Sequence& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Sequence>(3, [](Sequence& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Sequence>(5, [](Sequence& m) -> auto& { return m.owner; }),
    rows::field<Sequence>(6, [](Sequence& m) -> auto& { return m.acl; }),
    rows::field<Sequence>(7, [](Sequence& m) -> auto& { return m.comment; }),
    rows::field<Sequence>(8, [](Sequence& m) -> auto& { return m.startValue; }),
    rows::field<Sequence>(9, [](Sequence& m) -> auto& { return m.lastValue; }),
    rows::field<Sequence>(10, [](Sequence& m) -> auto& { return m.increment; }),
    rows::field<Sequence>(11, [](Sequence& m) -> auto& { return m.minimumValue; }),
    rows::field<Sequence>(12, [](Sequence& m) -> auto& { return m.noMinimum; }),
    rows::field<Sequence>(13, [](Sequence& m) -> auto& { return m.maximumValue; }),
    rows::field<Sequence>(14, [](Sequence& m) -> auto& { return m.noMaximum; }),
    rows::field<Sequence>(15, [](Sequence& m) -> auto& { return m.cache; }),
    rows::field<Sequence>(16, [](Sequence& m) -> auto& { return m.isCycled; }),
    rows::field<Sequence>(17, [](Sequence& m) -> auto& { return m.isCalled; }),
    rows::field<Sequence>(18, [](Sequence& m) -> auto& { return m.ownedByTable; }),
    rows::field<Sequence>(19, [](Sequence& m) -> auto& { return m.ownedByColumn; }),
};

}  // namespace

std::span<const CSPropertyRow> CSSchemaPropertyAccessor_PGSQL::properties() const { return kSchemaRows; }

std::span<const CSPropertyRow> CSTablespacePropertyAccessor_PGSQL::properties() const { return kTablespaceRows; }

std::span<const CSPropertyRow> CSSequencePropertyAccessor_PGSQL::properties() const { return kSequenceRows; }
