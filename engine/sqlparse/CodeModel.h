// The parser code model: the tree of small units that a dialect's tree walker builds from one parsed statement
// (scopes that own the tables, columns, joins, expressions and variables they mention), the pools that recycle
// their memory, the completion record and the identifier functions shared by the parsing frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

// One node of a parsed statement's tree, as the code model reads it: its text, the position of its first
// character in the parsed text and a user pointer that leads back to the unit built from it. The grammars adapt
// their tree nodes to it.
class NNode {
public:
    virtual ~NNode() = default;
    // The node's text as the tree gives it; null when it has none.
    virtual const char* text() const = 0;
    // The address of the node's first character inside the parsed text; null when unknown.
    virtual const char* startPosition() const = 0;
    virtual void* userPointer() const = 0;
    virtual void setUserPointer(void* unit) = 0;
};

// A process-wide pool of memory blocks of one class's size. Up to 100 released blocks stay on the free list for
// the next unit of the class; further ones go back to the heap. Any thread may acquire and release.
class ObjectPool {
public:
    static constexpr std::size_t kMaxFreeBlocks = 100;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Frees every block on the free list.
    ~ObjectPool();

    // The most recently released block, else `size` new bytes from the heap; null when the heap has none.
    void* acquire(std::size_t size);
    void release(void* block);
    std::size_t freeCount() const;

private:
    mutable std::mutex m_lock;
    std::vector<void*> m_free;
};

// A completion candidate. Texts are array-new copies or null.
struct CompletionItem {
    char* owner = nullptr;  // the qualifier of the named object (a schema, or the table of a column)
    char* name = nullptr;
    char* alias = nullptr;
    // What the item names: 1 owner, 2 column, 4 table (or derived table or view), 8 alias of a table or
    // sub-query, 16 declared variable or parameter; 0 nothing specific; 5 a word that may name a table or owner.
    std::int32_t kind = 2;
    // What the position calls for: 1 a qualifier, 2 a column, 4 a table.
    std::int32_t context = 2;
};

CompletionItem* newCompletionItem();
// Frees the item with its texts; null is ignored.
void freeCompletionItem(CompletionItem* item);

// An array-new copy of the text, or null for a null or empty text.
char* copyNonEmptyText(const char* text);
// The text without the dialect's identifier quotes (1 MySQL, 2 PostgreSQL, 3 Oracle, 4 SQLite, 5 SQL Server);
// with `stringQuotes` single quotes count as quotes too. An unquoted Oracle name comes back upper-cased. An
// array-new copy; null for a null text.
char* normalizeIdentifier(const char* text, int dialect, bool stringQuotes);
// Equal lengths and letters; letter case counts only for Oracle (3). False when either is null.
bool identifiersEqual(const char* a, const char* b, int dialect);
// Writes the text without enclosing quotes (a doubled quote inside becomes one) into `destination`, which holds at
// least strlen(text) + 1 bytes; copies the text unchanged and answers false when it is not so quoted.
bool stripQuotes(char* destination, const char* text, char quote);
bool stripEnclosing(char* destination, const char* text, char opening, char closing);

// Kind numbers of the code-model classes.
enum CodeKind : int {
    kCodeUnit = 0,
    kCodeObj = 1,
    kColumnInfo = 2,
    kTableInfo = 3,
    kSelectStmt = 4,
    kCodeScope = 5,
    kExprInfo = 6,
    kJoinInfo = 7,
    kCompoundStmt = 8,
    kVariableInfo = 9,
    kParameterCreateStmt = 10,
};

class CodeUnit;
using CodeUnitList = std::vector<CodeUnit*>;

// Makes a unit in a block of its class's pool: std::bad_alloc when no block can be had; a constructor that throws
// gives its block back before the exception goes on.
template <class Unit, class... Args>
Unit* newCodeUnit(Args&&... args) {
    void* block = Unit::getPool().acquire(sizeof(Unit));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    try {
        return new (block) Unit(std::forward<Args>(args)...);
    } catch (...) {
        Unit::getPool().release(block);
        throw;
    }
}

// Releases every non-null unit of an owned list, then the list; a null list is ignored.
void deleteCodeUnitList(CodeUnitList* list);

// Releases one unit; null is ignored.
inline void releaseCodeUnit(CodeUnit* unit);

// Releases the elements of an owned list held by a unique pointer, then drops the list.
template <class T>
void releaseCodeUnits(std::unique_ptr<std::vector<T*>>& list) {
    if (list) {
        for (T* unit : *list) {
            releaseCodeUnit(unit);
        }
        list.reset();
    }
}

// Appends a non-null unit, making the list on first use.
template <class T>
void appendCodeUnit(std::unique_ptr<std::vector<T*>>& list, T* unit) {
    if (unit == nullptr) {
        return;
    }
    if (!list) {
        list = std::make_unique<std::vector<T*>>();
    }
    list->push_back(unit);
}

// Each code-model class keeps its own pool and returns its memory there when released.
#define CODE_UNIT_POOL(Class)                                  \
public:                                                        \
    static ObjectPool& getPool();                              \
    void release() override {                                  \
        this->~Class();                                        \
        getPool().release(this);                               \
    }

// Defines a class's pool: one per process, made on first use and freed at exit.
#define CODE_UNIT_POOL_DEFINITION(Class) \
    ObjectPool& Class::getPool() {       \
        static ObjectPool pool;          \
        return pool;                     \
    }

// The root of the code model (kind 0): the tree node it was built from and the parent unit. Units are made only
// with newCodeUnit and freed only with `release`.
class CodeUnit {
public:
    CodeUnit(NNode* node, CodeUnit* parent);
    explicit CodeUnit(NNode* node) : CodeUnit(node, nullptr) {}
    CodeUnit(const CodeUnit&) = delete;
    CodeUnit& operator=(const CodeUnit&) = delete;

    // True for the class's own kind and the kinds of its bases.
    virtual bool isKindOf(int kind) const { return isKind(kind); }
    virtual bool isKind(int kind) const { return kind == kCodeUnit; }
    virtual void setParent(CodeUnit* parent) { m_parent = parent; }
    virtual ~CodeUnit() = default;
    virtual void release();
    static ObjectPool& getPool();

    NNode* getNode() const { return m_node; }
    CodeUnit* getParent() const { return m_parent; }
    // The node's text and first-character position (null when there is no node).
    const char* nodeText() const;
    const char* nodeStart() const;

protected:
    void attachNode(NNode* node);

private:
    NNode* m_node;
    CodeUnit* m_parent;
};

inline void releaseCodeUnit(CodeUnit* unit) {
    if (unit != nullptr) {
        unit->release();
    }
}

// A named object (kind 1): name, alias and qualifier units (all owned) and a completion-kind override.
class CodeObj : public CodeUnit {
    CODE_UNIT_POOL(CodeObj)

public:
    CodeObj(NNode* node, CodeUnit* parent) : CodeUnit(node, parent) {}
    ~CodeObj() override;

    bool isKindOf(int kind) const override { return kind == kCodeObj || CodeUnit::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kCodeObj; }
    virtual void setAlias(CodeUnit* alias) { m_alias = alias; }

    const char* getName() const;
    const char* getAlias() const;
    // The qualifier at the index (schema before table); null past the end.
    const char* getParentPart(std::size_t index) const;
    const char* lastParentPart() const;
    const char* parentPartBeforeLast() const;
    std::size_t parentPartCount() const { return m_parentParts ? m_parentParts->size() : 0; }
    const char* nameStart() const;
    const char* aliasStart() const;
    const char* firstParentPartStart() const;
    std::int32_t kindOr(std::int32_t fallback) const { return m_kindOverride != 0 ? m_kindOverride : fallback; }
    void setKindOverride(std::int32_t kind) { m_kindOverride = kind; }

    CodeUnit* nameUnit() const { return m_name; }
    CodeUnit* aliasUnit() const { return m_alias; }
    void addParentPart(CodeUnit* part);

protected:
    // Stores the name, the qualifiers and the alias and makes this object their parent.
    void adopt(CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias);

    CodeUnit* m_name = nullptr;
    CodeUnit* m_alias = nullptr;
    std::unique_ptr<CodeUnitList> m_parentParts;
    std::int32_t m_kindOverride = 0;
};

// A scope (kind 5): the scopes nested in it (not owned; an index for lookups by position) and the positions of the
// first and last character it covers. A new scope, and a scope given a parent, registers with its nearest
// enclosing scope.
class CodeScope : public CodeObj {
    CODE_UNIT_POOL(CodeScope)

public:
    CodeScope(NNode* node, CodeUnit* parent);
    ~CodeScope() override = default;

    bool isKindOf(int kind) const override { return kind == kCodeScope || CodeObj::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kCodeScope; }
    void setParent(CodeUnit* parent) override;
    // The innermost scope at an offset (positions minus `base`).
    virtual CodeScope* findScopeAt(std::int64_t offset, const char* base);

    void addChildScope(CodeScope* child);
    const std::vector<CodeScope*>* childScopes() const { return m_childScopes.get(); }
    CodeScope* findEnclosingScope() const;
    void registerWithEnclosingScope();

    const char* start = nullptr;
    const char* end = nullptr;

protected:
    std::unique_ptr<std::vector<CodeScope*>> m_childScopes;
};

// A column reference (kind 2).
class ColumnInfo final : public CodeObj {
    CODE_UNIT_POOL(ColumnInfo)

public:
    ColumnInfo(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias);

    bool isKindOf(int kind) const override { return kind == kColumnInfo || CodeObj::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kColumnInfo; }
};

// A table reference (kind 3), with the database link of an Oracle reference and an explicit column list.
class TableInfo final : public CodeObj {
    CODE_UNIT_POOL(TableInfo)

public:
    TableInfo(NNode* node, CodeUnit* parent) : CodeObj(node, parent) {}
    TableInfo(NNode* node, CodeUnit* parent, CodeUnit* name, CodeUnitList* parentParts, CodeUnit* alias,
              CodeUnit* dbLink = nullptr);
    ~TableInfo() override;

    bool isKindOf(int kind) const override { return kind == kTableInfo || CodeObj::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kTableInfo; }

    const std::vector<ColumnInfo*>* columns() const { return m_columns.get(); }
    void addColumn(ColumnInfo* column);
    const char* dbLinkName() const { return m_dbLink ? m_dbLink->nodeText() : nullptr; }

private:
    CodeUnit* m_dbLink = nullptr;
    std::unique_ptr<std::vector<ColumnInfo*>> m_columns;
};

// An expression that can hold sub-queries (kind 6): the scopes found inside it.
class ExprInfo final : public CodeScope {
    CODE_UNIT_POOL(ExprInfo)

public:
    ExprInfo(NNode* node, CodeUnit* parent) : CodeScope(node, parent) {}
    ~ExprInfo() override;

    bool isKindOf(int kind) const override { return kind == kExprInfo || CodeScope::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kExprInfo; }
    void setAlias(CodeUnit* alias) override { m_alias = alias; }

    const CodeUnitList* objects() const { return m_objects.get(); }
    void addObject(CodeUnit* unit);
    // Attaches the tree node of an expression built before its node was known.
    void setNode(NNode* node) { attachNode(node); }

private:
    std::unique_ptr<CodeUnitList> m_objects;
};

// A join of two table sources (kind 7).
class JoinInfo final : public CodeObj {
    CODE_UNIT_POOL(JoinInfo)

public:
    // Join-type bits as the walkers fill them.
    enum : std::int64_t { kInner = 2, kOuter = 4, kLeft = 8, kRight = 16, kNatural = 32, kStraight = 64, kCross = 128 };

    JoinInfo(NNode* node, CodeUnit* parent, std::int64_t* joinType, CodeUnit* left, CodeUnit* right,
             ExprInfo* condition, CodeUnitList* usingColumns);
    ~JoinInfo() override;

    bool isKindOf(int kind) const override { return kind == kJoinInfo || CodeObj::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kJoinInfo; }

    CodeUnit* left() const { return m_left; }
    CodeUnit* right() const { return m_right; }
    ExprInfo* condition() const { return m_condition; }
    const CodeUnitList* usingColumns() const { return m_using.get(); }
    const std::int64_t* joinType() const { return m_joinType.get(); }
    // The text positions of the ON or USING part; null when the join has none.
    static void setConditionRange(JoinInfo* join, const char* first, const char* last);
    const char* conditionStart = nullptr;
    const char* conditionEnd = nullptr;

private:
    std::unique_ptr<std::int64_t> m_joinType;
    CodeUnit* m_left;
    CodeUnit* m_right;
    ExprInfo* m_condition;
    std::unique_ptr<CodeUnitList> m_using;
};

// A declared variable, cursor record or routine parameter (kind 9) with its data type (not owned).
class VariableInfo final : public CodeObj {
    CODE_UNIT_POOL(VariableInfo)

public:
    VariableInfo(NNode* node, CodeUnit* parent) : CodeObj(node, parent) {}
    VariableInfo(NNode* node, CodeUnit* parent, CodeUnit* name);

    bool isKindOf(int kind) const override { return kind == kVariableInfo || CodeObj::isKindOf(kind); }
    bool isKind(int kind) const override { return kind == kVariableInfo; }

    void setDataType(const char* type) { m_dataType = type; }
    const char* dataType() const { return m_dataType; }

private:
    const char* m_dataType = nullptr;
};
