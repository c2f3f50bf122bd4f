// The statement splitter frame: the list of statement ranges every dialect's splitter fills, the operations all
// dialects share (split all, re-split from an offset, find the statement at an offset) and the dialect maker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One statement of a split text: byte offsets into the whole text given to the split, end inclusive. An empty
// statement (two delimiters with nothing between them) has end = start - 1.
struct StatementRange {
    std::int64_t start;
    std::int64_t end;
};

// A statement splitter of one dialect. It cuts a text into statements at the dialect's real delimiters (those
// not hidden in a string, quoted identifier, comment, quoted body or compound block) and keeps the ranges until
// the next `splitAll` or `resplitFrom`. One thread at a time uses a splitter.
class NSplitter {
public:
    NSplitter() = default;
    NSplitter(const NSplitter&) = delete;
    NSplitter& operator=(const NSplitter&) = delete;
    virtual ~NSplitter();

    // Lexes the bytes text[start, len) and appends one range per statement; never clears the list itself.
    // A text whose part to lex is longer than 2^32 - 1 bytes is refused (nothing appended).
    virtual void split(const char* text, std::int64_t len, std::int64_t start) = 0;
    // Only the MySQL splitter keeps a delimiter; the others ignore it and answer null.
    virtual void setDelimiter(const char* text, std::int64_t position);
    virtual const char* currentDelimiter() const;
    // Only the SQL Server splitter has a batch-separator-only mode.
    virtual void setGoOnly(bool flag);

    // Drops every range, then splits the whole text.
    void splitAll(const char* text, std::int64_t len);
    // Keeps the ranges before the statement that holds `offset` and splits again from that statement's start;
    // splits everything when no statement holds the offset or it is the statement at 0. `text` is the whole text.
    void resplitFrom(const char* text, std::int64_t len, std::int64_t offset);
    // The statement that owns the offset: from its start up to the next statement's start (its delimiter
    // included); the last statement owns every offset from its start on. Null for an empty list or an offset
    // before the first start. Offsets compare unsigned.
    StatementRange* findStatement(std::int64_t offset);
    // The ranges in text order; they stay owned by the splitter.
    const std::vector<std::unique_ptr<StatementRange>>& statements() const { return m_statements; }

protected:
    // Checks the arguments of a split and sets the lexing base; false when nothing may be lexed.
    bool beginSplit(const char* text, std::int64_t len, std::int64_t start);
    void addRange(std::int64_t start, std::int64_t end);
    // The end of the input: a statement that has begun and has no delimiter becomes the trailing range (a text
    // that ends with a delimiter has none; blanks after the last delimiter form one).
    void finishSplit(std::int64_t runningStart, std::int64_t len);

    // The lexer position of the first byte lexed by the current split. The hand-written cutters index the whole
    // text, so the base equals the split's start offset and positions are offsets already.
    std::int64_t m_lexingBase = 0;

private:
    std::vector<std::unique_ptr<StatementRange>> m_statements;
};

// A new splitter for a dialect: 1 MySQL, 2 PostgreSQL, 3 Oracle, 4 SQLite, 5 SQL Server, 6 MongoDB; null for any
// other number. The caller owns it.
NSplitter* createSplitter(int dialect);
