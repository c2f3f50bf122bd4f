// The dataset helpers: the PostgreSQL helper that reads table, key and column details from the catalog, the ODBC
// helper and the base, which change nothing, and their factory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/datasets/ICSDatasetHelper.h"

class CSDatasetHelper : public ICSDatasetHelper {
public:
    // Nothing handed in is owned.
    CSDatasetHelper(ICSAppFactory* appFactory, CMContext* context, std::int32_t serverKind, CMDataset* dataset,
                    CMObject* object);
    ~CSDatasetHelper() override = default;
    CSDatasetHelper(const CSDatasetHelper&) = delete;
    CSDatasetHelper& operator=(const CSDatasetHelper&) = delete;

    std::int32_t identifyTableAndKey(std::string& schemaName, std::string& tableName) override;
    std::int32_t loadColumnDetails(const std::string& schemaName, const std::string& tableName) override;
    std::int32_t reservedOperation() override { return 0; }

protected:
    ICSAppFactory* m_appFactory;
    CMContext* m_context;
    std::int32_t m_serverKind;
    CMDataset* m_dataset;
    CMObject* m_object;
};

class CSDatasetHelper_PGSQL final : public CSDatasetHelper {
public:
    using CSDatasetHelper::CSDatasetHelper;
    std::int32_t identifyTableAndKey(std::string& schemaName, std::string& tableName) override;
    std::int32_t loadColumnDetails(const std::string& schemaName, const std::string& tableName) override;
};

class CSDatasetHelper_ODBC final : public CSDatasetHelper {
public:
    using CSDatasetHelper::CSDatasetHelper;
};

class CSDatasetHelperFactory final : public ICSDatasetHelperFactory {
public:
    explicit CSDatasetHelperFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDatasetHelper* createDatasetHelper(CMContext* context, std::int32_t serverKind, CMDataset* dataset,
                                          CMObject* object) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
