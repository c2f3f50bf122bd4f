// The routine designer's form.
#include "engine/session/CSFunctionDesignForm.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/save/ICSObjectSave.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMVariantMap.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "platform/routineparser/RoutineHeaderAccessors.h"
#include "platform/routineparser/RoutineParser.h"

namespace {

using Scope = CSPropertyAccessorScope;

constexpr int kPostgreSQL = 2;
constexpr char kInvalidSyntax[] = "Invalid Stored Procedure Syntax";
constexpr char kNameTaken[] = "The name is either invalid or already exists.";
constexpr char kBodyPlaceholder[] = "-- Routine body goes here...";
constexpr char kWizardCommand[] = "CreateWizardInput";

struct ParseFree {
    void operator()(dparser_result* result) const { dparser_free(result); }
};
using ParseResult = std::unique_ptr<dparser_result, ParseFree>;

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// A text built piece by piece with the ranges of its placeholders.
struct MarkedText {
    std::string text;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;

    MarkedText& add(const std::string& piece) {
        text += piece;
        return *this;
    }
    MarkedText& placeholder(const std::string& piece) {
        ranges.emplace_back(static_cast<std::int64_t>(text.size()), static_cast<std::int64_t>(piece.size()));
        text += piece;
        return *this;
    }
    MarkedText& add(const MarkedText& part) {
        for (const auto& [start, length] : part.ranges)
            ranges.emplace_back(start + static_cast<std::int64_t>(text.size()), length);
        text += part.text;
        return *this;
    }
    std::vector<CMRange*> makeRanges() const {
        std::vector<CMRange*> made;
        for (const auto& [start, length] : ranges) made.push_back(new CMRange(start, length));
        return made;
    }
};

bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The first type modifier of a type text ("numeric(10,2)" gives 10) read as a whole number, else 0. Quoted names
// are skipped whole.
std::int64_t precisionOf(const std::string& typeText) {
    char quote = 0;
    std::string first;
    bool open = false;
    for (char c : typeText) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (!open && c == '(') {
            open = true;
        } else if (open && (c == ',' || c == ')')) {
            break;
        } else if (open) {
            first += c;
        }
    }
    const std::size_t begin = first.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return 0;
    first = first.substr(begin, first.find_last_not_of(" \t\r\n") - begin + 1);
    if (first.empty() || first.size() > 9) return 0;
    std::int64_t value = 0;
    for (char c : first) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

ParseResult parseHeader(const std::string& text, const dparser_routine*& header, bool& invalid) {
    header = nullptr;
    invalid = false;
    ParseResult result(dparser_create(kPostgreSQL, text.c_str(), 0));
    if (result == nullptr) return nullptr;
    if (dparser_number_of_error(result.get()) != 0) {
        invalid = true;
        return nullptr;
    }
    header = dparserPrimaryRoutineAt(result.get(), 0);
    if (header == nullptr) header = dparserSecondaryRoutineAt(result.get(), 0);
    if (header == nullptr) invalid = true;
    return result;
}

}  // namespace

// The generic routine form.

CSFunctionDesignForm::CSFunctionDesignForm(ICSAppFactory* appFactory, CMContext* context,
                                           CMDesignFormRecoverable* model)
    : CSDesignForm(appFactory, context, model), CSDesignFormRecoverable(appFactory, context, model) {}

CMFunction_PGSQL* CSFunctionDesignForm::editingFunction() {
    return m_model != nullptr ? dynamic_cast<CMFunction_PGSQL*>(m_model->getEditingObject()) : nullptr;
}

void CSFunctionDesignForm::performCommand(CMVariantMap* command) {
    if (command != nullptr && command->name == kWizardCommand) _generateSQLFromWizardInput(command);
}

std::int32_t CSFunctionDesignForm::save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) {
    bool asNew = saveAsNew;
    if (status != nullptr) *status = kSaveStateNothing;
    if (refreshResult != nullptr) *refreshResult = 0;
    if (const std::int32_t code = applyDefinitionName(asNew)) return code;
    if (const std::int32_t code = CSDesignForm::save(asNew, status, refreshResult)) return code;
    return finishSave();
}

std::int32_t CSFunctionDesignForm::open() {
    const std::int32_t code = CSDesignForm::open();
    if (code == 0 && m_model != nullptr && m_model->isNew()) beginAutoSaveAsync();
    return code;
}

std::int32_t CSFunctionDesignForm::fetch() {
    const std::int32_t code = CSDesignForm::fetch();
    if (code == 0) beginAutoSaveAsync();
    return code;
}

std::int32_t CSFunctionDesignForm::close() {
    endAutoSave();
    setPreparedCallback(nullptr);
    return CSDesignForm::close();
}

std::int32_t CSFunctionDesignForm::prepareNew(CMBase* parent, std::int32_t objectType) {
    return CSDesignForm::prepareNew(parent, objectType);
}

// PostgreSQL.

ICSDesignForm* CSFunctionDesignForm_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMDesignFormRecoverable>(ObjectType::CMDesignFormRecoverable);
    auto* form = new CSFunctionDesignForm_PGSQL(appFactory, context, model.get());
    model.release();
    return form;
}

int CSFunctionDesignForm_PGSQL::serverVersionOf(CMBase* object) {
    const CMServer* server = findAncestorOfType<CMServer>(object);
    return server != nullptr ? static_cast<int>(server->getServerVersion()) : 0;
}

void CSFunctionDesignForm_PGSQL::_generateDefaultSQL() {
    CMFunction_PGSQL* function = editingFunction();
    if (function == nullptr) return;
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
    const int version = serverVersionOf(function);
    const CMSchema* schema = findAncestorOfType<CMSchema>(function->getParent());
    const std::string schemaName = schema != nullptr ? schema->name : std::string();
    MarkedText text;
    text.add("CREATE FUNCTION ").add(helper->quoteIdentifier(schemaName, version));
    text.add(".\"").placeholder("NewProc").add("\" (").placeholder(" ").add(")\n  RETURNS ");
    text.placeholder(helper->quoteIdentifier("pg_catalog", version) + "." + helper->quoteIdentifier("void", version));
    text.add("\n  AS $BODY$BEGIN\n  ").placeholder(kBodyPlaceholder);
    text.add("\n\nEND\n$BODY$\n  LANGUAGE 'plpgsql' VOLATILE;");
    Scope lock(m_appFactory, function, Scope::Lock::Write);
    function->setDefinitionWithRanges(text.text, text.makeRanges());
}

std::int32_t CSFunctionDesignForm_PGSQL::applyDefinitionName(bool& saveAsNew) {
    CMFunction_PGSQL* function = editingFunction();
    if (function == nullptr) return 0;
    std::string definition;
    std::string currentName;
    {
        Scope lock(m_appFactory, function, Scope::Lock::Read);
        definition = function->fullDefinition;
        currentName = function->name;
    }
    const dparser_routine* header = nullptr;
    bool invalid = false;
    ParseResult parsed = parseHeader(definition, header, invalid);
    if (invalid) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kInvalidSyntax));
    if (parsed == nullptr) return 0;
    if (saveAsNew && !m_model->isNew()) return 0;
    // The name as the server will store it: a quoted name keeps its case, a bare one is folded.
    const std::string name = routineIdentifierOf(textOf(dparserNodeName(header)));
    parsed.reset();
    if (name != currentName && !isNameAvailable(name))
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNameTaken));
    {
        Scope lock(m_appFactory, function, Scope::Lock::Write);
        if (m_model->isNew()) {
            if (function->name.empty()) function->name = name;
            saveAsNew = true;
        } else if (!function->name.empty() && function->name != name) {
            function->name = name;
            saveAsNew = true;
        }
    }
    return rebuildParametersFromDefinition(function);
}

std::string CSFunctionDesignForm_PGSQL::catalogTypeName(const std::string& name, std::int64_t precision) {
    static const std::vector<std::pair<const char*, const char*>> kNames = {
        {"char", "bpchar"},
        {"character", "bpchar"},
        {"bigint", "int8"},
        {"bigserial", "serial8"},
        {"bit varying", "varbit"},
        {"boolean", "bool"},
        {"character varying", "varchar"},
        {"char varying", "varchar"},
        {"double precision", "float8"},
        {"integer", "int4"},
        {"int", "int4"},
        {"decimal", "numeric"},
        {"real", "float4"},
        {"smallint", "int2"},
        {"smallserial", "serial2"},
        {"serial", "serial4"},
        {"time without time zone", "time"},
        {"time with time zone", "timetz"},
        {"timestamp without time zone", "timestamp"},
        {"timestamp with time zone", "timestamptz"},
    };
    if (name == "float") {
        if (precision == 0 || (precision >= 25 && precision <= 53)) return "float8";
        if (precision >= 1 && precision <= 24) return "float4";
        return name;
    }
    for (const auto& [from, to] : kNames) {
        if (name == from) return to;
    }
    return name;
}

std::string CSFunctionDesignForm_PGSQL::qualifiedArgumentType(const std::string& typeText, int serverVersion,
                                                              ICSSQLHelper* helper) {
    std::string schema;
    std::string name = typeText;
    std::string brackets;
    ParseResult parsed(dparser_create(kPostgreSQL, ("SELECT " + typeText).c_str(), 0));
    if (parsed != nullptr && dparser_number_of_error(parsed.get()) == 0 && dparser_last_stmt_type(parsed.get()) == 2) {
        dparser_select_stmt* select = dparser_select(parsed.get());
        if (dparser_select_number_of_columns(select) == 1) {
            const dparser_column* column = dparser_select_column_at(select, 0);
            schema = textOf(dparser_select_column_parent2(column));
            name = textOf(dparser_select_column_name(column));
            brackets = textOf(dparser_select_column_array_brackets(column));
            // Unquoted names are folded to lower case as the server folds them.
            if (typeText.find('"') == std::string::npos) {
                schema = lowerAscii(schema);
                name = lowerAscii(name);
            }
        }
    }
    if (schema.empty() || schema == "pg_catalog") {
        schema = "pg_catalog";
        // A quoted name is taken as written: "integer" in quotes names no type.
        if (typeText.find('"' + name + '"') == std::string::npos) name = catalogTypeName(name, precisionOf(typeText));
    }
    return helper->quoteIdentifier(schema, serverVersion) + "." + helper->quoteIdentifier(name, serverVersion) +
           brackets;
}

std::int32_t CSFunctionDesignForm_PGSQL::rebuildParametersFromDefinition(CMFunction_PGSQL* function) {
    if (function == nullptr) return 0;
    std::string definition;
    {
        Scope lock(m_appFactory, function, Scope::Lock::Read);
        definition = function->fullDefinition;
    }
    const dparser_routine* header = nullptr;
    bool invalid = false;
    ParseResult parsed = parseHeader(definition, header, invalid);
    if (invalid) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kInvalidSyntax));
    if (parsed == nullptr) return 0;
    const std::string arguments = textOf(dparserNodeParameterText(header));
    parsed.reset();

    std::vector<CMFunctionParam*> made;
    if (!arguments.empty()) {
        ParseResult items(dparser_create(kPostgreSQL, arguments.c_str(), 0));
        const unsigned count =
            items != nullptr && dparser_number_of_error(items.get()) == 0 ? dparserItemCount(items.get()) : 0;
        ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
        const int version = serverVersionOf(function);
        for (unsigned i = 0; i < count; ++i) {
            const dparser_item* item = dparserItemAt(items.get(), i);
            const std::string declaration = textOf(dparserItemType(item));
            std::string type = declaration;
            const std::size_t blank = declaration.find(' ');
            if (blank != std::string::npos) {
                const std::string mode = declaration.substr(0, blank);
                if (equalsIgnoringCase(mode, "OUT")) continue;
                if (equalsIgnoringCase(mode, "IN") || equalsIgnoringCase(mode, "INOUT") ||
                    equalsIgnoringCase(mode, "VARIADIC")) {
                    type = declaration.substr(declaration.find_first_not_of(' ', blank) == std::string::npos
                                                  ? declaration.size()
                                                  : declaration.find_first_not_of(' ', blank));
                }
            }
            auto* param = new CMFunctionParam;
            param->name = textOf(dparserItemName(item));
            param->formattedType = qualifiedArgumentType(type, version, helper);
            made.push_back(param);
        }
    }
    std::vector<CMFunctionParam*> old;
    {
        Scope lock(m_appFactory, function, Scope::Lock::Write);
        CMFunction_PGSQL::ParameterList* list = function->getParameters();
        old.assign(list->items().begin(), list->items().end());
        list->clear();
        for (CMFunctionParam* param : made) {
            param->setParent(function);
            list->add(param);
        }
    }
    // A window may still show the old parameters.
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    for (CMFunctionParam* param : old) {
        param->setParent(nullptr);
        if (garbage != nullptr) {
            garbage->addGarbage(param);
        } else {
            delete param;
        }
    }
    return 0;
}

std::int32_t CSFunctionDesignForm_PGSQL::obtainChangesSQL(bool saveAsNew, std::string name, std::string& sql) {
    sql.clear();
    if (const std::int32_t code = rebuildParametersFromDefinition(editingFunction())) return code;
    return CSDesignForm::obtainChangesSQL(saveAsNew, std::move(name), sql);
}

void CSFunctionDesignForm_PGSQL::_applyRestoredText(const std::string&, const std::string& text) {
    CMFunction_PGSQL* function = editingFunction();
    if (function == nullptr) return;
    Scope lock(m_appFactory, function, Scope::Lock::Write);
    function->setDefinitionWithRanges(text, {});
}

std::string CSFunctionDesignForm_PGSQL::_obtainRecoveryText(const std::string&) {
    CMFunction_PGSQL* function = editingFunction();
    if (function == nullptr) return {};
    Scope lock(m_appFactory, function, Scope::Lock::Read);
    return function->fullDefinition;
}

std::string CSFunctionDesignForm_PGSQL::sampleReturnValue(const std::string& returnType) {
    const std::string type = lowerAscii(returnType);
    if (type == "bool") return "TRUE";
    if (type == "char") return "' '";
    if (type == "float4" || type == "float8") return "0.0";
    if (type == "bit" || type == "int2" || type == "int4" || type == "int8" || type == "numeric") return "0";
    if (type == "macaddr") return "'00:00:00:00:00:00'";
    if (type == "money") return "'$9,876.54'";
    if (type == "text" || type.rfind("varchar", 0) == 0) return "''";
    return "'NULL'";
}

void CSFunctionDesignForm_PGSQL::_generateSQLFromWizardInput(CMVariantMap* input) {
    CMFunction_PGSQL* function = editingFunction();
    if (function == nullptr || input == nullptr) return;
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
    const int version = serverVersionOf(function);
    auto quoted = [&](const std::string& text) { return helper->quoteIdentifierIfNeeded(text, version); };

    // The schema the routine is made in: the form's object, or the schema above the routine.
    CMBase* holder = getObject();
    if (holder == nullptr) holder = findAncestorOfType<CMSchema>(function->getParent());
    std::string holderName;
    if (holder != nullptr) {
        Scope lock(m_appFactory, holder, Scope::Lock::Read);
        holderName = holder->name;
    }
    MarkedText name;
    name.add(quoted(holderName) + ".");
    if (const std::string given = input->getString("name"); !given.empty()) {
        name.add(quoted(given));
    } else {
        name.placeholder(quoted("NewProc"));
    }

    MarkedText parameters;
    const std::int64_t count = input->getInteger("params.count");
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string prefix = "params[" + std::to_string(i) + "].";
        if (i > 0) parameters.add(", ");
        if (input->contains(prefix + "mode")) parameters.add(input->getString(prefix + "mode") + " ");
        if (input->contains(prefix + "name")) parameters.add(quoted(input->getString(prefix + "name")) + " ");
        if (const std::string type = input->getString(prefix + "type"); !type.empty()) {
            if (input->contains(prefix + "schema")) parameters.add(quoted(input->getString(prefix + "schema")) + ".");
            parameters.add(quoted(type));
        } else {
            parameters.placeholder(quoted("anyelement"));
        }
        if (input->contains(prefix + "defaultValue")) parameters.add(" = " + input->getString(prefix + "defaultValue"));
    }

    const std::string returnType = input->getString("returnType.type");
    const std::string returnSchema = input->getString("returnType.schema");
    std::string returnPart;
    if (!returnType.empty()) {
        if (!returnSchema.empty()) returnPart = quoted(returnSchema) + ".";
        returnPart += quoted(returnType);
    } else {
        returnPart = quoted("void");
    }
    // A routine returning void (none chosen, or void of pg_catalog) returns no value: plpgsql refuses a RETURN
    // with a value there.
    const bool returnsVoid =
        returnType.empty() || (returnType == "void" && (returnSchema.empty() || returnSchema == "pg_catalog"));

    MarkedText text;
    text.add("CREATE FUNCTION ").add(name).add(" (").add(parameters).add(")\n");
    text.add("  RETURNS ").placeholder(returnPart);
    text.add("\n  AS $BODY$BEGIN\n  ").placeholder(kBodyPlaceholder).add("\n\n");
    if (!returnsVoid) text.add("  RETURN " + sampleReturnValue(returnType) + ";\n");
    text.add("END\n$BODY$\n  LANGUAGE 'plpgsql' VOLATILE;");
    Scope lock(m_appFactory, function, Scope::Lock::Write);
    function->setDefinitionWithRanges(text.text, text.makeRanges());
}
