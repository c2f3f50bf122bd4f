// Names of the value types of BSON documents: the display names of the document views and the type aliases of
// the document database's query language.
#pragma once

#include <string>

// The display name of a display index 0 to 22 ("Unknown", "Double", ... "DBRef"); empty outside that range.
// Indexes 1 to 19 are the BSON type numbers; 20 max key, 21 min key, 22 database reference.
std::string bsonTypeDisplayName(int index);
// The display index whose name equals the text ignoring ASCII case; 0 for any other text.
int bsonTypeFromDisplayName(const std::string& text);
// The lower-case alias of a BSON type number ("double", "objectId", "maxKey" for 127, "minKey" for -1);
// empty for other numbers.
std::string bsonTypeAlias(int type);
// The BSON type number whose alias equals the text ignoring ASCII case; 6 (undefined) for any other text.
int bsonTypeFromAlias(const std::string& text);
