// The parser facade over the dialect grammars: a caller makes one for a dialect, gives it the server version and a
// text, and asks it by text offset for the word at the cursor, the completion items, the objects the text makes
// visible, the variables of a block and the outline of a routine. Everything that answers lives here; the dialect
// parsers run their grammar and hand the top-level code units in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sqlparse/CodeModel.h"
#include "engine/sqlparse/CompoundStmt.h"

// One token of the last parse as the facade reads it: its text and the positions of its first and last
// character in the parsed text.
struct NToken {
    std::string_view text;
    const char* first;
    const char* last;
};

// The token list of the last parse, in text order; the grammars adapt their token streams to it.
class NTokenList {
public:
    virtual ~NTokenList() = default;
    virtual std::size_t size() const = 0;
    virtual NToken at(std::size_t index) const = 0;
};

class NParser {
public:
    using Items = std::vector<CompletionItem*>;

    // The dialect's parser (1 MySQL, 2 PostgreSQL, 3 Oracle, 4 SQLite, 5 SQL Server), owned by the caller; null
    // for any other number and for every dialect whose grammar is not part of this build.
    static NParser* create(int dialect);
    // The dialect grammars register their parser's maker here; a null maker removes it.
    using Maker = NParser* (*)();
    static void setMaker(int dialect, Maker maker);

    NParser(const NParser&) = delete;
    NParser& operator=(const NParser&) = delete;

    // The token list of the last parse; null without one.
    virtual const NTokenList* tokenStream() const { return nullptr; }
    // The word at the cursor (never null; empty when there is none) and whether a "." comes before it.
    virtual std::string wordAt(std::int64_t offset, const char* base, bool& afterDot);
    virtual ~NParser();
    // Every object the text makes visible, without duplicates, in a fixed order.
    virtual Items visibleObjects();
    virtual const Items& candidatesAt(std::int64_t offset) { return completionCandidates(nullptr, offset); }
    // The completion items for a typed text (null: the word at the offset) at an offset of the last parse.
    virtual const Items& completionCandidates(const char* prefix, std::int64_t offset);
    // The variables of the block at the offset and of the blocks beneath it.
    virtual const Items& blockAt(std::int64_t offset);
    // The outline of the block or routine at the offset; owned by the parser until `clearOutlines`.
    virtual CompoundStmtIdent* outlineAt(std::int64_t offset);
    virtual void setVersion(std::int32_t version) { m_version = version; }
    virtual const std::vector<const char*>& reservedWords() const { return m_reservedWords; }
    virtual const std::vector<const char*>& typeFuncNameWords() const;
    virtual const std::vector<const char*>& colNameWords() const;
    virtual CodeUnitList nestedUnits() { return {}; }
    virtual void setDollarTag(const char*) {}
    virtual const char* getDollarTag() const { return nullptr; }
    virtual bool parseText(const char*, std::int64_t, bool) { return true; }
    virtual bool parseRoutineBody(const char*, std::int64_t) { return true; }
    // Releases the code model and the handed-out items, clears the word cache and restores the delimiter ";".
    virtual void reset();
    virtual bool parse(const char* text) = 0;
    virtual bool parse(const char* text, std::int64_t length) = 0;

    // Text: the buffer callers fill (with a terminating zero) before a parse, and the base offsets count from.
    char* growBuffer(std::size_t size);
    char* textBuffer() const { return m_textBuffer; }
    void setTextBuffer(char* buffer);
    const char* textBase() const { return m_textBase; }
    void setTextBase(const char* base) { m_textBase = base; }
    std::int64_t textLength() const { return m_textLength; }
    void setTextLength(std::int64_t length) { m_textLength = length; }
    void setDelimiter(const char* text);
    const char* delimiter() const { return m_delimiter.c_str(); }
    int dialect() const { return m_dialect; }
    std::int32_t getVersion() const { return m_version; }

    // Called by a tree walker's start rule for each top-level unit; a null unit is ignored.
    void addCodeUnit(CodeUnit* unit);
    const CodeUnitList& units() const { return m_units; }
    CodeUnit* unitAt(std::int64_t offset) const;
    void clearCandidates();
    void removeCandidate(CompletionItem* item);
    void clearOutlines();
    CodeUnitList copyUnits(const NParser& other) const { return other.m_units; }
    std::int32_t blockCounter() const { return m_blockCounter; }

protected:
    explicit NParser(int dialect);
    std::vector<const char*> m_reservedWords;  // sorted without regard to case

private:
    void releaseUnits();
    void own(const Items& items);

    // Orders cached words by token range; ranges that overlap compare equal, so an offset finds its range.
    struct RangeLess {
        bool operator()(const std::pair<std::int64_t, std::int64_t>& a,
                        const std::pair<std::int64_t, std::int64_t>& b) const {
            return a.second < b.first;
        }
    };

    CodeUnitList m_units;
    const char* m_textBase = nullptr;
    std::int64_t m_textLength = 0;
    std::int32_t m_blockCounter = 0;
    int m_dialect;
    std::string m_delimiter = ";";
    std::int32_t m_version = 0;
    char* m_textBuffer = nullptr;
    Items m_results;
    Items m_ownedItems;
    CompoundStmtIdent* m_currentOutline = nullptr;
    std::vector<std::unique_ptr<CompoundStmtIdent>> m_outlines;
    std::map<std::pair<std::int64_t, std::int64_t>, std::string, RangeLess> m_wordCache;
};

// A set of token types as a grammar's recognizers keep it; the grammars adapt their runtime's bitsets to it.
class NTokenBitset {
public:
    virtual ~NTokenBitset() = default;
    virtual void add(int tokenType) = 0;
};

// Grammar support: adds the token types that follow, up to the terminator -1, to the bitset; nothing for a null
// bitset.
void addTokensToBitset(NTokenBitset* bitset, ...);
// Grammar support: the token's text equals the word without regard to case.
bool strcasecmpLT(const NToken& token, const char* word);
// The word is one of the parser's reserved words, without regard to case; false for a null parser.
bool is_reserved_word(const NParser* parser, const char* word);
