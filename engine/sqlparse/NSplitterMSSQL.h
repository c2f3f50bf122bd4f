// The SQL Server statement splitter: a statement ends at a batch-separator line (GO with an optional repeat
// count) and at a ";" outside routine definitions, BEGIN ... END blocks and an IF whose ELSE may still follow.
#pragma once

#include <vector>

#include "engine/sqlparse/NSplitter.h"

class NSplitterMSSQL final : public NSplitter {
public:
    NSplitterMSSQL() = default;
    ~NSplitterMSSQL() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;
    // While set, only GO lines end statements; it holds for the life of the splitter.
    void setGoOnly(bool flag) override { m_goOnly = flag; }

    // Feeds one identifier (an empty word for a quoted identifier or a string) to the keyword state machine.
    void onWord(const char* word, std::int64_t length);
    // Whether the ";" just read ends the statement.
    bool canSplitAtSemicolon(bool nextIsElse);

private:
    void resetStatement();

    int m_wordState = 0;
    std::vector<int> m_blockStack;
    bool m_routine = false;
    bool m_goOnly = false;
    bool m_merge = false;
};
