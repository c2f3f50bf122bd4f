// Fetching the complete value of one grid cell on demand.
#include "engine/datasets/CSDatasetBinaryFetcher.h"

#include <memory>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDatasetSQLProvider.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

CSDatasetBinaryFetcher::CSDatasetBinaryFetcher(ICSAppFactory* appFactory, CMObject* owner, CMDataset* dataset,
                                               CMConnSession* session, const std::string& schemaName,
                                               const std::string& tableName)
    : m_appFactory(appFactory),
      m_owner(owner),
      m_session(session),
      m_dataset(dataset),
      m_schemaName(schemaName),
      m_tableName(tableName) {}

void CSDatasetBinaryFetcher::fetchFullValue(std::int32_t fieldIndex, std::int32_t rowIndex) {
    if (m_dataset == nullptr || m_session == nullptr) {
        return;
    }
    std::unique_ptr<ICSDataset> grid(
        m_appFactory->getDatasetFactory()->createDataset(m_serverKind, m_dataset, m_session->getServerSettings()));
    CMDatasetRow* row = m_dataset->rowAt(rowIndex);
    const CMDatasetField* field = m_dataset->fieldAt(fieldIndex);
    if (grid == nullptr || row == nullptr || field == nullptr) {
        return;
    }
    std::unique_ptr<ICSDatasetSQLProvider> provider(
        m_appFactory->getDatasetSQLProviderFactory()->createDatasetSQLProvider(m_dataset->getObjectType()));
    if (provider == nullptr) {
        return;
    }
    ICSDatasetSQLProvider::Statements statements;
    provider->obtainCellSQLs(*row, grid->obtainFields(), m_tableName, m_schemaName,
                             static_cast<int>(m_session->serverVersion), fieldIndex, statements);
    if (statements.empty()) {
        return;
    }
    ICSConnFactory* connections = m_appFactory->getConnFactory();
    std::unique_ptr<ICSConnRDBMS> connection(
        connections != nullptr ? connections->createConnRDBMSNoConfig(m_serverKind, m_session, m_owner) : nullptr);
    if (connection == nullptr) {
        return;
    }
    CMSQLResult* result = nullptr;
    if (connection->executeQuery(statements.front(), &result) == 0 && result != nullptr && result->dataset != nullptr) {
        std::unique_ptr<ICSDataset> cell(m_appFactory->getDatasetFactory()->createDatasetOfType(
            result->dataset->getObjectType(), result->dataset));
        std::int64_t fetched = 0;
        if (cell != nullptr && cell->fetchRows(result, 0, fetched) == 0 && fetched > 0) {
            const CMDataset::FieldList& fields = cell->obtainFields();
            for (std::uint64_t i = 0; i < fields.count(); ++i) {
                if (fields.at(i) != nullptr && isEqualStringIgnoreCase(fields.at(i)->name, field->name)) {
                    const CODatasetValue value = cell->obtainRows().at(0)->value(static_cast<std::uint32_t>(i));
                    row->setValue(static_cast<std::uint32_t>(fieldIndex), value.data(), value.length());
                    break;
                }
            }
        }
    }
    connection->freeResult(result);
}

ICSDatasetBinaryFetcher* CSDatasetBinaryFetcherFactory::createBinaryFetcher(std::int32_t serverKind, CMObject* owner,
                                                                           CMDataset* dataset, CMConnSession* session,
                                                                           const std::string& schemaName,
                                                                           const std::string& tableName) {
    if (serverKind != 2) {
        return nullptr;
    }
    return new CSDatasetBinaryFetcher(m_appFactory, owner, dataset, session, schemaName, tableName);
}

ICSDatasetBinaryFetcher* CSDatasetBinaryFetcherFactory::createBinaryFetcherForDataset(CMObject* owner,
                                                                                     CMDataset* dataset,
                                                                                     CMConnSession* session,
                                                                                     const std::string& schemaName,
                                                                                     const std::string& tableName) {
    if (dataset == nullptr || dataset->getObjectType() != ObjectType::CMDataset_PGSQL) {
        return nullptr;
    }
    return new CSDatasetBinaryFetcher(m_appFactory, owner, dataset, session, schemaName, tableName);
}
