// Blocks, routine definitions and their outline.
#include "engine/sqlparse/CompoundStmt.h"

#include <cstdio>

#include "engine/sqlparse/SelectStmt.h"

VariableIdent::~VariableIdent() {
    delete[] qualifier;
    delete[] name;
    delete[] type;
}

CompoundStmtIdent::~CompoundStmtIdent() {
    delete[] qualifier;
    delete[] name;
    delete[] type;
}

void setOutlineText(char*& field, const char* text) {
    delete[] field;
    field = copyNonEmptyText(text);
}

CODE_UNIT_POOL_DEFINITION(CompoundStmt)
CODE_UNIT_POOL_DEFINITION(ParameterCreateStmt)

CompoundStmt::~CompoundStmt() {
    releaseCodeUnits(m_objects);
    releaseCodeUnits(m_variables);
    releaseCodeUnits(m_nested);
    releaseCodeUnits(m_loopQueries);
}

namespace {

void addVariableCandidates(const std::vector<VariableInfo*>* variables, CompoundStmt::Items& out) {
    if (variables == nullptr) {
        return;
    }
    for (VariableInfo* variable : *variables) {
        CompletionItem* item = newCompletionItem();
        item->owner = copyNonEmptyText(variable->lastParentPart());
        item->name = copyNonEmptyText(variable->getName());
        item->kind = 16;
        out.push_back(item);
    }
}

void addOutlineItems(const std::vector<VariableInfo*>* variables, std::vector<std::unique_ptr<VariableIdent>>& items,
                     const char* base) {
    if (variables == nullptr) {
        return;
    }
    for (VariableInfo* variable : *variables) {
        auto item = std::make_unique<VariableIdent>();
        setOutlineText(item->qualifier, variable->lastParentPart());
        setOutlineText(item->name, variable->getName());
        setOutlineText(item->type, variable->dataType());
        item->kind = 16;
        const char* at = variable->parentPartCount() > 0 ? variable->firstParentPartStart() : variable->nameStart();
        item->offset = static_cast<std::int64_t>(offsetOf(at, base));
        items.push_back(std::move(item));
    }
}

// The SELECT candidates of a loop query, through nested expressions.
void addLoopQueryColumns(CodeUnit* query, int dialect, const char* qualifier, CompoundStmt::Items& out, bool flag) {
    if (query == nullptr) {
        return;
    }
    if (query->isKindOf(kSelectStmt)) {
        static_cast<SelectStmt*>(query)->addResultColumnCandidates(dialect, qualifier, out, flag);
    } else if (query->isKindOf(kExprInfo)) {
        if (const CodeUnitList* objects = static_cast<ExprInfo*>(query)->objects(); objects != nullptr) {
            for (CodeUnit* object : *objects) {
                addLoopQueryColumns(object, dialect, qualifier, out, flag);
            }
        }
    }
}

}  // namespace

void CompoundStmt::collectVariables(int, Items& out) { addVariableCandidates(m_variables.get(), out); }

void CompoundStmt::collectAllVariables(CompoundStmt* block, int dialect, Items& out) {
    if (block == nullptr) {
        return;
    }
    block->collectVariables(dialect, out);
    if (block->m_nested) {
        for (CodeScope* nested : *block->m_nested) {
            if (nested != nullptr && nested->isKindOf(kCompoundStmt)) {
                collectAllVariables(static_cast<CompoundStmt*>(nested), dialect, out);
            }
        }
    }
    if (block->m_objects) {
        for (CodeUnit* object : *block->m_objects) {
            if (object != nullptr && object->isKindOf(kCompoundStmt)) {
                collectAllVariables(static_cast<CompoundStmt*>(object), dialect, out);
            }
        }
    }
}

void CompoundStmt::loopVariableColumns(CompoundStmt* block, int dialect, const char* qualifier, Items& out,
                                       bool flag) {
    if (block == nullptr || !block->m_loopQueries || block->m_loopVariable == nullptr || qualifier == nullptr) {
        return;
    }
    std::unique_ptr<char[]> name(normalizeIdentifier(block->m_loopVariable->getName(), dialect, true));
    if (!name || !identifiersEqual(name.get(), qualifier, dialect)) {
        return;
    }
    for (CodeUnit* query : *block->m_loopQueries) {
        addLoopQueryColumns(query, dialect, qualifier, out, flag);
    }
}

void CompoundStmt::buildOutline(int dialect, CompoundStmtIdent* node, std::int32_t& counter, const char* base) {
    node->kind = 32;
    if (base == nullptr || end != nullptr) {
        node->start = static_cast<std::int64_t>(offsetOf(start, base));
        node->end = static_cast<std::int64_t>(offsetOf(end, base));
    }
    if (base == nullptr || secondEnd != nullptr) {
        node->secondStart = static_cast<std::int64_t>(offsetOf(secondStart, base));
        node->secondEnd = static_cast<std::int64_t>(offsetOf(secondEnd, base));
    }
    addOutlineItems(m_variables.get(), node->variables, base);
    if (m_nested) {
        for (CodeScope* nested : *m_nested) {
            if (nested == nullptr || !nested->isKindOf(kCompoundStmt)) {
                continue;
            }
            auto child = std::make_unique<CompoundStmtIdent>();
            static_cast<CompoundStmt*>(nested)->buildOutline(dialect, child.get(), counter, base);
            node->nestedStatements.push_back(std::move(child));
        }
    }
    if (m_objects) {
        for (CodeUnit* object : *m_objects) {
            if (object == nullptr || !object->isKindOf(kCompoundStmt)) {
                continue;
            }
            auto child = std::make_unique<CompoundStmtIdent>();
            char name[32];
            std::snprintf(name, sizeof name, "kor_block_%i", static_cast<int>(counter++));
            setOutlineText(child->name, name);
            static_cast<CompoundStmt*>(object)->buildOutline(dialect, child.get(), counter, base);
            node->anonymousBlocks.push_back(std::move(child));
        }
    }
}

ParameterCreateStmt::ParameterCreateStmt(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts)
    : CompoundStmt(node, parent) {
    adopt(name, parentParts, nullptr);
}

ParameterCreateStmt::~ParameterCreateStmt() { releaseCodeUnits(m_parameters); }

void ParameterCreateStmt::collectVariables(int dialect, Items& out) {
    addVariableCandidates(m_parameters.get(), out);
    CompoundStmt::collectVariables(dialect, out);
}

void ParameterCreateStmt::buildOutline(int dialect, CompoundStmtIdent* node, std::int32_t& counter,
                                       const char* base) {
    CompoundStmt::buildOutline(dialect, node, counter, base);
    setOutlineText(node->qualifier, lastParentPart());
    setOutlineText(node->name, getName());
    setOutlineText(node->type, m_returnType);
    static const std::int32_t kKinds[] = {0, 64, 128, 256, 512, 1024};
    node->kind = (m_routineKind >= 1 && m_routineKind <= 5) ? kKinds[m_routineKind] : 0;
    const char* at = parentPartCount() > 0 ? firstParentPartStart() : nameStart();
    node->start = static_cast<std::int64_t>(offsetOf(at, base));
    addOutlineItems(m_parameters.get(), node->parameters, base);
}
