// An incremental simplex solver for linear equalities and inequalities with required and weighted
// strengths: required constraints hold exactly or are refused, weighted ones are met as far as their
// weights allow. Constants of constraints already in the tableau change in place, re-solved by the dual
// simplex.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kit::layout {

struct Term {
    int variable = 0;
    double coefficient = 1;
};

// The sum of the terms plus the constant.
struct Expression {
    std::vector<Term> terms;
    double constant = 0;
};

enum class Relation { LessOrEqual, Equal, GreaterOrEqual };

// A constraint's strength: required, or a weight (larger wins).
inline constexpr double Required = -1;

class Solver {
public:
    using ConstraintId = int;

    int newVariable();
    // Adds `expression relation 0`; nothing when a required constraint cannot hold beside the others
    // (the tableau is left as it was).
    std::optional<ConstraintId> add(const Expression& expression, Relation relation, double strength);
    void remove(ConstraintId id);
    // Replaces the expression's constant of a constraint in the tableau. False when a required constraint
    // can no longer hold: it is then taken out, everything else as before.
    bool setConstant(ConstraintId id, double constant);
    double value(int variable) const;
    bool contains(ConstraintId id) const { return constraints_.count(id) != 0; }

private:
    enum class Kind : std::uint8_t { Invalid, External, Slack, Error, Dummy };
    struct Symbol {
        std::uint32_t id = 0;
        Kind kind = Kind::Invalid;
        bool valid() const { return kind != Kind::Invalid; }
        bool restricted() const { return kind != Kind::External; }
        friend bool operator<(const Symbol& a, const Symbol& b) { return a.id < b.id; }
        friend bool operator==(const Symbol& a, const Symbol& b) { return a.id == b.id; }
    };
    struct Row {
        std::map<Symbol, double> cells;
        double constant = 0;
        double coefficientFor(Symbol s) const;
        void insert(Symbol s, double coefficient);
        void insert(const Row& other, double coefficient);
        void solveFor(Symbol s);
        void solveFor(Symbol lhs, Symbol rhs);
        void substitute(Symbol s, const Row& row);
        void reverseSign();
    };
    struct Tag {
        Symbol marker, other;
        Expression expression;
        Relation relation = Relation::Equal;
        double strength = Required;
        double markerCoefficient = 1;  // the marker's coefficient in the row as first written
    };
    struct State {
        std::map<Symbol, Row> rows;
        Row objective;
    };

    Symbol make(Kind kind) { return Symbol{++nextSymbol_, kind}; }
    Symbol external(int variable);
    Row createRow(const Expression& e, Relation relation, double strength, Tag& tag);
    static Symbol chooseSubject(const Row& row, const Tag& tag);
    bool addRow(Row row, const Tag& tag);
    bool addWithArtificialVariable(const Row& row);
    void substitute(Symbol s, const Row& row);
    bool optimize(Row& objective);
    bool dualOptimize();
    Symbol enteringSymbol(const Row& objective) const;
    Symbol dualEnteringSymbol(const Row& row) const;
    Symbol leavingSymbol(Symbol entering) const;
    Symbol markerLeavingSymbol(Symbol marker) const;
    static Symbol anyPivotableSymbol(const Row& row);
    void removeFromTableau(const Tag& tag);

    std::uint32_t nextSymbol_ = 0;
    int nextVariable_ = 0;
    ConstraintId nextConstraint_ = 0;
    std::map<int, Symbol> variables_;
    std::map<ConstraintId, Tag> constraints_;
    State state_;
    std::optional<Row> artificial_;
    std::vector<Symbol> infeasible_;
    int pivotBudget_ = 0;
};

}  // namespace kit::layout
