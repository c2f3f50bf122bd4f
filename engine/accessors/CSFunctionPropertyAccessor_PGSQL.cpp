// Functions and procedures by property id.
#include "engine/accessors/CSFunctionPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

using Function = CMFunction_PGSQL;
namespace Rule = CSPropertyRule;

Function& function(CMObject* m) { return *static_cast<Function*>(m); }

constexpr CSPropertyHooks kIdentifier{.getText = [](CMObject* m) { return function(m).getUniqueIdentifier(); }};
constexpr CSPropertyHooks kSignatureTypes{.getText = [](CMObject* m) { return function(m).signatureArgumentTypes(); }};
constexpr CSPropertyHooks kQualifiedTypes{
    .getText = [](CMObject* m) { return function(m).qualifiedInputArgumentTypes(true); }};
constexpr CSPropertyHooks kArguments{.getText = [](CMObject* m) { return function(m).argumentsText(); }};
constexpr CSPropertyHooks kArgumentNames{.getText = [](CMObject* m) { return function(m).argumentNamesArray(); }};
constexpr CSPropertyHooks kAllTypes{.getText = [](CMObject* m) { return function(m).allArgumentTypes(false); }};
constexpr CSPropertyHooks kQuotedArguments{.getText = [](CMObject* m) {
    ICSSQLHelper* helper = CSAppFactory::instance()->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);
    return function(m).quotedNamesArgumentsText(*helper);
}};
// Storing the full definition drops the text ranges of the old one.
constexpr CSPropertyHooks kFullDefinition{
    .getText = [](CMObject* m) { return function(m).fullDefinition; },
    .setText = [](CMObject* m, const std::string& text) { function(m).setDefinitionWithRanges(text, {}); },
};

const CSPropertyRow kFunctionRows[] = {
    rows::field<Function>(0, [](Function& m) -> auto& { return m.name; }),
    rows::field<Function>(1, [](Function& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::String, &kIdentifier, Rule::ReadOnly),
    rows::computed(4, CSPropertyKind::String, &kSignatureTypes, Rule::ReadOnly),
    rows::computed(5, CSPropertyKind::String, &kQualifiedTypes, Rule::ReadOnly),
    rows::computed(6, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<Function>(7, [](Function& m) -> auto& { return m.kind; }),
    rows::field<Function>(8, [](Function& m) -> auto& { return m.owner; }),
    rows::field<Function>(9, [](Function& m) -> auto& { return m.oid; }),
    rows::computed(10, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Function>(11, [](Function& m) -> auto& { return m.language; }),
    rows::field<Function>(12, [](Function& m) -> auto& { return m.returnTypeSchema; }),
    rows::field<Function>(13, [](Function& m) -> auto& { return m.returnType; }),
    rows::field<Function>(14, [](Function& m) -> auto& { return m.volatility; }),
    rows::field<Function>(15, [](Function& m) -> auto& { return m.security; }),
    rows::field<Function>(16, [](Function& m) -> auto& { return m.returnsSet; }),
    rows::field<Function>(17, [](Function& m) -> auto& { return m.isStrict; }),
    rows::field<Function>(18, [](Function& m) -> auto& { return m.cost; }),
    rows::field<Function>(19, [](Function& m) -> auto& { return m.rows; }),
    rows::computed(20, CSPropertyKind::String, &kArguments, Rule::ReadOnly),
    rows::computed(21, CSPropertyKind::String, &kArgumentNames, Rule::ReadOnly),
    rows::computed(22, CSPropertyKind::String, &kAllTypes, Rule::ReadOnly),
    rows::computed(23, CSPropertyKind::String, &kQuotedArguments, Rule::ReadOnly),
    // The fetcher fills the settings one set at a time: a set inserts, and nothing takes one setting out.
    rows::field<Function>(24, [](Function& m) -> auto& { return m.configuration.mutableValues(); },
        Rule::BoundsTested | Rule::SetInserts | Rule::NoSingleRemoval),
    rows::field<Function>(25, [](Function& m) -> auto& { return m.definition; }),
    rows::computed(26, CSPropertyKind::String, &kFullDefinition),
    rows::objects<Function>(27, [](Function& m) { return m.getRanges(); }, Rule::ReadOnly),
    rows::field<Function>(28, [](Function& m) -> auto& { return m.objectFile; }),
    rows::field<Function>(29, [](Function& m) -> auto& { return m.linkSymbol; }),
    rows::field<Function>(30, [](Function& m) -> auto& { return m.acl; }),
    rows::field<Function>(31, [](Function& m) -> auto& { return m.comment; }),
    // Parameters get no parent; the list is only ever emptied whole (the caller owns what it held).
    rows::objects<Function>(32, [](Function& m) { return m.getParameters(); }, Rule::Owned | Rule::NoSingleRemoval),
    rows::field<Function>(33, [](Function& m) -> auto& { return m.parameterText; }),
    rows::field<Function>(34, [](Function& m) -> auto& { return m.parameterCount; }),
};

}  // namespace

std::span<const CSPropertyRow> CSFunctionPropertyAccessor_PGSQL::properties() const { return kFunctionRows; }
