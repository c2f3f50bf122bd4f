// Name tables of BSON value types.
#include "engine/runtime/BsonTypeNames.h"

#include <iterator>

#include "engine/runtime/StringCompare.h"

namespace {

const char* const kDisplayNames[] = {"Unknown",   "Double",     "String", "Document",   "Array", "Binary",
                                     "Undefined", "ObjectId",   "Bool",   "Date Time",  "Null",  "Regex",
                                     "DBPointer", "Code",       "Symbol", "CodeWScope", "Int32", "Timestamp",
                                     "Int64",     "Decimal128", "MaxKey", "MinKey",     "DBRef"};

struct Alias {
    int type;
    const char* alias;
};

const Alias kAliases[] = {
    {1, "double"},    {2, "string"},     {3, "object"},      {4, "array"},    {5, "binData"},
    {6, "undefined"}, {7, "objectId"},   {8, "bool"},        {9, "date"},     {10, "null"},
    {11, "regex"},    {12, "dbPointer"}, {13, "javascript"}, {14, "symbol"},  {15, "javascriptWithScope"},
    {16, "int"},      {17, "timestamp"}, {18, "long"},       {19, "decimal"}, {127, "maxKey"},
    {-1, "minKey"}};

constexpr int kDisplayCount = static_cast<int>(std::size(kDisplayNames));

}  // namespace

std::string bsonTypeDisplayName(int index) {
    return index >= 0 && index < kDisplayCount ? kDisplayNames[index] : std::string();
}

int bsonTypeFromDisplayName(const std::string& text) {
    for (int index = 0; index < kDisplayCount; ++index) {
        if (isEqualStringIgnoreCase(text, kDisplayNames[index])) {
            return index;
        }
    }
    return 0;
}

std::string bsonTypeAlias(int type) {
    for (const Alias& alias : kAliases) {
        if (alias.type == type) {
            return alias.alias;
        }
    }
    return std::string();
}

int bsonTypeFromAlias(const std::string& text) {
    for (const Alias& alias : kAliases) {
        if (isEqualStringIgnoreCase(text, alias.alias)) {
            return alias.type;
        }
    }
    return 6;
}
