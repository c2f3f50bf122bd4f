// Grant entries and the privilege manager's collection by property id.
#include "engine/accessors/CSPrivilegePropertyAccessor_PGSQL.h"

#include <stdexcept>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilege_PGSQL.h"

namespace {

using Privilege = CMPrivilege_PGSQL;
using Collection = CMPrivilegeCollection_PGSQL;
using Kinds = CMPrivilegeCollectionBase_PGSQL;
namespace Rule = CSPropertyRule;
namespace Keyword = PrivilegeObjectKind_PGSQL;

const CSPropertyRow kPrivilegeRows[] = {
    rows::field<Privilege>(0, [](Privilege& m) -> auto& { return m.name; }),
    rows::field<Privilege>(1, [](Privilege& m) -> auto& { return m.oldName; }),
    rows::readOnly<Privilege>(2, [](Privilege& m) -> auto& { return m.name; }),
    rows::field<Privilege>(3, [](Privilege& m) -> auto& { return m.schema; }),
    rows::field<Privilege>(4, [](Privilege& m) -> auto& { return m.database; }),
    rows::field<Privilege>(5, [](Privilege& m) -> auto& { return m.columnOrArguments; }),
    rows::objects<Privilege>(6, [](Privilege& m) { return m.getTypeStates(); }, Rule::Owned | Rule::AppendOnly),
    rows::field<Privilege>(7, [](Privilege& m) -> auto& { return m.object; }),
    rows::field<Privilege>(8, [](Privilege& m) -> auto& { return m.grantee; }),
    rows::field<Privilege>(9, [](Privilege& m) -> auto& { return m.objectKind; }),
    rows::field<Privilege>(10, [](Privilege& m) -> auto& { return m.groupGrantee; }),
};

// The keyword an entry inserted into the collection's list of a kind is given.
constexpr const char* keywordOf(int kind) {
    switch (kind) {
        case Kinds::PrivilegesOnDatabases: return Keyword::Catalog;
        case Kinds::PrivilegesOnSchemas: return Keyword::Schema;
        case Kinds::PrivilegesOnTablespaces: return Keyword::Tablespace;
        case Kinds::PrivilegesOnLanguages: return Keyword::Language;
        case Kinds::PrivilegesOnFunctions: return Keyword::Function;
        case Kinds::PrivilegesOnTables: return Keyword::Table;
        case Kinds::PrivilegesOnViews: return Keyword::View;
        case Kinds::PrivilegesOnMaterializedViews: return Keyword::MaterializedView;
        case Kinds::PrivilegesOnSequences: return Keyword::Sequence;
        case Kinds::PrivilegesOnColumns: return Keyword::Column;
        case Kinds::PrivilegesOnForeignDataWrappers: return Keyword::ForeignDataWrapper;
        default: return Keyword::ForeignServer;
    }
}

template <int Kind>
struct CollectionList {
    static constexpr CSPropertyHooks hooks = [] {
        CSPropertyHooks h = rows::listHooks<Collection>([](Collection& m) { return m.getPrivileges(Kind); });
        h.afterInsert = [](CMObject*, CMObject* entry) { static_cast<Privilege*>(entry)->objectKind = keywordOf(Kind); };
        return h;
    }();
};

template <int Kind>
CSPropertyRow entries(std::int32_t id) {
    return rows::computed(id, CSPropertyKind::ObjectList, &CollectionList<Kind>::hooks, Rule::Owned | Rule::Parented);
}

const CSPropertyRow kCollectionRows[] = {
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    entries<Kinds::PrivilegesOnDatabases>(3),
    entries<Kinds::PrivilegesOnSchemas>(4),
    entries<Kinds::PrivilegesOnTablespaces>(5),
    entries<Kinds::PrivilegesOnLanguages>(6),
    entries<Kinds::PrivilegesOnFunctions>(7),
    entries<Kinds::PrivilegesOnTables>(8),
    entries<Kinds::PrivilegesOnColumns>(9),
    entries<Kinds::PrivilegesOnViews>(10),
    entries<Kinds::PrivilegesOnMaterializedViews>(11),
    entries<Kinds::PrivilegesOnSequences>(12),
    entries<Kinds::PrivilegesOnForeignServers>(13),
    entries<Kinds::PrivilegesOnForeignDataWrappers>(14),
};

Collection::FilterTypes* filterSet(CMObject* model, std::int32_t id) {
    return static_cast<Collection*>(model)->getFilterTypes(id);
}

bool inside(const Collection::FilterTypes& set, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < set.size();
}

}  // namespace

std::span<const CSPropertyRow> CSPrivilegePropertyAccessor_PGSQL::properties() const { return kPrivilegeRows; }

std::span<const CSPropertyRow> CSPrivilegeCollectionPropertyAccessor_PGSQL::properties() const {
    return kCollectionRows;
}

std::int32_t CSPrivilegeCollectionPropertyAccessor_PGSQL::getInt(std::int32_t id, std::int32_t index) {
    const Collection::FilterTypes* set = filterSet(m_accessedObject, id);
    if (set == nullptr) return -1;
    if (!inside(*set, index)) throw std::out_of_range("privilege type set index");
    return (*set)[static_cast<std::size_t>(index)];
}

std::int32_t CSPrivilegeCollectionPropertyAccessor_PGSQL::getCount(std::int32_t id) {
    if (const Collection::FilterTypes* set = filterSet(m_accessedObject, id)) return static_cast<std::int32_t>(set->size());
    return CSPropertyAccessorBase::getCount(id);
}

void CSPrivilegeCollectionPropertyAccessor_PGSQL::setInt(std::int32_t id, std::int32_t value, std::int32_t index) {
    Collection::FilterTypes* set = filterSet(m_accessedObject, id);
    if (set == nullptr) return;
    if (!inside(*set, index)) throw std::out_of_range("privilege type set index");
    (*set)[static_cast<std::size_t>(index)] = value;
}

void CSPrivilegeCollectionPropertyAccessor_PGSQL::insertInt(std::int32_t id, std::int32_t value, std::int32_t index) {
    static_cast<Collection*>(m_accessedObject)->insertFilterType(value, index, id);
}

void CSPrivilegeCollectionPropertyAccessor_PGSQL::removeInt(std::int32_t id, std::int32_t value) {
    static_cast<Collection*>(m_accessedObject)->removeFilterType(value, id);
}

void CSPrivilegeCollectionPropertyAccessor_PGSQL::removeIntAt(std::int32_t id, std::int32_t index) {
    Collection::FilterTypes* set = filterSet(m_accessedObject, id);
    if (set != nullptr && inside(*set, index)) set->erase(set->begin() + index);
}

void CSPrivilegeCollectionPropertyAccessor_PGSQL::removeAllInts(std::int32_t id) {
    if (Collection::FilterTypes* set = filterSet(m_accessedObject, id)) set->clear();
}
