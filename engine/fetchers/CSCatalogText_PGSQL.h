// Catalog texts the PostgreSQL fetchers take apart: partition bounds and expression lists as the server prints
// them, and option arrays written into a list of key-value records. Scanned by hand, literal by literal: catalog
// text has no length limit, and quoted values hold commas, parentheses and quotes of their own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/StringTransform.h"

class CMBase;
class CMObject;
class ICSPropertyAccessor;

// The values of a partition bound: "FOR VALUES IN (...)" gives `in`, "FOR VALUES FROM (...) TO (...)" gives `from`
// and `to`; any other bound (DEFAULT, hash) gives none. A quoted literal becomes its text ('it''s' gives it's); an
// unquoted value (MINVALUE, NULL, 10) stays as written.
struct STPartitionBoundValues {
    StringList in;
    StringList from;
    StringList to;
};
STPartitionBoundValues readPartitionBound_PGSQL(const std::string& bound);

// The items of a comma-separated expression list, split only at commas outside parentheses and quotes, each
// trimmed; an empty text gives none.
StringList splitExpressionList_PGSQL(const std::string& text);

// Makes the record list `listId` of the accessor's object hold the options in order: existing records are
// rewritten in place, missing ones appended, surplus ones taken out and handed to the garbage centre. The caller
// holds the object's write lock.
void assignKeyValuePairs(ICSAppFactory* appFactory, ICSPropertyAccessor* accessor, std::int32_t listId,
                         const OptionList& options);

// The object's name (property 0), read under its read lock; empty for no object.
std::string readObjectName(ICSAppFactory* appFactory, CMBase* object);

// The string lists that a kind's rows append to, emptied once per object and fetch: by the merge before a placed
// object's first row, and otherwise by the first row itself (a names-level merge empties nothing), so that an
// object read again never doubles its values.
class CSAppendedLists {
public:
    CSAppendedLists(std::initializer_list<std::int32_t> ids) : m_ids(ids) {}
    // A new fetch: no object has begun.
    void reset() { m_started.clear(); }
    // Empties the lists under the object's write lock and marks the object begun.
    void clear(ICSPropertyAccessor* accessor);
    // Empties them unless this fetch has begun the object already.
    void beginRow(ICSPropertyAccessor* accessor);

private:
    std::vector<std::int32_t> m_ids;
    std::set<CMObject*> m_started;
};
