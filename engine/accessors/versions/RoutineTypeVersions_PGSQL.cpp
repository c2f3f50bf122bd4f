// Version tables of routines edited as one definition, aggregates and their input types, casts, operators,
// operator classes and their operators, base, enum and pseudo types, domains and sequences.
#include "engine/accessors/versions/CSVersionPropertySupports_PGSQL.h"

namespace {
using versions::addRows;
using versions::below;
using versions::from;
constexpr VersionSpan A = versions::always;
constexpr VersionSpan N = versions::never;
constexpr ChildListGroup WithObject = ChildListGroup::WithObject;
}  // namespace

const VersionPropertyKind& CSFunctionWithFullDefinitionVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {8, from(80000), N, from(80000)},
                {26, A, A, A},
                {31, A, N, A},
            },
        .alterableOf = {},
        .renamable = A,
    };
    return table;
}

const VersionPropertyKind& CSAggregateVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, from(70100), from(70100), from(70400)},
                    {5, from(80000), N, from(80000)},
                    {6, from(70100), N, from(70400)},
                    {7, from(70100), from(70100), N, WithObject},
                    {8, from(90400), from(90400), N, WithObject},
                },
            // Name, owner and comment pass whatever the version, even where they are not alterable.
            .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{0}, {5}, {6}}, .groups = {}},
            .renamable = from(70400),
        };
        addRows(kind.rows, 9, 15, from(70100), from(70100), N);
        addRows(kind.rows, 16, 17, from(80100), from(80100), N);
        addRows(kind.rows, 18, 33, from(90400), from(90400), N);
        addRows(kind.rows, 34, 40, from(90600), from(90600), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSAggregateInputTypeVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(70100), from(70100), N},
                {3, from(70100), from(70100), N},
                {5, from(90400), from(90400), N},
                {6, from(90400), from(90400), N},
            },
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSCastVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows = {{5, from(80200), N, from(80200)}},
            .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{5, from(80200)}}, .groups = {}},
            .renamable = N,
        };
        addRows(kind.rows, 6, 13, A, A, N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSOperatorVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, A, A, N},
                    {5, from(80000), N, from(80000)},
                    {6, A, N, A},
                },
            // Only the estimators pull in their schemas; owner and comment are never answered here.
            .alterableOf = {.form = AlterableOfForm::GroupsOnly,
                            .ids = {},
                            .groups =
                                {
                                    {.members = {{13}, {14}}, .span = from(90600), .testChanged = true},
                                    {.members = {{15}, {16}}, .span = from(90600), .testChanged = true},
                                }},
            .renamable = N,
        };
        addRows(kind.rows, 7, 12, A, A, N);
        addRows(kind.rows, 13, 16, A, A, from(90600));
        addRows(kind.rows, 17, 22, A, A, N);
        // The sort and comparison operators went away with 8.3.
        addRows(kind.rows, 23, 30, below(80300), below(80300), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSOpeartorClassVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, A, A, A},
                    {5, from(80000), N, from(80000)},
                    {6, from(80000), N, from(80000)},
                    {12, from(80300), from(80300), N},
                    {13, A, A, N},
                    {14, A, A, N, WithObject},
                    {15, A, A, N, WithObject},
                },
            .alterableOf = {.form = AlterableOfForm::Filter,
                            .ids = {{0}, {5, from(80000)}, {6, from(80000)}},
                            .groups = {}},
            .renamable = from(70400),
        };
        addRows(kind.rows, 7, 11, A, A, N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSOpeartorClassOperatorVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, N},
                {1, A, A, N},
                {2, A, A, N},
                // Up to and including 8.3.0.
                {3, below(80301), below(80301), N},
                {4, from(90100), from(90100), N},
            },
        .alterableOf = {},
        .renamable = N,
    };
    return table;
}

const VersionPropertyKind& CSTypeBaseVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, A, A, from(80400)},
                    {3, from(80000), N, from(80000)},
                    {6, A, N, A},
                    {21, from(90100), from(90100), N},
                },
            .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{3}, {6}}, .groups = {}},
            .renamable = from(80400),
        };
        addRows(kind.rows, 8, 20, A, A, N);
        addRows(kind.rows, 22, 25, from(80400), from(80400), N);
        addRows(kind.rows, 26, 29, from(70400), from(70400), N);
        addRows(kind.rows, 30, 31, from(80000), from(80000), N);
        addRows(kind.rows, 32, 35, from(80300), from(80300), N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSTypeEnumVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, from(80300), from(80300), from(80300)},
                {3, from(80300), N, from(80300)},
                {6, from(80300), N, from(80300)},
                {37, from(80300), from(80300), from(90100)},
            },
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{3}, {6}, {37, from(90100)}}, .groups = {}},
        .renamable = from(80400),
    };
    return table;
}

const VersionPropertyKind& CSTypePseudoVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, N},
                {3, from(80000), N, from(80000)},
            },
        .alterableOf = {.form = AlterableOfForm::Filter, .ids = {{3}}, .groups = {}},
        .renamable = from(80400),
    };
    return table;
}

const VersionPropertyKind& CSDomainVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table = [] {
        VersionPropertyKind kind{
            .rows =
                {
                    {0, A, A, from(90200)},
                    {5, from(70400), N, from(70400)},
                    {6, A, N, A},
                    {14, from(90100), from(90100), N},
                    {15, from(90100), from(90100), N},
                    {16, A, A, from(70400)},
                    {17, A, A, from(70400)},
                    {18, from(70400), from(70400), from(70400), WithObject, from(70400)},
                },
            .alterableOf = {.form = AlterableOfForm::Unchanged, .ids = {}, .groups = {}},
            .renamable = from(90200),
        };
        addRows(kind.rows, 9, 13, A, A, N);
        return kind;
    }();
    return table;
}

const VersionPropertyKind& CSSequenceVersionPropertySupport_PGSQL::kind() {
    static const VersionPropertyKind table{
        .rows =
            {
                {0, A, A, from(80300)},
                {5, from(80400), N, from(80400)},
                {7, from(70300), N, from(70300)},
                {8, A, A, from(70400)},
                {9, A, A, from(70400)},
                {10, A, A, from(70400)},
                {11, A, A, from(70400)},
                {12, from(70400), from(70400), from(70400)},
                {13, A, A, from(70400)},
                {14, from(70400), from(70400), from(70400)},
                {15, A, A, from(70400)},
                {16, A, A, from(70400)},
                {18, from(80200), N, from(80200)},
                {19, from(80200), N, from(80200)},
            },
        // Everything but the object id and the privileges text; a bound and its "no bound" flag, and the owning
        // table and column, go together.
        .alterableOf = {.form = AlterableOfForm::AllBut,
                        .ids = {{3}, {6}},
                        .groups =
                            {
                                {.members = {{11}, {12}}, .span = from(70400), .testChanged = true},
                                {.members = {{13}, {14}}, .span = from(70400), .testChanged = true},
                                {.members = {{18}, {19}}, .span = from(80200), .testChanged = true},
                            }},
        .renamable = from(80300),
    };
    return table;
}
