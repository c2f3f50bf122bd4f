// Foreign key paths and dynamic columns by property id.
#include "engine/accessors/CSTableViewFieldPathPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDynamicColumn.h"
#include "engine/model/CMForeignKeyPath.h"

namespace {

using Path = CMForeignKeyPath;
using Column = CMDynamicColumn;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kColumns = Rule::ReadOnly | Rule::BoundsTested;

const CSPropertyRow kPathRows[] = {
    rows::readOnly<Path>(0, [](Path& m) -> auto& { return m.foreignKeyName; }),
    rows::readOnly<Path>(1, [](Path& m) -> auto& { return m.schemaName; }),
    rows::readOnly<Path>(2, [](Path& m) -> auto& { return m.referencedSchema; }),
    rows::readOnly<Path>(3, [](Path& m) -> auto& { return m.referencedTable; }),
    rows::field<Path>(4, [](Path& m) -> auto& { return m.fieldNames; }, kColumns),
    rows::field<Path>(5, [](Path& m) -> auto& { return m.referencedFieldNames; }, kColumns),
};

const CSPropertyRow kColumnRows[] = {
    rows::field<Column>(0, [](Column& m) -> auto& { return m.name; }),
    rows::field<Column>(1, [](Column& m) -> auto& { return m.typeCode; }),
    rows::field<Column>(2, [](Column& m) -> auto& { return m.value; }),
    rows::objectGetter<Column>(3, [](Column& m) { return m.getNestedList(); }),
};

}  // namespace

std::span<const CSPropertyRow> CSTableViewFieldPathPropertyAccessor::properties() const { return kPathRows; }

std::span<const CSPropertyRow> CSDynamicColumnPropertyAccessor::properties() const { return kColumnRows; }
