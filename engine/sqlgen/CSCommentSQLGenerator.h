// The comment generator: the one COMMENT ON statement that sets the comment of a PostgreSQL object, and its
// factory by database kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLs;
class ICSSQLHelper;

class ICSCommentSQLGenerator {
public:
    virtual ~ICSCommentSQLGenerator() = default;
    // Appends the statement to the comment list. The context object only says where the schema is: the object's
    // earlier state for an altered object, the new object's parent for a new one. An object whose target cannot
    // be written whole (an empty schema where one is required, a kind without a target) gets no statement; the
    // answer is false then.
    virtual bool obtainCommentSQL(CMBase* object, CMBase* context, CMSQLs& output) = 0;
};

class ICSCommentSQLGeneratorFactory : public ICSFactory {
public:
    // A new generator for the database kind and server version, owned by the caller; null for kinds other than
    // PostgreSQL.
    virtual ICSCommentSQLGenerator* createCommentSQLGenerator(std::int32_t databaseKind, std::int64_t serverVersion) = 0;
};

class CSCommentSQLGenerator : public ICSCommentSQLGenerator {};

class CSCommentSQLGenerator_PGSQL final : public CSCommentSQLGenerator {
public:
    CSCommentSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);
    bool obtainCommentSQL(CMBase* object, CMBase* context, CMSQLs& output) override;

    // The object's comment, or empty for a kind that keeps none.
    static std::string commentOf(const CMBase* object);
    // The target after COMMENT ON; empty when the target cannot be written whole.
    std::string target(CMBase* object, CMBase* context) const;

private:
    std::string quote(const std::string& name) const;
    std::string aggregateSignature(CMBase* object, const std::string& schema) const;

    ICSAppFactory* m_appFactory;
    std::int64_t m_serverVersion;
    ICSSQLHelper* m_helper = nullptr;
};

class CSCommentSQLGeneratorFactory final : public ICSCommentSQLGeneratorFactory {
public:
    explicit CSCommentSQLGeneratorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSCommentSQLGenerator* createCommentSQLGenerator(std::int32_t databaseKind, std::int64_t serverVersion) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
