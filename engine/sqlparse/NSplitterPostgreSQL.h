// The PostgreSQL statement splitter: a statement ends at every ";" outside strings, quoted identifiers, comments,
// dollar-quoted bodies, the action list of a rule (DO [ALSO|INSTEAD] ( ... )) and the BEGIN ... END body of a
// routine written in SQL (BEGIN ATOMIC).
#pragma once

#include <string>

#include "engine/sqlparse/NSplitter.h"

class NSplitterPostgreSQL final : public NSplitter {
public:
    NSplitterPostgreSQL() = default;
    ~NSplitterPostgreSQL() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;

    // The opening tag of the dollar-quoted body being read, both dollar signs included; null outside one. It stays
    // set after a body that never closes.
    void setDollarTag(const char* text);
    const char* getDollarTag() const { return m_hasDollarTag ? m_dollarTag.c_str() : nullptr; }
    void setInDoAlsoInsteadBlock(bool flag) { m_inDoBlock = flag; }
    bool isInDoAlsoInsteadBlock() const { return m_inDoBlock; }
    void incBracketDepth() { ++m_bracketDepth; }
    void decBracketDepth() { --m_bracketDepth; }
    std::int64_t bracketDepth() const { return m_bracketDepth; }

private:
    // Per statement: the first words, to know a CREATE [OR REPLACE] FUNCTION|PROCEDURE, the parentheses open and
    // the BEGIN/CASE ... END levels of its body.
    void resetStatement();
    void onWord(const char* word, std::int64_t length);

    std::string m_dollarTag;
    bool m_hasDollarTag = false;
    bool m_inDoBlock = false;
    std::int64_t m_bracketDepth = 0;

    char m_firstWords[4] = {0, 0, 0, 0};
    std::int64_t m_wordCount = 0;
    std::int64_t m_parenDepth = 0;
    std::int64_t m_atomicDepth = 0;
};
