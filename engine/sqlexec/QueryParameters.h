// Parameters of a query script: tokens that begin with "[$" and name a value up to their first "]". The run
// collects every occurrence, asks the user once per distinct name and puts the values into each statement before
// it runs. Also here: what the run reads from a statement's own text (whether it changes rows, the name of its
// result page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One occurrence: the byte offset of its "[" in the trimmed statement, its length through the first "]", and the
// statement's number in the script (0 for the first).
struct QueryParameterPosition {
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::int32_t statement = 0;
};

// The parameters of one run.
struct QueryParameters {
    std::vector<std::string> names;  // one per occurrence, in scan order
    std::vector<QueryParameterPosition> positions;
    std::vector<std::string> values;  // one per distinct name, once the user gave them

    // The names without repeats, in order of first appearance.
    std::vector<std::string> distinctNames() const;
    // Replaces the statement's occurrences by their values (unchanged: no quoting) from the last to the first, so
    // that earlier offsets stay valid. Nothing when no values were given.
    std::string substitute(const std::string& statement, std::int32_t statementNumber) const;
};

// Appends the occurrences of one text; quoted text and comments never hold one. The base offset is added to every
// position (0 for a whole statement).
void collectQueryParameters(const std::string& text, std::int32_t baseOffset, std::int32_t serverKind,
                            std::vector<std::string>& names, std::vector<QueryParameterPosition>& positions,
                            std::int32_t statementNumber);

// Whether any token of the statement (comments skipped, quoted text whole) is INSERT, DELETE, UPDATE or REPLACE, or
// LOAD followed by DATA or XML, compared without regard to case: such a statement reports affected rows.
bool statementModifiesRows(const std::string& statement, std::int32_t serverKind);

// The page name a statement gives its first result: the text after "-- name:" or inside "/* name: ... */",
// trimmed; empty when it has none.
std::string resultNameInStatement(const std::string& statement);
