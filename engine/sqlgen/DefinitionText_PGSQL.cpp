// Editable one-line texts of PostgreSQL part lists, and their parsing back into the lists.
#include "engine/sqlgen/DefinitionText_PGSQL.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMStringList.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::ptrdiff_t kNotFound = -1;

void trimCharacters(std::string& text, const char* characters) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string trimmed(std::string text) {
    trimInPlace(text);
    return text;
}

// The first wanted character outside quoted stretches (every quote character toggles), or kNotFound.
std::ptrdiff_t findOutsideQuotes(char wanted, const std::string& text, char quote) {
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == quote) {
            inside = !inside;
        } else if (!inside && text[i] == wanted) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return kNotFound;
}

std::ptrdiff_t findNoCase(const std::string& text, const std::string& pattern) {
    const std::size_t at = toUpperString(text).find(toUpperString(pattern));
    return at == std::string::npos ? kNotFound : static_cast<std::ptrdiff_t>(at);
}

std::ptrdiff_t rfindNoCase(const std::string& text, const std::string& pattern) {
    const std::size_t at = toUpperString(text).rfind(toUpperString(pattern));
    return at == std::string::npos ? kNotFound : static_cast<std::ptrdiff_t>(at);
}

// Head and tail around the first "." outside double quotes; without one the whole text is the tail and the head
// stays as it was.
void splitAtFirstDotOutsideQuotes(const std::string& text, std::string& head, std::string& tail) {
    const std::ptrdiff_t dot = findOutsideQuotes('.', text, '"');
    if (dot == kNotFound) {
        tail = text;
        return;
    }
    head = text.substr(0, static_cast<std::size_t>(dot));
    tail = text.substr(static_cast<std::size_t>(dot) + 1);
}

// Schema and name around the first "." that is neither the first nor the last character; without one the whole
// text is the name.
void splitQualifiedName(const std::string& text, std::string& schema, std::string& name) {
    const std::size_t dot = text.size() > 2 ? text.find('.', 1) : std::string::npos;
    if (dot == std::string::npos || dot + 1 >= text.size()) {
        name = text;
        return;
    }
    schema = text.substr(0, dot);
    name = text.substr(dot + 1);
}

// Where the name of an index column or exclusion element ends: just after the ")" that closes the first "(" (the
// name is an expression; parentheses inside single quotes do not count), or, without parentheses, at the first
// blank outside double quotes. kNotFound when nothing follows the name.
std::ptrdiff_t findElementNameEnd(const std::string& piece) {
    const std::size_t open = piece.find('(');
    if (open == std::string::npos) {
        return findOutsideQuotes(' ', piece, '"');
    }
    int depth = 0;
    bool inQuotes = false;
    for (std::size_t i = open; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '\'') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == '(') {
            ++depth;
        } else if (!inQuotes && c == ')' && --depth == 0) {
            return i + 1 < piece.size() ? static_cast<std::ptrdiff_t>(i + 1) : kNotFound;
        }
    }
    return kNotFound;
}

// Cuts the last occurrence of " <word>" (ASCII case ignored) of the first word found off the piece and answers
// that word; empty when none occurs.
std::string cutTrailingKeyword(std::string& piece, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        const std::ptrdiff_t at = rfindNoCase(piece, std::string(" ") + word);
        if (at != kNotFound) {
            piece.resize(static_cast<std::size_t>(at));
            return word;
        }
    }
    return {};
}

// `"schema".` when the schema is given, then `"name"`, then a blank; nothing for an empty name.
std::string quotedQualifiedPart(const std::string& schema, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    std::string text;
    if (!schema.empty()) {
        text += "\"" + schema + "\".";
    }
    return text + "\"" + name + "\" ";
}

// The piece without its trailing blank; an empty piece stays empty.
std::string withoutTrailingBlank(std::string piece) {
    if (!piece.empty()) {
        piece.pop_back();
    }
    return piece;
}

std::string joinPieces(const std::vector<std::string>& pieces) { return joinStrings(pieces, ", "); }

std::string joinList(const CMStringList& list) { return joinPieces(list.values()); }

void splitIntoList(CMStringList& list, const std::string& text) {
    list.clearValues();
    for (const std::string& piece : splitStringByCharToVector(text, ',')) {
        list.addValue(trimmed(piece));
    }
}

// Configuration settings are "name=value" entries whose values may hold commas themselves (a search_path of two
// schemas): a piece without "=" continues the value before it, so a text read back gives the settings it showed.
void splitIntoConfiguration(CMStringList& list, const std::string& text) {
    std::vector<std::string> entries;
    for (const std::string& piece : splitStringByCharToVector(text, ',')) {
        std::string entry = trimmed(piece);
        if (!entries.empty() && entry.find('=') == std::string::npos) {
            entries.back() += ", " + entry;
        } else {
            entries.push_back(entry);
        }
    }
    list.clearValues();
    for (const std::string& entry : entries) {
        list.addValue(entry);
    }
}

// --- Index columns ---

std::string indexFieldsToText(const CMIndex_PGSQL& index, int serverVersion) {
    std::vector<std::string> pieces;
    for (const CMIndexField_PGSQL* field : *index.getFields()) {
        std::string piece;
        if (!field->name.empty()) {
            piece += field->name + " ";
        }
        if (serverVersion > 90099 && !field->collation.empty()) {
            piece += "COLLATE " + quotedQualifiedPart(field->collationSchema, field->collation);
        }
        piece += quotedQualifiedPart(field->operatorClassSchema, field->operatorClass);
        if (serverVersion > 80299) {
            if (!field->sortOrder.empty()) {
                piece += field->sortOrder + " ";
            }
            if (!field->nullsOrder.empty()) {
                piece += field->nullsOrder + " ";
            }
        }
        pieces.push_back(withoutTrailingBlank(piece));
    }
    return joinPieces(pieces);
}

void textToIndexFields(CMIndex_PGSQL& index, const std::string& text, int serverVersion) {
    const std::vector<std::string> pieces = splitStringByCharToVector(text, ',');
    // The index owns its columns: the ones the text replaces are deleted, not left behind.
    deleteAllElements(*index.getFields());

    for (const std::string& rawPiece : pieces) {
        std::string piece = trimmed(rawPiece);
        std::string nullsOrder = cutTrailingKeyword(piece, {"NULLS FIRST", "NULLS LAST"});
        trimInPlace(piece);
        std::string sortOrder = cutTrailingKeyword(piece, {"ASC", "DESC"});
        trimInPlace(piece);
        if (serverVersion < 80300) {
            nullsOrder.clear();
            sortOrder.clear();
        }

        std::string name;
        std::string collationSchema;
        std::string collation;
        std::string operatorClassSchema;
        std::string operatorClass;
        const std::ptrdiff_t collate = findNoCase(piece, "COLLATE ");
        if (collate == kNotFound) {
            const std::ptrdiff_t end = findElementNameEnd(piece);
            if (end == kNotFound) {
                name = piece;
            } else {
                name = piece.substr(0, static_cast<std::size_t>(end));
                splitQualifiedName(trimmed(piece.substr(static_cast<std::size_t>(end) + 1)), operatorClassSchema,
                                   operatorClass);
            }
        } else {
            name = trimmed(piece.substr(0, static_cast<std::size_t>(collate)));
            const std::string rest = trimmed(piece.substr(static_cast<std::size_t>(collate) + 8));
            std::string collationPart = rest;
            const std::ptrdiff_t end = findElementNameEnd(rest);
            if (end != kNotFound) {
                collationPart = rest.substr(0, static_cast<std::size_t>(end));
                splitQualifiedName(trimmed(rest.substr(static_cast<std::size_t>(end) + 1)), operatorClassSchema,
                                   operatorClass);
            }
            if (serverVersion >= 90100) {
                splitQualifiedName(collationPart, collationSchema, collation);
            }
        }
        for (std::string* part : {&name, &collationSchema, &collation, &operatorClassSchema, &operatorClass}) {
            trimCharacters(*part, "\"");
        }

        auto* field = new CMIndexField_PGSQL;
        field->name = name;
        field->collationSchema = collationSchema;
        field->collation = collation;
        field->operatorClassSchema = operatorClassSchema;
        field->operatorClass = operatorClass;
        field->sortOrder = sortOrder;
        field->nullsOrder = nullsOrder;
        index.addField(field);
    }
}

// --- Exclusion elements ---

std::string excludeElementsToText(const CMExclude_PGSQL& exclude) {
    std::vector<std::string> pieces;
    for (const CMExcludeElement_PGSQL* element : *exclude.getElements()) {
        std::string piece;
        if (!element->name.empty()) {
            piece += element->name + " ";
        }
        piece += quotedQualifiedPart(element->operatorClassSchema, element->operatorClass);
        if (!element->sortOrder.empty()) {
            piece += element->sortOrder + " ";
        }
        if (!element->nullsOrder.empty()) {
            piece += element->nullsOrder + " ";
        }
        if (!element->operatorName.empty()) {
            piece += "WITH ";
            if (!element->operatorSchema.empty()) {
                piece += "\"" + element->operatorSchema + "\".";
            }
            piece += element->operatorName + " ";
        }
        pieces.push_back(withoutTrailingBlank(piece));
    }
    return joinPieces(pieces);
}

void textToExcludeElements(CMExclude_PGSQL& exclude, const std::string& text) {
    // The constraint owns its elements: the ones the text replaces are deleted, not left behind.
    deleteAllElements(*exclude.getElements());

    for (const std::string& rawPiece : splitStringByCharToVector(text, ',')) {
        const std::string piece = trimmed(rawPiece);
        if (piece.empty()) {
            continue;
        }
        std::string elementPart = piece;
        std::string operatorPart;
        const std::ptrdiff_t with = rfindNoCase(piece, " WITH");
        if (with != kNotFound) {
            elementPart = piece.substr(0, static_cast<std::size_t>(with));
            operatorPart = trimmed(piece.substr(static_cast<std::size_t>(with) + 5));
        }

        std::string operatorSchema;
        std::string operatorName;
        if (!operatorPart.empty()) {
            splitAtFirstDotOutsideQuotes(operatorPart, operatorSchema, operatorName);
        }

        std::string nullsOrder;
        std::string sortOrder;
        std::string name;
        std::string operatorClassSchema;
        std::string operatorClass;
        trimInPlace(elementPart);
        if (!elementPart.empty()) {
            nullsOrder = cutTrailingKeyword(elementPart, {"NULLS FIRST", "NULLS LAST"});
            trimInPlace(elementPart);
            sortOrder = cutTrailingKeyword(elementPart, {"ASC", "DESC"});
            trimInPlace(elementPart);
            const std::ptrdiff_t blank = findOutsideQuotes(' ', elementPart, '"');
            if (blank == kNotFound) {
                name = elementPart;
            } else {
                name = elementPart.substr(0, static_cast<std::size_t>(blank));
                splitAtFirstDotOutsideQuotes(trimmed(elementPart.substr(static_cast<std::size_t>(blank) + 1)),
                                             operatorClassSchema, operatorClass);
            }
        }
        for (std::string* part : {&name, &operatorSchema, &operatorName, &operatorClassSchema, &operatorClass}) {
            trimCharacters(*part, "\"");
        }

        auto* element = new CMExcludeElement_PGSQL;
        element->name = name;
        element->operatorSchema = operatorSchema;
        element->operatorName = operatorName;
        element->operatorClassSchema = operatorClassSchema;
        element->operatorClass = operatorClass;
        element->sortOrder = sortOrder;
        element->nullsOrder = nullsOrder;
        exclude.addElement(element);
    }
}

// --- Options ---

// Each named option as name '<value>', joined by ", "; the hidden names are left out when the wrapper is
// postgres_fdw, whose designers show those options as fields of their own. A password shown for any other
// wrapper is masked: the text is for display and never read back.
template <class OptionList>
std::string optionsToText(const OptionList& options, const std::string& wrapper,
                          std::initializer_list<const char*> hiddenForPostgresFdw) {
    const bool postgresFdw = isEqualStringIgnoreCase(wrapper, "postgres_fdw");
    std::vector<std::string> pieces;
    for (const auto* option : options) {
        if (option->name.empty()) {
            continue;
        }
        bool hidden = false;
        for (const char* hiddenName : hiddenForPostgresFdw) {
            hidden = hidden || (postgresFdw && isEqualStringIgnoreCase(option->name, hiddenName));
        }
        if (!hidden) {
            const bool secret = isEqualStringIgnoreCase(option->name, "password");
            pieces.push_back(option->name + " '" + (secret ? std::string("********") : option->value) + "'");
        }
    }
    return joinPieces(pieces);
}

}  // namespace

std::string buildDefinitionText_PGSQL(const CMBase* object, int propertyId, int serverVersion) {
    if (const auto* index = dynamic_cast<const CMIndex_PGSQL*>(object)) {
        return propertyId == CMIndex_PGSQL::PropFields ? indexFieldsToText(*index, serverVersion) : std::string();
    }
    if (const auto* exclude = dynamic_cast<const CMExclude_PGSQL*>(object)) {
        return propertyId == CMExclude_PGSQL::PropElements ? excludeElementsToText(*exclude) : std::string();
    }
    if (const auto* key = dynamic_cast<const CMForeignKey_PGSQL*>(object)) {
        if (propertyId == CMForeignKey_PGSQL::PropFieldNames) {
            return joinList(key->fieldNames);
        }
        return propertyId == CMForeignKey_PGSQL::PropReferencedFieldNames ? joinList(key->referencedFieldNames)
                                                                          : std::string();
    }
    if (const auto* unique = dynamic_cast<const CMUnique_PGSQL*>(object)) {
        return propertyId == CMUnique_PGSQL::PropFieldNames ? joinList(unique->fieldNames) : std::string();
    }
    if (const auto* trigger = dynamic_cast<const CMTrigger_PGSQL*>(object)) {
        return propertyId == CMTrigger_PGSQL::PropUpdateColumns ? joinList(trigger->updateColumns) : std::string();
    }
    if (const auto* function = dynamic_cast<const CMFunction_PGSQL*>(object)) {
        return propertyId == CMFunction_PGSQL::PropConfiguration ? joinList(function->configuration) : std::string();
    }
    if (const auto* server = dynamic_cast<const CMForeignServer_PGSQL*>(object)) {
        return propertyId == CMForeignServer_PGSQL::PropOptions
                   ? optionsToText(*server->getOptions(), server->wrapper, {"host", "port", "dbname"})
                   : std::string();
    }
    if (const auto* mapping = dynamic_cast<const CMForeignServerUserMapping_PGSQL*>(object)) {
        if (propertyId != CMForeignServerUserMapping_PGSQL::PropOptions) {
            return {};
        }
        const auto* server = dynamic_cast<const CMForeignServer_PGSQL*>(mapping->getParent());
        return optionsToText(*mapping->getOptions(), server != nullptr ? server->wrapper : std::string(),
                             {"user", "password"});
    }
    return {};
}

void parseDefinitionText_PGSQL(CMBase* object, const std::string& text, int propertyId, int serverVersion) {
    if (auto* index = dynamic_cast<CMIndex_PGSQL*>(object)) {
        if (propertyId == CMIndex_PGSQL::PropFields) {
            textToIndexFields(*index, text, serverVersion);
        }
    } else if (auto* exclude = dynamic_cast<CMExclude_PGSQL*>(object)) {
        if (propertyId == CMExclude_PGSQL::PropElements) {
            textToExcludeElements(*exclude, text);
        }
    } else if (auto* key = dynamic_cast<CMForeignKey_PGSQL*>(object)) {
        if (propertyId == CMForeignKey_PGSQL::PropFieldNames) {
            splitIntoList(key->fieldNames, text);
        } else if (propertyId == CMForeignKey_PGSQL::PropReferencedFieldNames) {
            splitIntoList(key->referencedFieldNames, text);
        }
    } else if (auto* unique = dynamic_cast<CMUnique_PGSQL*>(object)) {
        if (propertyId == CMUnique_PGSQL::PropFieldNames) {
            splitIntoList(unique->fieldNames, text);
        }
    } else if (auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(object)) {
        if (propertyId == CMTrigger_PGSQL::PropUpdateColumns) {
            splitIntoList(trigger->updateColumns, text);
        }
    } else if (auto* function = dynamic_cast<CMFunction_PGSQL*>(object)) {
        if (propertyId == CMFunction_PGSQL::PropConfiguration) {
            splitIntoConfiguration(function->configuration, text);
        }
    }
}
