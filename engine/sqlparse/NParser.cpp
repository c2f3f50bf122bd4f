// The parser facade: answers by offset from the code model of the last parse.
#include "engine/sqlparse/NParser.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <strings.h>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/sqlparse/SelectStmt.h"

namespace {

// Token texts that are a single word delimiter.
bool isWordDelimiter(std::string_view text) {
    if (text.size() != 1) {
        return false;
    }
    return std::strchr(" \t\r\n.,+-/()[]\"'`", text[0]) != nullptr && text[0] != '\0';
}

bool caseEqual(std::string_view text, const char* word) {
    return text.size() == std::strlen(word) && strncasecmp(text.data(), word, text.size()) == 0;
}

int compareTexts(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return (a == nullptr ? 0 : 1) - (b == nullptr ? 0 : 1);
    }
    return strcasecmp(a, b);
}

// The order of the list of visible objects: owner, name, alias (without regard to case; an absent text first),
// then kind and context.
struct ItemLess {
    bool operator()(const CompletionItem* a, const CompletionItem* b) const {
        for (auto [x, y] : {std::pair{a->owner, b->owner}, std::pair{a->name, b->name}, std::pair{a->alias, b->alias}}) {
            if (int c = compareTexts(x, y); c != 0) {
                return c < 0;
            }
        }
        if (a->kind != b->kind) {
            return a->kind < b->kind;
        }
        return a->context < b->context;
    }
};

}  // namespace

namespace {

CSMakerRegistry<NParser::Maker>& makers() {
    static CSMakerRegistry<NParser::Maker> registry;
    return registry;
}

}  // namespace

NParser* NParser::create(int dialect) {
    // Only the dialects whose grammar registered a maker are parsed; callers skip parsing on null.
    if (dialect < 1 || dialect > 5) {
        return nullptr;
    }
    Maker maker = makers().find(dialect);
    return maker != nullptr ? maker() : nullptr;
}

void NParser::setMaker(int dialect, Maker maker) { makers().set(dialect, maker); }

NParser::NParser(int dialect) : m_dialect(dialect) {
    m_outlines.push_back(std::make_unique<CompoundStmtIdent>());
    m_currentOutline = m_outlines.back().get();
}

NParser::~NParser() {
    releaseUnits();
    clearCandidates();
    std::free(m_textBuffer);
}

const std::vector<const char*>& NParser::typeFuncNameWords() const {
    static const std::vector<const char*> none;
    return none;
}

const std::vector<const char*>& NParser::colNameWords() const { return typeFuncNameWords(); }

char* NParser::growBuffer(std::size_t size) {
    char* grown = static_cast<char*>(std::realloc(m_textBuffer, size == 0 ? 1 : size));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    m_textBuffer = grown;
    return m_textBuffer;
}

void NParser::setTextBuffer(char* buffer) {
    if (buffer != m_textBuffer) {
        std::free(m_textBuffer);
        m_textBuffer = buffer;
    }
}

void NParser::setDelimiter(const char* text) {
    if (text != nullptr) {
        m_delimiter = text;
    }
}

void NParser::addCodeUnit(CodeUnit* unit) {
    if (unit != nullptr) {
        m_units.push_back(unit);
    }
}

void NParser::releaseUnits() {
    for (CodeUnit* unit : m_units) {
        releaseCodeUnit(unit);
    }
    m_units.clear();
}

void NParser::reset() {
    releaseUnits();
    clearCandidates();
    m_wordCache.clear();
    m_delimiter = ";";
}

void NParser::clearCandidates() {
    for (CompletionItem* item : m_ownedItems) {
        freeCompletionItem(item);
    }
    m_ownedItems.clear();
    m_results.clear();
}

void NParser::removeCandidate(CompletionItem* item) {
    auto found = std::find(m_ownedItems.begin(), m_ownedItems.end(), item);
    if (found == m_ownedItems.end()) {
        return;
    }
    m_ownedItems.erase(found);
    m_results.erase(std::remove(m_results.begin(), m_results.end(), item), m_results.end());
    freeCompletionItem(item);
}

void NParser::clearOutlines() {
    m_outlines.clear();
    m_currentOutline = nullptr;
    m_blockCounter = 0;
}

void NParser::own(const Items& items) { m_ownedItems.insert(m_ownedItems.end(), items.begin(), items.end()); }

CodeUnit* NParser::unitAt(std::int64_t offset) const {
    // Units without a position cannot be placed; the first unit answers offset 0.
    auto startOf = [this](CodeUnit* unit) -> const char* {
        if (unit->isKindOf(kCodeScope)) {
            return static_cast<CodeScope*>(unit)->start;
        }
        return unit->nodeStart();
    };
    std::vector<CodeUnit*> units;
    for (CodeUnit* unit : m_units) {
        if (unit != nullptr) {
            units.push_back(unit);
        }
    }
    if (units.empty()) {
        return nullptr;
    }
    if (offset == 0) {
        return units.front();
    }
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (static_cast<std::int64_t>(offsetOf(startOf(units[k]), m_textBase)) > offset) {
            continue;
        }
        if (k + 1 < units.size()) {
            const char* next = startOf(units[k + 1]);
            if (next != m_textBase && offset >= static_cast<std::int64_t>(offsetOf(next, m_textBase))) {
                continue;
            }
        }
        return units[k];
    }
    return nullptr;
}

std::string NParser::wordAt(std::int64_t offset, const char* base, bool& afterDot) {
    afterDot = false;
    const NTokenList* tokens = tokenStream();
    if (tokens == nullptr || tokens->size() == 0) {
        return std::string();
    }
    auto firstOf = [&](std::size_t k) { return static_cast<std::int64_t>(offsetOf(tokens->at(k).first, base)); };
    auto lastOf = [&](std::size_t k) { return static_cast<std::int64_t>(offsetOf(tokens->at(k).last, base)); };
    std::size_t count = tokens->size();
    // The cursor token by binary search: the last token starting at or before the offset.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if (firstOf(middle) <= offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    bool hasCursor = false;
    std::size_t cursor = 0;
    std::size_t previous = 0;
    if (low > 0 && lastOf(low - 1) >= offset) {
        cursor = low - 1;
        if (cursor == 0) {
            return std::string();
        }
        hasCursor = true;
        previous = cursor - 1;
    } else {
        if (offset <= lastOf(count - 1)) {
            return std::string();
        }
        previous = count - 1;
    }
    afterDot = caseEqual(tokens->at(previous).text, ".");
    std::size_t start = cursor;
    if (!hasCursor || (afterDot && offset == firstOf(cursor)) || isWordDelimiter(tokens->at(cursor).text)) {
        start = previous;
    }
    if (auto cached = m_wordCache.find({offset, offset}); cached != m_wordCache.end()) {
        return cached->second;
    }
    std::size_t reached = start;
    while (reached > 0 && isWordDelimiter(tokens->at(reached).text)) {
        --reached;
    }
    std::string word(tokens->at(reached).text);
    if (hasCursor) {
        m_wordCache.emplace(std::pair{firstOf(start), lastOf(start)}, word);
    }
    return word;
}

const NParser::Items& NParser::completionCandidates(const char* prefixText, std::int64_t offset) {
    bool atEnd = false;
    std::int64_t original = offset;
    if (offset > 0 && offset >= m_textLength) {
        --offset;
        atEnd = true;
    }
    m_results.clear();
    std::unique_ptr<char[]> prefix(normalizeIdentifier(prefixText, m_dialect, false));
    CodeUnit* unit = unitAt(offset);
    if (unit == nullptr) {
        return m_results;
    }
    bool afterDot = false;
    std::string word = wordAt(offset, m_textBase, afterDot);
    if (atEnd) {
        wordAt(original, m_textBase, afterDot);
    }
    if (!prefix && !word.empty()) {
        prefix.reset(normalizeIdentifier(word.c_str(), m_dialect, false));
    }
    if (!unit->isKindOf(kSelectStmt) && !unit->isKindOf(kCompoundStmt)) {
        return m_results;
    }
    CodeScope* scope = static_cast<CodeScope*>(unit)->findScopeAt(offset, m_textBase);
    int state = 3;
    bool innermost = true;
    const char* typed = prefix.get();
    while (scope != nullptr) {
        if (scope->isKindOf(kSelectStmt)) {
            state = static_cast<SelectStmt*>(scope)->collectCandidates(m_dialect, typed, offset, m_textBase,
                                                                       m_results, afterDot, state, innermost);
            innermost = false;
        } else if (scope->isKindOf(kCompoundStmt)) {
            auto* block = static_cast<CompoundStmt*>(scope);
            if (typed == nullptr || *typed == '\0') {
                block->collectVariables(m_dialect, m_results);
            } else {
                CompoundStmt::loopVariableColumns(block, m_dialect, typed, m_results, afterDot);
            }
        }
        if (state < 2) {
            break;
        }
        scope = scope->findEnclosingScope();
    }
    auto single = [this](const char* name, std::int32_t kind, std::int32_t context) {
        CompletionItem* item = newCompletionItem();
        item->name = copyNonEmptyText(name);
        item->kind = kind;
        item->context = context;
        m_results.push_back(item);
    };
    if (!m_results.empty()) {
        bool fromOnly = m_results.size() == 1 && m_results[0]->name != nullptr &&
                        strcasecmp(m_results[0]->name, "FROM") == 0;
        if ((state == 1 || state == 3) && afterDot) {
            for (CompletionItem* item : m_results) {
                freeCompletionItem(item);
            }
            m_results.clear();
            single(typed, 5, 2);
        } else if (state == 0 && fromOnly) {
            m_results[0]->kind = 0;
            m_results[0]->context = 4;
        }
    } else if (state == 0) {
        if (typed != nullptr && strcasecmp(typed, "ON") == 0) {
            single(nullptr, 0, 2);
        } else {
            single(typed, 1, 1);
        }
    } else if (state == 1 || state == 3) {
        single(nullptr, 0, 2);
    } else if (state == 2 && afterDot) {
        single(typed, 5, 2);
    }
    own(m_results);
    return m_results;
}

NParser::Items NParser::visibleObjects() {
    m_results.clear();
    Items collected;
    for (CodeUnit* unit : m_units) {
        if (unit != nullptr && unit->isKindOf(kSelectStmt)) {
            static_cast<SelectStmt*>(unit)->collectVisibleObjects(m_dialect, collected);
        } else if (unit != nullptr && unit->isKindOf(kCompoundStmt)) {
            static_cast<CompoundStmt*>(unit)->collectVariables(m_dialect, collected);
        }
    }
    own(collected);
    std::set<CompletionItem*, ItemLess> ordered(collected.begin(), collected.end());
    m_results.assign(ordered.begin(), ordered.end());
    return m_results;
}

const NParser::Items& NParser::blockAt(std::int64_t offset) {
    m_results.clear();
    CodeUnit* unit = unitAt(offset);
    if (unit != nullptr && unit->isKindOf(kCompoundStmt)) {
        CompoundStmt::collectAllVariables(static_cast<CompoundStmt*>(unit), m_dialect, m_results);
    }
    own(m_results);
    return m_results;
}

CompoundStmtIdent* NParser::outlineAt(std::int64_t offset) {
    auto node = std::make_unique<CompoundStmtIdent>();
    m_currentOutline = node.get();
    CodeUnit* unit = unitAt(offset);
    if (unit == nullptr || !unit->isKindOf(kCompoundStmt)) {
        m_currentOutline = nullptr;
        return nullptr;
    }
    static_cast<CompoundStmt*>(unit)->buildOutline(m_dialect, node.get(), m_blockCounter, m_textBase);
    m_outlines.push_back(std::move(node));
    return m_currentOutline;
}

void addTokensToBitset(NTokenBitset* bitset, ...) {
    if (bitset == nullptr) {
        return;
    }
    std::va_list types;
    va_start(types, bitset);
    for (int type = va_arg(types, int); type != -1; type = va_arg(types, int)) {
        bitset->add(type);
    }
    va_end(types);
}

bool strcasecmpLT(const NToken& token, const char* word) { return word != nullptr && caseEqual(token.text, word); }

bool is_reserved_word(const NParser* parser, const char* word) {
    if (parser == nullptr || word == nullptr) {
        return false;
    }
    const auto& words = parser->reservedWords();
    return std::binary_search(words.begin(), words.end(), word,
                              [](const char* a, const char* b) { return strcasecmp(a, b) < 0; });
}
