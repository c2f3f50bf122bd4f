// The block-structured part of the code model: statement blocks (BEGIN ... END, loops), routine, package, type and
// trigger definitions, and the outline records they fill.
#pragma once

#include <string>

#include "engine/sqlparse/CodeModel.h"

// An outline item: a variable or parameter with its type. Texts are array-new copies or null (an empty text is
// null).
struct VariableIdent {
    VariableIdent() = default;
    VariableIdent(const VariableIdent&) = delete;
    VariableIdent& operator=(const VariableIdent&) = delete;
    ~VariableIdent();

    char* qualifier = nullptr;
    char* name = nullptr;
    char* type = nullptr;
    std::int32_t kind = 2;  // 16 for a variable or parameter
    std::int64_t offset = 0;
};

// An outline node: a block (kind 32) or a routine (64 procedure, 128 function, 256 package, 512 type or type body,
// 1024 trigger, 0 unset) with its ranges, items and child nodes. Freeing a node frees everything below it.
struct CompoundStmtIdent {
    CompoundStmtIdent() = default;
    CompoundStmtIdent(const CompoundStmtIdent&) = delete;
    CompoundStmtIdent& operator=(const CompoundStmtIdent&) = delete;
    ~CompoundStmtIdent();

    char* qualifier = nullptr;
    char* name = nullptr;
    char* type = nullptr;
    std::int32_t kind = 2;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t secondStart = 0;
    std::int64_t secondEnd = 0;
    std::vector<std::unique_ptr<VariableIdent>> parameters;
    std::vector<std::unique_ptr<VariableIdent>> variables;
    std::vector<std::unique_ptr<CompoundStmtIdent>> nestedStatements;
    std::vector<std::unique_ptr<CompoundStmtIdent>> anonymousBlocks;
};

// Replaces an outline text with an array-new copy (null for an empty text).
void setOutlineText(char*& field, const char* text);

// A block of a procedural body (kind 8): what it contains, its declared variables, the routines declared in it,
// and for a FOR variable IN query LOOP block the queries and the loop variable.
class CompoundStmt : public CodeScope {
    CODE_UNIT_POOL(CompoundStmt)

public:
    using Items = std::vector<CompletionItem*>;

    CompoundStmt(NNode* node, CodeUnit* parent) : CodeScope(node, parent) {}
    ~CompoundStmt() override;

    bool isKindOf(int kind) const override { return kind == kCompoundStmt || CodeScope::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kCompoundStmt; }
    // One variable candidate (kind 16) per declared variable.
    virtual void collectVariables(int dialect, Items& out);
    // Fills an outline node for the block; `counter` numbers the anonymous blocks depth-first.
    virtual void buildOutline(int dialect, CompoundStmtIdent* node, std::int32_t& counter, const char* base);

    // The variables of a block and of every block beneath it.
    static void collectAllVariables(CompoundStmt* block, int dialect, Items& out);
    // The columns a loop variable stands for, when the typed qualifier names it.
    static void loopVariableColumns(CompoundStmt* block, int dialect, const char* qualifier, Items& out, bool flag);

    void addObject(CodeUnit* unit) { appendCodeUnit(m_objects, unit); }
    void addVariable(VariableInfo* variable) { appendCodeUnit(m_variables, variable); }
    void addNestedStatement(CodeScope* statement) { appendCodeUnit(m_nested, statement); }
    void addStatement(CodeUnit* query) { appendCodeUnit(m_loopQueries, query); }
    const CodeUnitList* objects() const { return m_objects.get(); }
    const std::vector<VariableInfo*>* variables() const { return m_variables.get(); }
    const std::vector<CodeScope*>* nestedStatements() const { return m_nested.get(); }
    const CodeUnitList* statements() const { return m_loopQueries.get(); }
    void setLoopVariable(VariableInfo* variable) { m_loopVariable = variable; }
    VariableInfo* loopVariable() const { return m_loopVariable; }

    const char* secondStart = nullptr;
    const char* secondEnd = nullptr;

protected:
    std::unique_ptr<CodeUnitList> m_objects;
    std::unique_ptr<std::vector<VariableInfo*>> m_variables;
    std::unique_ptr<std::vector<CodeScope*>> m_nested;
    std::unique_ptr<CodeUnitList> m_loopQueries;
    VariableInfo* m_loopVariable = nullptr;  // owned by the variable list
};

// A routine, package, type or trigger definition (kind 10): a block with a name, parameters and a return type.
class ParameterCreateStmt final : public CompoundStmt {
    CODE_UNIT_POOL(ParameterCreateStmt)

public:
    ParameterCreateStmt(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts);
    ~ParameterCreateStmt() override;

    bool isKindOf(int kind) const override { return kind == kParameterCreateStmt || CompoundStmt::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kParameterCreateStmt; }
    void collectVariables(int dialect, Items& out) override;
    void buildOutline(int dialect, CompoundStmtIdent* node, std::int32_t& counter, const char* base) override;

    // 1 procedure, 2 function, 3 package, 4 type or type body, 5 trigger; 0 unset.
    void setRoutineKind(std::int32_t kind) { m_routineKind = kind; }
    std::int32_t routineKind() const { return m_routineKind; }
    void addParameter(VariableInfo* parameter) { appendCodeUnit(m_parameters, parameter); }
    const std::vector<VariableInfo*>* parameters() const { return m_parameters.get(); }
    void setReturnType(const char* type) { m_returnType = type; }
    const char* returnType() const { return m_returnType; }

private:
    std::int32_t m_routineKind = 0;
    std::unique_ptr<std::vector<VariableInfo*>> m_parameters;
    const char* m_returnType = nullptr;
};
