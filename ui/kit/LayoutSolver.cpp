// The tableau: every basic symbol's row in terms of the parametric ones. External symbols (the layout's
// variables) are unrestricted; slack, error and dummy symbols are non-negative, dummies pinned at zero.
// The objective row sums the weighted errors; the primal simplex keeps it minimal after an addition or a
// removal, the dual simplex restores feasibility after a constant changed.
#include "ui/kit/LayoutSolver.h"

#include <cmath>
#include <limits>

namespace kit::layout {
namespace {

constexpr double Epsilon = 1e-8;
// Pivots one solve may take; reached only if rounding made the simplex cycle.
constexpr int PivotLimit = 100000;

bool nearZero(double v) { return std::abs(v) < Epsilon; }

}  // namespace

double Solver::Row::coefficientFor(Symbol s) const {
    auto it = cells.find(s);
    return it == cells.end() ? 0.0 : it->second;
}

void Solver::Row::insert(Symbol s, double coefficient) {
    double& c = cells[s];
    c += coefficient;
    if (nearZero(c)) cells.erase(s);
}

void Solver::Row::insert(const Row& other, double coefficient) {
    constant += other.constant * coefficient;
    for (auto& [s, c] : other.cells) insert(s, c * coefficient);
}

void Solver::Row::solveFor(Symbol s) {
    double coefficient = -1.0 / cells[s];
    cells.erase(s);
    constant *= coefficient;
    for (auto& cell : cells) cell.second *= coefficient;
}

void Solver::Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

void Solver::Row::substitute(Symbol s, const Row& row) {
    auto it = cells.find(s);
    if (it == cells.end()) return;
    double coefficient = it->second;
    cells.erase(it);
    insert(row, coefficient);
}

void Solver::Row::reverseSign() {
    constant = -constant;
    for (auto& cell : cells) cell.second = -cell.second;
}

int Solver::newVariable() {
    int v = nextVariable_++;
    variables_[v] = make(Kind::External);
    return v;
}

Solver::Symbol Solver::external(int variable) {
    auto it = variables_.find(variable);
    if (it != variables_.end()) return it->second;
    return variables_[variable] = make(Kind::External);
}

double Solver::value(int variable) const {
    auto v = variables_.find(variable);
    if (v == variables_.end()) return 0;
    auto row = state_.rows.find(v->second);
    return row == state_.rows.end() ? 0.0 : row->second.constant;
}

Solver::Row Solver::createRow(const Expression& e, Relation relation, double strength, Tag& tag) {
    Row row;
    row.constant = e.constant;
    for (const Term& t : e.terms) {
        if (nearZero(t.coefficient)) continue;
        Symbol s = external(t.variable);
        auto basic = state_.rows.find(s);
        if (basic != state_.rows.end()) row.insert(basic->second, t.coefficient);
        else row.insert(s, t.coefficient);
    }
    bool required = strength < 0;
    if (relation != Relation::Equal) {
        // expression <= 0 becomes expression + slack = 0; >= 0 becomes expression - slack = 0.
        double coefficient = relation == Relation::LessOrEqual ? 1.0 : -1.0;
        tag.marker = make(Kind::Slack);
        row.insert(tag.marker, coefficient);
        tag.markerCoefficient = coefficient;
        if (!required) {
            tag.other = make(Kind::Error);
            row.insert(tag.other, -coefficient);
            state_.objective.insert(tag.other, strength);
        }
    } else if (required) {
        tag.marker = make(Kind::Dummy);
        row.insert(tag.marker, 1.0);
        tag.markerCoefficient = 1.0;
    } else {
        tag.marker = make(Kind::Error);
        tag.other = make(Kind::Error);
        row.insert(tag.marker, -1.0);
        row.insert(tag.other, 1.0);
        tag.markerCoefficient = -1.0;
        state_.objective.insert(tag.marker, strength);
        state_.objective.insert(tag.other, strength);
    }
    if (row.constant < 0) row.reverseSign();
    return row;
}

Solver::Symbol Solver::chooseSubject(const Row& row, const Tag& tag) {
    for (auto& [s, c] : row.cells)
        if (s.kind == Kind::External) return s;
    for (Symbol s : {tag.marker, tag.other})
        if ((s.kind == Kind::Slack || s.kind == Kind::Error) && row.coefficientFor(s) < 0) return s;
    return {};
}

std::optional<Solver::ConstraintId> Solver::add(const Expression& expression, Relation relation, double strength) {
    State saved = state_;
    Tag tag;
    tag.expression = expression;
    tag.relation = relation;
    tag.strength = strength;
    Row row = createRow(expression, relation, strength, tag);
    if (!addRow(std::move(row), tag)) {
        state_ = std::move(saved);
        infeasible_.clear();
        return std::nullopt;
    }
    ConstraintId id = ++nextConstraint_;
    constraints_[id] = std::move(tag);
    return id;
}

bool Solver::addRow(Row row, const Tag& tag) {
    pivotBudget_ = PivotLimit;
    Symbol subject = chooseSubject(row, tag);
    bool allDummies = true;
    for (auto& [s, c] : row.cells) allDummies = allDummies && s.kind == Kind::Dummy;
    if (!subject.valid() && allDummies) {
        // Nothing left to vary: the constraint is redundant when it already holds, in conflict otherwise.
        if (!nearZero(row.constant)) return false;
        subject = tag.marker;
    }
    if (!subject.valid()) {
        if (!addWithArtificialVariable(row)) return false;
    } else {
        row.solveFor(subject);
        substitute(subject, row);
        state_.rows[subject] = std::move(row);
    }
    return optimize(state_.objective);
}

bool Solver::addWithArtificialVariable(const Row& row) {
    Symbol art = make(Kind::Slack);
    state_.rows[art] = row;
    artificial_ = row;
    bool ok = optimize(*artificial_);
    bool success = ok && nearZero(artificial_->constant);
    artificial_.reset();
    if (!ok) return false;
    auto it = state_.rows.find(art);
    if (it != state_.rows.end()) {
        Row r = std::move(it->second);
        state_.rows.erase(it);
        if (r.cells.empty()) return success;
        Symbol entering = anyPivotableSymbol(r);
        if (!entering.valid()) return false;
        r.solveFor(art, entering);
        substitute(entering, r);
        state_.rows[entering] = std::move(r);
    }
    for (auto& [s, r] : state_.rows) r.cells.erase(art);
    state_.objective.cells.erase(art);
    return success;
}

void Solver::substitute(Symbol s, const Row& row) {
    for (auto& [basic, r] : state_.rows) {
        r.substitute(s, row);
        if (basic.restricted() && r.constant < 0) infeasible_.push_back(basic);
    }
    state_.objective.substitute(s, row);
    if (artificial_) artificial_->substitute(s, row);
}

Solver::Symbol Solver::enteringSymbol(const Row& objective) const {
    // The lowest-numbered improving symbol (Bland's rule: no cycling).
    for (auto& [s, c] : objective.cells)
        if (s.kind != Kind::Dummy && c < 0) return s;
    return {};
}

Solver::Symbol Solver::leavingSymbol(Symbol entering) const {
    double ratio = std::numeric_limits<double>::max();
    Symbol found;
    for (auto& [s, r] : state_.rows) {
        if (!s.restricted()) continue;
        double c = r.coefficientFor(entering);
        if (c >= 0) continue;
        double q = -r.constant / c;
        if (q < ratio) {
            ratio = q;
            found = s;
        }
    }
    return found;
}

bool Solver::optimize(Row& objective) {
    while (pivotBudget_-- > 0) {
        Symbol entering = enteringSymbol(objective);
        if (!entering.valid()) return true;
        Symbol leaving = leavingSymbol(entering);
        if (!leaving.valid()) return false;  // unbounded: cannot happen with an objective of errors
        Row r = std::move(state_.rows[leaving]);
        state_.rows.erase(leaving);
        r.solveFor(leaving, entering);
        substitute(entering, r);
        state_.rows[entering] = std::move(r);
    }
    return false;
}

Solver::Symbol Solver::dualEnteringSymbol(const Row& row) const {
    double ratio = std::numeric_limits<double>::max();
    Symbol found;
    for (auto& [s, c] : row.cells) {
        if (c <= 0 || s.kind == Kind::Dummy) continue;
        double q = state_.objective.coefficientFor(s) / c;
        if (q < ratio) {
            ratio = q;
            found = s;
        }
    }
    return found;
}

bool Solver::dualOptimize() {
    while (!infeasible_.empty()) {
        if (pivotBudget_-- <= 0) return false;
        Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        auto it = state_.rows.find(leaving);
        if (it == state_.rows.end() || nearZero(it->second.constant) || it->second.constant >= 0) continue;
        Symbol entering = dualEnteringSymbol(it->second);
        if (!entering.valid()) return false;  // no way back to a feasible tableau
        Row r = std::move(it->second);
        state_.rows.erase(it);
        r.solveFor(leaving, entering);
        substitute(entering, r);
        state_.rows[entering] = std::move(r);
    }
    return true;
}

Solver::Symbol Solver::anyPivotableSymbol(const Row& row) {
    for (auto& [s, c] : row.cells)
        if (s.kind == Kind::Slack || s.kind == Kind::Error) return s;
    return {};
}

Solver::Symbol Solver::markerLeavingSymbol(Symbol marker) const {
    double r1 = std::numeric_limits<double>::max(), r2 = r1;
    Symbol first, second, third;
    for (auto& [s, r] : state_.rows) {
        double c = r.coefficientFor(marker);
        if (c == 0) continue;
        if (!s.restricted()) {
            third = s;
        } else if (c < 0) {
            double q = -r.constant / c;
            if (q < r1) {
                r1 = q;
                first = s;
            }
        } else {
            double q = r.constant / c;
            if (q < r2) {
                r2 = q;
                second = s;
            }
        }
    }
    return first.valid() ? first : second.valid() ? second : third;
}

void Solver::removeFromTableau(const Tag& tag) {
    for (Symbol s : {tag.marker, tag.other}) {
        if (s.kind != Kind::Error) continue;
        auto basic = state_.rows.find(s);
        if (basic != state_.rows.end()) state_.objective.insert(basic->second, -tag.strength);
        else state_.objective.insert(s, -tag.strength);
    }
    auto basic = state_.rows.find(tag.marker);
    if (basic != state_.rows.end()) {
        state_.rows.erase(basic);
    } else {
        Symbol leaving = markerLeavingSymbol(tag.marker);
        if (leaving.valid()) {
            Row r = std::move(state_.rows[leaving]);
            state_.rows.erase(leaving);
            r.solveFor(leaving, tag.marker);
            substitute(tag.marker, r);
        }
    }
    pivotBudget_ = PivotLimit;
    optimize(state_.objective);
}

void Solver::remove(ConstraintId id) {
    auto it = constraints_.find(id);
    if (it == constraints_.end()) return;
    Tag tag = std::move(it->second);
    constraints_.erase(it);
    removeFromTableau(tag);
    infeasible_.clear();
}

bool Solver::setConstant(ConstraintId id, double constant) {
    auto it = constraints_.find(id);
    if (it == constraints_.end()) return false;
    Tag& tag = it->second;
    double delta = constant - tag.expression.constant;
    if (nearZero(delta)) return true;
    tag.expression.constant = constant;
    auto basicMarker = state_.rows.find(tag.marker);
    if (tag.marker.kind == Kind::Dummy && basicMarker != state_.rows.end()) {
        // A redundant required equality: it may hold again or be in conflict now; added anew.
        Tag copy = tag;
        removeFromTableau(copy);
        constraints_.erase(it);
        Tag fresh;
        fresh.expression = copy.expression;
        fresh.relation = copy.relation;
        fresh.strength = copy.strength;
        State saved = state_;
        Row row = createRow(fresh.expression, fresh.relation, fresh.strength, fresh);
        if (!addRow(std::move(row), fresh)) {
            state_ = std::move(saved);
            infeasible_.clear();
            return false;
        }
        constraints_[id] = std::move(fresh);
        return true;
    }
    // A new constant is the old row with the marker shifted by delta over its coefficient.
    State saved = state_;
    double shift = delta / tag.markerCoefficient;
    if (basicMarker != state_.rows.end()) {
        basicMarker->second.constant -= shift;
        if (basicMarker->second.constant < 0) infeasible_.push_back(tag.marker);
    } else {
        for (auto& [s, r] : state_.rows) {
            double c = r.coefficientFor(tag.marker);
            if (c == 0) continue;
            r.constant += c * shift;
            if (s.restricted() && r.constant < 0) infeasible_.push_back(s);
        }
        state_.objective.constant += state_.objective.coefficientFor(tag.marker) * shift;
    }
    pivotBudget_ = PivotLimit;
    if (dualOptimize()) return true;
    state_ = std::move(saved);
    infeasible_.clear();
    Tag old = std::move(tag);
    constraints_.erase(id);
    old.expression.constant -= delta;
    removeFromTableau(old);
    return false;
}

}  // namespace kit::layout
