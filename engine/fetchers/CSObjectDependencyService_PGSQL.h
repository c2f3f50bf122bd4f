// The usage questions of PostgreSQL servers, answered from pg_depend, pg_class, information_schema.columns and their
// neighbours, and the factory that makes the service per database kind.
#pragma once

#include <string>

#include "engine/fetchers/CSObjectDependencyService.h"

class CSObjectDependencyService_PGSQL final : public CSObjectDependencyService {
public:
    using CSObjectDependencyService::CSObjectDependencyService;

    std::int32_t fetchUsingObjects(CMBase* object, const STObjectUsageTarget& target, CMSQLResult** result) override;
    std::int32_t fetchUsedByObjects(CMBase* object, const STObjectUsageTarget& target,
                                    CMSQLResult** result) override;
    std::int32_t fetchTablespaceObjects(CMBase* tablespace, CMSQLResult** result) override;
    std::int32_t fetchColumns(CMBase* object, const STObjectUsageTarget& target, CMSQLResult** result) override;

    // The statements, for a server of the version; OIDs in decimal, names as quoted literals.
    static std::string usingObjectsStatement(std::int64_t version, std::int32_t kind, std::uint32_t oid);
    static std::string usedByObjectsStatement(std::int64_t version, std::uint32_t oid);
    static std::string tablespaceObjectsStatement(std::uint32_t oid);
    static std::string columnsStatement(std::int64_t version, const std::string& schemaLiteral,
                                        const std::string& nameLiteral);
    // The object-type code a usage node's kind text names (ignoring case), else `ownType`.
    static std::int32_t kindOfTarget(const char* typeForFetch, std::int32_t ownType);
    // The OID of the model object for the kinds that keep one, else 0.
    static std::uint32_t objectOid(CMBase* object);
};

class CSObjectDependencyServiceFactory final : public ICSObjectDependencyServiceFactory {
public:
    explicit CSObjectDependencyServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectDependencyService* createService(std::int32_t databaseKind) override {
        return databaseKind == 2 ? new CSObjectDependencyService_PGSQL(m_appFactory) : nullptr;
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
