// Parse results and the parse cache.
#include "engine/model/CMSQLParser.h"

#include <set>

#include "engine/runtime/ObjectTypes.h"

CMSQLParser::CMSQLParser() : CMObject(ObjectType::CMSQLParser) {}

CMSQLParser::~CMSQLParser() = default;

CMSQLParserCache::CMSQLParserCache(std::int32_t type) : CMStruct(ObjectType::CMSQLParserCache), databaseType(type) {}

CMSQLParserCache::~CMSQLParserCache() {
    std::set<CMSQLParser*> results;
    for (const CMSQLParserCacheEntry& entry : entries) {
        results.insert(entry.result);
    }
    for (CMSQLParser* result : results) {
        delete result;
    }
}
