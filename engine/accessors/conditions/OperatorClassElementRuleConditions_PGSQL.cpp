// Conditions of operator classes (the storage type), exclusion-constraint elements (sort and nulls order) and
// rules (the enabled flag).
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"

using conditions::as;
using conditions::methodBit;

namespace {

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

// A STORAGE type other than the indexed type: GiST, GIN and BRIN.
bool storageTypeApplies(CMBase* object, std::uint64_t) {
    const CMOperatorClass_PGSQL* operatorClass = as<CMOperatorClass_PGSQL>(object);
    return operatorClass != nullptr &&
           conditions::isMethodIn(operatorClass->indexMethod,
                                  methodBit(IndexMethodGist) | methodBit(IndexMethodGin) | methodBit(IndexMethodBrin));
}

constexpr PropertyConditionRow kOperatorClassRows[] = {
    {Supported, CMOperatorClass_PGSQL::PropStorageTypeSchema, &storageTypeApplies},
    {Supported, CMOperatorClass_PGSQL::PropStorageType, &storageTypeApplies},
};

// Ordering exists for the elements of a B-Tree EXCLUDE constraint only.
bool elementIsOrdered(CMBase* object, std::uint64_t) {
    const CMExcludeElement_PGSQL* element = as<CMExcludeElement_PGSQL>(object);
    if (element == nullptr) {
        return false;
    }
    const auto* exclude = dynamic_cast<const CMExclude_PGSQL*>(element->getParent());
    return exclude != nullptr && exclude->indexMethod == IndexMethodBtree;
}

constexpr PropertyConditionRow kExcludeElementRows[] = {
    {Supported, CMExcludeElement_PGSQL::PropSortOrder, &elementIsOrdered},
    {Supported, CMExcludeElement_PGSQL::PropNullsOrder, &elementIsOrdered},
};

// Only a table's rules can be switched off, and never its SELECT rule.
bool ruleCanBeDisabled(CMBase* object, std::uint64_t) {
    const CMRule_PGSQL* rule = as<CMRule_PGSQL>(object);
    return rule != nullptr && dynamic_cast<const CMTable_PGSQL*>(rule->getParent()) != nullptr &&
           !conditions::equalsIgnoringCase(rule->event, "SELECT");
}

constexpr PropertyConditionRow kRuleRows[] = {
    {Supported, CMRule_PGSQL::PropIsEnabled, &ruleCanBeDisabled},
};

}  // namespace

CSOperatorClassPropertyConditionalMappingsProvider_PGSQL::CSOperatorClassPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kOperatorClassRows) {}

CSExcludeElementPropertyConditionalMappingsProvider_PGSQL::
    CSExcludeElementPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kExcludeElementRows) {}

CSRulePropertyConditionalMappingsProvider_PGSQL::CSRulePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kRuleRows) {}
