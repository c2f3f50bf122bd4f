// The MongoDB statement splitter for shell scripts: a statement ends at a ";" or a closing "}" met outside every
// bracket, unless the text after it shows that the statement goes on (else, catch, finally, the while of a
// do-loop, or an operator after a brace).
#pragma once

#include "engine/sqlparse/NSplitter.h"

class NSplitterMongoDB final : public NSplitter {
public:
    NSplitterMongoDB() = default;
    ~NSplitterMongoDB() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;

    // Adds 1 for an opening bracket, subtracts 1 otherwise; the depth may fall below 0.
    void changeDepth(bool opening) { m_depth += opening ? 1 : -1; }
    bool hasOpenBrackets() const { return m_depth != 0; }

private:
    std::int64_t m_depth = 0;
};
