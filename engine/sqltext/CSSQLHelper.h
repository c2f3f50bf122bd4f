// The SQL text helpers of PostgreSQL and ODBC over a common base, and their factory.
#pragma once

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSSQLHelper.h"

// The defaults: every text is returned unchanged.
class CSSQLHelper : public virtual ICSSQLHelper {
public:
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
};

// Identifiers between double quotes with inner double quotes doubled; literals escaped by libpq.
class CSSQLHelper_PGSQL : public CSSQLHelper {
public:
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
};

// Identifiers between square brackets with "]" doubled; single quotes of literals doubled.
class CSSQLHelper_ODBC : public CSSQLHelper {
public:
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override;
    std::string escapeString(const std::string& text) override;
};

class CSSQLHelperFactory final : public ICSSQLHelperFactory {
public:
    ICSSQLHelper* create(int databaseKind) override;
    ICSSQLHelper* getShared(int databaseKind) override;
    ICSSQLHelper_MONGODB* getMongoDBHelper() override { return nullptr; }

private:
    CSSharedInstancePerKind<ICSSQLHelper, 2, 7> m_shared;
};
