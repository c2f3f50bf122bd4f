// The scope of one query: a SELECT (also the statement scope of an UPDATE or DELETE and the derived table of a
// PIVOT) with its select list, FROM list and clauses, and the completion questions it answers: which tables,
// aliases and columns are visible at a position and which of them match the word being typed.
#pragma once

#include "engine/sqlparse/CodeModel.h"

class SelectStmt final : public CodeScope {
    CODE_UNIT_POOL(SelectStmt)

public:
    SelectStmt(NNode* node, CodeUnit* parent) : CodeScope(node, parent) {}
    ~SelectStmt() override;

    bool isKindOf(int kind) const override { return kind == kSelectStmt || CodeScope::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kSelectStmt; }
    void setAlias(CodeUnit* alias) override { m_alias = alias; }
    CodeScope* findScopeAt(std::int64_t offset, const char* base) override;

    // Building; every append ignores a null unit and makes its list on first use.
    void addSelectItem(CodeUnit* unit) { appendCodeUnit(m_selectItems, unit); }
    void addColumnName(ColumnInfo* column) { appendCodeUnit<CodeUnit>(m_columnNames, column); }
    void addFromSource(CodeUnit* unit) { appendCodeUnit(m_fromSources, unit); }
    void addResultColumn(CodeUnit* unit) { appendCodeUnit(m_resultColumnList, unit); }
    void addCompoundMember(SelectStmt* member) { appendCodeUnit(m_compoundMembers, member); }
    // Appends every element of the list; the list itself stays the caller's.
    void addWindowDefinitions(const CodeUnitList* list);
    void setWhere(ExprInfo* where);
    void setHaving(ExprInfo* having);
    void setGroupBy(CodeUnitList* list);
    void setOrderBy(CodeUnitList* list);
    void setPivotSource(CodeUnit* source);
    void setProcedureClause(CodeUnit* clause);
    void setTop(CodeUnit* top);
    // The sources visible like FROM entries that a compound statement shares with its members; the statement
    // that set it on itself owns it.
    void setSharedSources(CodeUnitList* list) { m_sharedSources = list; }

    const CodeUnitList* selectItems() const { return m_selectItems.get(); }
    const CodeUnitList* columnNames() const { return m_columnNames.get(); }
    const CodeUnitList* fromSources() const { return m_fromSources.get(); }
    const CodeUnitList* resultColumnList() const { return m_resultColumnList.get(); }
    const std::vector<SelectStmt*>* compoundMembers() const { return m_compoundMembers.get(); }
    const CodeUnitList* sharedSources() const { return m_sharedSources; }

    bool isCompound = false;
    const char* fromStart = nullptr;
    const char* fromEnd = nullptr;
    const char* pivotPosition = nullptr;

    // The statement's result columns: the pivot's, the explicit column names, the select list, or those of the
    // first member of a compound query; null when there are none.
    const CodeUnitList* resultColumns() const;
    // Fills the pivot's result columns from the pivot source's columns, leaving out the excluded names.
    void expandPivotColumns(int dialect, const CodeUnitList* excluded);

    using Items = std::vector<CompletionItem*>;
    int addSourceCandidates(int dialect, const char* prefix, CodeUnit* source, Items& out, bool afterDot,
                            bool qualifiedMode);
    void addColumnCandidates(int dialect, const char* prefix, CodeUnit* unit, Items& out, bool afterDot);
    void addColumnNameCandidates(int dialect, const char* prefix, Items& out, bool afterDot);
    void addResultColumnCandidates(int dialect, const char* prefix, Items& out, bool afterDot);
    int addFromCandidates(int dialect, const char* prefix, Items& out, bool afterDot, bool qualifiedMode);
    // Every object the statement makes visible, for the list of all visible objects.
    void collectVisibleObjects(int dialect, Items& out);
    // The candidates of this statement on the way from the innermost scope outwards; answers the state 0 to 3
    // that tells the caller whether to go on to the enclosing scope.
    int collectCandidates(int dialect, const char* prefix, std::int64_t offset, const char* base, Items& out,
                          bool afterDot, int previousState, bool innermost);
    static bool joinCovers(std::int64_t offset, JoinInfo* join, const char* base, bool afterDot);

private:
    std::unique_ptr<CodeUnitList> m_selectItems;
    std::unique_ptr<CodeUnitList> m_columnNames;
    std::unique_ptr<CodeUnitList> m_fromSources;
    ExprInfo* m_where = nullptr;
    ExprInfo* m_having = nullptr;
    std::unique_ptr<CodeUnitList> m_groupBy;
    std::unique_ptr<CodeUnitList> m_windowDefinitions;
    std::unique_ptr<CodeUnitList> m_orderBy;
    CodeUnit* m_pivotSource = nullptr;
    std::unique_ptr<CodeUnitList> m_resultColumnList;  // the list is owned, its elements are not
    CodeUnit* m_procedureClause = nullptr;
    CodeUnit* m_top = nullptr;
    std::unique_ptr<std::vector<SelectStmt*>> m_compoundMembers;
    CodeUnitList* m_sharedSources = nullptr;
};

// The offset of a text position from the base, compared unsigned (a null position lies beyond every offset).
inline std::uint64_t offsetOf(const char* position, const char* base) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(position) -
                                      reinterpret_cast<std::uintptr_t>(base));
}
