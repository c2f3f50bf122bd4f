// The full-value fetcher: reads one cell of a PostgreSQL table grid again from the server (a SELECT of that column
// for that row) and puts the complete value into the grid's row; and its factory.
#pragma once

#include <string>

#include "engine/datasets/ICSDataset.h"

class CSDatasetBinaryFetcher : public ICSDatasetBinaryFetcher {
public:
    // None of the pointers is owned.
    CSDatasetBinaryFetcher(ICSAppFactory* appFactory, CMObject* owner, CMDataset* dataset, CMConnSession* session,
                           const std::string& schemaName, const std::string& tableName);

    void fetchFullValue(std::int32_t fieldIndex, std::int32_t rowIndex) override;

private:
    ICSAppFactory* m_appFactory;
    CMObject* m_owner;
    std::int32_t m_serverKind = 2;
    CMConnSession* m_session;
    CMDataset* m_dataset;
    std::string m_schemaName;
    std::string m_tableName;
};

class CSDatasetBinaryFetcherFactory final : public ICSDatasetBinaryFetcherFactory {
public:
    explicit CSDatasetBinaryFetcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSDatasetBinaryFetcher* createBinaryFetcher(std::int32_t serverKind, CMObject* owner, CMDataset* dataset,
                                                 CMConnSession* session, const std::string& schemaName,
                                                 const std::string& tableName) override;
    ICSDatasetBinaryFetcher* createBinaryFetcherForDataset(CMObject* owner, CMDataset* dataset, CMConnSession* session,
                                                           const std::string& schemaName,
                                                           const std::string& tableName) override;

private:
    ICSAppFactory* m_appFactory;
};
