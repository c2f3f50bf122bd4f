// Table constraints by property id.
#include "engine/accessors/CSConstraintPropertyAccessor_PGSQL.h"

#include <algorithm>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"

namespace {

using Key = CMKeyConstraint_PGSQL;
using ForeignKey = CMForeignKey_PGSQL;
using Check = CMCheck_PGSQL;
using Exclude = CMExclude_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kKeyRows[] = {
    rows::field<Key>(0, [](Key& m) -> auto& { return m.name; }),
    rows::field<Key>(1, [](Key& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Key>(3, [](Key& m) -> auto& { return m.fieldNames.mutableValues(); }, Rule::BoundsTested),
    rows::field<Key>(4, [](Key& m) -> auto& { return m.fillFactor; }),
    rows::field<Key>(5, [](Key& m) -> auto& { return m.tablespace; }),
    rows::field<Key>(6, [](Key& m) -> auto& { return m.comment; }),
    rows::field<Key>(7, [](Key& m) -> auto& { return m.isDeferrable; }),
    rows::field<Key>(8, [](Key& m) -> auto& { return m.isDeferred; }),
};

const CSPropertyRow kForeignKeyRows[] = {
    rows::field<ForeignKey>(0, [](ForeignKey& m) -> auto& { return m.name; }),
    rows::field<ForeignKey>(1, [](ForeignKey& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<ForeignKey>(3, [](ForeignKey& m) -> auto& { return m.fieldNames.mutableValues(); },
                            Rule::BoundsTested),
    rows::field<ForeignKey>(4, [](ForeignKey& m) -> auto& { return m.referencedSchema; }),
    rows::field<ForeignKey>(5, [](ForeignKey& m) -> auto& { return m.referencedTable; }),
    rows::field<ForeignKey>(6, [](ForeignKey& m) -> auto& { return m.referencedFieldNames.mutableValues(); },
                            Rule::BoundsTested),
    rows::field<ForeignKey>(7, [](ForeignKey& m) -> auto& { return m.onDelete; }),
    rows::field<ForeignKey>(8, [](ForeignKey& m) -> auto& { return m.onUpdate; }),
    rows::field<ForeignKey>(9, [](ForeignKey& m) -> auto& { return m.comment; }),
    rows::field<ForeignKey>(10, [](ForeignKey& m) -> auto& { return m.isMatchFull; }),
    rows::field<ForeignKey>(11, [](ForeignKey& m) -> auto& { return m.isDeferrable; }),
    rows::field<ForeignKey>(12, [](ForeignKey& m) -> auto& { return m.isDeferred; }),
};

const CSPropertyRow kCheckRows[] = {
    rows::field<Check>(0, [](Check& m) -> auto& { return m.name; }),
    rows::field<Check>(1, [](Check& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Check>(3, [](Check& m) -> auto& { return m.expression; }),
    rows::field<Check>(4, [](Check& m) -> auto& { return m.comment; }),
    rows::field<Check>(5, [](Check& m) -> auto& { return m.noInherit; }),
};

const CSPropertyRow kExcludeRows[] = {
    rows::field<Exclude>(0, [](Exclude& m) -> auto& { return m.name; }),
    rows::field<Exclude>(1, [](Exclude& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::objects<Exclude>(3, [](Exclude& m) { return m.getElements(); }, Rule::Owned | Rule::Parented),
    rows::field<Exclude>(4, [](Exclude& m) -> auto& { return m.indexMethod; }),
    rows::field<Exclude>(5, [](Exclude& m) -> auto& { return m.buffering; }),
    rows::field<Exclude>(6, [](Exclude& m) -> auto& { return m.fillFactor; }),
    rows::field<Exclude>(7, [](Exclude& m) -> auto& { return m.tablespace; }),
    rows::field<Exclude>(8, [](Exclude& m) -> auto& { return m.predicate; }),
    rows::field<Exclude>(9, [](Exclude& m) -> auto& { return m.isDeferrable; }),
    rows::field<Exclude>(10, [](Exclude& m) -> auto& { return m.isDeferred; }),
    rows::field<Exclude>(11, [](Exclude& m) -> auto& { return m.comment; }),
};

constexpr std::int32_t kKeyFillFactor = CMKeyConstraint_PGSQL::PropFillFactor;
constexpr std::int32_t kExcludeElements = CMExclude_PGSQL::PropElements;

}  // namespace

void CSColumnListPropertyAccessor_PGSQL::_removeAllObjects(std::int32_t id) {
    const CSPropertyRow* row = findRow(id);
    if (row != nullptr && row->kind == CSPropertyKind::StringList) return removeAllStrings(id);
    CSPropertyAccessorBase::_removeAllObjects(id);
}

std::span<const CSPropertyRow> CSUniquePropertyAccessor_PGSQL::properties() const { return kKeyRows; }

std::int32_t CSUniquePropertyAccessor_PGSQL::getInt(std::int32_t id, std::int32_t index) {
    if (id != kKeyFillFactor) return -1;
    return CSColumnListPropertyAccessor_PGSQL::getInt(id, index);
}

void CSPrimaryKeyPropertyAccessor_PGSQL::removeStringAt(std::int32_t id, std::int32_t index) {
    CSPropertyAccessorBase::removeStringAt(id, index);
}

void CSPrimaryKeyPropertyAccessor_PGSQL::moveString(std::int32_t id, std::int32_t from, std::int32_t to) {
    CSPropertyAccessorBase::moveString(id, from, to);
}

std::span<const CSPropertyRow> CSForeignKeyPropertyAccessor_PGSQL::properties() const { return kForeignKeyRows; }

std::span<const CSPropertyRow> CSCheckPropertyAccessor_PGSQL::properties() const { return kCheckRows; }

std::span<const CSPropertyRow> CSExcludePropertyAccessor_PGSQL::properties() const { return kExcludeRows; }

void CSExcludePropertyAccessor_PGSQL::_setObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != kExcludeElements) return CSPropertyAccessorBase::_setObject(id, object, index);
    auto* element = dynamic_cast<CMExcludeElement_PGSQL*>(object);
    if (element == nullptr) return;
    auto* exclude = static_cast<Exclude*>(m_accessedObject);
    CMExcludeElement_PGSQL* replaced = exclude->setElementAt(element, index);
    // The replaced element left the list: unless it is still listed (put back, or listed twice) nobody holds it.
    const auto& elements = exclude->getElements()->items();
    if (replaced != nullptr && std::find(elements.begin(), elements.end(), replaced) == elements.end()) {
        discard(replaced);
    }
}
