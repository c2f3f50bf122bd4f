// Parse results of SQL statements for code completion: for runs of offsets of one statement, which table sources
// and columns are visible there, and the editor's cache of these results statement by statement.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMStruct.h"

// What completion may offer at a run of offsets. Shared between the ranges (and callers) that hold it, so a
// summary handed out stays valid after its parse result is replaced.
struct VisibleIdentSummary {
    // True when some candidate at the offset has a placement without the bits 1, 4 and 8.
    bool open = false;
    // (qualifier, name, "") of the table sources and qualifiers visible there.
    std::vector<std::array<std::string, 3>> sources;
    // ("", qualifier, name) of the visible columns.
    std::vector<std::array<std::string, 3>> columns;
};

struct CMSQLParserRange {
    std::int64_t start;
    std::int64_t length;
    std::shared_ptr<const VisibleIdentSummary> summary;
};

// The parse result of one statement (object type 440).
class CMSQLParser : public CMObject {
public:
    CMSQLParser();
    ~CMSQLParser() override;

    // The one-at-a-time hash of the statement text, and the text itself, so that a result is reused only for the
    // very same text.
    std::uint32_t textHash = 0;
    std::string text;
    // In offset order, covering the offsets 0 to the text length without gaps; empty without a parser.
    std::vector<CMSQLParserRange> ranges;
};

struct CMSQLParserCacheEntry {
    std::int64_t start;
    std::int64_t length;
    CMSQLParser* result;  // owned by the cache; several entries may share one
};

// The SQL editor's cache of parse results (object type 441). It owns the results of its entries and deletes each
// distinct one once.
class CMSQLParserCache : public CMStruct {
public:
    explicit CMSQLParserCache(std::int32_t databaseType);
    ~CMSQLParserCache() override;
    CMSQLParserCache(const CMSQLParserCache&) = delete;
    CMSQLParserCache& operator=(const CMSQLParserCache&) = delete;

    std::int32_t databaseType;
    std::vector<CMSQLParserCacheEntry> entries;
};
