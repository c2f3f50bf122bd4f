// The version property support engine.
#include "engine/accessors/versions/CSVersionPropertySupport.h"

#include <algorithm>

std::set<std::int32_t> CSVersionPropertySupport::idsWhere(VersionSpan VersionPropertyRow::*column) const {
    std::set<std::int32_t> ids;
    for (const VersionPropertyRow& row : m_kind.rows) {
        if ((row.*column).holds(m_serverVersion)) {
            ids.insert(row.id);
        }
    }
    return ids;
}

std::set<std::int32_t> CSVersionPropertySupport::childListsOf(ChildListGroup group) const {
    std::set<std::int32_t> ids;
    for (const VersionPropertyRow& row : m_kind.rows) {
        if (row.childList == group && row.childListSpan.holds(m_serverVersion)) {
            ids.insert(row.id);
        }
    }
    return ids;
}

std::set<std::int32_t> CSVersionPropertySupport::obtainSupportedProperties() const {
    return idsWhere(&VersionPropertyRow::supported);
}

std::set<std::int32_t> CSVersionPropertySupport::obtainCreatableProperties() const {
    return idsWhere(&VersionPropertyRow::creatable);
}

std::set<std::int32_t> CSVersionPropertySupport::obtainAlterableProperties() const {
    return idsWhere(&VersionPropertyRow::alterable);
}

std::set<std::int32_t> CSVersionPropertySupport::obtainAlterablePropertiesOf(
    const std::set<std::int32_t>& changed) const {
    const AlterableOfRule& rule = m_kind.alterableOf;
    std::set<std::int32_t> result;
    switch (rule.form) {
        case AlterableOfForm::Empty:
            return result;
        case AlterableOfForm::Unchanged:
            result = changed;
            break;
        case AlterableOfForm::AllBut:
            result = changed;
            for (const VersionedPropertyId& excluded : rule.ids) {
                result.erase(excluded.id);
            }
            break;
        case AlterableOfForm::Filter:
            for (const VersionedPropertyId& candidate : rule.ids) {
                if (candidate.span.holds(m_serverVersion) && changed.contains(candidate.id)) {
                    result.insert(candidate.id);
                }
            }
            break;
        case AlterableOfForm::GroupsOnly:
            break;
    }
    for (const CompanionGroup& group : rule.groups) {
        if (!group.span.holds(m_serverVersion)) {
            continue;
        }
        std::vector<std::int32_t> known;
        for (const VersionedPropertyId& member : group.members) {
            if (member.span.holds(m_serverVersion)) {
                known.push_back(member.id);
            }
        }
        const std::set<std::int32_t>& tested = group.testChanged ? changed : result;
        if (std::any_of(known.begin(), known.end(), [&](std::int32_t id) { return tested.contains(id); })) {
            result.insert(known.begin(), known.end());
        }
    }
    return result;
}

std::set<std::int32_t> CSVersionPropertySupport::obtainSupportedChildLists() const {
    return childListsOf(ChildListGroup::WithObject);
}

std::set<std::int32_t> CSVersionPropertySupport::obtainSupportedChildLists2() const {
    return childListsOf(ChildListGroup::Apart);
}

bool CSVersionPropertySupport::isSupported() const { return m_kind.renamable.holds(m_serverVersion); }

void versions::addRows(std::vector<VersionPropertyRow>& rows, std::int32_t first, std::int32_t last,
                       VersionSpan supported, VersionSpan creatable, VersionSpan alterable) {
    for (std::int32_t id = first; id <= last; ++id) {
        rows.push_back({id, supported, creatable, alterable});
    }
}
