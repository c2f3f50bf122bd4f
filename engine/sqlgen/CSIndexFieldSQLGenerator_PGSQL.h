// The generators of the elements of an index and of an exclusion constraint: one column or expression with its
// collation or operator, operator class and ordering, written inside the parenthesised list of the parent.
#pragma once

#include <optional>
#include <string>

#include "engine/sqlgen/CSElementSQLGenerator.h"

class CMExcludeElement_PGSQL;
class CMIndexField_PGSQL;

class CSIndexFieldSQLGenerator_PGSQL final : public CSElementSQLGenerator {
public:
    CSIndexFieldSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // The column or expression, COLLATE, operator class, sort and nulls order; nothing, with a refusal, when an
    // order text is no ordering word.
    std::optional<std::string> buildIndexFieldText(const CMIndexField_PGSQL& field, const CSPropertySet& properties);

protected:
    std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) override;
};

class CSExcludeElementSQLGenerator_PGSQL final : public CSElementSQLGenerator {
public:
    CSExcludeElementSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // "<element> [class] [order] WITH <operator>"; nothing, with a refusal, when the operator is no operator name
    // or an order text no ordering word.
    std::optional<std::string> buildExcludeElementText(const CMExcludeElement_PGSQL& element,
                                                       const CSPropertySet& properties);

protected:
    std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) override;
};
