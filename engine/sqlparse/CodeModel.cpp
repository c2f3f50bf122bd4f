// The code-model units, their pools, the completion record and the identifier functions.
#include "engine/sqlparse/CodeModel.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

ObjectPool::~ObjectPool() {
    for (void* block : m_free) {
        std::free(block);
    }
}

void* ObjectPool::acquire(std::size_t size) {
    {
        std::lock_guard guard(m_lock);
        if (!m_free.empty()) {
            void* block = m_free.back();
            m_free.pop_back();
            return block;
        }
    }
    return std::malloc(size);
}

void ObjectPool::release(void* block) {
    if (block == nullptr) {
        return;
    }
    std::unique_lock guard(m_lock);
    if (m_free.size() >= kMaxFreeBlocks) {
        guard.unlock();
        std::free(block);
        return;
    }
    m_free.push_back(block);
}

std::size_t ObjectPool::freeCount() const {
    std::lock_guard guard(m_lock);
    return m_free.size();
}

CompletionItem* newCompletionItem() { return new CompletionItem(); }

void freeCompletionItem(CompletionItem* item) {
    if (item == nullptr) {
        return;
    }
    delete[] item->owner;
    delete[] item->name;
    delete[] item->alias;
    delete item;
}

char* copyNonEmptyText(const char* text) {
    if (text == nullptr || *text == '\0') {
        return nullptr;
    }
    std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

bool stripEnclosing(char* destination, const char* text, char opening, char closing) {
    std::size_t length = std::strlen(text);
    if (length < 2 || text[0] != opening || text[length - 1] != closing) {
        std::memcpy(destination, text, length + 1);
        return false;
    }
    std::size_t out = 0;
    for (std::size_t k = 1; k + 1 < length; ++k) {
        destination[out++] = text[k];
        if (text[k] == closing && k + 2 < length && text[k + 1] == closing) {
            ++k;
        }
    }
    destination[out] = '\0';
    return true;
}

bool stripQuotes(char* destination, const char* text, char quote) {
    return stripEnclosing(destination, text, quote, quote);
}

char* normalizeIdentifier(const char* text, int dialect, bool stringQuotes) {
    if (text == nullptr) {
        return nullptr;
    }
    char* out = new char[std::strlen(text) + 1];
    auto tryQuotes = [&](std::initializer_list<char> quotes) {
        for (char q : quotes) {
            if (stripQuotes(out, text, q)) {
                return true;
            }
        }
        return false;
    };
    bool quoted = false;
    switch (dialect) {
        case 1:
            quoted = stringQuotes ? tryQuotes({'"', '`', '\''}) : tryQuotes({'`'});
            break;
        case 2:
        case 3:
            quoted = stringQuotes ? tryQuotes({'"', '\''}) : tryQuotes({'"'});
            if (dialect == 3 && !quoted) {
                for (char* c = out; *c != '\0'; ++c) {
                    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
                }
            }
            break;
        case 4:
            quoted = stringQuotes ? tryQuotes({'"', '`', '\''}) : tryQuotes({'"', '`'});
            break;
        case 5:
            quoted = tryQuotes({'"'}) || stripEnclosing(out, text, '[', ']') || (stringQuotes && tryQuotes({'\''}));
            break;
        default:
            std::strcpy(out, text);
            break;
    }
    return out;
}

bool identifiersEqual(const char* a, const char* b, int dialect) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(a);
    if (length != std::strlen(b)) {
        return false;
    }
    if (dialect == 3) {
        return std::memcmp(a, b, length) == 0;
    }
    for (std::size_t k = 0; k < length; ++k) {
        if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) {
            return false;
        }
    }
    return true;
}

void deleteCodeUnitList(CodeUnitList* list) {
    if (list == nullptr) {
        return;
    }
    for (CodeUnit* unit : *list) {
        if (unit != nullptr) {
            unit->release();
        }
    }
    delete list;
}

CODE_UNIT_POOL_DEFINITION(CodeUnit)
CODE_UNIT_POOL_DEFINITION(CodeObj)
CODE_UNIT_POOL_DEFINITION(CodeScope)
CODE_UNIT_POOL_DEFINITION(ColumnInfo)
CODE_UNIT_POOL_DEFINITION(TableInfo)
CODE_UNIT_POOL_DEFINITION(ExprInfo)
CODE_UNIT_POOL_DEFINITION(JoinInfo)
CODE_UNIT_POOL_DEFINITION(VariableInfo)

CodeUnit::CodeUnit(NNode* node, CodeUnit* parent) : m_node(nullptr), m_parent(parent) { attachNode(node); }

void CodeUnit::attachNode(NNode* node) {
    m_node = node;
    if (node != nullptr) {
        node->setUserPointer(this);
    }
}

void CodeUnit::release() {
    this->~CodeUnit();
    getPool().release(this);
}

const char* CodeUnit::nodeText() const { return m_node != nullptr ? m_node->text() : nullptr; }

const char* CodeUnit::nodeStart() const { return m_node != nullptr ? m_node->startPosition() : nullptr; }

CodeObj::~CodeObj() {
    releaseCodeUnit(m_name);
    releaseCodeUnit(m_alias);
    releaseCodeUnits(m_parentParts);
}

void CodeObj::adopt(CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias) {
    m_name = name;
    m_alias = alias;
    m_parentParts.reset(parentParts);
    if (name != nullptr) {
        name->setParent(this);
    }
    if (alias != nullptr) {
        alias->setParent(this);
    }
    if (parentParts != nullptr) {
        for (CodeUnit* part : *parentParts) {
            if (part != nullptr) {
                part->setParent(this);
            }
        }
    }
}

void CodeObj::addParentPart(CodeUnit* part) {
    appendCodeUnit(m_parentParts, part);
    if (part != nullptr) {
        part->setParent(this);
    }
}

const char* CodeObj::getName() const { return m_name != nullptr ? m_name->nodeText() : nullptr; }

const char* CodeObj::getAlias() const { return m_alias != nullptr ? m_alias->nodeText() : nullptr; }

const char* CodeObj::getParentPart(std::size_t index) const {
    if (!m_parentParts || index >= m_parentParts->size() || (*m_parentParts)[index] == nullptr) {
        return nullptr;
    }
    return (*m_parentParts)[index]->nodeText();
}

const char* CodeObj::lastParentPart() const {
    std::size_t count = parentPartCount();
    return count == 0 ? nullptr : getParentPart(count - 1);
}

const char* CodeObj::parentPartBeforeLast() const {
    std::size_t count = parentPartCount();
    return count < 2 ? nullptr : getParentPart(count - 2);
}

const char* CodeObj::nameStart() const { return m_name != nullptr ? m_name->nodeStart() : nullptr; }

const char* CodeObj::aliasStart() const { return m_alias != nullptr ? m_alias->nodeStart() : nullptr; }

const char* CodeObj::firstParentPartStart() const {
    if (!m_parentParts || m_parentParts->empty() || (*m_parentParts)[0] == nullptr) {
        return nullptr;
    }
    return (*m_parentParts)[0]->nodeStart();
}

CodeScope::CodeScope(NNode* node, CodeUnit* parent) : CodeObj(node, parent) { registerWithEnclosingScope(); }

void CodeScope::setParent(CodeUnit* parent) {
    CodeObj::setParent(parent);
    registerWithEnclosingScope();
}

void CodeScope::addChildScope(CodeScope* child) { appendCodeUnit(m_childScopes, child); }

CodeScope* CodeScope::findEnclosingScope() const {
    for (CodeUnit* unit = getParent(); unit != nullptr; unit = unit->getParent()) {
        if (unit->isKindOf(kCodeScope)) {
            return static_cast<CodeScope*>(unit);
        }
    }
    return nullptr;
}

void CodeScope::registerWithEnclosingScope() {
    if (CodeScope* enclosing = findEnclosingScope(); enclosing != nullptr) {
        enclosing->addChildScope(this);
    }
}

CodeScope* CodeScope::findScopeAt(std::int64_t offset, const char* base) {
    if (m_childScopes) {
        auto at = static_cast<std::uint64_t>(offset);
        for (CodeScope* child : *m_childScopes) {
            if (child != nullptr && static_cast<std::uint64_t>(child->start - base) <= at &&
                static_cast<std::uint64_t>(child->end - base) > at) {
                return child->findScopeAt(offset, base);
            }
        }
    }
    return this;
}

ColumnInfo::ColumnInfo(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias)
    : CodeObj(node, parent) {
    adopt(name, parentParts, alias);
}

TableInfo::TableInfo(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias,
                     CodeUnit* dbLink)
    : CodeObj(node, parent), m_dbLink(dbLink) {
    adopt(name, parentParts, alias);
    if (dbLink != nullptr) {
        dbLink->setParent(this);
    }
}

TableInfo::~TableInfo() {
    releaseCodeUnit(m_dbLink);
    releaseCodeUnits(m_columns);
}

void TableInfo::addColumn(ColumnInfo* column) { appendCodeUnit(m_columns, column); }

ExprInfo::~ExprInfo() { releaseCodeUnits(m_objects); }

void ExprInfo::addObject(CodeUnit* unit) { appendCodeUnit(m_objects, unit); }

JoinInfo::JoinInfo(NNode* node, CodeUnit* parent, std::int64_t* joinType, CodeUnit* left, CodeUnit* right,
                   ExprInfo* condition, CodeUnitList* usingColumns)
    : CodeObj(node, parent), m_joinType(joinType), m_left(left), m_right(right), m_condition(condition),
      m_using(usingColumns) {
    if (left != nullptr) {
        left->setParent(this);
    }
    if (right != nullptr) {
        right->setParent(this);
    }
    if (usingColumns != nullptr) {
        for (CodeUnit* column : *usingColumns) {
            if (column != nullptr) {
                column->setParent(this);
            }
        }
    }
}

JoinInfo::~JoinInfo() {
    releaseCodeUnit(m_left);
    releaseCodeUnit(m_right);
    releaseCodeUnit(m_condition);
    releaseCodeUnits(m_using);
}

void JoinInfo::setConditionRange(JoinInfo* join, const char* first, const char* last) {
    if (join != nullptr) {
        join->conditionStart = first;
        join->conditionEnd = last;
    }
}

VariableInfo::VariableInfo(NNode* node, CodeUnit* parent, CodeUnit* name) : CodeObj(node, parent) {
    adopt(name, nullptr, nullptr);
}
