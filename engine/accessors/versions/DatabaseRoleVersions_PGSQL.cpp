// Version tables of databases, schemas, tablespaces, views and materialized views, roles, role members, users
// and groups, foreign servers with their options, user mappings with their options, and privilege collections.
#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"

namespace {
using versions::below;
using versions::between;
using versions::from;
constexpr VersionSpan A = versions::always;
constexpr VersionSpan N = versions::never;
constexpr ChildListGroup WithObject = ChildListGroup::WithObject;
constexpr ChildListGroup Apart = ChildListGroup::Apart;

AlterableOfRule unchanged() { return {.form = AlterableOfForm::Unchanged, .ids = {}, .groups = {}}; }
// Everything but the object id and the access privileges text.
AlterableOfRule allButIdAndPrivileges() { return {.form = AlterableOfForm::AllBut, .ids = {{3}, {6}}, .groups = {}}; }

// An option record: name and value, from 8.4, creatable and alterable wherever supported.
VersionPropertyKind optionKind() {
    return {.rows = {{0, from(80400), from(80400), from(80400)}, {3, from(80400), from(80400), from(80400)}},
            .alterableOf = unchanged(),
            .renamable = N};
}
}  // namespace

const VersionPropertyKind& CSCatalogVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, from(70400)},
                {3, A, A, from(80000)},
                {4, from(80000), from(80000), from(80400)},
                // The database path gave way to tablespaces.
                {5, below(80000), below(80000), N},
                {7, A, A, N},
                {8, from(80100), from(80100), from(80100)},
                {10, A, N, A},
                {13, from(80400), from(80400), N},
                {14, from(80400), from(80400), N},
                {15, from(90500), from(90500), from(90500)},
                {16, from(90500), from(90500), from(90500)},
                {17, A, A, N},
            },
        .alterableOf = {},
        .renamable = from(70400),
    };
    return table;
}

const VersionPropertyKind& CSSchemaVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows = {{0, A, A, from(70400)}, {3, A, A, from(80000)}, {5, A, N, A}},
        .alterableOf = {},
        .renamable = from(70400),
    };
    return table;
}

const VersionPropertyKind& CSTablespaceVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows = {{0, A, A, A}, {3, A, A, A}, {4, A, A, N}, {8, from(80200), N, from(80200)}},
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{0}, {3}, {8, from(80200)}}, .groups = {}},
        .renamable = from(80000),
    };
    return table;
}

const VersionPropertyKind& CSViewVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {4, A, N, A},
                {5, A, A, N},
                {6, A, N, A},
                {7, from(90200), from(90200), from(90200)},
                {8, from(90400), from(90400), from(90400)},
                {9, A, N, N, Apart},
            },
        // A new name, security barrier or check option rewrites all three, as far as the version knows them.
        .alterableOf = {.form = AlterableOfForm::Filter,
                        .ids = {{4}, {6}},
                        .groups = {{.members = {{0}, {7, from(90200)}, {8, from(90400)}}, .testChanged = true}}},
        .renamable = A,
    };
    return table;
}

const VersionPropertyKind& CSMaterializedViewVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {4, A, N, A},
                {5, A, A, A},
                {6, A, A, A},
                {7, A, A, N},
                {8, A, A, N},
                {9, A, N, A},
                {13, A, N, N, Apart},
            },
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{4}, {9}}, .groups = {}},
        .renamable = A,
    };
    return table;
}

// Roles came with 8.1: the supported set is empty before, the creatable and alterable sets are not.
const VersionPropertyKind& CSRoleVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, from(80100), A, A},
                    {5, from(80200), N, from(80200)},
                    {15, between(80100, 90500), below(90500), below(90500)},
                    {16, from(90100), from(90100), from(90100)},
                    {17, from(90500), from(90500), from(90500)},
                    {18, from(80100), N, N, Apart},
                    {19, from(80100), N, N, Apart},
                },
            .alterableOf = unchanged(),
            .renamable = from(80100),
        };
        for (std::int32_t id = 6; id <= 14; ++id) {
            kind.rows.push_back({id, from(80100), A, A});
        }
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSRoleMemberVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(80100), from(80100), from(80100)},
                {3, from(80100), from(80100), from(80100)},
                {4, from(80100), from(80100), from(80100)},
            },
        .alterableOf = unchanged(),
        .renamable = from(80100),
    };
    return table;
}

const VersionPropertyKind& CSUserVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(70300), A, A},
                {5, from(70300), A, A},
                {6, from(70300), A, A},
                {7, from(70300), A, A},
                {8, from(70300), A, A},
                {9, from(70300), A, A},
                {10, from(70300), A, A},
            },
        .alterableOf = unchanged(),
        .renamable = from(70400),
    };
    return table;
}

const VersionPropertyKind& CSGroupVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows = {{0, from(70300), A, A}, {5, from(70300), A, A}},
        .alterableOf = unchanged(),
        .renamable = from(80000),
    };
    return table;
}

// The property sets start with 8.4; the child lists do not depend on the version.
const VersionPropertyKind& CSForeignServerVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(80400), from(80400), from(80400)},
                {5, from(80400), N, from(80400)},
                {7, from(80400), N, from(80400)},
                {8, from(80400), from(80400), N},
                {9, from(80400), from(80400), from(80400)},
                {10, from(80400), from(80400), from(80400)},
                {11, from(80400), from(80400), from(80400)},
                {12, from(80400), from(80400), from(80400), WithObject},
                {14, from(80400), from(80400), N},
                {15, from(80400), from(80400), from(80400)},
                {16, from(80400), N, N, Apart},
            },
        .alterableOf = allButIdAndPrivileges(),
        .renamable = from(90200),
    };
    return table;
}

const VersionPropertyKind& CSForeignServerOptionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = optionKind();
    return table;
}

const VersionPropertyKind& CSForeignServerUserMappingOptionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = optionKind();
    return table;
}

const VersionPropertyKind& CSForeignServerUserMappingVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(80400), from(80400), from(80400)},
                {3, from(80400), from(80400), from(80400)},
                {4, from(80400), from(80400), from(80400)},
                {5, from(80400), from(80400), from(80400), WithObject},
            },
        .alterableOf = unchanged(),
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSPrivilegeCollectionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{.rows = {}, .alterableOf = {}, .renamable = N};
    return table;
}
