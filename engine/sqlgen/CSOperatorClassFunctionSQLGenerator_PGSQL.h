// The members of an operator class: the FUNCTION and OPERATOR clauses that follow AS in CREATE OPERATOR CLASS.
// The operator clause is the function clause with two further tails: RECHECK and FOR ORDER BY.
#pragma once

#include <string>

#include "engine/sqlgen/CSElementSQLGenerator.h"

class CSOperatorClassFunctionSQLGenerator_PGSQL : public CSElementSQLGenerator {
public:
    CSOperatorClassFunctionSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

protected:
    std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) override;
    // "<keyword> [number ][schema.]text": the member text carries its argument types and is written as held.
    std::string memberClause(const char* keyword, std::int32_t number, const std::string& schema,
                             const std::string& text, const CSPropertySet& properties) const;
};

class CSOperatorClassOperatorSQLGenerator_PGSQL final : public CSOperatorClassFunctionSQLGenerator_PGSQL {
public:
    using CSOperatorClassFunctionSQLGenerator_PGSQL::CSOperatorClassFunctionSQLGenerator_PGSQL;

protected:
    std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) override;
};
