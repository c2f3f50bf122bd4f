// Functions and procedures: copies, identifiers and the argument texts built from the parameter list.
#include "engine/model/CMFunction_PGSQL.h"

#include <algorithm>

#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

// How one argument text writes each parameter. Every argument text of the function is one row of this shape, so
// the rules for modes, names, types and defaults live in one builder.
struct ArgumentListStyle {
    enum class Keyword { None, ExceptIn, Always, AlwaysWhenAnyNotIn };
    enum class Name { None, Plain, Quoted };

    bool inputOnly = false;
    Keyword keyword = Keyword::None;
    Name name = Name::None;
    bool formatted = true;
    bool simplifyCatalog = false;
    bool withDefault = false;
};

bool isInputParameter(const CMFunctionParam& param) {
    return param.mode == CMFunctionParam::ModeIn || param.mode == CMFunctionParam::ModeInOut ||
           param.mode == CMFunctionParam::ModeVariadic;
}

std::string buildArgumentList(const CMFunction_PGSQL::ParameterList& params, const ArgumentListStyle& style,
                              ICSSQLHelper* helper) {
    using Keyword = ArgumentListStyle::Keyword;
    using Name = ArgumentListStyle::Name;

    bool allKeywords = style.keyword == Keyword::Always;
    if (style.keyword == Keyword::AlwaysWhenAnyNotIn) {
        allKeywords = std::any_of(params.begin(), params.end(),
                                  [](const CMFunctionParam* p) { return p->mode != CMFunctionParam::ModeIn; });
    }

    std::string text;
    bool first = true;
    for (const CMFunctionParam* param : params) {
        if (style.inputOnly && !isInputParameter(*param)) {
            continue;
        }
        if (!first) {
            text += ", ";
        }
        first = false;

        const bool writeKeyword =
            allKeywords || (style.keyword == Keyword::ExceptIn && param->mode != CMFunctionParam::ModeIn);
        if (writeKeyword) {
            // An unknown mode has an empty keyword; its blank is written all the same.
            text += CMFunction_PGSQL::parameterModeText(param->mode) + " ";
        }
        if (style.name != Name::None && !param->name.empty()) {
            text += (style.name == Name::Quoted ? helper->quoteIdentifier(param->name) : param->name) + " ";
        }
        text += CMFunction_PGSQL::parameterTypeText(param, style.formatted, style.simplifyCatalog);
        if (style.withDefault && param->defaultState == 0) {
            text += "=" + param->defaultValue;
        }
    }
    return text;
}

ArgumentListStyle typeListStyle(bool inputOnly, bool formatted, bool simplifyCatalog) {
    ArgumentListStyle style;
    style.inputOnly = inputOnly;
    style.formatted = formatted;
    style.simplifyCatalog = simplifyCatalog;
    return style;
}

ArgumentListStyle namedListStyle(ArgumentListStyle::Keyword keyword, ArgumentListStyle::Name name, bool simplifyCatalog,
                                 bool withDefault) {
    ArgumentListStyle style;
    style.keyword = keyword;
    style.name = name;
    style.simplifyCatalog = simplifyCatalog;
    style.withDefault = withDefault;
    return style;
}

}  // namespace

CMFunction_PGSQL::CMFunction_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMFunction_PGSQL) {}

CMFunction_PGSQL::~CMFunction_PGSQL() { deleteListElementsInOrder(parameters_, ranges_); }

std::vector<CMObject*> CMFunction_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *parameters_);
    return subObjects;
}

CMFunction_PGSQL* CMFunction_PGSQL::copy() const {
    auto* copied = new CMFunction_PGSQL(*this);
    copyListElements(*parameters_, *copied->parameters_, copied);
    copyListRecords(*ranges_, *copied->ranges_);
    return copied;
}

std::string CMFunction_PGSQL::getName() const { return name + "(" + argumentsText() + ")"; }

std::string CMFunction_PGSQL::getUniqueIdentifier() const { return name + "(" + inputArgumentTypes(true) + ")"; }

bool CMFunction_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

std::string CMFunction_PGSQL::parameterModeText(std::int32_t mode) {
    switch (mode) {
        case CMFunctionParam::ModeIn:
            return "IN";
        case CMFunctionParam::ModeOut:
            return "OUT";
        case CMFunctionParam::ModeInOut:
            return "INOUT";
        case CMFunctionParam::ModeVariadic:
            return "VARIADIC";
        default:
            return {};
    }
}

std::string CMFunction_PGSQL::parameterTypeText(const CMFunctionParam* param, bool formatted, bool simplifyCatalog) {
    if (param == nullptr) {
        return {};
    }
    if (simplifyCatalog && isEqualStringIgnoreCase(param->typeSchema, "pg_catalog")) {
        return param->builtinTypeName;
    }
    if (formatted) {
        return param->effectiveFormattedType();
    }
    return param->typeSchema + "." + param->typeName;
}

std::string CMFunction_PGSQL::inputArgumentTypes(bool formatted) const {
    return buildArgumentList(*parameters_, typeListStyle(true, true, !formatted), nullptr);
}

std::string CMFunction_PGSQL::signatureArgumentTypes() const { return inputArgumentTypes(false); }

std::string CMFunction_PGSQL::qualifiedInputArgumentTypes(bool formatted) const {
    return buildArgumentList(*parameters_, typeListStyle(true, false, !formatted), nullptr);
}

std::string CMFunction_PGSQL::allArgumentTypes(bool formatted) const {
    return buildArgumentList(*parameters_, typeListStyle(false, true, !formatted), nullptr);
}

std::string CMFunction_PGSQL::argumentsText() const {
    using S = ArgumentListStyle;
    return buildArgumentList(*parameters_, namedListStyle(S::Keyword::ExceptIn, S::Name::Plain, true, false), nullptr);
}

std::string CMFunction_PGSQL::quotedArgumentsText(ICSSQLHelper& helper) const {
    using S = ArgumentListStyle;
    return buildArgumentList(*parameters_, namedListStyle(S::Keyword::Always, S::Name::Quoted, false, false), &helper);
}

std::string CMFunction_PGSQL::quotedNamesArgumentsText(ICSSQLHelper& helper) const {
    using S = ArgumentListStyle;
    return buildArgumentList(*parameters_, namedListStyle(S::Keyword::ExceptIn, S::Name::Quoted, false, false),
                             &helper);
}

std::string CMFunction_PGSQL::argumentListText(ICSSQLHelper& helper) const {
    using S = ArgumentListStyle;
    return buildArgumentList(*parameters_, namedListStyle(S::Keyword::ExceptIn, S::Name::Quoted, true, false), &helper);
}

std::string CMFunction_PGSQL::createArgumentListText(ICSSQLHelper& helper) const {
    using S = ArgumentListStyle;
    return buildArgumentList(*parameters_, namedListStyle(S::Keyword::AlwaysWhenAnyNotIn, S::Name::Quoted, true, true),
                             &helper);
}

std::string CMFunction_PGSQL::argumentNamesArray() const {
    if (parameters_->count() == 0) {
        return {};
    }
    StringList names;
    for (const CMFunctionParam* param : *parameters_) {
        names.push_back(param->name);
    }
    return "{" + joinStrings(names, ", ") + "}";
}

void CMFunction_PGSQL::setDefinitionWithRanges(const std::string& text, const std::vector<CMRange*>& ranges) {
    fullDefinition = text;

    std::vector<CMRange*> kept;
    kept.reserve(ranges.size());
    for (CMRange* range : ranges) {
        if (range != nullptr && std::find(kept.begin(), kept.end(), range) == kept.end()) {
            kept.push_back(range);
        }
    }
    // A range that is handed back stays alive: only those the caller did not pass again are freed.
    for (CMRange* old : ranges_->items()) {
        if (std::find(kept.begin(), kept.end(), old) == kept.end()) {
            delete old;
        }
    }
    ranges_->clear();
    for (CMRange* range : kept) {
        ranges_->add(range);
    }
}
