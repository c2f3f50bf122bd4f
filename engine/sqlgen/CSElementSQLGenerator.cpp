// The shared part of the list-element generators.
#include "engine/sqlgen/CSElementSQLGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/model/CMTable_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <std::size_t N>
std::optional<std::string> allowedWord(const std::string& stored, const std::array<const char*, N>& words) {
    const std::string wanted = lower(stored);
    if (wanted.empty() || std::find(words.begin(), words.end(), wanted) != words.end()) {
        return wanted;
    }
    return std::nullopt;
}

}  // namespace

void CSElementSQLGenerator::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    if (const std::optional<std::string> text = elementText(object, properties)) {
        output.addCreateSQL(*text);
    }
}

std::string CSElementSQLGenerator::columnOrExpression(const std::string& text, const CMTable_PGSQL* table) const {
    if (table == nullptr) {
        return quote(text);
    }
    for (const CMTableField_PGSQL* field : table->getFields()->items()) {
        if (field != nullptr && field->name == text) {
            return quote(text);
        }
    }
    return text;
}

std::string CSElementSQLGenerator::collationAndClass(const std::string& collation, const std::string& collationSchema,
                                                     const std::string& operatorClass,
                                                     const std::string& operatorClassSchema,
                                                     const CSPropertySet& properties) const {
    std::string collationText;
    if (hasProperty(properties, 4)) {
        collationText += quote(collationSchema) + ".";
    }
    if (hasProperty(properties, 3)) {
        collationText += quote(collation);
    }
    std::string text = collationText.empty() ? std::string() : " COLLATE " + collationText;
    if (hasProperty(properties, 5)) {
        text += " ";
        if (hasProperty(properties, 6)) {
            text += quote(operatorClassSchema) + ".";
        }
        text += quote(operatorClass);
    }
    return text;
}

bool CSElementSQLGenerator::checkOrderWords(const std::string& what, const std::string& sortOrder,
                                            const std::string& nullsOrder, const CSPropertySet& properties) {
    static const std::array<const char*, 2> sorts = {"asc", "desc"};
    static const std::array<const char*, 2> nulls = {"nulls first", "nulls last"};
    if (hasProperty(properties, 7) && !allowedWord(sortOrder, sorts)) {
        refuse(what + " has an unknown sort order: " + sortOrder);
        return false;
    }
    if (hasProperty(properties, 8) && !allowedWord(nullsOrder, nulls)) {
        refuse(what + " has an unknown nulls order: " + nullsOrder);
        return false;
    }
    return true;
}

std::optional<std::string> bufferingWord(const std::string& stored) {
    static const std::array<const char*, 3> words = {"on", "off", "auto"};
    return allowedWord(stored, words);
}

std::optional<std::string> fastUpdateWord(const std::string& stored) {
    static const std::array<const char*, 8> words = {"on", "off", "true", "false", "yes", "no", "1", "0"};
    return allowedWord(stored, words);
}

bool isOperatorName(const std::string& text) {
    static const std::string characters = "+-*/<>=~!@#%^&|`?";
    return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}
