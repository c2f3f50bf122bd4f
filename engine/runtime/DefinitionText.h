// Helpers of the definition-text builders.
#pragma once

#include <cstdint>
#include <string_view>

// The index of the parenthesis that closes the first opening one, or -1. Parentheses inside single-quoted
// literals and double-quoted identifiers do not count; a closing parenthesis before any opening one is skipped.
std::int64_t closingParenthesisIndex(std::string_view text);
