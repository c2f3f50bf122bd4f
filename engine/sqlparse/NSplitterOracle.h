// The Oracle statement splitter: a statement ends at ";" until it turns out to be PL/SQL (an anonymous block, a
// stored unit, a label); from then on only a line holding a lone "/" or "." ends it.
#pragma once

#include "engine/sqlparse/NSplitter.h"

class NSplitterOracle final : public NSplitter {
public:
    NSplitterOracle() = default;
    ~NSplitterOracle() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;

    void onWord(const char* word, std::int64_t length);
    bool isPLSQLMode() const { return m_plsql; }
    void setPLSQLMode() { m_plsql = true; }

private:
    bool m_plsql = false;
    int m_wordState = 0;
};
