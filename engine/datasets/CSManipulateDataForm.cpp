// The manipulate-data form: a grid's edits into its dataset, posting, and manual transactions on the grid's session.
#include "engine/datasets/CSManipulateDataForm.h"

#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/DataEditingOptions.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSDatasetPoster.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDataConverter.h"

namespace {

// The error of a form whose server kind has no session to work with (document databases, SQL Server).
constexpr char kNoTransactionForKind[] = "Transactions are not available for this connection.";
constexpr char kNoTransactionOverTunnel[] =
    "Transactions cannot be begun over the HTTP tunnel: every statement is committed on its own.";

CMBase* baseOf(CMObject* object) { return dynamic_cast<CMBase*>(object); }

}  // namespace

CSManipulateDataForm::CSManipulateDataForm(ICSAppFactory* appFactory, CMContext* context, CMObject* object,
                                           CMDataset* dataset)
    : m_appFactory(appFactory),
      m_objectConnActionFactory(appFactory->getObjectConnActionFactory()),
      m_connFactory(appFactory->getConnFactory()),
      m_datasetFactory(appFactory->getDatasetFactory()),
      m_context(context),
      m_dataset(dataset),
      m_object(object) {}

CMServer* CSManipulateDataForm::server() const { return findAncestorOfType<CMServer>(baseOf(m_object)); }

std::int32_t CSManipulateDataForm::serverKind() const {
    CMServer* found = server();
    return found != nullptr ? found->getServerType() : 0;
}

ICSDataset* CSManipulateDataForm::makeDatasetService() const {
    if (m_dataset == nullptr) return nullptr;
    CMServer* found = server();
    if (found == nullptr) return nullptr;
    return m_datasetFactory->createDataset(found->getServerType(), m_dataset, found->getServerSettings());
}

void CSManipulateDataForm::addRow() {
    if (std::unique_ptr<ICSDataset> service{makeDatasetService()}) service->addRow();
}

void CSManipulateDataForm::deleteRow(std::int32_t row) {
    if (std::unique_ptr<ICSDataset> service{makeDatasetService()}) service->deleteRow(row);
}

void CSManipulateDataForm::updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) {
    if (std::unique_ptr<ICSDataset> service{makeDatasetService()}) service->updateData(column, row, data, length);
}

void CSManipulateDataForm::updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length,
                                      bool /*flag*/) {
    updateData(column, row, data, length);
}

void CSManipulateDataForm::generateUUID(std::int32_t column, std::int32_t row) {
    if (m_dataset == nullptr || !m_dataset->editable || column < 0 || row < 0) return;
    if (static_cast<std::uint64_t>(column) >= m_dataset->getFields().count() ||
        static_cast<std::uint64_t>(row) >= m_dataset->getRows().count()) {
        return;
    }
    if (m_dataset->fieldTypeAt(column) != kFieldTypeUUID) return;
    std::string value;
    switch (serverKind()) {
        case 5:
            value = "NEWID()";
            break;
        case 2:
            value = m_appFactory->getDataConverterFactory()->getShared()->newUUID();
            break;
        default:
            return;
    }
    updateData(column, row, value.data(), value.size());
}

void CSManipulateDataForm::setValueType(std::int32_t /*valueType*/, std::int32_t /*column*/, std::int32_t /*row*/) {}

void CSManipulateDataForm::cancelCell(std::int32_t column, std::int32_t row) {
    if (std::unique_ptr<ICSDataset> service{makeDatasetService()}) service->cancelCell(column, row);
}

void CSManipulateDataForm::cancelAll() {
    if (std::unique_ptr<ICSDataset> service{makeDatasetService()}) service->cancelAll();
}

std::int32_t CSManipulateDataForm::postAll(CMObject* table, CMConnSession* session) {
    std::string schemaName;
    if (CMSchema* schema = findAncestorOfType<CMSchema>(baseOf(m_object)); schema != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = schema->getName();
    }
    std::string tableName;
    if (CMBase* base = baseOf(table)) {
        CSPropertyAccessorScope lock(m_appFactory, base, CSPropertyAccessorScope::Lock::Read);
        tableName = base->getName();
    }
    std::unique_ptr<ICSDatasetPoster> poster(m_appFactory->getDatasetPosterFactory()->createDatasetPoster(
        serverKind(), m_context, m_dataset, session, schemaName, tableName, table));
    if (poster == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoTransactionForKind));
    }
    const bool refresh = readRefreshPostedRowsOption(m_appFactory->getPropertyAccessorFactory(), baseOf(m_object));
    return poster->post(refresh);
}

std::int32_t CSManipulateDataForm::beginTransaction(CMConnSession*& session) {
    if (session != nullptr) return 0;
    const std::int32_t kind = serverKind();
    std::unique_ptr<ICSObjectConnAction> action(m_objectConnActionFactory->create(kind, m_context));
    if (action == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoTransactionForKind));
    if (const std::int32_t code = action->acquireSession(m_object, &session); code != 0) return code;
    if (session == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    // Over the tunnel every statement commits on its own; answering success would promise a rollback that
    // cannot happen. The session stays with the caller.
    if (settingsUseHttpTunnel(session->getServerSettings())) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoTransactionOverTunnel));
    }
    std::unique_ptr<ICSConnRDBMS> connection(m_connFactory->createConnRDBMSNoConfig(kind, session, m_object));
    if (connection == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoTransactionForKind));
    }
    session->autoCommit = false;
    return connection->beginTransaction();
}

std::int32_t CSManipulateDataForm::endTransaction(CMConnSession*& session, bool commit) {
    if (session == nullptr || settingsUseHttpTunnel(session->getServerSettings())) return 0;
    const std::int32_t kind = serverKind();
    std::int32_t code = 0;
    {
        std::unique_ptr<ICSConnRDBMS> connection(m_connFactory->createConnRDBMSNoConfig(kind, session, m_object));
        if (connection == nullptr) {
            code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoTransactionForKind));
        } else {
            code = commit ? connection->commit() : connection->rollback();
        }
    }
    if (std::unique_ptr<ICSObjectConnAction> action{m_objectConnActionFactory->create(kind, m_context)}) {
        action->releaseSession(m_object, session, kind == 8);
    }
    session->autoCommit = !isAutoBeginTransaction(m_object);
    session = nullptr;
    return code;
}

std::int32_t CSManipulateDataForm::commitTransaction(CMConnSession*& session) { return endTransaction(session, true); }

std::int32_t CSManipulateDataForm::rollbackTransaction(CMConnSession*& session) {
    return endTransaction(session, false);
}

bool CSManipulateDataForm::isAutoBeginTransaction(CMObject* object) {
    return readAutoBeginTransactionOption(m_appFactory->getPropertyAccessorFactory(), baseOf(object));
}

ICSManipulateDataForm* CSManipulateDataFormFactory::createManipulateDataForm(CMContext* context, CMObject* object,
                                                                             CMDataset* dataset) {
    return new CSManipulateDataForm(m_appFactory, context, object, dataset);
}
