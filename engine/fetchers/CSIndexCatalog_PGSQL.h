// Catalog texts shared by the index and constraint fetchers: the number vectors of pg_index, the storage parameters
// of reloptions, the sort options of index columns, and the column texts of indexes read in one statement on the
// fetch connection before any model object is locked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CSObjectFetcher;
class ICSPropertyAccessor;

// The decimal number at the start of the text (blanks skipped); 0 when there is none.
std::int64_t integerOf(const std::string& text);
// The pieces of the text between delimiters as integers, in order; a piece that is not a number gives 0 so that
// the positions of the others stay as they are. Oids above 2^31 keep their value.
std::vector<std::int64_t> splitToIntegers(const std::string& text, char delimiter);

// The text strictly between the first "{" and the first "}" after it; false when either is missing.
bool braceContent(const std::string& text, std::string& inner);

// The value of one storage parameter of a reloptions array text such as {fillfactor=70,buffering=on}; false when the
// parameter is not set.
bool reloptionValue(const std::string& reloptions, const std::string& name, std::string& value);
// The parameter as a decimal number; -1 when it is not set or not a number.
std::int32_t reloptionInt(const std::string& reloptions, const std::string& name);

// The words of an indoption entry: bit 0 descending, bit 1 nulls first.
const char* sortOrderOf(std::int64_t option);
const char* nullsOrderOf(std::int64_t option);

// Index oid -> column number from 1 -> the column's text (the column name or the expression as the server prints it).
using CSIndexColumnTexts = std::map<std::int64_t, std::map<std::int32_t, std::string>>;

// One row per column of every index that `filter` admits ("WHERE ..." over pg_index i, its index ci, its table ct and
// the index's schema ins). Servers before 7.4 cannot print one index column; they give the table's column names.
std::string indexColumnTextsStatement(std::int64_t version, const std::string& filter);
// Runs the statement on the fetcher's connection and fills `texts` anew; the statement's code.
std::int32_t loadIndexColumnTexts(CSObjectFetcher& fetcher, const std::string& sql, CSIndexColumnTexts& texts);

// Catalog oid -> (name, name of its schema).
using CSOidNames = std::map<std::int64_t, std::pair<std::string, std::string>>;
// Runs a statement of "oid", the name column and "nspname" on the fetcher's connection; on success `names` holds its
// rows (a later row of the same oid wins), on failure it is left as it was. The statement's code.
std::int32_t loadOidNames(CSObjectFetcher& fetcher, const std::string& sql, const char* nameColumn, CSOidNames& names);

// Empties an object list of the accessor's object and hands every element to the garbage centre.
void discardListElements(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listPropertyId);
