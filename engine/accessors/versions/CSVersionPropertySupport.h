// The one engine behind every kind's version property support: a kind is a constant table (one row per property
// id with the versions in which it is supported, creatable and alterable, and its child list), its rule for the
// properties an alteration covers, and the versions in which it can be renamed.
#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/accessors/versions/ICSVersionPropertySupport.h"

// The server versions [from, below) in which something holds, in PostgreSQL's numeric form (90600 is 9.6, 100000
// is 10). Versions are compared as unsigned numbers.
struct VersionSpan {
    std::uint64_t from = 0;
    std::uint64_t below = std::numeric_limits<std::uint64_t>::max();

    constexpr bool holds(std::uint64_t version) const { return version >= from && version < below; }
};

namespace versions {
inline constexpr VersionSpan always{};
inline constexpr VersionSpan never{1, 0};
constexpr VersionSpan from(std::uint64_t version) { return {version, std::numeric_limits<std::uint64_t>::max()}; }
constexpr VersionSpan below(std::uint64_t version) { return {0, version}; }
constexpr VersionSpan between(std::uint64_t fromVersion, std::uint64_t belowVersion) {
    return {fromVersion, belowVersion};
}
}  // namespace versions

enum class ChildListGroup : std::uint8_t {
    None,
    // Handled with the object (obtainSupportedChildLists).
    WithObject,
    // Objects of their own, handled apart (obtainSupportedChildLists2).
    Apart,
};

struct VersionPropertyRow {
    std::int32_t id;
    VersionSpan supported;
    VersionSpan creatable;
    VersionSpan alterable;
    ChildListGroup childList = ChildListGroup::None;
    VersionSpan childListSpan = versions::always;
};

namespace versions {
// Adds rows for the ids [first, last], each with the same three conditions.
void addRows(std::vector<VersionPropertyRow>& rows, std::int32_t first, std::int32_t last, VersionSpan supported,
             VersionSpan creatable, VersionSpan alterable);
}  // namespace versions

struct VersionedPropertyId {
    std::int32_t id;
    VersionSpan span = versions::always;
};

// When the tested set holds one of the group's members that the version knows, every such member is added.
struct CompanionGroup {
    std::vector<VersionedPropertyId> members;
    VersionSpan span = versions::always;
    // Tested against the changed set itself rather than the result built so far.
    bool testChanged = false;
};

enum class AlterableOfForm : std::uint8_t {
    // Nothing, whatever changed.
    Empty,
    // The changed set itself.
    Unchanged,
    // The changed set without the listed ids.
    AllBut,
    // The listed ids that changed, each in its versions.
    Filter,
    // Only what the companion groups add.
    GroupsOnly,
};

struct AlterableOfRule {
    AlterableOfForm form = AlterableOfForm::Empty;
    std::vector<VersionedPropertyId> ids;
    // Applied in order after the form.
    std::vector<CompanionGroup> groups;
};

struct VersionPropertyKind {
    std::vector<VersionPropertyRow> rows;
    AlterableOfRule alterableOf;
    VersionSpan renamable = versions::never;
};

// The shared engine; each kind's class only hands it its table.
class CSVersionPropertySupport : public ICSVersionPropertySupport {
public:
    CSVersionPropertySupport(const VersionPropertyKind& kind, std::uint64_t serverVersion)
        : m_kind(kind), m_serverVersion(serverVersion) {}

    std::set<std::int32_t> obtainSupportedProperties() const override;
    std::set<std::int32_t> obtainCreatableProperties() const override;
    std::set<std::int32_t> obtainAlterableProperties() const override;
    std::set<std::int32_t> obtainAlterablePropertiesOf(const std::set<std::int32_t>& changed) const override;
    std::set<std::int32_t> obtainSupportedChildLists() const override;
    std::set<std::int32_t> obtainSupportedChildLists2() const override;
    bool isSupported() const override;

    std::uint64_t getServerVersion() const { return m_serverVersion; }

private:
    std::set<std::int32_t> idsWhere(VersionSpan VersionPropertyRow::*column) const;
    std::set<std::int32_t> childListsOf(ChildListGroup group) const;

    const VersionPropertyKind& m_kind;
    std::uint64_t m_serverVersion;
};
