// Version tables of tables and the parts the table designer edits as rows of their own: columns, keys, checks,
// exclusion elements, indexes and their columns, partitions and triggers.
#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"

namespace {
using versions::below;
using versions::from;
constexpr VersionSpan A = versions::always;
constexpr VersionSpan N = versions::never;
constexpr ChildListGroup WithObject = ChildListGroup::WithObject;
constexpr ChildListGroup Apart = ChildListGroup::Apart;
}  // namespace

const VersionPropertyKind& CSTableVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                // Listed on every version although no accessor gives it a meaning.
                {2, A, N, N},
                {7, below(120000), below(120000), below(120000)},
                {8, A, N, A},
                {9, A, N, A},
                {11, A, A, from(80200)},
                {12, from(80200), A, A},
                {13, from(90100), A, from(90500)},
                {14, from(80000), A, A},
                {15, A, N, A},
                {16, A, A, A, WithObject},
                {17, A, A, A, WithObject},
                {18, A, A, A, WithObject},
                {19, A, A, A, WithObject},
                {20, A, A, A, WithObject},
                {21, from(90000), A, A, WithObject},
                {22, A, N, N, Apart},
                {23, A, N, N, Apart},
                {24, A, N, N, Apart},
                {25, from(90100), A, N},
                {26, from(90100), A, from(90100)},
                {30, from(100000), from(100000), N},
                {33, from(100000), from(100000), N, WithObject, from(100000)},
                {34, from(100000), N, N, Apart, from(100000)},
            },
        .alterableOf = {},
        .renamable = A,
    };
    return table;
}

const VersionPropertyKind& CSTableFieldVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {4, A, A, A},
                {5, A, A, A},
                {6, A, A, A},
                {8, A, A, A},
                {9, A, A, A},
                {10, A, A, A},
                {11, from(90100), A, A},
                {12, from(90100), A, A},
                {13, A, A, A},
                {14, A, A, A},
                {15, A, A, A},
                {16, A, N, A},
                {18, from(90200), A, A},
                {19, from(100000), from(100000), from(100000)},
                {20, from(100000), from(100000), from(100000)},
                {21, from(100000), from(100000), from(100000)},
                {22, from(100000), from(100000), from(100000)},
                {23, from(100000), from(100000), from(100000)},
                {24, N, from(100000), from(100000)},
                {25, from(100000), from(100000), from(100000)},
                {26, N, from(100000), from(100000)},
                {27, from(100000), from(100000), from(100000)},
            },
        // Any part of the data type, the default or an identity bound pulls in the rest of it.
        .alterableOf = {.form = AlterableOfForm::Unchanged,
                        .ids = {},
                        .groups =
                            {
                                {.members = {{14}, {15}}},
                                {.members = {{5}, {6}}},
                                {.members = {{11}, {12}}},
                                {.members = {{4}, {5}, {6}, {8}, {9}, {10}, {11}, {12}}},
                                {.members = {{23}, {24}}, .span = from(100000)},
                                {.members = {{25}, {26}}, .span = from(100000)},
                            }},
        .renamable = A,
    };
    return table;
}

const VersionPropertyKind& CSPrimaryKeyVersionPropertySupport_PGSQL::kind() {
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

const VersionPropertyKind& CSForeignKeyVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, from(90200)},
                {3, A, A, N},
                {4, A, A, N},
                {5, A, A, N},
                {6, A, A, N},
                {7, A, A, N},
                {8, A, A, N},
                {9, A, N, A},
                {10, A, A, N},
                {11, A, A, from(90400)},
                {12, A, A, from(90400)},
            },
        .alterableOf = {.form = AlterableOfForm::Unchanged, .ids = {}, .groups = {{.members = {{11}, {12}}}}},
        .renamable = from(90200),
    };
    return table;
}

const VersionPropertyKind& CSCheckVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, from(90200)},
                {3, A, A, N},
                {4, A, N, A},
                {5, from(90200), A, N},
            },
        .alterableOf = {},
        .renamable = from(90200),
    };
    return table;
}

const VersionPropertyKind& CSExcludeElementVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, N},
                {3, A, A, N},
                {4, A, A, N},
                {5, A, A, N},
                {6, A, A, N},
                {7, A, A, N},
                {8, A, A, N},
            },
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSIndexVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {7, A, N, A},
                {8, A, A, N},
                {9, from(80200), from(80200), N},
                {10, A, N, A},
                {11, A, A, N},
                {12, from(80200), from(80200), from(80200)},
                {13, from(80400), from(80400), from(80400)},
                {14, from(90200), from(90200), from(90200)},
                {15, from(90500), from(90500), from(90500)},
                {16, from(90500), from(90500), from(90500)},
                {17, from(80000), from(80000), from(80000)},
                {18, A, A, N},
                {19, A, A, N},
                {20, A, A, N, WithObject},
            },
        // The name is alterable on every version but only passes from the version that renames indexes.
        .alterableOf = {.form = AlterableOfForm::Filter,
                        .ids = {{7},
                                {10},
                                {0, from(80000)},
                                {17, from(80000)},
                                {12, from(80200)},
                                {13, from(80400)},
                                {14, from(90200)},
                                {15, from(90500)},
                                {16, from(90500)}},
                        .groups = {}},
        .renamable = from(80000),
    };
    return table;
}

const VersionPropertyKind& CSIndexFieldVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, N},
                {3, from(90100), from(90100), N},
                {4, from(90100), from(90100), N},
                {5, A, A, N},
                {6, A, A, N},
                {7, from(80300), from(80300), N},
                {8, from(80300), from(80300), N},
            },
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSPartitionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(100000), from(100000), N},
                {3, from(100000), from(100000), N},
                {4, from(100000), from(100000), N},
                {5, from(100000), from(100000), N},
                {6, from(100000), from(100000), N},
            },
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSTriggerVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, A},
                {6, A, N, A},
                {8, A, A, N},
                {10, A, A, N},
                {11, A, A, N},
                {12, A, A, N},
                {13, A, A, N},
                {14, A, A, N},
                {15, from(80400), A, N},
                {16, from(90000), A, N},
                {17, A, A, N},
                {18, A, A, N},
                {19, A, A, N},
                {20, A, A, N},
                {21, from(90000), A, N},
                {22, A, A, N},
                {23, A, A, N},
                {24, A, A, N},
                {25, A, A, N},
                {26, from(80100), N, from(80100)},
            },
        .alterableOf = {},
        .renamable = A,
    };
    return table;
}
