// Our own reader of PostgreSQL routine headers: what the routine designer, the full-definition generator and the
// remote save read of a CREATE FUNCTION or CREATE PROCEDURE text (the routine's name as written and where it ends,
// its argument text and its result text) and the items of an argument text. Bodies are never parsed.
#pragma once

#include <string>
#include <string_view>

// One routine header: the name as written (quotes kept, without its schema), the argument text between the
// parentheses, the result text after RETURNS with blank runs collapsed (empty for a procedure), and the offset in
// the parsed text just past the name.
struct dparser_routine {
    char* name = nullptr;
    char* parameters = nullptr;
    char* extra = nullptr;
    unsigned number = 0;
    dparser_routine* next = nullptr;
};

// One argument of an argument text: its name as written (empty when it has none) and its type, led by the mode
// word when one was written, without the DEFAULT part.
struct dparser_item {
    char* name = nullptr;
    char* type = nullptr;
    dparser_item* next = nullptr;
};

// One column of a SELECT of type texts: the schema it was qualified with (empty without one), the type name without
// modifiers and quotes ("numeric(10,2)" gives numeric, "character varying(5)" gives character varying) and the
// array brackets written after it ("[]", "[3][]"), kept apart.
struct dparser_column {
    char* parent2 = nullptr;
    char* name = nullptr;
    char* arrayBrackets = nullptr;
    dparser_column* next = nullptr;
};

struct dparser_select_stmt {
    dparser_column* columns = nullptr;
    unsigned columnCount = 0;
};

struct dparser_definition {
    dparser_routine* firstRoutines = nullptr;
    unsigned firstRoutineCount = 0;
    dparser_routine* secondRoutines = nullptr;
    unsigned secondRoutineCount = 0;
    dparser_item* items = nullptr;
    unsigned itemCount = 0;
};

// A parse result. The leading integer is the database type the text was read as; only 2 (PostgreSQL) is read.
struct dparser_result {
    int databaseType = 0;
    int errorCount = 0;
    int lastStatementType = 0;  // 2 after a SELECT of type texts
    dparser_definition* definition = nullptr;
    dparser_select_stmt* select = nullptr;
};

// Parses a text as the given database type. A CREATE [OR REPLACE] FUNCTION|PROCEDURE text gives one routine header
// in the list `dparserPrimaryRoutineAt` reads; a SELECT of type texts gives its columns; any other text is read as
// an argument text and gives its items.
// The error count is 1 for a header that does not parse (another statement, unbalanced parentheses, an
// unterminated quote or comment, a second statement), a SELECT of anything but type texts, or an argument text
// that does not parse. Null for a null text or
// a database type other than 2. The flags are reserved (pass 0).
dparser_result* dparser_create(int databaseType, const char* text, int flags);
int dparser_number_of_error(const dparser_result* result);
void dparser_free(dparser_result* result);

// The SELECT part of a result: the statement type (2 for a SELECT), the statement, its column count and columns,
// and each column's name and qualifier. Null-safe; 0 or null where there is nothing.
int dparser_last_stmt_type(const dparser_result* result);
dparser_select_stmt* dparser_select(const dparser_result* result);
unsigned dparser_select_number_of_columns(const dparser_select_stmt* select);
dparser_column* dparser_select_column_at(const dparser_select_stmt* select, unsigned index);
const char* dparser_select_column_name(const dparser_column* column);
const char* dparser_select_column_parent2(const dparser_column* column);
const char* dparser_select_column_array_brackets(const dparser_column* column);

// The identifier PostgreSQL makes of a written name: the inner text of a quoted name (doubled quotes made single),
// a bare name in lower case (ASCII letters).
std::string routineIdentifierOf(std::string_view written);
