// Editable one-line texts of PostgreSQL part lists, and their parsing back into the lists.
#include "engine/sqlgen/DefinitionText_PGSQL.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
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
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/DefinitionTextHelpers.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

constexpr std::int64_t kNotFound = -1;

std::string trimmed(std::string text) {
    trimInPlace(text);
    return text;
}

struct AccessorClose {
    void operator()(ICSPropertyAccessor* accessor) const { closePropertyAccessor(accessor); }
};
using Accessor = std::unique_ptr<ICSPropertyAccessor, AccessorClose>;

// The strings of the listed properties of one object, read through its accessor.
std::vector<std::string> readStrings(CMObject* object, std::initializer_list<std::int32_t> ids) {
    Accessor accessor(openPropertyAccessor(object));
    std::vector<std::string> values;
    for (std::int32_t id : ids) {
        values.push_back(accessor != nullptr ? accessor->getString(id, 0) : std::string());
    }
    return values;
}

// The objects of an object-list property, in list order.
std::vector<CMObject*> listObjects(CMObject* owner, std::int32_t propertyId) {
    Accessor accessor(openPropertyAccessor(owner));
    std::vector<CMObject*> objects;
    const std::int32_t count = accessor != nullptr ? accessor->getCount(propertyId) : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        objects.push_back(accessor->getObject(propertyId, i));
    }
    return objects;
}

// Appends a new object of the type to the owner's list and sets its string properties, id by id.
void appendListObject(ICSPropertyAccessor* owner, std::int32_t listId, std::int32_t objectType,
                      const std::vector<std::pair<std::int32_t, std::string>>& values) {
    CMObject* object = insertNewListObject(owner, listId, objectType, -1);
    Accessor accessor(openPropertyAccessor(object));
    if (accessor == nullptr) {
        return;
    }
    for (const auto& [id, value] : values) {
        accessor->setString(id, value, 0);
    }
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
std::int64_t findElementNameEnd(const std::string& piece) {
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
            return i + 1 < piece.size() ? static_cast<std::int64_t>(i + 1) : kNotFound;
        }
    }
    return kNotFound;
}

// Cuts the last occurrence of " <word>" (ASCII case ignored) of the first word found off the piece and answers
// that word; empty when none occurs.
std::string cutTrailingKeyword(std::string& piece, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        const std::int64_t at = rfindNoCase(piece, std::string(" ") + word);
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

// Configuration settings are "name=value" entries whose values may hold commas themselves (a search_path of two
// schemas): a piece without "=" continues the value before it, so a text read back gives the settings it showed.
// Commas inside quotes or parentheses never separate.
void splitIntoConfiguration(CMObject* function, const std::string& text) {
    std::vector<std::string> entries;
    for (const std::string& piece : splitAtTopLevelCommas(text)) {
        std::string entry = trimmed(piece);
        if (!entries.empty() && entry.find('=') == std::string::npos) {
            entries.back() += ", " + entry;
        } else {
            entries.push_back(entry);
        }
    }
    Accessor accessor(openPropertyAccessor(function));
    if (accessor == nullptr) {
        return;
    }
    accessor->removeAllStrings(CMFunction_PGSQL::PropConfiguration);
    for (const std::string& entry : entries) {
        accessor->insertString(CMFunction_PGSQL::PropConfiguration, entry, -1);
    }
}

// --- Index columns ---

std::string indexFieldsToText(CMIndex_PGSQL& index, int serverVersion) {
    std::vector<std::string> pieces;
    for (CMObject* field : listObjects(&index, CMIndex_PGSQL::PropFields)) {
        const std::vector<std::string> v = readStrings(field, {0, 3, 4, 5, 6, 7, 8});
        const std::string &name = v[0], &collation = v[1], &collationSchema = v[2], &operatorClass = v[3],
                          &operatorClassSchema = v[4], &sortOrder = v[5], &nullsOrder = v[6];
        std::string piece;
        if (!name.empty()) {
            piece += name + " ";
        }
        if (serverVersion > 90099 && !collation.empty()) {
            piece += "COLLATE " + quotedQualifiedPart(collationSchema, collation);
        }
        piece += quotedQualifiedPart(operatorClassSchema, operatorClass);
        if (serverVersion > 80299) {
            if (!sortOrder.empty()) {
                piece += sortOrder + " ";
            }
            if (!nullsOrder.empty()) {
                piece += nullsOrder + " ";
            }
        }
        pieces.push_back(withoutTrailingBlank(piece));
    }
    return joinPieces(pieces);
}

void textToIndexFields(CMIndex_PGSQL& index, const std::string& text, int serverVersion) {
    const std::vector<std::string> pieces = splitAtTopLevelCommas(text);
    Accessor accessor(openPropertyAccessor(&index));
    if (accessor == nullptr) {
        return;
    }
    // The index owns its columns: the ones the text replaces are deleted, not left behind.
    deleteListObjects(accessor.get(), CMIndex_PGSQL::PropFields);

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
        const std::int64_t collate = findNoCase(piece, "COLLATE ");
        if (collate == kNotFound) {
            const std::int64_t end = findElementNameEnd(piece);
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
            const std::int64_t end = findElementNameEnd(rest);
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

        appendListObject(accessor.get(), CMIndex_PGSQL::PropFields, ObjectType::CMIndexField_PGSQL,
                         {{0, name},
                          {4, collationSchema},
                          {3, collation},
                          {6, operatorClassSchema},
                          {5, operatorClass},
                          {7, sortOrder},
                          {8, nullsOrder}});
    }
}

// --- Exclusion elements ---

std::string excludeElementsToText(CMExclude_PGSQL& exclude) {
    std::vector<std::string> pieces;
    for (CMObject* element : listObjects(&exclude, CMExclude_PGSQL::PropElements)) {
        const std::vector<std::string> v = readStrings(element, {0, 3, 4, 5, 6, 7, 8});
        const std::string &name = v[0], &operatorSchema = v[1], &operatorName = v[2], &operatorClassSchema = v[3],
                          &operatorClass = v[4], &sortOrder = v[5], &nullsOrder = v[6];
        std::string piece;
        if (!name.empty()) {
            piece += name + " ";
        }
        piece += quotedQualifiedPart(operatorClassSchema, operatorClass);
        if (!sortOrder.empty()) {
            piece += sortOrder + " ";
        }
        if (!nullsOrder.empty()) {
            piece += nullsOrder + " ";
        }
        if (!operatorName.empty()) {
            piece += "WITH ";
            if (!operatorSchema.empty()) {
                piece += "\"" + operatorSchema + "\".";
            }
            piece += operatorName + " ";
        }
        pieces.push_back(withoutTrailingBlank(piece));
    }
    return joinPieces(pieces);
}

void textToExcludeElements(CMExclude_PGSQL& exclude, const std::string& text) {
    Accessor accessor(openPropertyAccessor(&exclude));
    if (accessor == nullptr) {
        return;
    }
    // The constraint owns its elements: the ones the text replaces are deleted, not left behind.
    deleteListObjects(accessor.get(), CMExclude_PGSQL::PropElements);

    for (const std::string& rawPiece : splitAtTopLevelCommas(text)) {
        const std::string piece = trimmed(rawPiece);
        if (piece.empty()) {
            continue;
        }
        std::string elementPart = piece;
        std::string operatorPart;
        const std::int64_t with = rfindNoCase(piece, " WITH");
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
            const std::int64_t blank = findOutsideQuotes(' ', elementPart, '"');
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

        appendListObject(accessor.get(), CMExclude_PGSQL::PropElements, ObjectType::CMExcludeElement_PGSQL,
                         {{0, name},
                          {3, operatorSchema},
                          {4, operatorName},
                          {5, operatorClassSchema},
                          {6, operatorClass},
                          {7, sortOrder},
                          {8, nullsOrder}});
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

namespace {

// Whether the object's list of that id is a plain string list of names or settings.
bool isStringList(const CMBase* object, int propertyId) {
    if (dynamic_cast<const CMForeignKey_PGSQL*>(object) != nullptr) {
        return propertyId == CMForeignKey_PGSQL::PropFieldNames ||
               propertyId == CMForeignKey_PGSQL::PropReferencedFieldNames;
    }
    if (dynamic_cast<const CMUnique_PGSQL*>(object) != nullptr) {
        return propertyId == CMUnique_PGSQL::PropFieldNames;
    }
    if (dynamic_cast<const CMTrigger_PGSQL*>(object) != nullptr) {
        return propertyId == CMTrigger_PGSQL::PropUpdateColumns;
    }
    if (dynamic_cast<const CMFunction_PGSQL*>(object) != nullptr) {
        return propertyId == CMFunction_PGSQL::PropConfiguration;
    }
    return false;
}

}  // namespace

std::string obtainDefinitionText(const CMBase* constObject, int propertyId, int serverVersion) {
    // The accessors read through a writable object; nothing here changes it.
    auto* object = const_cast<CMBase*>(constObject);
    if (isStringList(object, propertyId)) {
        return joinListProperty(object, propertyId);
    }
    if (auto* index = dynamic_cast<CMIndex_PGSQL*>(object)) {
        return propertyId == CMIndex_PGSQL::PropFields ? indexFieldsToText(*index, serverVersion) : std::string();
    }
    if (auto* exclude = dynamic_cast<CMExclude_PGSQL*>(object)) {
        return propertyId == CMExclude_PGSQL::PropElements ? excludeElementsToText(*exclude) : std::string();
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

void applyDefinitionText(CMBase* object, const std::string& text, int propertyId, int serverVersion) {
    if (auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
        function != nullptr && propertyId == CMFunction_PGSQL::PropConfiguration) {
        splitIntoConfiguration(function, text);
    } else if (isStringList(object, propertyId)) {
        splitIntoListProperty(object, text, propertyId, ',');
    } else if (auto* index = dynamic_cast<CMIndex_PGSQL*>(object)) {
        if (propertyId == CMIndex_PGSQL::PropFields) {
            textToIndexFields(*index, text, serverVersion);
        }
    } else if (auto* exclude = dynamic_cast<CMExclude_PGSQL*>(object)) {
        if (propertyId == CMExclude_PGSQL::PropElements) {
            textToExcludeElements(*exclude, text);
        }
    }
}
