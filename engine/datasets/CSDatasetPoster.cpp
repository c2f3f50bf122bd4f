// Writing a dataset's pending rows back to their table.
#include "engine/datasets/CSDatasetPoster.h"

#include <memory>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSDatasetSQLProvider.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr char kRowNotFound[] =
    "The row was not found on the server as it was read: it was changed or deleted meanwhile. Nothing was written; "
    "refresh the data and edit the row again.";
constexpr char kSeveralRows[] =
    "The statement would change more than one row, because the table has no key and holds equal rows. Nothing was "
    "written.";
constexpr char kNoStatement[] = "Edited rows cannot be written back to this data source.";
constexpr char kSavepoint[] = "corelline_posted_row";

enum StatementKind : std::int32_t { kInsert = 1, kUpdate = 2, kDelete = 3 };

}  // namespace

CSDatasetPoster::CSDatasetPoster(ICSAppFactory* appFactory, std::int32_t serverKind, CMContext* context,
                                 CMDataset* dataset, CMConnSession* session, const std::string& schemaName,
                                 const std::string& tableName)
    : m_appFactory(appFactory),
      m_context(context),
      m_serverKind(serverKind),
      m_dataset(dataset),
      m_session(session),
      m_schemaName(schemaName),
      m_tableName(tableName) {}

CSDatasetPoster::CSDatasetPoster(ICSAppFactory* appFactory, std::int32_t serverKind, CMContext* context,
                                 CMDataset* dataset, CMConnSession* session, const std::string& schemaName,
                                 const std::string& tableName, CMObject* tableObject)
    : CSDatasetPoster(appFactory, serverKind, context, dataset, session, schemaName, tableName) {
    m_tableObject = tableObject;
}

int CSDatasetPoster::serverVersion() const { return static_cast<int>(m_session->serverVersion); }

void CSDatasetPoster::postProgress(std::int32_t written, std::int32_t total, const std::string& sql) {
    PosterProgressInfo info{written, total, sql.c_str()};
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::CSDatasetPosterExecuted, m_dataset, &info);
}

void CSDatasetPoster::postError(std::int32_t kind, std::int32_t rowIndex) {
    PosterErrorInfo info{kind, rowIndex};
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::CSDatasetPosterError, m_dataset, &info);
}

std::int32_t CSDatasetPoster::post(bool refresh) {
    if (m_dataset == nullptr) return 0;
    std::vector<PendingRowStatement> inserts;
    std::vector<PendingRowStatement> updates;
    std::vector<PendingRowStatement> deletes;
    for (const auto& [position, row] : m_dataset->getChangedRows()) {
        const PendingRowStatement pending{row, std::string(), static_cast<std::int32_t>(position)};
        switch (row->getState()) {
            case kRowInserted:
                inserts.push_back(pending);
                break;
            case kRowModified:
                updates.push_back(pending);
                break;
            case kRowDeleted:
                deletes.push_back(pending);
                break;
            default:
                break;
        }
    }
    const auto total = static_cast<std::int32_t>(inserts.size() + updates.size() + deletes.size());
    if (total == 0) {
        if (std::unique_ptr<ICSDataset> service{m_appFactory->getDatasetFactory()->createDataset(
                m_serverKind, m_dataset, m_session != nullptr ? m_session->getServerSettings() : nullptr)}) {
            service->cancelAll();
        }
        return 0;
    }
    auto firstPending = [&]() -> std::pair<std::int32_t, std::int32_t> {
        if (!deletes.empty()) return {kDelete, deletes.front().rowIndex};
        if (!inserts.empty()) return {kInsert, inserts.front().rowIndex};
        return {kUpdate, updates.front().rowIndex};
    };
    if (m_session == nullptr) {
        const auto [kind, index] = firstPending();
        const auto code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        postError(kind, index);
        return code;
    }

    std::unique_ptr<ICSDataset> service(
        m_appFactory->getDatasetFactory()->createDataset(m_serverKind, m_dataset, m_session->getServerSettings()));
    std::unique_ptr<ICSDatasetSQLProvider> provider(
        m_appFactory->getDatasetSQLProviderFactory()->createDatasetSQLProvider(m_dataset->getObjectType()));
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMSNoConfig(m_serverKind, m_session, m_tableObject));
    const CMDataset::FieldList& fields = m_dataset->getFields();
    const bool raw = m_dataset->sqlTextMode;
    const int version = serverVersion();

    // Every statement is built before the first runs; a row no statement can be built for ends the post before
    // anything is written.
    auto build = [&](std::vector<PendingRowStatement>& list, std::int32_t kind) -> std::int32_t {
        for (PendingRowStatement& pending : list) {
            ICSDatasetSQLProvider::Statements statements;
            if (provider != nullptr) {
                if (kind == kInsert) {
                    provider->obtainInsertSQLs(*pending.row, fields, m_tableName, m_schemaName, version, raw, true,
                                               statements);
                } else if (kind == kUpdate) {
                    provider->obtainUpdateSQLs(*pending.row, fields, m_tableName, m_schemaName, version, raw,
                                               statements);
                } else {
                    provider->obtainDeleteSQLs(*pending.row, fields, m_tableName, m_schemaName, version, statements);
                }
            }
            if (statements.empty() || statements.front().empty()) {
                const auto code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoStatement));
                postError(kind, pending.rowIndex);
                return code;
            }
            pending.sql = statements.front();
        }
        return 0;
    };
    if (service == nullptr || connection == nullptr) {
        const auto [kind, index] = firstPending();
        const auto code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoStatement));
        postError(kind, index);
        return code;
    }
    if (std::int32_t code = build(deletes, kDelete)) return code;
    if (std::int32_t code = build(inserts, kInsert)) return code;
    if (std::int32_t code = build(updates, kUpdate)) return code;

    std::int32_t written = 0;
    std::int32_t code = 0;
    for (std::size_t i = 0; i < deletes.size() && code == 0; ++i) {
        const PendingRowStatement pending = deletes[i];
        code = runForOneRow(*connection, pending.sql);
        if (code != 0) {
            postError(kDelete, pending.rowIndex);
            break;
        }
        postProgress(++written, total, pending.sql);
        service->removeRowAtIndex(pending.rowIndex);
        for (auto* list : {&deletes, &inserts, &updates}) {
            for (PendingRowStatement& other : *list) {
                if (other.rowIndex > pending.rowIndex) --other.rowIndex;
            }
        }
    }
    for (std::size_t i = 0; i < inserts.size() && code == 0; ++i) {
        const PendingRowStatement& pending = inserts[i];
        CMSQLResult* kept = nullptr;
        code = runInsert(*connection, pending.sql, &kept);
        if (code != 0) {
            postError(kInsert, pending.rowIndex);
            break;
        }
        postProgress(++written, total, pending.sql);
        std::string key;
        if (m_serverKind != 7) {
            if (const std::int32_t keyCode = fetchGeneratedKey(key, kept); keyCode != 0) {
                m_appFactory->getErrorCenterFactory()->getShared()->removeError(keyCode);
            }
            applyReturnedValues(pending.row, fields, key, kept);
        }
        connection->freeResult(kept);
        if (refresh && provider != nullptr) {
            ICSDatasetSQLProvider::Statements readBack;
            provider->obtainInsertedRowSQLs(*pending.row, fields, m_tableName, m_schemaName, version, key, raw,
                                            readBack);
            refreshRow(pending.row, fields, readBack.empty() ? std::string() : readBack.front());
        }
        settleRow(pending.row, pending.rowIndex);
    }
    for (std::size_t i = 0; i < updates.size() && code == 0; ++i) {
        const PendingRowStatement& pending = updates[i];
        code = runForOneRow(*connection, pending.sql);
        if (code != 0) {
            postError(kUpdate, pending.rowIndex);
            break;
        }
        postProgress(++written, total, pending.sql);
        if (refresh && provider != nullptr) {
            ICSDatasetSQLProvider::Statements readBack;
            provider->obtainUpdatedRowSQLs(*pending.row, fields, m_tableName, m_schemaName, version, raw, readBack);
            refreshRow(pending.row, fields, readBack.empty() ? std::string() : readBack.front());
        }
        settleRow(pending.row, pending.rowIndex);
    }
    if (code == 0) service->cancelAll();
    return code;
}

std::int32_t CSDatasetPoster::runForOneRow(ICSConnRDBMS& connection, const std::string& sql) {
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    // Over the HTTP tunnel every request stands alone: the count is still checked, but nothing can be undone.
    const bool tunnel = settingsUseHttpTunnel(m_session->getServerSettings());
    const bool ownTransaction = !m_session->inTransaction.load();
    const std::string savepoint(kSavepoint);
    if (!tunnel) {
        const std::int32_t code =
            ownTransaction ? connection.beginTransaction() : connection.executeAndDiscard("SAVEPOINT " + savepoint);
        if (code != 0) {
            if (ownTransaction) {
                if (const std::int32_t ignored = connection.rollback()) errors->removeError(ignored);
            }
            return code;
        }
    }
    CMSQLResult* result = nullptr;
    std::int32_t code = connection.execute(sql, &result);
    const std::uint64_t affected = result != nullptr ? result->affectedRows : 0;
    connection.freeResult(result);
    if (code == 0 && affected != 1) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", affected == 0 ? kRowNotFound : kSeveralRows));
    }
    if (tunnel) return code;
    if (code == 0) {
        return ownTransaction ? connection.commit() : connection.executeAndDiscard("RELEASE SAVEPOINT " + savepoint);
    }
    // The statement's own error is the one reported; what undoing it says is dropped.
    if (ownTransaction) {
        if (const std::int32_t ignored = connection.rollback()) errors->removeError(ignored);
    } else {
        if (const std::int32_t ignored = connection.executeAndDiscard("ROLLBACK TO SAVEPOINT " + savepoint)) {
            errors->removeError(ignored);
        }
        if (const std::int32_t ignored = connection.executeAndDiscard("RELEASE SAVEPOINT " + savepoint)) {
            errors->removeError(ignored);
        }
    }
    return code;
}

std::int32_t CSDatasetPoster::runInsert(ICSConnRDBMS& connection, const std::string& sql, CMSQLResult** kept) {
    *kept = nullptr;
    CMSQLResult* result = nullptr;
    std::int32_t code = connection.execute(sql, &result);
    while (code == 0 && result != nullptr) {
        if (result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(m_appFactory->getDatasetFactory()->createDataset(
                m_serverKind, result->dataset, m_session->getServerSettings()));
            willReadResult(rows.get(), result);
            if (rows != nullptr) {
                std::int64_t fetched = 0;
                rows->fetchRows(result, 0, fetched);
            }
        }
        CMSQLResult* next = nullptr;
        code = connection.nextResult(result, &next);
        if (next == nullptr) break;
        delete result;
        result = next;
    }
    if (code != 0) {
        connection.freeResult(result);
        return code;
    }
    *kept = result;
    return 0;
}

void CSDatasetPoster::refreshRow(CMDatasetRow* row, const CMDataset::FieldList& fields, const std::string& sql) {
    if (!sql.empty()) {
        std::unique_ptr<ICSConnRDBMS> connection(
            m_appFactory->getConnFactory()->createConnRDBMSNoConfig(m_serverKind, m_session, m_tableObject));
        CMSQLResult* result = nullptr;
        const std::int32_t code = connection != nullptr ? connection->executeQuery(sql, &result) : 0;
        if (code == 0 && result != nullptr && result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(m_appFactory->getDatasetFactory()->createDataset(
                m_serverKind, result->dataset, m_session->getServerSettings()));
            willReadResult(rows.get(), result);
            std::int64_t fetched = 0;
            if (rows != nullptr && rows->fetchRows(result, 0, fetched) == 0 && rows->obtainRows().count() > 0) {
                CMDatasetRow* first = rows->obtainRows().at(0);
                const CMDataset::FieldList& read = rows->obtainFields();
                for (std::uint64_t k = 0; k < read.count(); ++k) {
                    const std::string& name = read.at(k)->secondName;
                    if (name.empty()) continue;
                    for (std::uint64_t j = 0; j < fields.count(); ++j) {
                        if (fields.at(j)->secondName != name) continue;
                        const CODatasetValue value = first->value(static_cast<std::uint32_t>(k));
                        row->setValue(static_cast<std::uint32_t>(j), value.data(), value.length());
                        break;
                    }
                }
            }
        }
        if (connection != nullptr) connection->freeResult(result);
    }
    // Edits the read-back did not replace were written all the same: they are the row's values now.
    commitRowEdits(row, fields);
}

void CSDatasetPoster::commitRowEdits(CMDatasetRow* row, const CMDataset::FieldList& fields) {
    for (std::uint32_t i = 0; i < fields.count(); ++i) {
        if (!row->isValueEdited(i)) continue;
        const CODatasetValue value = row->currentValue(i);
        // The value points into the row's edit, which setValue drops: copy first.
        const std::string bytes(value.bytes());
        row->setValue(i, value.isNull() ? nullptr : bytes.data(), bytes.size());
    }
}

void CSDatasetPoster::settleRow(CMDatasetRow* row, std::int32_t rowIndex) {
    commitRowEdits(row, m_dataset->getFields());
    row->setState(kRowUnchanged);
    CMDataset::ChangeMap& changed = m_dataset->getChangedRows();
    const auto found = changed.find(static_cast<std::uint32_t>(rowIndex));
    if (found != changed.end() && found->second == row) {
        changed.erase(found);
        return;
    }
    for (auto it = changed.begin(); it != changed.end(); ++it) {
        if (it->second == row) {
            changed.erase(it);
            return;
        }
    }
}

// ---- PostgreSQL

std::int32_t CSDatasetPoster_PGSQL::fetchGeneratedKey(std::string& key, CMSQLResult* result) {
    if (result == nullptr || result->dataset == nullptr) return 0;
    key.clear();
    std::unique_ptr<ICSDataset> rows(
        m_appFactory->getDatasetFactory()->createDataset(m_serverKind, result->dataset, m_session->getServerSettings()));
    if (rows == nullptr) return 0;
    std::int64_t fetched = 0;
    if (const std::int32_t code = rows->fetchRows(result, 0, fetched)) return code;
    if (rows->obtainRows().count() == 0) return 0;
    CMDatasetRow* first = rows->obtainRows().at(0);
    const CMDataset::FieldList& returned = rows->obtainFields();
    for (std::uint64_t i = 0; i < returned.count(); ++i) {
        const auto* field = dynamic_cast<const CMDatasetField_PGSQL*>(returned.at(i));
        if (field != nullptr && field->primaryKey) {
            key = rows->obtainStringData(first, static_cast<std::int32_t>(i));
            break;
        }
    }
    return 0;
}

void CSDatasetPoster_PGSQL::applyReturnedValues(CMDatasetRow* row, const CMDataset::FieldList& fields,
                                                const std::string& key, CMSQLResult* result) {
    if (result == nullptr || result->dataset == nullptr) {
        if (key.empty()) return;
        for (std::uint32_t j = 0; j < fields.count(); ++j) {
            const auto* field = dynamic_cast<const CMDatasetField_PGSQL*>(fields.at(j));
            if (field != nullptr && field->primaryKey) {
                row->setEditedValue(j, key.data(), key.size());
                return;
            }
        }
        return;
    }
    std::unique_ptr<ICSDataset> rows(
        m_appFactory->getDatasetFactory()->createDataset(m_serverKind, result->dataset, m_session->getServerSettings()));
    if (rows == nullptr) return;
    if (rows->obtainFields().count() == 0) {
        std::int64_t fetched = 0;
        if (rows->fetchRows(result, 0, fetched) != 0) return;
    }
    if (rows->obtainRows().count() == 0) return;
    CMDatasetRow* first = rows->obtainRows().at(0);
    const CMDataset::FieldList& returned = rows->obtainFields();
    for (std::uint32_t j = 0; j < fields.count(); ++j) {
        for (std::uint32_t k = 0; k < returned.count(); ++k) {
            if (!isEqualStringIgnoreCase(returned.at(k)->name, fields.at(j)->name)) continue;
            const CODatasetValue value = first->value(k);
            row->setEditedValue(j, value.data(), value.length());
            break;
        }
    }
}

ICSDatasetPoster* CSDatasetPosterFactory::createDatasetPoster(std::int32_t serverKind, CMContext* context,
                                                              CMDataset* dataset, CMConnSession* session,
                                                              const std::string& schemaName,
                                                              const std::string& tableName, CMObject* tableObject) {
    if (serverKind == 7) {
        return new CSDatasetPoster_ODBC(m_appFactory, serverKind, context, dataset, session, schemaName, tableName,
                                        tableObject);
    }
    if (serverKind == 2) {
        return new CSDatasetPoster_PGSQL(m_appFactory, serverKind, context, dataset, session, schemaName, tableName,
                                         tableObject);
    }
    return nullptr;
}
