// Finding the end of a parenthesized expression in definition text.
#include "engine/runtime/DefinitionText.h"

std::int64_t closingParenthesisIndex(std::string_view text) {
    char quote = 0;  // the quote of the literal or identifier being read, 0 outside
    std::int64_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            if (depth == 1) return static_cast<std::int64_t>(i);
            --depth;
        }
    }
    return -1;
}
