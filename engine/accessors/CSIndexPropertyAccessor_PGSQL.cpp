// Indexes and their key entries by property id.
#include "engine/accessors/CSIndexPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMIndex_PGSQL.h"

namespace {

using Index = CMIndex_PGSQL;
using IndexField = CMIndexField_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kIndexRows[] = {
    rows::field<Index>(0, [](Index& m) -> auto& { return m.name; }),
    rows::field<Index>(1, [](Index& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<Index>(4, [](Index& m) -> auto& { return m.oid; }),
    rows::computed(5, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Index>(6, [](Index& m) -> auto& { return m.owner; }),
    rows::field<Index>(7, [](Index& m) -> auto& { return m.comment; }),
    rows::field<Index>(8, [](Index& m) -> auto& { return m.isUnique; }),
    rows::field<Index>(9, [](Index& m) -> auto& { return m.isConcurrently; }),
    rows::field<Index>(10, [](Index& m) -> auto& { return m.isClustered; }),
    rows::field<Index>(11, [](Index& m) -> auto& { return m.indexMethod; }),
    rows::field<Index>(12, [](Index& m) -> auto& { return m.fillFactor; }),
    rows::field<Index>(13, [](Index& m) -> auto& { return m.fastUpdate; }),
    rows::field<Index>(14, [](Index& m) -> auto& { return m.buffering; }),
    rows::field<Index>(15, [](Index& m) -> auto& { return m.ginPendingListLimit; }),
    rows::field<Index>(16, [](Index& m) -> auto& { return m.pagesPerRange; }),
    rows::field<Index>(17, [](Index& m) -> auto& { return m.tablespace; }),
    rows::field<Index>(18, [](Index& m) -> auto& { return m.tableName; }),
    rows::field<Index>(19, [](Index& m) -> auto& { return m.constraint; }),
    rows::objects<Index>(20, [](Index& m) { return m.getFields(); }, Rule::Owned | Rule::Parented),
    rows::field<Index>(21, [](Index& m) -> auto& { return m.indexSize; }),
};

const CSPropertyRow kIndexFieldRows[] = {
    rows::field<IndexField>(0, [](IndexField& m) -> auto& { return m.name; }),
    rows::field<IndexField>(1, [](IndexField& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<IndexField>(3, [](IndexField& m) -> auto& { return m.collation; }),
    rows::field<IndexField>(4, [](IndexField& m) -> auto& { return m.collationSchema; }),
    rows::field<IndexField>(5, [](IndexField& m) -> auto& { return m.operatorClass; }),
    rows::field<IndexField>(6, [](IndexField& m) -> auto& { return m.operatorClassSchema; }),
    rows::field<IndexField>(7, [](IndexField& m) -> auto& { return m.sortOrder; }),
    rows::field<IndexField>(8, [](IndexField& m) -> auto& { return m.nullsOrder; }),
};

}  // namespace

std::span<const CSPropertyRow> CSIndexPropertyAccessor_PGSQL::properties() const { return kIndexRows; }

std::span<const CSPropertyRow> CSIndexFieldPropertyAccessor_PGSQL::properties() const { return kIndexFieldRows; }
