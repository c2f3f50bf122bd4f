// The operator class member generators.
#include "engine/sqlgen/CSOperatorClassFunctionSQLGenerator_PGSQL.h"

#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"

CSOperatorClassFunctionSQLGenerator_PGSQL::CSOperatorClassFunctionSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                                     std::int64_t serverVersion)
    : CSElementSQLGenerator(appFactory, serverVersion) {}

std::string CSOperatorClassFunctionSQLGenerator_PGSQL::memberClause(const char* keyword, std::int32_t number,
                                                                    const std::string& schema, const std::string& text,
                                                                    const CSPropertySet& properties) const {
    std::string clause = std::string(keyword) + " ";
    if (hasProperty(properties, 2)) {
        clause += std::to_string(number) + " ";
    }
    if (hasProperty(properties, 0)) {
        clause += schemaPrefix(schema) + text;
    }
    return clause;
}

std::optional<std::string> CSOperatorClassFunctionSQLGenerator_PGSQL::elementText(CMBase* object,
                                                                                  const CSPropertySet& properties) {
    const auto* function = asKind<CMOperatorClassFunction_PGSQL>(object);
    if (function == nullptr) {
        return std::nullopt;
    }
    return memberClause("FUNCTION", function->supportNumber, function->functionSchema, function->name, properties);
}

std::optional<std::string> CSOperatorClassOperatorSQLGenerator_PGSQL::elementText(CMBase* object,
                                                                                  const CSPropertySet& properties) {
    const auto* member = asKind<CMOperatorClassOperator_PGSQL>(object);
    if (member == nullptr) {
        return std::nullopt;
    }
    std::string clause =
        memberClause("OPERATOR", member->strategyNumber, member->operatorSchema, member->name, properties);
    if (hasProperty(properties, 3) && member->recheck) {
        clause += " RECHECK";
    }
    if (hasProperty(properties, 4) && !member->sortFamily.empty()) {
        clause += " FOR ORDER BY " + quote(member->sortFamily);
    }
    return clause;
}
