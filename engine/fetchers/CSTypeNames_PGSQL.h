// The type names the routine fetchers spell argument types with: every type of the fetch's database by OID, read
// over the fetch connection itself, and the small text scans over catalog arrays they share.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CSObjectFetcher;
class ICSAppFactory;
class ICSPropertyAccessor;
class ICSSQLHelper;

// OID in decimal, as the catalog prints it -> (type name, schema name).
using CSTypeNames = std::map<std::string, std::pair<std::string, std::string>>;

// The statement that reads every type of the database with its schema.
inline constexpr const char* kTypeNamesStatement =
    "SELECT t.oid, n.nspname, t.typname FROM pg_type t LEFT JOIN pg_namespace n ON t.typnamespace = n.oid";

// Adds the types the fetcher's connection reads to the map; an OID already present keeps its names. Runs on the
// fetch session the fetcher already holds, so it needs no second pooled session. 0 or the statement's code.
std::int32_t loadTypeNames_PGSQL(CSObjectFetcher& fetcher, CSTypeNames& names);

// The successive runs of decimal digits of a text (the OIDs of an oidvector or of an OID array).
std::vector<std::string> decimalRunsOf(const std::string& text);

// The entry without the double quotes around it, when it has them.
std::string withoutQuotes(const std::string& entry);
// The OID text as a number, when the whole non-empty text is one.
bool oidValue(const std::string& text, std::uint64_t& value);

// The quoted schema, ".", the quoted type name.
std::string qualifiedTypeName_PGSQL(ICSSQLHelper& helper, const std::pair<std::string, std::string>& type);

// The quoted type names of the OIDs the map knows, joined by ", "; at most `limit` of the text's OIDs are looked
// at (-1: all). OIDs the map lacks add nothing.
std::string qualifiedTypeList_PGSQL(ICSSQLHelper& helper, const CSTypeNames& names, const std::string& oidText,
                                    int limit = -1);

// The elements of a brace array as the server prints it ({a,"b c",""}), each exactly as printed, double quotes
// and backslashes included; commas inside double quotes do not split.
std::vector<std::string> rawArrayElements(const std::string& text);

// Takes every object out of the accessor's list and hands it to the garbage centre, which keeps it alive for
// readers that still point at it. The accessor must hold its write lock.
void discardObjectList(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listId);
