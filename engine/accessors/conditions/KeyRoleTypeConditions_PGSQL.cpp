// Conditions of checks, primary keys, foreign keys, exclusion constraints, roles and base types.
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"

using conditions::as;
using conditions::signedVersion;

namespace {

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

// A check's comment: on a domain only from 9.5, whatever lies above the domain; otherwise when on a table.
bool checkCommentApplies(CMBase* object, std::uint64_t serverVersion) {
    auto* check = as<CMCheck_PGSQL>(object);
    if (check == nullptr) {
        return false;
    }
    if (findAncestorOfType<CMDomain_PGSQL>(check->getParent()) != nullptr) {
        return signedVersion(serverVersion) >= 90500;
    }
    return findAncestorOfType<CMTable_PGSQL>(check->getParent()) != nullptr;
}

bool checkIsOnTable(CMBase* object, std::uint64_t) {
    auto* check = as<CMCheck_PGSQL>(object);
    return check != nullptr && findAncestorOfType<CMTable_PGSQL>(check->getParent()) != nullptr;
}

constexpr PropertyConditionRow kCheckRows[] = {
    {Supported, CMCheck_PGSQL::PropComment, &checkCommentApplies},
    {Supported, CMCheck_PGSQL::PropNoInherit, &checkIsOnTable},
};

// A primary key without columns has nothing to name, store or defer.
bool keyHasColumns(CMBase* object, std::uint64_t) {
    auto* key = as<CMPrimaryKey_PGSQL>(object);
    return key != nullptr && key->fieldNames.count() > 0;
}

bool keyIsDeferrableWithColumns(CMBase* object, std::uint64_t serverVersion) {
    return keyHasColumns(object, serverVersion) && as<CMPrimaryKey_PGSQL>(object)->isDeferrable;
}

constexpr PropertyConditionRow kPrimaryKeyRows[] = {
    {Supported, CMPrimaryKey_PGSQL::PropName, &keyHasColumns},
    {Supported, CMPrimaryKey_PGSQL::PropFillFactor, &keyHasColumns},
    {Supported, CMPrimaryKey_PGSQL::PropTablespace, &keyHasColumns},
    {Supported, CMPrimaryKey_PGSQL::PropComment, &keyHasColumns},
    {Supported, CMPrimaryKey_PGSQL::PropIsDeferrable, &keyHasColumns},
    {Supported, CMPrimaryKey_PGSQL::PropIsDeferred, &keyIsDeferrableWithColumns},
};

bool foreignKeyIsDeferrable(CMBase* object, std::uint64_t) {
    auto* key = as<CMForeignKey_PGSQL>(object);
    return key != nullptr && key->isDeferrable;
}

constexpr PropertyConditionRow kForeignKeyRows[] = {
    {Supported, CMForeignKey_PGSQL::PropIsDeferred, &foreignKeyIsDeferrable},
};

bool excludeUsesGist(CMBase* object, std::uint64_t) {
    auto* exclude = as<CMExclude_PGSQL>(object);
    return exclude != nullptr && exclude->indexMethod == IndexMethodGist;
}

bool excludeMethodTakesFillFactor(CMBase* object, std::uint64_t) {
    auto* exclude = as<CMExclude_PGSQL>(object);
    return exclude != nullptr && conditions::isMethodIn(exclude->indexMethod, conditions::kFillFactorMethods);
}

bool excludeIsDeferrable(CMBase* object, std::uint64_t) {
    auto* exclude = as<CMExclude_PGSQL>(object);
    return exclude != nullptr && exclude->isDeferrable;
}

constexpr PropertyConditionRow kExcludeRows[] = {
    {Supported, CMExclude_PGSQL::PropBuffering, &excludeUsesGist},
    {Supported, CMExclude_PGSQL::PropFillFactor, &excludeMethodTakesFillFactor},
    {Supported, CMExclude_PGSQL::PropIsDeferred, &excludeIsDeferrable},
};

// A password only means something for a role that can log in.
bool roleCanLogIn(CMBase* object, std::uint64_t) {
    auto* role = as<CMRole_PGSQL>(object);
    return role != nullptr && role->canLogin;
}

constexpr PropertyConditionRow kRoleRows[] = {
    {Supported, CMRole_PGSQL::PropPassword, &roleCanLogIn},
    {Supported, CMRole_PGSQL::PropPasswordEncryption, &roleCanLogIn},
};

bool typeHasFixedLength(CMBase* object, std::uint64_t) {
    auto* type = as<CMTypeBase_PGSQL>(object);
    return type != nullptr && !type->isVariableLength;
}

constexpr PropertyConditionRow kTypeBaseRows[] = {
    {Supported, CMTypeBase_PGSQL::PropInternalLength, &typeHasFixedLength},
};

}  // namespace

CSCheckPropertyConditionalMappingsProvider_PGSQL::CSCheckPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kCheckRows) {}

CSPrimaryKeyPropertyConditionalMappingsProvider_PGSQL::CSPrimaryKeyPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kPrimaryKeyRows) {}

CSForeignKeyPropertyConditionalMappingsProvider_PGSQL::CSForeignKeyPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kForeignKeyRows) {}

CSExcludePropertyConditionalMappingsProvider_PGSQL::CSExcludePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kExcludeRows) {}

CSRolePropertyConditionalMappingsProvider_PGSQL::CSRolePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kRoleRows) {}

CSTypeBasePropertyConditionalMappingsProvider_PGSQL::CSTypeBasePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kTypeBaseRows) {}
