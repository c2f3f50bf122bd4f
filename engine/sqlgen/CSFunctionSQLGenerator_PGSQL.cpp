// Routine DDL: CREATE OR REPLACE from properties or from the complete definition text, OWNER TO, RENAME TO, DROP.
#include "engine/sqlgen/CSFunctionSQLGenerator_PGSQL.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "platform/routineparser/RoutineHeaderAccessors.h"
#include "platform/routineparser/RoutineParser.h"

namespace {

constexpr int kPostgreSQL = 2;

struct ParseFree {
    void operator()(dparser_result* result) const { dparser_free(result); }
};
using ParseResult = std::unique_ptr<dparser_result, ParseFree>;

// The parse of a definition text when it parsed without errors and holds a routine header; null otherwise.
ParseResult parseDefinition(const std::string& definition, const dparser_routine*& header) {
    ParseResult result(dparser_create(kPostgreSQL, definition.c_str(), 0));
    header = nullptr;
    if (result == nullptr || dparser_number_of_error(result.get()) != 0) {
        return nullptr;
    }
    header = dparserPrimaryRoutineAt(result.get(), 0);
    if (header == nullptr) {
        header = dparserSecondaryRoutineAt(result.get(), 0);
    }
    return header != nullptr ? std::move(result) : nullptr;
}

// A dollar-quote tag that cannot end early inside the body: $BODY$, else $BODY1$, $BODY2$ and so on.
std::string dollarTagFor(const std::string& body) {
    for (int attempt = 0;; ++attempt) {
        const std::string tag = attempt == 0 ? "$BODY$" : "$BODY" + std::to_string(attempt) + "$";
        if ((body + tag).find(tag) == body.size()) {
            return tag;
        }
    }
}

// Whether the text is a plain decimal number (digits, optionally a point and more digits) whose whole part is
// above zero.
bool isPositiveDecimal(const std::string& text) {
    std::size_t i = 0;
    long long whole = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole < 1000000000000LL ? whole * 10 + (text[i] - '0') : whole;
        ++i;
    }
    if (i == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        if (i == fraction) {
            return false;
        }
    }
    return i == text.size() && whole > 0;
}

// A language name written bare when it is a plain lower-case name, else as a quoted identifier.
bool isPlainLowerName(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The stretch from `from` in double quotes: its inner text (doubled quotes made single) and the index just past
// its closing quote; npos when it is not closed.
std::size_t readQuoted(const std::string& text, std::size_t from, std::string& inner) {
    inner.clear();
    for (std::size_t i = from + 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                inner += '"';
                ++i;
                continue;
            }
            return i + 1;
        }
        inner += text[i];
    }
    return std::string::npos;
}

// A value stored whole between double quotes loses them.
std::string unquotedWhole(std::string value) {
    trimInPlace(value);
    std::string inner;
    if (!value.empty() && value.front() == '"' && readQuoted(value, 0, inner) == value.size()) {
        return inner;
    }
    return value;
}

// The settings whose values are lists of names, each element its own literal.
bool isListSetting(const std::string& name) {
    for (const char* listName : {"search_path", "temp_tablespaces", "local_preload_libraries",
                                 "session_preload_libraries", "shared_preload_libraries"}) {
        if (isEqualStringIgnoreCase(name, listName)) {
            return true;
        }
    }
    return false;
}

// The elements of a list setting's value: split at commas outside double quotes, trimmed, quotes taken off.
std::vector<std::string> listElements(const std::string& value) {
    std::vector<std::string> elements;
    std::string current;
    bool quoted = false;
    auto finish = [&]() {
        trimInPlace(current);
        if (quoted || !current.empty()) {
            elements.push_back(current);
        }
        current.clear();
        quoted = false;
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') {
            std::string inner;
            const std::size_t end = readQuoted(value, i, inner);
            if (end == std::string::npos) {
                current += value.substr(i);
                break;
            }
            current += inner;
            quoted = true;
            i = end - 1;
        } else if (value[i] == ',') {
            finish();
        } else {
            current += value[i];
        }
    }
    finish();
    return elements;
}

}  // namespace

std::string routineHeaderResultText(const std::string& definition) {
    const dparser_routine* header = nullptr;
    ParseResult result = parseDefinition(definition, header);
    const char* text = dparserNodeExtraText(header);
    return text != nullptr ? std::string(text) : std::string();
}

// --- Shared statements ---

std::string CSRoutineSQLGenerator_PGSQL::routineKeyword(const CMFunction_PGSQL& routine) {
    return routine.kind != CMFunction_PGSQL::KindProcedure ? "FUNCTION " : "PROCEDURE ";
}

std::string CSRoutineSQLGenerator_PGSQL::signature(const CMFunction_PGSQL& routine) const {
    return routine.argumentListText(*m_helper);
}

void CSRoutineSQLGenerator_PGSQL::writeOwner(const CMFunction_PGSQL& routine, const std::string& schema,
                                             CMSQLs& output) const {
    if (routine.owner.empty()) {
        return;
    }
    output.addAlterSQLWithTag("ALTER " + routineKeyword(routine) + schemaPrefix(schema) + quote(routine.name) + "(" +
                                  signature(routine) + ") OWNER TO " + quote(routine.owner),
                              CMSQLs::kAlter);
}

void CSRoutineSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const auto* routine = asKind<CMFunction_PGSQL>(object);
    if (routine == nullptr) {
        return;
    }
    output.addAlterSQLWithTag("ALTER " + routineKeyword(*routine) + schemaPrefix(obtainSchemaName(routine)) +
                                  quote(routine->oldName) + "(" + signature(*routine) + ") RENAME TO " +
                                  quote(routine->name),
                              CMSQLs::kRename);
}

std::string CSRoutineSQLGenerator_PGSQL::dropStatement(const CMFunction_PGSQL& routine) const {
    return "DROP " + routineKeyword(routine) + schemaPrefix(schemaAbove(&routine)) +
           quote(routine.oldName.empty() ? routine.name : routine.oldName) + "(" + signature(routine) + ")" +
           (cascades() ? " CASCADE" : "");
}

// --- From properties ---

bool CSFunctionSQLGenerator_PGSQL::appendSettings(const CMFunction_PGSQL& routine, std::string& statement) {
    std::string lines;
    for (const std::string& entry : routine.configuration.values()) {
        const std::size_t equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        trimInPlace(name);
        if (equals == std::string::npos || name.empty()) {
            refuse("The configuration setting \"" + entry + "\" of routine \"" + routine.name +
                   "\" has no name=value form.");
            return false;
        }
        std::string qualified;
        for (const std::string& part : splitStringByCharToVector(routineIdentifierOf(name), '.')) {
            qualified += (qualified.empty() ? "" : ".") + quote(part);
        }
        const std::string value = unquotedWhole(entry.substr(equals + 1));
        std::string values;
        if (isListSetting(routineIdentifierOf(name))) {
            for (const std::string& element : listElements(value)) {
                values += (values.empty() ? "" : ", ") + literal(element);
            }
        }
        lines += "\n  SET " + qualified + " TO " + (values.empty() ? literal(value) : values);
    }
    statement += lines;
    return true;
}

void CSFunctionSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                    const CSNestedResults& /*nested*/, CMSQLs& output) {
    const auto* routine = asKind<CMFunction_PGSQL>(object);
    if (routine == nullptr || properties.empty()) {
        return;
    }
    const bool function = routine->kind != CMFunction_PGSQL::KindProcedure;
    std::string statement = "CREATE OR REPLACE " + routineKeyword(*routine);
    if (holder != nullptr) {
        statement += schemaPrefix(holder->name);
    }
    statement += quote(routine->name) + "(";
    if (hasProperty(properties, CMFunction_PGSQL::PropParameters)) {
        statement += routine->createArgumentListText(*m_helper);
    }
    statement += ")\n";
    if (hasProperty(properties, CMFunction_PGSQL::PropReturnType) && routine->kind == CMFunction_PGSQL::KindFunction &&
        !routine->returnType.empty()) {
        statement += "  RETURNS ";
        const bool table = isEqualStringIgnoreCase(routine->returnTypeSchema, "pg_catalog") &&
                           isEqualStringIgnoreCase(routine->returnType.substr(0, 6), "TABLE(");
        if (table) {
            statement += m_serverVersion < 80400 ? "SETOF record " : routine->returnType;
        } else {
            statement += (routine->returnsSet ? "SETOF " : "") + qualify(routine->returnTypeSchema, routine->returnType);
        }
    }
    statement += " AS ";
    if (isEqualStringIgnoreCase(routine->language, "c")) {
        statement += literal(routine->objectFile) + ", " + literal(routine->linkSymbol);
    } else if (hasProperty(properties, CMFunction_PGSQL::PropDefinition)) {
        if (m_serverVersion < 80000) {
            statement += literal(routine->definition);
        } else {
            const std::string tag = dollarTagFor(routine->definition);
            statement += tag + routine->definition + tag;
        }
    }
    statement += "\n  ";
    if (hasProperty(properties, CMFunction_PGSQL::PropLanguage)) {
        statement += "LANGUAGE " + (isPlainLowerName(routine->language) ? routine->language : quote(routine->language));
    }
    if (hasProperty(properties, CMFunction_PGSQL::PropVolatility) && function) {
        static const char* const kVolatility[] = {"", " IMMUTABLE", " STABLE", " VOLATILE"};
        if (routine->volatility >= 1 && routine->volatility <= 3) {
            statement += kVolatility[routine->volatility];
        }
    }
    if (hasProperty(properties, CMFunction_PGSQL::PropIsStrict) && routine->isStrict && function) {
        statement += " STRICT";
    }
    if (hasProperty(properties, CMFunction_PGSQL::PropSecurity) && routine->security == 0) {
        statement += " SECURITY DEFINER";
    }
    if (function) {
        for (const auto& [id, text, word] : {std::tuple{CMFunction_PGSQL::PropCost, &routine->cost, "COST "},
                                             std::tuple{CMFunction_PGSQL::PropRows, &routine->rows, "ROWS "}}) {
            std::string number = *text;
            trimInPlace(number);
            if (hasProperty(properties, id) && isPositiveDecimal(number)) {
                statement += std::string("\n  ") + word + number;
            }
        }
    }
    if (hasProperty(properties, CMFunction_PGSQL::PropConfiguration) && !appendSettings(*routine, statement)) {
        return;
    }
    output.addCreateSQLWithTag(statement, CMSQLs::kAdd);
}

void CSFunctionSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                   const CSNestedResults& /*nested*/, CMSQLs& output) {
    const auto* routine = asKind<CMFunction_PGSQL>(newObject);
    if (routine == nullptr) {
        return;
    }
    if (hasProperty(changed, CMFunction_PGSQL::PropOwner)) {
        writeOwner(*routine, schemaAbove(routine), output);
    }
    if (hasProperty(changed, CMFunction_PGSQL::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSFunctionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (const auto* routine = asKind<CMFunction_PGSQL>(object)) {
        output.addCreateSQLWithTag(dropStatement(*routine), CMSQLs::kDrop);
    }
}

// --- From the complete definition ---

namespace {

// A parameter name with its surrounding double quotes, if any, taken off.
std::string withoutSurroundingQuotes(const std::string& name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

// Whether the new text can replace the old routine only after it is dropped: the result type changed, or a
// parameter kept its type but not its name.
bool needsDropFirst(const CMFunction_PGSQL& newRoutine, const CMFunction_PGSQL& oldRoutine) {
    if (routineHeaderResultText(newRoutine.fullDefinition) != routineHeaderResultText(oldRoutine.fullDefinition)) {
        return true;
    }
    const auto& newParameters = *newRoutine.getParameters();
    const auto& oldParameters = *oldRoutine.getParameters();
    if (newParameters.count() != oldParameters.count() || newParameters.count() == 0) {
        return false;
    }
    for (std::uint64_t i = 0; i < newParameters.count(); ++i) {
        const CMFunctionParam* newParameter = newParameters.at(i);
        const CMFunctionParam* oldParameter = oldParameters.at(i);
        if (isEqualStringIgnoreCase(newParameter->effectiveFormattedType(), oldParameter->effectiveFormattedType()) &&
            withoutSurroundingQuotes(newParameter->name) != withoutSurroundingQuotes(oldParameter->name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CSFunctionWithFullDefinitionSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* /*holder*/,
                                                                      const CSPropertySet& properties,
                                                                      const CSNestedResults& /*nested*/,
                                                                      CMSQLs& output) {
    const auto* routine = asKind<CMFunction_PGSQL>(object);
    if (routine == nullptr || !hasProperty(properties, CMFunction_PGSQL::PropFullDefinition)) {
        return;
    }
    std::string text = routine->fullDefinition;
    const dparser_routine* header = nullptr;
    ParseResult parsed = parseDefinition(text, header);
    if (parsed != nullptr) {
        // A name changed in the designer but not in the text: the written name is replaced where it stands.
        const std::string written = dparserNodeName(header);
        const std::size_t end = dparserNodeNumber(header);
        if (routine->name != routine->oldName && routine->name != routineIdentifierOf(written) &&
            end >= written.size() && end <= text.size()) {
            text.replace(end - written.size(), written.size(), quote(routine->name));
        }
    }
    output.addCreateSQLWithTag(text, CMSQLs::kAdd);
}

void CSFunctionWithFullDefinitionSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                                     const CSPropertySet& changed,
                                                                     const CSNestedResults& /*nested*/,
                                                                     CMSQLs& output) {
    const auto* routine = asKind<CMFunction_PGSQL>(newObject);
    const auto* oldRoutine = asKind<CMFunction_PGSQL>(oldObject);
    if (routine == nullptr) {
        return;
    }
    if (hasProperty(changed, CMFunction_PGSQL::PropFullDefinition)) {
        if (oldRoutine != nullptr && needsDropFirst(*routine, *oldRoutine)) {
            obtainDropSQL(oldObject, output);
        }
        output.addCreateSQLWithTag(routine->fullDefinition, CMSQLs::kAdd);
    }
    if (hasProperty(changed, CMFunction_PGSQL::PropOwner)) {
        writeOwner(*routine, oldRoutine != nullptr ? schemaAbove(oldRoutine) : schemaAbove(routine), output);
    }
    if (hasProperty(changed, CMFunction_PGSQL::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSFunctionWithFullDefinitionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (const auto* routine = asKind<CMFunction_PGSQL>(object)) {
        output.addDropSQLWithTag(dropStatement(*routine), CMSQLs::kDrop);
    }
}
