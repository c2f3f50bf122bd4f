// The index column and exclusion element generators.
#include "engine/sqlgen/CSIndexFieldSQLGenerator_PGSQL.h"

#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"

namespace {

const auto has = &hasProperty;

// The table an index column belongs to: the index's table, or the table of the index's name in the index's
// schema. Null when the column hangs in no such tree; its name then counts as a column.
const CMTable_PGSQL* indexedTable(const CMIndexField_PGSQL& field) {
    const auto* index = dynamic_cast<const CMIndex_PGSQL*>(field.getParent());
    const CMBase* holder = index != nullptr ? index->getParent() : nullptr;
    if (const auto* table = dynamic_cast<const CMTable_PGSQL*>(holder)) {
        return table;
    }
    if (const auto* schema = dynamic_cast<const CMSchema_PGSQL*>(holder)) {
        for (const CMTable_PGSQL* table : schema->getTables()->items()) {
            if (table != nullptr && table->name == index->tableName) {
                return table;
            }
        }
    }
    return nullptr;
}

}  // namespace

CSIndexFieldSQLGenerator_PGSQL::CSIndexFieldSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSElementSQLGenerator(appFactory, serverVersion) {}

std::optional<std::string> CSIndexFieldSQLGenerator_PGSQL::buildIndexFieldText(const CMIndexField_PGSQL& field,
                                                                               const CSPropertySet& properties) {
    if (!checkOrderWords("The index column \"" + field.name + "\"", field.sortOrder, field.nullsOrder, properties)) {
        return std::nullopt;
    }
    std::string text;
    if (has(properties, 0)) {
        text += columnOrExpression(field.name, indexedTable(field));
    }
    text += collationAndClass(field.collation, field.collationSchema, field.operatorClass, field.operatorClassSchema,
                              properties);
    if (has(properties, 7)) {
        text += " " + field.sortOrder;
    }
    if (has(properties, 8)) {
        text += " " + field.nullsOrder;
    }
    return text;
}

std::optional<std::string> CSIndexFieldSQLGenerator_PGSQL::elementText(CMBase* object,
                                                                       const CSPropertySet& properties) {
    const auto* field = asKind<CMIndexField_PGSQL>(object);
    return field != nullptr ? buildIndexFieldText(*field, properties) : std::nullopt;
}

CSExcludeElementSQLGenerator_PGSQL::CSExcludeElementSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                       std::int64_t serverVersion)
    : CSElementSQLGenerator(appFactory, serverVersion) {}

std::optional<std::string> CSExcludeElementSQLGenerator_PGSQL::buildExcludeElementText(
    const CMExcludeElement_PGSQL& element, const CSPropertySet& properties) {
    const std::string what = "The exclusion element \"" + element.name + "\"";
    if (!checkOrderWords(what, element.sortOrder, element.nullsOrder, properties)) {
        return std::nullopt;
    }
    if (has(properties, 4) && !isOperatorName(element.operatorName)) {
        refuse(what + " has no operator name: " + element.operatorName);
        return std::nullopt;
    }
    std::string text;
    if (has(properties, 0)) {
        // The server prints an element as a column name or an expression; either is written as it reads.
        const auto* exclude = dynamic_cast<const CMExclude_PGSQL*>(element.getParent());
        const auto* table = exclude != nullptr ? dynamic_cast<const CMTable_PGSQL*>(exclude->getParent()) : nullptr;
        text += columnOrExpression(element.name, table) + " ";
    }
    if (has(properties, 5)) {
        text += quote(element.operatorClassSchema) + ".";
    }
    if (has(properties, 6)) {
        text += quote(element.operatorClass) + " ";
    }
    if (has(properties, 7)) {
        text += element.sortOrder + " ";
    }
    if (has(properties, 8)) {
        text += element.nullsOrder + " ";
    }
    text += "WITH ";
    if (has(properties, 3)) {
        text += quote(element.operatorSchema) + ".";
    }
    if (has(properties, 4)) {
        text += element.operatorName;
    }
    return text;
}

std::optional<std::string> CSExcludeElementSQLGenerator_PGSQL::elementText(CMBase* object,
                                                                           const CSPropertySet& properties) {
    const auto* element = asKind<CMExcludeElement_PGSQL>(object);
    return element != nullptr ? buildExcludeElementText(*element, properties) : std::nullopt;
}
