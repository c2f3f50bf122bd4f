// Version tables of routines edited property by property, composite types and their members, operator-class
// functions, privileges, conversions, rules, unique constraints, partition keys, range types, languages and
// exclusion constraints.
#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"

namespace {
using versions::addRows;
using versions::from;
constexpr VersionSpan A = versions::always;
constexpr VersionSpan N = versions::never;
constexpr ChildListGroup WithObject = ChildListGroup::WithObject;

// When any of the ids changed, all of them, from the given version.
CompanionGroup wholeGroup(std::int32_t first, std::int32_t last, VersionSpan span = A) {
    CompanionGroup group{.members = {}, .span = span, .testChanged = true};
    for (std::int32_t id = first; id <= last; ++id) {
        group.members.push_back({id});
    }
    return group;
}
}  // namespace

const VersionPropertyKind& CSFunctionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, A, A, N},
                    {7, from(110000), from(110000), N},
                    {8, from(80000), N, from(80000)},
                    {18, from(80300), from(80300), N},
                    {19, from(80300), from(80300), N},
                    {24, from(80300), from(80300), N},
                    {25, A, A, N},
                    {28, A, A, N},
                    {29, A, A, N},
                    {31, A, A, A},
                    {32, A, A, N},
                },
            .alterableOf = {},
            .renamable = A,
        };
        addRows(kind.rows, 11, 17, A, A, N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSTypeCompositeVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {3, from(80000), N, from(80000)},
                {6, A, N, A},
                {37, A, A, from(90100), WithObject},
            },
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{6}, {3}, {37, from(90100)}}, .groups = {}},
        .renamable = from(80400),
    };
    return table;
}

const VersionPropertyKind& CSOpeartorClassFunctionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows = {{0, A, A, N}, {1, A, A, N}, {2, A, A, N}},
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSPrivilegeVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows = {{0, A, A, A}},
            .alterableOf = {.form = AlterableOfForm::GroupsOnly, .ids = {}, .groups = {}},
            .renamable = N,
        };
        addRows(kind.rows, 3, 9, A, A, A);
        CompanionGroup group = wholeGroup(3, 9);
        group.members.insert(group.members.begin(), {0});
        kind.alterableOf.groups.push_back(group);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSConversionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, from(70300), from(70300), from(70400)},
                    {5, from(80000), N, from(80000)},
                    {6, from(80000), N, from(80000)},
                },
            .alterableOf = {.form = AlterableOfForm::Filter,
                            .ids = {{0, from(70400)}, {5, from(80000)}, {6, from(80000)}},
                            .groups = {}},
            .renamable = from(70400),
        };
        addRows(kind.rows, 7, 11, from(70300), from(70300), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSRuleVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {3, A, A, A},
                {4, A, N, A},
                {5, A, A, A},
                {6, A, A, A},
                {7, A, A, A},
                {8, A, A, A},
                {9, from(80300), N, from(80300)},
            },
        // A rule is rewritten whole; the comment and the enabled flag alone rewrite nothing.
        .alterableOf = {.form = AlterableOfForm::GroupsOnly,
                        .ids = {},
                        .groups = {{.members = {{0}, {3}, {5}, {6}, {7}, {8}}, .testChanged = true}}},
        .renamable = from(90300),
    };
    return table;
}

const VersionPropertyKind& CSUniqueVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, from(90200)},
                {3, A, A, N},
                {4, from(80200), A, N},
                {5, from(80000), A, N},
                {6, A, N, A},
                {7, A, A, N},
                {8, A, A, N},
            },
        .alterableOf = {},
        .renamable = from(90200),
    };
    return table;
}

const VersionPropertyKind& CSTablePartitionKeyVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{.rows = {{0, from(100000), from(100000), N}}, .alterableOf = {}, .renamable = N};
        addRows(kind.rows, 3, 6, from(100000), from(100000), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSTypeRangeVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, from(90200), from(90200), from(90200)},
                    {3, from(90200), N, from(90200)},
                    {6, from(90200), N, from(90200)},
                },
            .alterableOf = {.form = AlterableOfForm::Filter,
                            .ids = {{6, from(90200)}, {3, from(90200)}},
                            .groups = {}},
            .renamable = A,
        };
        addRows(kind.rows, 37, 46, from(90200), from(90200), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSLanguageVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {5, from(80300), N, from(80300)},
                {7, from(80000), N, from(80000)},
                {8, from(70100), from(70100), N},
                {9, from(70100), from(70100), N},
                {10, from(70300), from(70300), N},
                {11, from(70300), from(70300), N},
                {12, from(70100), from(70100), N},
            },
        // Name, owner and comment pass on every version, unlike the alterable set.
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{0}, {5}, {7}}, .groups = {}},
        .renamable = from(70400),
    };
    return table;
}

const VersionPropertyKind& CSTypeCompositeMemberVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows = {{7, from(90100), from(90100), from(90100)}, {8, from(90100), from(90100), from(90100)}},
            .alterableOf = {.form = AlterableOfForm::GroupsOnly, .ids = {}, .groups = {wholeGroup(1, 8, from(90100))}},
            .renamable = from(90100),
        };
        addRows(kind.rows, 0, 6, A, A, from(90100));
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSExcludeVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, from(90000), A, from(90200)},
                    {3, from(90000), A, N, WithObject},
                    {11, from(90000), N, A},
                },
            .alterableOf = {},
            .renamable = from(90200),
        };
        addRows(kind.rows, 4, 10, from(90000), A, N);
        return kind;
    }();
    return table;
}
