// The PostgreSQL maintainer: the statements of ANALYZE, VACUUM and REINDEX on databases, tables and materialized
// views, of allowing and disallowing connections to a database, of materialized-view refreshes and of the two
// extension installs, each with its log line; and the refresh of the object list after a run.
#pragma once

#include "engine/designforms/maintain/CSObjectMaintainerRDBMS.h"

class CSObjectMaintainerRDBMS_PGSQL : public CSObjectMaintainerRDBMS {
public:
    // The maintenance action codes the PostgreSQL maintainer answers (CMMaintainType).
    enum Action : std::int32_t {
        AnalyzeDatabase = 0,
        VacuumDatabase = 1,
        VacuumAnalyzeDatabase = 2,
        VacuumFullDatabase = 3,
        VacuumFullAnalyzeDatabase = 4,
        VacuumFreezeDatabase = 5,
        VacuumFreezeAnalyzeDatabase = 6,
        ReindexDatabase = 7,
        AllowConnections = 8,
        DisallowConnections = 9,
        AnalyzeTable = 19,
        VacuumTable = 28,
        ReindexTable = 34,
        RowCount = 35,
        AnalyzeMaterializedView = 68,
        ReindexMaterializedView = 75,
        RefreshWithNoData = 84,
        RefreshWithData = 85,
        RefreshConcurrently = 86,
        InstallDebugger = 108,
        InstallForeignDataWrapper = 109,
    };

    CSObjectMaintainerRDBMS_PGSQL(ICSAppFactory* appFactory, CMContext* context);

    // The maker the object-maintainer factory calls; `object` is the context the maintainer serves.
    static ICSObjectMaintainer* make(ICSAppFactory* appFactory, CMBase* object);

    // Allowing or disallowing connections runs on a session of the server; a table or materialized view on one of
    // its database; everything else on the object's own.
    CMBase* sessionObject(std::int32_t action, CMBase* object) override;
    // One item per selected object, each named with its own schema (databases: one item per database, each on its
    // own session); extension installs one item; any other code none.
    void buildStatements(const std::vector<CMBase*>& objects, std::int32_t action,
                         std::vector<CSMaintainStatement>& statements) override;
    std::int32_t afterExecute(CMBase* firstObject) override;
    // PostgreSQL objects have no row-count statements.
    void buildRowCountStatements(const std::vector<CMBase*>&, std::vector<std::string>&,
                                 std::vector<std::string>&) override {}

private:
    std::string schemaNameOf(CMBase* object);
};
