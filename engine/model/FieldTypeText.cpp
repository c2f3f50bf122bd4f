// The display text of a PostgreSQL column's data type.
#include "engine/model/FieldTypeText.h"

#include <initializer_list>

#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringCompare.h"

namespace {

bool isOneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (isEqualStringIgnoreCase(text, name)) return true;
    return false;
}

constexpr std::int32_t kVersion83 = 80300;
constexpr std::int32_t kVersion91 = 90100;

// The built-in type text with its length or precision where the server's version writes one.
std::string builtInTypeText(const std::string& type, std::int32_t length, std::int32_t scale, std::int32_t version) {
    const std::string inParentheses = "(" + std::to_string(length) + ")";
    const bool from83 = version >= kVersion83;
    if (length >= 1 &&
        (isOneOf(type, {"bit", "bit varying", "character varying", "varchar", "character", "char", "bpchar"}) ||
         (from83 && isOneOf(type, {"varbit"}))))
        return type + inParentheses;
    if (length >= 0 &&
        (isOneOf(type, {"interval", "time", "timestamp"}) || (from83 && isOneOf(type, {"timetz", "timestamptz"}))))
        return type + inParentheses;
    if (length > 0 && isOneOf(type, {"numeric", "decimal"}))
        return type + "(" + std::to_string(length) + (scale > 0 ? "," + std::to_string(scale) : "") + ")";
    if (!from83 && length >= 0) {
        // Older servers know the zoned and bit-string types only by their short names.
        if (isOneOf(type, {"timetz"})) return "time" + inParentheses + " with time zone";
        if (isOneOf(type, {"timestamptz"})) return "timestamp" + inParentheses + " with time zone";
        if (length > 0 && isOneOf(type, {"varbit"})) return "bit varying" + inParentheses;
        if (length == 0 && isOneOf(type, {"bpchar", "varbit"})) return type;
    }
    if (length >= 0 && isOneOf(type, {"time without time zone", "time with time zone", "timestamp without time zone",
                                      "timestamp with time zone"})) {
        // The precision belongs to the first word: timestamp(3) with time zone.
        const auto blank = type.find(' ');
        return type.substr(0, blank) + inParentheses + type.substr(blank);
    }
    return type;
}

}  // namespace

std::string fieldTypeDisplayText(const CMTableField_PGSQL* column, bool omitCollation) {
    const CMServer* anyServer = findAncestorOfType<CMServer>(column);
    if (anyServer == nullptr || anyServer->getServerType() != DatabaseType::PostgreSQL) return {};
    const auto* server = findAncestorOfType<CMServer_PGSQL>(column);
    ICSSQLHelper* quoting = CSAppFactory::instance()->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);
    if (server == nullptr || quoting == nullptr) return {};

    const std::string& type = column->typeName;
    std::string text;
    if (static_cast<std::int64_t>(server->lastSystemOID) < column->typeOid) {
        if (!column->userTypeSchema.empty()) text = quoting->quoteIdentifier(column->userTypeSchema) + ".";
        text += quoting->quoteIdentifier(column->userTypeName);
    } else {
        text = builtInTypeText(type, column->length, column->scale, server->serverVersion);
    }
    if (!isEqualStringIgnoreCase(type, "domain"))
        for (std::int32_t dimension = 0; dimension < column->dimensions; ++dimension) text += "[]";
    // The collation name goes through the identifier quoting like every other name in SQL text, so a name with a
    // double quote in it cannot end the quoted name early.
    if (!omitCollation && server->serverVersion >= kVersion91 &&
        (isOneOf(type, {"text", "char", "varchar", "type"}) || column->isDomain) && !column->collation.empty())
        text += " COLLATE " + quoting->quoteIdentifier(column->collation);
    return text;
}
