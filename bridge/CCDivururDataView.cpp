// The controller's operations for the data views: table view commands, dataset cells, row edits, statement copies,
// document trees, and the statements of the synchronization wizard and the console.
#include <memory>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSDatasetSQLProvider.h"
#include "engine/datasets/ICSManipulateDataForm.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/datasets/STDatasetSearch.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetNode.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

using Lock = CSPropertyAccessorScope::Lock;

ICSTableViewForm* tableView(ICSForm* form) { return dynamic_cast<ICSTableViewForm*>(form); }

bool inside(CMDataset* dataset, std::int32_t row) {
    return dataset != nullptr && row >= 0 && static_cast<std::uint64_t>(row) < dataset->getRows().count();
}

bool insideField(CMDataset* dataset, std::int32_t column) {
    return dataset != nullptr && column >= 0 && static_cast<std::uint64_t>(column) < dataset->getFields().count();
}

}  // namespace

// ---- table view commands

#define CC_TABLE_VIEW_REPORT(call)                                         \
    do {                                                                   \
        ICSTableViewForm* view = tableView(form);                          \
        if (view == nullptr) return;                                       \
        const std::int32_t code = view->call;                              \
        if (code > 0) notifyError(code, view->getModel());                 \
    } while (false)

void CCDivurur::tableViewOpen(ICSForm* form, CMBase* object) { CC_TABLE_VIEW_REPORT(openTable(object, false)); }
void CCDivurur::tableViewOpenQuick(ICSForm* form, CMBase* object) { CC_TABLE_VIEW_REPORT(openTable(object, true)); }
void CCDivurur::tableViewOpenForeignKeyLookup(ICSForm* form) { CC_TABLE_VIEW_REPORT(openForeignKeyLookup()); }
void CCDivurur::tableViewFirstPage(ICSForm* form) { CC_TABLE_VIEW_REPORT(firstPage()); }
void CCDivurur::tableViewLastPage(ICSForm* form) { CC_TABLE_VIEW_REPORT(lastPage()); }
void CCDivurur::tableViewNextPage(ICSForm* form) { CC_TABLE_VIEW_REPORT(nextPage()); }
void CCDivurur::tableViewPreviousPage(ICSForm* form) { CC_TABLE_VIEW_REPORT(previousPage()); }
void CCDivurur::tableViewGoToPage(ICSForm* form, std::int32_t page) { CC_TABLE_VIEW_REPORT(goToPage(page)); }
void CCDivurur::tableViewFirstRow(ICSForm* form) { CC_TABLE_VIEW_REPORT(firstRow()); }
void CCDivurur::tableViewLastRow(ICSForm* form) { CC_TABLE_VIEW_REPORT(lastRow()); }
void CCDivurur::tableViewNextRow(ICSForm* form) { CC_TABLE_VIEW_REPORT(nextRow()); }
void CCDivurur::tableViewPreviousRow(ICSForm* form) { CC_TABLE_VIEW_REPORT(previousRow()); }
void CCDivurur::tableViewGoToRow(ICSForm* form, std::int64_t row) { CC_TABLE_VIEW_REPORT(goToRow(row)); }
void CCDivurur::tableViewSetPaging(ICSForm* form, bool usePaging, std::int32_t recordsPerPage) {
    CC_TABLE_VIEW_REPORT(setPaging(usePaging, recordsPerPage));
}
void CCDivurur::tableViewSetRecordsPerPage(ICSForm* form, std::int32_t recordsPerPage) {
    CC_TABLE_VIEW_REPORT(setRecordsPerPage(recordsPerPage));
}
void CCDivurur::sortDataFormApplySort(ICSForm* form, const std::string& fieldName, std::int32_t direction) {
    auto* sorter = dynamic_cast<ICSSortDataForm*>(form);
    if (sorter == nullptr) return;
    const std::int32_t code = sorter->applySort(fieldName, direction);
    if (code > 0) notifyError(code, sorter->getModel());
}
void CCDivurur::tableViewRefresh(ICSForm* form) { CC_TABLE_VIEW_REPORT(refresh()); }
void CCDivurur::tableViewStop(ICSForm* form) {
    if (ICSTableViewForm* view = tableView(form)) view->stop();
}
void CCDivurur::tableViewBeginTransaction(ICSForm* form) { CC_TABLE_VIEW_REPORT(beginTransaction()); }
void CCDivurur::tableViewCommit(ICSForm* form) { CC_TABLE_VIEW_REPORT(commitTransaction()); }
void CCDivurur::tableViewRollback(ICSForm* form) { CC_TABLE_VIEW_REPORT(rollbackTransaction()); }
void CCDivurur::tableViewQueryTable(ICSForm* form) {
    if (ICSTableViewForm* view = tableView(form)) view->queryTable();
}
bool CCDivurur::tableViewPostAll(ICSForm* form) {
    ICSTableViewForm* view = tableView(form);
    if (view == nullptr) return false;
    const std::int32_t code = view->postAll();
    if (code > 0) notifyError(code, view->getModel());
    return code == 0;
}
void CCDivurur::tableViewApplyFilter(ICSForm* form) { CC_TABLE_VIEW_REPORT(applyFilter()); }
void CCDivurur::tableViewClearFilter(ICSForm* form) { CC_TABLE_VIEW_REPORT(clearFilter()); }
void CCDivurur::tableViewSaveFilterProfile(ICSForm* form, const std::string& name) {
    CC_TABLE_VIEW_REPORT(saveFilterProfile(name));
}
void CCDivurur::tableViewLoadFilterProfile(ICSForm* form, const std::string& name) {
    CC_TABLE_VIEW_REPORT(loadFilterProfile(name));
}
void CCDivurur::tableViewDeleteFilterProfile(ICSForm* form, const std::string& name) {
    CC_TABLE_VIEW_REPORT(deleteFilterProfile(name));
}
ICSForm* CCDivurur::tableViewFormForeignKeyForm(ICSForm* form, std::int32_t column) {
    ICSTableViewForm* view = tableView(form);
    return view != nullptr ? view->foreignKeyForm(column) : nullptr;
}
void CCDivurur::tableViewSetSQLTextMode(ICSForm* form, bool on) {
    if (ICSTableViewForm* view = tableView(form)) view->setSQLTextMode(on);
}

#undef CC_TABLE_VIEW_REPORT

std::int32_t CCDivurur::tableViewAddRow(ICSForm* form) {
    if (ICSTableViewForm* view = tableView(form)) view->addRow();
    return 0;
}
std::int32_t CCDivurur::tableViewDeleteRow(ICSForm* form, std::int32_t row) {
    if (ICSTableViewForm* view = tableView(form)) view->deleteRow(row);
    return 0;
}
std::int32_t CCDivurur::tableViewUpdateData(ICSForm* form, std::int32_t column, std::int32_t row, const void* bytes,
                                            std::uint64_t length) {
    if (ICSTableViewForm* view = tableView(form)) view->updateData(column, row, bytes, length);
    return 0;
}
std::int32_t CCDivurur::tableViewCancelCell(ICSForm* form, std::int32_t column, std::int32_t row) {
    if (ICSTableViewForm* view = tableView(form)) view->cancelCell(column, row);
    return 0;
}
std::int32_t CCDivurur::tableViewCancelAll(ICSForm* form) {
    if (ICSTableViewForm* view = tableView(form)) view->cancelAll();
    return 0;
}

// ---- dataset reading

namespace {

// The dataset's service for one call, or null.
std::unique_ptr<ICSDataset> serviceOf(ICSAppFactory* appFactory, CMDataset* dataset) {
    if (dataset == nullptr || appFactory == nullptr) return nullptr;
    return std::unique_ptr<ICSDataset>(
        appFactory->getDatasetFactory()->createDatasetOfType(dataset->getObjectType(), dataset));
}

}  // namespace

CMDataset* CCDivurur::datasetServiceModel(CMDataset* dataset) {
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr ? service->obtainDataset() : nullptr;
}

std::int32_t CCDivurur::datasetServerKind(CMDataset* dataset) {
    if (dataset == nullptr) return 0;
    switch (dataset->getObjectType()) {
        case 65: return 6;
        case 66: return 8;
        case 67: return 5;
        case 68: return 1;
        case 69: return 2;
        case 71: return 3;
        case 72: return 4;
        case 73: return 6;
        case 75: return 1;
        case 76: return 2;
        case 77: return 4;
        default: return 0;
    }
}

std::int32_t CCDivurur::datasetColumnCount(CMDataset* dataset) {
    return dataset != nullptr ? static_cast<std::int32_t>(dataset->getFields().count()) : 0;
}

std::int32_t CCDivurur::datasetRowCount(CMDataset* dataset) {
    return dataset != nullptr ? static_cast<std::int32_t>(dataset->getRows().count()) : 0;
}

bool CCDivurur::datasetFieldUpdatable(CMDataset* dataset, std::int32_t column) {
    return insideField(dataset, column) && dataset->fieldAt(column)->updatable;
}

std::string CCDivurur::datasetFieldName(CMDataset* dataset, std::int32_t column) {
    return insideField(dataset, column) ? dataset->fieldAt(column)->name : std::string();
}

std::string CCDivurur::datasetFieldNameAt(CMDataset* dataset, std::int32_t column) {
    if (!insideField(dataset, column)) return {};
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr ? service->obtainFieldNameAtIndex(column) : std::string();
}

std::int32_t CCDivurur::datasetFieldType(CMDataset* dataset, std::int32_t column) {
    return dataset != nullptr ? dataset->fieldTypeAt(column) : 0;
}

std::int32_t CCDivurur::datasetValueType(CMDataset*, std::int32_t, std::int32_t) { return 0; }

void* CCDivurur::datasetFieldDetail(CMDataset* dataset, std::int32_t column, std::int32_t, std::int32_t) {
    return dataset != nullptr ? dataset->fieldDetailAt(column) : nullptr;
}

std::string CCDivurur::datasetDisplayValue(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    if (!inside(dataset, row) || column < 0) return {};
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr ? service->obtainDisplayData(dataset->rowAt(row), column) : std::string();
}

std::string CCDivurur::datasetStringValue(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    if (!inside(dataset, row) || column < 0 || datasetServerKind(dataset) == 8) return {};
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr ? service->obtainStringData(dataset->rowAt(row), column) : std::string();
}

std::string CCDivurur::datasetMinifiedStringValue(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    return datasetStringValue(dataset, column, row);
}

std::int32_t CCDivurur::datasetEncoding(CMDataset* dataset) { return dataset != nullptr ? dataset->codePage : 0; }

bool CCDivurur::datasetIsNull(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    if (!inside(dataset, row) || column < 0) return true;
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service == nullptr || service->obtainDataIsNull(dataset->rowAt(row), column);
}

bool CCDivurur::datasetCellExists(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    if (!inside(dataset, row) || column < 0) return false;
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr && service->obtainDataIsExist(dataset->rowAt(row), column);
}

void CCDivurur::datasetRawValue(CMDataset* dataset, std::int32_t column, std::int32_t row,
                                const unsigned char*& bytes, std::uint64_t& length) {
    bytes = nullptr;
    length = 0;
    if (!inside(dataset, row) || column < 0) return;
    if (std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset)) {
        service->obtainRawData(dataset->rowAt(row), column, bytes, length);
    }
}

std::int32_t CCDivurur::datasetRowStatus(CMDataset* dataset, std::int32_t row) {
    if (!inside(dataset, row)) return 0;
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr ? service->obtainRowStatus(row) : 0;
}

bool CCDivurur::datasetCellIsChanged(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr && service->obtainCellIsChanged(column, row);
}

bool CCDivurur::datasetCellIsEditable(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr && service->isCellEditable(column, row);
}

bool CCDivurur::datasetServiceFlag(CMDataset* dataset) {
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr && service->isEditable();
}

bool CCDivurur::datasetIsChanged(CMDataset* dataset) {
    std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset);
    return service != nullptr && service->isDatasetChanged();
}

void CCDivurur::datasetSearch(CMDataset* dataset, STDatasetSearch& search) {
    if (std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset)) search = service->search(search);
}

void CCDivurur::datasetReplace(CMDataset* dataset, STDatasetSearch& search, bool replaceAll) {
    if (std::unique_ptr<ICSDataset> service = serviceOf(m_appFactory, dataset)) {
        search = service->replace(search, replaceAll);
    }
}

namespace {

// The shown table's name and its schema's name, read under the model's and the schema's locks.
void namesOfView(ICSAppFactory* appFactory, CMTableViewForm* model, std::string& schemaName, std::string& tableName) {
    CMBase* object = nullptr;
    {
        CSPropertyAccessorScope lock(appFactory, model, Lock::Write);
        object = model->object;
        tableName = object != nullptr ? object->getName() : std::string();
    }
    if (CMSchema* schema = object != nullptr ? findAncestorOfType<CMSchema>(object) : nullptr) {
        CSPropertyAccessorScope lock(appFactory, schema, Lock::Read);
        schemaName = schema->getName();
    }
}

}  // namespace

void CCDivurur::datasetFetchFullValue(CMDataset* dataset, ICSForm* form, std::int32_t column, std::int32_t row) {
    ICSTableViewForm* view = tableView(form);
    auto* model = view != nullptr ? dynamic_cast<CMTableViewForm*>(view->getModel()) : nullptr;
    if (model == nullptr || dataset == nullptr || m_appFactory == nullptr) return;
    std::string schemaName;
    std::string tableName;
    namesOfView(m_appFactory, model, schemaName, tableName);
    std::unique_ptr<ICSDatasetBinaryFetcher> fetcher(
        m_appFactory->getDatasetBinaryFetcherFactory()->createBinaryFetcherForDataset(m_context, dataset, model->session,
                                                                                      schemaName, tableName));
    if (fetcher != nullptr) fetcher->fetchFullValue(column, row);
}

void CCDivurur::datasetFileData(CMDataset*, ICSForm*, std::int32_t, std::int32_t, const unsigned char*& bytes,
                                std::uint64_t& length) {
    bytes = nullptr;
    length = 0;
}

std::int32_t CCDivurur::datasetFilePickerInfo(CMDataset*, std::int32_t, std::int32_t, std::string& directory,
                                              std::string& fileName) {
    directory.clear();
    fileName.clear();
    return 0;
}

std::int32_t CCDivurur::datasetUpdateFileLocation(CMDataset*, std::int32_t, std::int32_t, const std::string&,
                                                  const std::string&) {
    return 0;
}

CMObject* CCDivurur::datasetDynamicColumns(CMDataset*, std::int32_t, std::int32_t) { return nullptr; }

std::int32_t CCDivurur::datasetUpdateDynamicColumns(CMDataset*, std::int32_t, std::int32_t) { return 0; }

// ---- row editing

namespace {

template <class Operation>
void withManipulateForm(ICSAppFactory* appFactory, CMContext* context, CMDataset* dataset, CMBase* object,
                        Operation&& operation) {
    if (appFactory == nullptr || dataset == nullptr) return;
    std::unique_ptr<ICSManipulateDataForm> form(
        appFactory->getManipulateDataFormFactory()->createManipulateDataForm(context, object, dataset));
    if (form != nullptr) operation(*form);
}

}  // namespace

void CCDivurur::manipulateAddRow(CMDataset* dataset, CMBase* object) {
    withManipulateForm(m_appFactory, m_context, dataset, object, [](ICSManipulateDataForm& f) { f.addRow(); });
}
void CCDivurur::manipulateDeleteRow(CMDataset* dataset, CMBase* object, std::int32_t row) {
    withManipulateForm(m_appFactory, m_context, dataset, object, [&](ICSManipulateDataForm& f) { f.deleteRow(row); });
}
void CCDivurur::datasetUpdateCell(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row,
                                  const void* bytes, std::uint64_t length) {
    withManipulateForm(m_appFactory, m_context, dataset, object,
                       [&](ICSManipulateDataForm& f) { f.updateData(column, row, bytes, length); });
}
void CCDivurur::manipulateUpdateRawData(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row,
                                        const void* bytes, std::uint64_t length, bool flag) {
    withManipulateForm(m_appFactory, m_context, dataset, object,
                       [&](ICSManipulateDataForm& f) { f.updateData(column, row, bytes, length, flag); });
}
void CCDivurur::manipulateGenerateUUID(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row) {
    withManipulateForm(m_appFactory, m_context, dataset, object,
                       [&](ICSManipulateDataForm& f) { f.generateUUID(column, row); });
}
void CCDivurur::manipulateSetValueType(CMDataset* dataset, CMBase* object, std::int32_t valueType,
                                       std::int32_t column, std::int32_t row) {
    withManipulateForm(m_appFactory, m_context, dataset, object,
                       [&](ICSManipulateDataForm& f) { f.setValueType(valueType, column, row); });
}
void CCDivurur::manipulateCancelCell(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row) {
    withManipulateForm(m_appFactory, m_context, dataset, object,
                       [&](ICSManipulateDataForm& f) { f.cancelCell(column, row); });
}
void CCDivurur::manipulateCancelAll(CMDataset* dataset, CMBase* object) {
    withManipulateForm(m_appFactory, m_context, dataset, object, [](ICSManipulateDataForm& f) { f.cancelAll(); });
}

// ---- statement copies

std::string CCDivurur::datasetCopyInsertStatement(CMDataset* dataset, ICSForm* form, std::int32_t row) {
    return datasetRowStatement(dataset, form, row, true);
}

std::string CCDivurur::datasetCopyUpdateStatement(CMDataset* dataset, ICSForm* form, std::int32_t row) {
    return datasetRowStatement(dataset, form, row, false);
}

std::string CCDivurur::datasetRowStatement(CMDataset* dataset, ICSForm* form, std::int32_t row, bool insert) {
    if (!inside(dataset, row) || m_appFactory == nullptr || form == nullptr) return {};
    // A value the quick view left on the server would be copied as its stand-in marker.
    if (dataset->rowAt(row)->hasNotFetchedCells()) return {};
    std::unique_ptr<ICSDatasetSQLProvider> provider(
        m_appFactory->getDatasetSQLProviderFactory()->createPresetDatasetSQLProvider(dataset->getObjectType()));
    if (provider == nullptr) return {};
    std::string schemaName;
    std::string tableName;
    int version = 0;
    bool raw = false;
    if (auto* model = dynamic_cast<CMTableViewForm*>(form->getModel())) {
        namesOfView(m_appFactory, model, schemaName, tableName);
        version = model->session != nullptr ? static_cast<int>(model->session->serverVersion) : 0;
        raw = model->sqlTextMode;
    } else if (auto* query = dynamic_cast<CMQueryDesignForm*>(form->getModel())) {
        // A query result: the table it was read from, as the run recorded it; raw values off.
        CSPropertyAccessorScope lock(m_appFactory, query, Lock::Read);
        const auto named = [dataset](CMQueryDesignForm::OriginMap& origins) {
            const auto found = origins.find(dataset);
            return found != origins.end() && found->second != nullptr ? found->second->getName() : std::string();
        };
        schemaName = named(query->resultSchemaMap());
        tableName = named(query->resultTableMap());
        version = query->session != nullptr ? static_cast<int>(query->session->serverVersion) : 0;
    } else {
        return {};
    }
    ICSDatasetSQLProvider::Statements statements;
    if (insert) {
        provider->obtainInsertSQLs(*dataset->rowAt(row), dataset->getFields(), tableName, schemaName, version, raw, true,
                                   statements);
    } else {
        provider->obtainUpdateSQLs(*dataset->rowAt(row), dataset->getFields(), tableName, schemaName, version, raw,
                                   statements);
    }
    return statements.empty() ? std::string() : statements.front() + ";";
}

// ---- document trees

std::string CCDivurur::datasetNodeKey(CMDatasetNode* node) { return node != nullptr ? node->key : std::string(); }
std::string CCDivurur::datasetNodeValue(CMDatasetNode* node) {
    return node != nullptr ? node->displayText() : std::string();
}
std::string CCDivurur::datasetNodeValueText(CMDatasetNode* node) {
    return node != nullptr ? node->valueText : std::string();
}
void CCDivurur::datasetNodeRawData(CMDatasetNode* node, const unsigned char*& bytes, std::uint64_t& length) {
    bytes = nullptr;
    length = 0;
    if (node != nullptr) node->rawData(bytes, length);
}
std::int32_t CCDivurur::datasetNodeType(CMDatasetNode* node) { return node != nullptr ? node->valueType : 0; }
CMDatasetNode* CCDivurur::datasetNodeParent(CMDatasetNode* node) { return node != nullptr ? node->parent : nullptr; }
std::int32_t CCDivurur::datasetNodeIndex(CMDatasetNode* node) { return node != nullptr ? node->index : 0; }
void CCDivurur::datasetNodeSetKey(CMDatasetNode* node, const std::string& key) {
    if (node != nullptr) node->key = key;
}
void CCDivurur::datasetNodeSetValue(CMDatasetNode* node, const std::string& value) {
    if (node != nullptr) node->valueText = value;
}
void CCDivurur::datasetNodeSetRawData(CMDatasetNode* node, const void* bytes, std::uint64_t length) {
    if (node != nullptr) node->setRawData(bytes, length);
}
void CCDivurur::datasetNodeSetType(CMDatasetNode* node, std::int32_t type) {
    if (node != nullptr) node->setValueType(type);
}
std::int32_t CCDivurur::datasetNodeChildCount(CMDatasetNode* node) { return node != nullptr ? node->childCount() : 0; }
CMDatasetNode* CCDivurur::datasetNodeChildAt(CMDatasetNode* node, std::int32_t index) {
    return node != nullptr ? node->childAt(index) : nullptr;
}
CMDatasetNode* CCDivurur::datasetNodeFindChild(CMDatasetNode* node, const std::string& key, bool caseSensitive) {
    return node != nullptr ? node->findChild(key, caseSensitive) : nullptr;
}
CMDatasetNode* CCDivurur::datasetNodeAddChild(CMDatasetNode* node) { return node != nullptr ? node->addChild() : nullptr; }
CMDatasetNode* CCDivurur::datasetNodeInsertChildAt(CMDatasetNode* node, std::int32_t index) {
    return node != nullptr ? node->insertChildAt(index) : nullptr;
}
void CCDivurur::datasetNodeRemoveChild(CMDatasetNode* node, CMDatasetNode* child) {
    if (node != nullptr) node->removeChild(child);
}
void CCDivurur::datasetNodeRemoveAllChildren(CMDatasetNode* node) {
    if (node != nullptr) node->removeAllChildren();
}
void CCDivurur::datasetTreeFree(CMObject* tree) { delete dynamic_cast<CMDatasetTree*>(tree); }

// ---- synchronization wizard and console

namespace {

// A session of the server and a configured connection over it, for one wizard statement.
struct WizardRun {
    WizardRun(ICSAppFactory* appFactory, CMContext* context, CMBase* server,
              const std::vector<std::string>& statements, std::int32_t setting)
        : appFactory(appFactory), server(server) {
        kind = server != nullptr ? server->getServerType() : 0;
        action.reset(appFactory->getObjectConnActionFactory()->create(kind, context));
        if (action == nullptr) {
            code = static_cast<std::int32_t>(reportEngineError(appFactory, "", kNoSessionForObject));
            return;
        }
        code = action->acquireSession(server, &session);
        if (code > 0) return;
        if (session == nullptr) {
            code = static_cast<std::int32_t>(reportEngineError(appFactory, "", kNoSessionForObject));
            return;
        }
        auto* config = new CMConnSessionConfig;
        for (const std::string& statement : statements) config->addStatement(statement);
        config->writeHistory = setting != 0;
        connection.reset(appFactory->getConnFactory()->createConnRDBMS(kind, session, config, server));
    }
    ~WizardRun() {
        connection.reset();
        if (action != nullptr && session != nullptr) action->releaseSession(server, session, false);
    }

    ICSAppFactory* appFactory;
    CMBase* server;
    std::int32_t kind = 0;
    std::int32_t code = 0;
    std::unique_ptr<ICSObjectConnAction> action;
    CMConnSession* session = nullptr;
    std::unique_ptr<ICSConnRDBMS> connection;
};

// Runs the text and keeps the last result with all its rows.
std::int32_t runKeepingLast(ICSAppFactory* appFactory, ICSConnRDBMS& connection, std::int32_t kind,
                            CMConnSession* session, const std::string& sql, CMSQLResult** kept) {
    CMSQLResult* current = nullptr;
    std::int32_t code = connection.execute(sql, &current);
    while (code <= 0 && current != nullptr) {
        if (current->nativeResult != nullptr && current->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(
                appFactory->getDatasetFactory()->createDataset(kind, current->dataset, session->getServerSettings()));
            std::int64_t fetched = 0;
            if (rows != nullptr) code = rows->fetchRows(current, 0, fetched);
        }
        CMSQLResult* next = nullptr;
        const std::int32_t nextCode = connection.nextResult(current, &next);
        if (code <= 0) code = nextCode;
        if (next == nullptr) break;
        delete current;
        current = next;
        if (code > 0) break;
    }
    *kept = current;
    return code;
}

}  // namespace

CMSQLResult* CCDivurur::modelSyncCompareQuery(CMBase* server, const std::string& sql,
                                              const std::vector<std::string>& statements, std::int32_t setting,
                                              bool quiet) {
    if (m_appFactory == nullptr || server == nullptr) return nullptr;
    WizardRun run(m_appFactory, m_context, server, statements, setting);
    CMSQLResult* result = nullptr;
    std::int32_t code = run.code;
    if (code <= 0 && run.connection != nullptr) {
        code = runKeepingLast(m_appFactory, *run.connection, run.kind, run.session, sql, &result);
        if (result != nullptr) run.connection->releaseResult(result);
    }
    if (code > 0 && !quiet) notifyError(code, server);
    return result;
}

bool CCDivurur::modelSyncExecuteQuery(CMBase* server, const std::string& sql,
                                      const std::vector<std::string>& statements, std::int32_t setting, bool report,
                                      std::string& message) {
    message.clear();
    if (m_appFactory == nullptr || server == nullptr) return false;
    WizardRun run(m_appFactory, m_context, server, statements, setting);
    std::int32_t code = run.code;
    if (code <= 0 && run.connection != nullptr) code = run.connection->executeAndDiscard(sql);
    if (code > 0) {
        CCErrorNotificationInfo info;
        info.code = code;
        m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, info.name, info.message);
        message = info.message;
        if (report) postErrorNotification(info, server);
    }
    return code <= 0;
}

bool CCDivurur::modelSyncExecuteOnSession(CMConnSession* session, const std::string& sql, bool report,
                                          std::string& message) {
    message.clear();
    if (m_appFactory == nullptr || session == nullptr) return false;
    std::unique_ptr<ICSConnRDBMS> connection(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
    const std::int32_t code = connection != nullptr ? connection->executeAndDiscard(sql) : 0;
    if (code > 0) {
        CCErrorNotificationInfo info;
        info.code = code;
        m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, info.name, info.message);
        message = info.message;
        if (report) postErrorNotification(info, nullptr);
    }
    return code <= 0;
}

CMSQLResult* CCDivurur::modelSyncFetchAll(CMConnSession* session, const std::string& sql) {
    if (m_appFactory == nullptr || session == nullptr) return nullptr;
    std::unique_ptr<ICSConnRDBMS> connection(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
    if (connection == nullptr) return nullptr;
    CMSQLResult* result = nullptr;
    if (connection->executeQuery(sql, &result) <= 0 && result != nullptr && result->dataset != nullptr) {
        std::unique_ptr<ICSDataset> rows(
            m_appFactory->getDatasetFactory()->createDataset(2, result->dataset, session->getServerSettings()));
        std::int64_t fetched = 0;
        if (rows != nullptr) rows->fetchRows(result, 0, fetched);
    }
    if (result != nullptr) connection->releaseResult(result);
    return result;
}

CMDataset* CCDivurur::sqlResultDataset(CMObject* result) {
    auto* typed = dynamic_cast<CMSQLResult*>(result);
    return typed != nullptr ? typed->dataset : nullptr;
}

void CCDivurur::sqlResultFree(CMObject* result) { delete dynamic_cast<CMSQLResult*>(result); }

CMConnSession* CCDivurur::consoleOpenSession(CMBase* object) {
    if (m_appFactory == nullptr || object == nullptr) return nullptr;
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(object->getServerType(), m_context));
    if (action == nullptr) return nullptr;
    CMConnSession* session = nullptr;
    const std::int32_t code = action->acquireSession(object, &session);
    if (code > 0) {
        notifyError(code, object);
        return nullptr;
    }
    return session;
}

void CCDivurur::consoleCloseSession(CMBase* object, CMConnSession* session, bool flag) {
    if (m_appFactory == nullptr || object == nullptr || session == nullptr) return;
    if (std::unique_ptr<ICSObjectConnAction> action{
            m_appFactory->getObjectConnActionFactory()->create(object->getServerType(), m_context)}) {
        action->releaseSession(object, session, flag);
    }
}
