// The dataset posters: the base that writes a dataset's pending rows, the PostgreSQL poster that takes in the
// values the server stored for inserted rows, the ODBC poster, and their factory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/datasets/ICSDatasetPoster.h"

class ICSConnRDBMS;
class ICSDatasetSQLProvider;

// One pending row: the row (not owned), its statement and its position in the dataset's row list.
struct PendingRowStatement {
    CMDatasetRow* row = nullptr;
    std::string sql;
    std::int32_t rowIndex = 0;
};

class CSDatasetPoster : public ICSDatasetPoster {
public:
    // Nothing handed in is owned; the names are copied.
    CSDatasetPoster(ICSAppFactory* appFactory, std::int32_t serverKind, CMContext* context, CMDataset* dataset,
                    CMConnSession* session, const std::string& schemaName, const std::string& tableName);
    CSDatasetPoster(ICSAppFactory* appFactory, std::int32_t serverKind, CMContext* context, CMDataset* dataset,
                    CMConnSession* session, const std::string& schemaName, const std::string& tableName,
                    CMObject* tableObject);
    ~CSDatasetPoster() override = default;
    CSDatasetPoster(const CSDatasetPoster&) = delete;
    CSDatasetPoster& operator=(const CSDatasetPoster&) = delete;

    std::int32_t post(bool refresh) override;
    void willReadResult(ICSDataset* /*dataset*/, CMSQLResult* /*result*/) override {}
    std::int32_t fetchGeneratedKey(std::string& /*key*/, CMSQLResult* /*result*/) override { return 0; }
    void applyReturnedValues(CMDatasetRow* /*row*/, const CMDataset::FieldList& /*fields*/,
                             const std::string& /*key*/, CMSQLResult* /*result*/) override {}

protected:
    ICSAppFactory* m_appFactory;
    CMContext* m_context;
    std::int32_t m_serverKind;
    CMDataset* m_dataset;
    CMConnSession* m_session;
    std::string m_schemaName;
    std::string m_tableName;
    CMObject* m_tableObject = nullptr;

private:
    int serverVersion() const;
    // Runs an UPDATE or DELETE so that it changes exactly one row: inside a savepoint of the open transaction, or
    // a transaction of its own, rolled back when the statement failed or changed no row or several.
    std::int32_t runForOneRow(ICSConnRDBMS& connection, const std::string& sql);
    // Runs an INSERT; *kept receives the statement's last result (owned by the caller) when it succeeded.
    std::int32_t runInsert(ICSConnRDBMS& connection, const std::string& sql, CMSQLResult** kept);
    // Reads the row back and takes the server's values in; the edits no read-back value replaced become the
    // row's values as they are.
    void refreshRow(CMDatasetRow* row, const CMDataset::FieldList& fields, const std::string& sql);
    static void commitRowEdits(CMDatasetRow* row, const CMDataset::FieldList& fields);
    // The row was written: its edits are its values and it leaves the change map.
    void settleRow(CMDatasetRow* row, std::int32_t rowIndex);
    void postProgress(std::int32_t written, std::int32_t total, const std::string& sql);
    void postError(std::int32_t kind, std::int32_t rowIndex);
};

class CSDatasetPoster_PGSQL final : public CSDatasetPoster {
public:
    using CSDatasetPoster::CSDatasetPoster;
    std::int32_t fetchGeneratedKey(std::string& key, CMSQLResult* result) override;
    void applyReturnedValues(CMDatasetRow* row, const CMDataset::FieldList& fields, const std::string& key,
                             CMSQLResult* result) override;
};

// ODBC sources get no statements for edited rows: a post with pending rows fails and keeps them.
class CSDatasetPoster_ODBC final : public CSDatasetPoster {
public:
    using CSDatasetPoster::CSDatasetPoster;
};

class CSDatasetPosterFactory final : public ICSDatasetPosterFactory {
public:
    explicit CSDatasetPosterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDatasetPoster* createDatasetPoster(std::int32_t serverKind, CMContext* context, CMDataset* dataset,
                                          CMConnSession* session, const std::string& schemaName,
                                          const std::string& tableName, CMObject* tableObject) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
