// A small scanner that cuts the next token off the front of SQL text, honouring quoted strings and
// identifiers, comments, parenthesised groups and numbers with the quoting rules of the database kind. It
// knows no keywords. Dialects are database-kind codes; only MySQL (1) and MariaDB (6) quote differently, and
// 3 is used where none is given.
#pragma once

#include <cstddef>
#include <string>

// The next token; `text` loses everything up to the token's end.
std::string takeNextSqlToken(std::string& text, int dialect = 3);

// Positions are byte indexes; each skip returns the position just after what it skipped, or the text's length
// when that never ends.
std::size_t skipQuoted(const std::string& text, std::size_t position, char quote, int dialect = 3);
std::size_t skipParenthesized(const std::string& text, std::size_t position, int dialect = 3);
std::size_t skipBlockComment(const std::string& text, std::size_t position, int dialect = 3);
// The first CR or LF at or after the position.
std::size_t skipToLineEnd(const std::string& text, std::size_t position);
// The first byte at or after the position that is neither an ASCII digit nor ".".
std::size_t skipNumber(const std::string& text, std::size_t position);
