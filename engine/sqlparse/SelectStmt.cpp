// SELECT scopes and their completion candidates.
#include "engine/sqlparse/SelectStmt.h"

#include <cstring>

#include "engine/sqlparse/CompoundStmt.h"

namespace {

using Text = std::unique_ptr<char[]>;

Text normalized(const char* text, int dialect, bool stringQuotes) {
    return Text(normalizeIdentifier(text, dialect, stringQuotes));
}

bool empty(const char* text) { return text == nullptr || *text == '\0'; }

CompletionItem* addItem(SelectStmt::Items& out, const char* owner, const char* name, const char* alias,
                        std::int32_t kind) {
    CompletionItem* item = newCompletionItem();
    item->owner = copyNonEmptyText(owner);
    item->name = copyNonEmptyText(name);
    item->alias = copyNonEmptyText(alias);
    item->kind = kind;
    out.push_back(item);
    return item;
}

}  // namespace

CODE_UNIT_POOL_DEFINITION(SelectStmt)

SelectStmt::~SelectStmt() {
    releaseCodeUnits(m_selectItems);
    releaseCodeUnits(m_columnNames);
    releaseCodeUnits(m_fromSources);
    releaseCodeUnit(m_where);
    releaseCodeUnit(m_having);
    releaseCodeUnits(m_groupBy);
    releaseCodeUnits(m_windowDefinitions);
    releaseCodeUnits(m_orderBy);
    releaseCodeUnit(m_pivotSource);
    releaseCodeUnit(m_procedureClause);
    releaseCodeUnit(m_top);
    deleteCodeUnitList(m_sharedSources);
    m_resultColumnList.reset();
    // The members shared the list just released.
    if (m_compoundMembers) {
        for (SelectStmt* member : *m_compoundMembers) {
            if (member != nullptr && member->m_sharedSources == m_sharedSources) {
                member->m_sharedSources = nullptr;
            }
        }
    }
    m_sharedSources = nullptr;
    releaseCodeUnits(m_compoundMembers);
}

void SelectStmt::addWindowDefinitions(const CodeUnitList* list) {
    if (list != nullptr) {
        for (CodeUnit* unit : *list) {
            appendCodeUnit(m_windowDefinitions, unit);
        }
    }
}

namespace {

// Replaces an owned unit or list, releasing what it held.
template <class T>
void replaceUnit(T*& slot, T* unit) {
    releaseCodeUnit(slot);
    slot = unit;
}

void replaceList(std::unique_ptr<CodeUnitList>& slot, CodeUnitList* list) {
    releaseCodeUnits(slot);
    slot.reset(list);
}

}  // namespace

void SelectStmt::setWhere(ExprInfo* where) { replaceUnit(m_where, where); }
void SelectStmt::setHaving(ExprInfo* having) { replaceUnit(m_having, having); }
void SelectStmt::setGroupBy(CodeUnitList* list) { replaceList(m_groupBy, list); }
void SelectStmt::setOrderBy(CodeUnitList* list) { replaceList(m_orderBy, list); }
void SelectStmt::setPivotSource(CodeUnit* source) { replaceUnit(m_pivotSource, source); }
void SelectStmt::setProcedureClause(CodeUnit* clause) { replaceUnit(m_procedureClause, clause); }
void SelectStmt::setTop(CodeUnit* top) { replaceUnit(m_top, top); }

const CodeUnitList* SelectStmt::resultColumns() const {
    const SelectStmt* statement = this;
    while (true) {
        if (statement->m_resultColumnList) {
            return statement->m_resultColumnList.get();
        }
        if (statement->m_columnNames) {
            return statement->m_columnNames.get();
        }
        if (!statement->isCompound) {
            return statement->m_selectItems.get();
        }
        const CodeUnitList* members = statement->m_selectItems.get();
        if (members == nullptr || members->empty() || members->front() == nullptr ||
            !members->front()->isKindOf(kSelectStmt)) {
            return nullptr;
        }
        statement = static_cast<const SelectStmt*>(members->front());
    }
}

void SelectStmt::expandPivotColumns(int dialect, const CodeUnitList* excluded) {
    const CodeUnitList* columns = nullptr;
    std::vector<CodeUnit*> tableColumns;
    if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kSelectStmt)) {
        columns = static_cast<SelectStmt*>(m_pivotSource)->resultColumns();
    } else if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kTableInfo)) {
        if (const auto* list = static_cast<TableInfo*>(m_pivotSource)->columns(); list != nullptr) {
            tableColumns.assign(list->begin(), list->end());
            columns = &tableColumns;
        }
    }
    if (columns == nullptr || columns->empty()) {
        return;
    }
    std::vector<Text> excludedNames;
    if (excluded != nullptr) {
        for (CodeUnit* unit : *excluded) {
            if (unit != nullptr) {
                excludedNames.push_back(normalized(unit->nodeText(), dialect, false));
            }
        }
    }
    for (CodeUnit* column : *columns) {
        const char* name = nullptr;
        if (column != nullptr && (column->isKindOf(kSelectStmt) || column->isKindOf(kExprInfo))) {
            name = static_cast<CodeObj*>(column)->getAlias();
        } else if (column != nullptr && column->isKindOf(kColumnInfo)) {
            auto* info = static_cast<ColumnInfo*>(column);
            name = info->getAlias() != nullptr ? info->getAlias() : info->getName();
        }
        bool keep = true;
        if (name != nullptr) {
            Text normal = normalized(name, dialect, false);
            for (const Text& other : excludedNames) {
                if (identifiersEqual(normal.get(), other.get(), dialect)) {
                    keep = false;
                    break;
                }
            }
        }
        if (keep) {
            addResultColumn(column);
        }
    }
}

CodeScope* SelectStmt::findScopeAt(std::int64_t offset, const char* base) {
    auto at = static_cast<std::uint64_t>(offset);
    if (m_childScopes) {
        std::size_t count = m_childScopes->size();
        for (std::size_t k = 0; k < count; ++k) {
            CodeScope* child = (*m_childScopes)[k];
            if (child == nullptr || offsetOf(child->start, base) > at) {
                continue;
            }
            std::uint64_t endPlusOne = offsetOf(child->end, base) + 1;
            if (at < endPlusOne || (k + 1 == count && at <= endPlusOne)) {
                return child->findScopeAt(offset, base);
            }
        }
    }
    if (m_compoundMembers) {
        auto inside = [&](const CodeScope* scope) {
            return offsetOf(scope->start, base) <= at && at < offsetOf(scope->end, base);
        };
        for (SelectStmt* member : *m_compoundMembers) {
            if (member == nullptr) {
                continue;
            }
            if (const auto* children = member->childScopes(); children != nullptr) {
                for (CodeScope* child : *children) {
                    if (child != nullptr && inside(child)) {
                        return child->findScopeAt(offset, base);
                    }
                }
            }
            if (inside(member)) {
                return member;
            }
        }
    }
    return this;
}

int SelectStmt::addSourceCandidates(int dialect, const char* prefix, CodeUnit* source, Items& out, bool afterDot,
                                    bool qualifiedMode) {
    if (source == nullptr) {
        return 0;
    }
    if (source->isKindOf(kTableInfo)) {
        auto* table = static_cast<TableInfo*>(source);
        if (table->columns() != nullptr) {
            for (ColumnInfo* column : *table->columns()) {
                addColumnCandidates(dialect, prefix, column, out, afterDot);
            }
            return 0;
        }
        Text alias = normalized(table->getAlias(), dialect, true);
        Text name = normalized(table->getName(), dialect, false);
        Text owner = normalized(table->lastParentPart(), dialect, false);
        if (!empty(prefix) && alias && identifiersEqual(alias.get(), prefix, dialect)) {
            addItem(out, owner.get(), name.get(), alias.get(), table->kindOr(4));
            if (afterDot) {
                return 1;
            }
            addItem(out, nullptr, alias.get(), alias.get(), 8);
            return 2;
        }
        if (!empty(prefix)) {
            if (std::strcmp(prefix, "*") == 0 ||
                (identifiersEqual(name.get(), prefix, dialect) && (!alias || qualifiedMode))) {
                addItem(out, owner.get(), name.get(), nullptr, table->kindOr(4));
                return 1;
            }
            if (qualifiedMode && owner && identifiersEqual(owner.get(), prefix, dialect)) {
                addItem(out, nullptr, owner.get(), nullptr, table->kindOr(1));
                return 1;
            }
            return 0;
        }
        addItem(out, owner.get(), name.get(), nullptr, table->kindOr(4));
        if (alias) {
            addItem(out, nullptr, alias.get(), alias.get(), 8);
            return 2;
        }
        return 1;
    }
    if (source->isKindOf(kJoinInfo)) {
        auto* join = static_cast<JoinInfo*>(source);
        int total = 0;
        for (CodeUnit* side : {join->left(), join->right()}) {
            std::size_t before = out.size();
            int answer = addSourceCandidates(dialect, prefix, side, out, afterDot, qualifiedMode);
            if (!afterDot && !qualifiedMode && answer == 0 && out.size() == before) {
                addSourceCandidates(dialect, "", side, out, afterDot, qualifiedMode);
            }
            total += answer;
        }
        return total;
    }
    if (source->isKindOf(kSelectStmt)) {
        auto* derived = static_cast<SelectStmt*>(source);
        Text alias = normalized(derived->getAlias(), dialect, true);
        auto addColumns = [&] {
            if (derived->columnNames() != nullptr && !derived->columnNames()->empty()) {
                derived->addColumnNameCandidates(dialect, prefix, out, afterDot);
            } else {
                derived->addResultColumnCandidates(dialect, prefix, out, afterDot);
            }
        };
        if (!empty(prefix)) {
            if (alias && identifiersEqual(alias.get(), prefix, dialect)) {
                addColumns();
                return 1;
            }
            return 0;
        }
        int answer = 0;
        if (alias) {
            addItem(out, nullptr, alias.get(), alias.get(), 8);
            answer = 1;
        }
        if (!qualifiedMode) {
            addColumns();
            ++answer;
        }
        return answer;
    }
    return 0;
}

void SelectStmt::addColumnCandidates(int dialect, const char* prefix, CodeUnit* unit, Items& out, bool afterDot) {
    if (unit == nullptr) {
        return;
    }
    if (unit->isKindOf(kColumnInfo)) {
        auto* column = static_cast<ColumnInfo*>(unit);
        Text name = normalized(column->getName(), dialect, false);
        Text alias = normalized(column->getAlias(), dialect, true);
        Text qualifier = normalized(column->lastParentPart(), dialect, false);
        if (name && std::strcmp(name.get(), "*") == 0) {
            if (!qualifier) {
                addFromCandidates(dialect, "*", out, afterDot, false);
            } else if (addFromCandidates(dialect, qualifier.get(), out, afterDot, false) == 0) {
                Text before = normalized(column->parentPartBeforeLast(), dialect, false);
                addItem(out, before.get(), qualifier.get(), nullptr, 4);
            }
        } else if (alias) {
            addItem(out, nullptr, alias.get(), alias.get(), column->kindOr(2));
        } else if (name) {
            addItem(out, nullptr, name.get(), nullptr, column->kindOr(2));
        }
        return;
    }
    if (unit->isKindOf(kSelectStmt)) {
        auto* nested = static_cast<SelectStmt*>(unit);
        const CodeUnitList* columns = nested->columnNames() != nullptr && !nested->columnNames()->empty()
                                          ? nested->columnNames()
                                          : nested->resultColumns();
        if (columns != nullptr) {
            for (CodeUnit* column : *columns) {
                nested->addColumnCandidates(dialect, prefix, column, out, afterDot);
            }
        }
        return;
    }
    if (unit->isKindOf(kExprInfo)) {
        auto* expression = static_cast<ExprInfo*>(unit);
        if (Text alias = normalized(expression->getAlias(), dialect, true); alias) {
            addItem(out, nullptr, alias.get(), alias.get(), expression->kindOr(2));
        }
    }
}

void SelectStmt::addColumnNameCandidates(int dialect, const char* prefix, Items& out, bool afterDot) {
    if (m_columnNames) {
        for (CodeUnit* column : *m_columnNames) {
            addColumnCandidates(dialect, prefix, column, out, afterDot);
        }
    }
}

void SelectStmt::addResultColumnCandidates(int dialect, const char* prefix, Items& out, bool afterDot) {
    if (const CodeUnitList* columns = resultColumns(); columns != nullptr) {
        for (CodeUnit* column : *columns) {
            addColumnCandidates(dialect, prefix, column, out, afterDot);
        }
    }
}

int SelectStmt::addFromCandidates(int dialect, const char* prefix, Items& out, bool afterDot, bool qualifiedMode) {
    int total = 0;
    for (const CodeUnitList* list : {static_cast<const CodeUnitList*>(m_fromSources.get()),
                                     static_cast<const CodeUnitList*>(m_sharedSources)}) {
        if (list != nullptr) {
            for (CodeUnit* source : *list) {
                total += addSourceCandidates(dialect, prefix, source, out, afterDot, qualifiedMode);
            }
        }
    }
    return total;
}

void SelectStmt::collectVisibleObjects(int dialect, Items& out) {
    if (m_childScopes) {
        for (CodeScope* child : *m_childScopes) {
            if (child != nullptr && child->isKindOf(kSelectStmt)) {
                static_cast<SelectStmt*>(child)->collectVisibleObjects(dialect, out);
            } else if (child != nullptr && child->isKindOf(kCompoundStmt)) {
                static_cast<CompoundStmt*>(child)->collectVariables(dialect, out);
            }
        }
    }
    if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kSelectStmt)) {
        static_cast<SelectStmt*>(m_pivotSource)->collectVisibleObjects(dialect, out);
    } else if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kTableInfo) &&
               static_cast<TableInfo*>(m_pivotSource)->columns() != nullptr) {
        for (ColumnInfo* column : *static_cast<TableInfo*>(m_pivotSource)->columns()) {
            addColumnCandidates(dialect, "", column, out, false);
        }
    }
    addResultColumnCandidates(dialect, "", out, false);
    if (addFromCandidates(dialect, "", out, false, true) == 0) {
        addFromCandidates(dialect, "", out, false, false);
    }
    addColumnNameCandidates(dialect, "", out, false);
}

bool SelectStmt::joinCovers(std::int64_t offset, JoinInfo* join, const char* base, bool afterDot) {
    auto at = static_cast<std::uint64_t>(offset);
    if (join->conditionStart != nullptr && join->conditionEnd != nullptr && offsetOf(join->conditionStart, base) <= at &&
        at <= offsetOf(join->conditionEnd, base)) {
        return true;
    }
    if (afterDot && join->conditionEnd != nullptr && at <= offsetOf(join->conditionEnd, base) + 1) {
        return true;
    }
    for (CodeUnit* side : {join->left(), join->right()}) {
        if (side != nullptr && side->isKindOf(kJoinInfo) &&
            joinCovers(offset, static_cast<JoinInfo*>(side), base, afterDot)) {
            return true;
        }
    }
    for (CodeUnit* side : {join->left(), join->right()}) {
        if (side != nullptr && side->isKindOf(kTableInfo)) {
            return true;
        }
    }
    return false;
}

int SelectStmt::collectCandidates(int dialect, const char* prefix, std::int64_t offset, const char* base, Items& out,
                                  bool afterDot, int previousState, bool innermost) {
    auto at = static_cast<std::uint64_t>(offset);
    bool insideFrom = fromStart != nullptr && fromEnd != nullptr && at > offsetOf(fromStart, base) &&
                      at <= offsetOf(fromEnd, base);
    if (!insideFrom) {
        if (pivotPosition == nullptr || at <= offsetOf(pivotPosition, base)) {
            int found = addFromCandidates(dialect, prefix, out, afterDot, false);
            if (found == 0 && out.empty()) {
                found = addFromCandidates(dialect, "", out, afterDot, false);
            }
            return (found == 0 && previousState != 2) ? 3 : 2;
        }
        if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kSelectStmt)) {
            auto* source = static_cast<SelectStmt*>(m_pivotSource);
            if (source->columnNames() != nullptr && !source->columnNames()->empty()) {
                source->addColumnNameCandidates(dialect, prefix, out, afterDot);
            } else {
                source->addResultColumnCandidates(dialect, prefix, out, afterDot);
            }
        } else if (m_pivotSource != nullptr && m_pivotSource->isKindOf(kTableInfo) &&
                   static_cast<TableInfo*>(m_pivotSource)->columns() != nullptr) {
            for (ColumnInfo* column : *static_cast<TableInfo*>(m_pivotSource)->columns()) {
                addColumnCandidates(dialect, prefix, column, out, afterDot);
            }
        } else {
            addColumnCandidates(dialect, prefix, m_pivotSource, out, afterDot);
        }
        return 0;
    }
    if (!innermost) {
        return 0;
    }
    bool found = false;
    bool inJoin = false;
    if (m_fromSources) {
        for (CodeUnit* source : *m_fromSources) {
            if (source == nullptr) {
                continue;
            }
            if (source->isKindOf(kTableInfo)) {
                found = true;
                break;
            }
            if (source->isKindOf(kJoinInfo)) {
                auto* join = static_cast<JoinInfo*>(source);
                if (joinCovers(offset, join, base, afterDot)) {
                    found = true;
                    inJoin = (join->conditionStart != nullptr && join->conditionEnd != nullptr &&
                              offsetOf(join->conditionStart, base) <= at && at <= offsetOf(join->conditionEnd, base)) ||
                             (afterDot && join->conditionEnd != nullptr && at <= offsetOf(join->conditionEnd, base) + 1);
                    break;
                }
            }
        }
    }
    if (!found) {
        CompletionItem* item = addItem(out, nullptr, empty(prefix) ? nullptr : prefix, nullptr, empty(prefix) ? 0 : 5);
        item->context = 4;
        return 0;
    }
    Items collected;
    addFromCandidates(dialect, prefix, collected, afterDot, !inJoin);
    Items qualifiers;
    for (CompletionItem* item : collected) {
        if (!afterDot && item->kind == 1) {
            item->context = 1;
        } else if (inJoin) {
            item->context = 2;
        } else {
            item->context = 4;
            if (item->kind != 1) {
                CompletionItem* qualifier = addItem(qualifiers, item->alias == nullptr ? item->owner : nullptr,
                                                    item->alias != nullptr ? item->alias : item->name, item->alias, 1);
                qualifier->context = 1;
            }
        }
    }
    bool matched = !collected.empty();
    out.insert(out.end(), collected.begin(), collected.end());
    out.insert(out.end(), qualifiers.begin(), qualifiers.end());
    if (!inJoin) {
        return 0;
    }
    return (matched || previousState == 2) ? 2 : 1;
}
