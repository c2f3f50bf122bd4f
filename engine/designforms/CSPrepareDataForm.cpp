// The data-view preparers: paging and navigation on the tab's model, the page's SELECT, fetching it in batches on
// a session, counting pages, and the PostgreSQL additions.
#include "engine/designforms/CSPrepareDataForm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSDatasetHelper.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/datasets/ICSSelectSQLProvider.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

using Lock = CSPropertyAccessorScope::Lock;

constexpr std::int64_t kBatch = 1000;

std::string nameUnderLock(ICSAppFactory* appFactory, CMBase* object) {
    if (object == nullptr) return {};
    CSPropertyAccessorScope lock(appFactory, object, Lock::Read);
    return object->getName();
}

}  // namespace

// ---- base

CSPrepareDataForm::CSPrepareDataForm(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_connFactory(appFactory->getConnFactory()),
      m_datasetFactory(appFactory->getDatasetFactory()),
      m_sqlHelperFactory(appFactory->getSQLHelperFactory()),
      m_accessorFactory(appFactory->getPropertyAccessorFactory()),
      m_objectConnActionFactory(appFactory->getObjectConnActionFactory()),
      m_connActionFactory(appFactory->getConnActionFactory()),
      m_datasetHelperFactory(appFactory->getDatasetHelperFactory()),
      m_context(context) {}

CSPrepareDataForm::~CSPrepareDataForm() = default;

void CSPrepareDataForm::postEvent(const char* name, CMTableViewForm* model) {
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(name, model, nullptr);
}

CMServer* CSPrepareDataForm::serverOfModel(CMTableViewForm* model) {
    if (model->object != nullptr) return findAncestorOfType<CMServer>(model->object);
    CMForeignKeyPath* path = model->getForeignKeyPath();
    return path != nullptr ? dynamic_cast<CMServer*>(path->server) : nullptr;
}

std::string CSPrepareDataForm::obtainSelectSQL(CMTableViewForm* model) {
    std::unique_ptr<ICSSelectSQLProvider> provider(
        m_appFactory->getSelectSQLProviderFactory()->createSelectSQLProvider(databaseKind(), m_serverVersion));
    if (provider == nullptr) return {};
    CMProjections projections;
    CMSorts sorts;
    obtainSorts(model, sorts);
    obtainProjections(model, projections);
    const std::int64_t limit =
        model->recordsPerPage > 0 && model->usePaging ? static_cast<std::int64_t>(model->recordsPerPage) : -1;
    // The conditions take part only while the filter is applied, as they do in the page count.
    const CMFilters* filters = model->filterActive ? model->getFilters() : nullptr;
    return provider->obtainSelectSQLForDataset(m_schemaName, obtainObjectName(), &projections, filters,
                                               obtainResult(model), &sorts, limit, obtainOffset(model));
}

std::int32_t CSPrepareDataForm::openObject(CMTableViewForm* model, CMBase* object, bool quickMode) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->object = object;
        model->quickMode = quickMode;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::openReference(CMTableViewForm*, CMForeignKeyPath*) { return 0; }

std::int32_t CSPrepareDataForm::reloadPage(CMTableViewForm* model, bool notify) { return executePage(model, notify); }

std::int32_t CSPrepareDataForm::obtainPageCount(CMTableViewForm*, std::int32_t&) { return 0; }

std::int32_t CSPrepareDataForm::firstPage(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (model->currentPage == 1) return 0;
        model->currentPage = 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::lastPage(CMTableViewForm* model) {
    postEvent(CSNotificationName::CMFormFetchStarted, model);
    std::int32_t count = 0;
    std::int32_t code = obtainPageCount(model, count);
    if (code <= 0) {
        bool changed = false;
        {
            CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
            if (model->currentPage != count) {
                model->currentPage = count;
                changed = true;
            }
        }
        if (changed) code = reloadPage(model, false);
    }
    // The window waits for the end of the fetch it was told about, also when counting failed.
    postEvent(CSNotificationName::CMFormFetchCompleted, model);
    return code;
}

std::int32_t CSPrepareDataForm::nextPage(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        ++model->currentPage;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::previousPage(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (model->currentPage == 1) return 0;
        model->currentPage = model->currentPage < 1 ? 1 : model->currentPage - 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::goToPage(CMTableViewForm* model, std::int32_t page) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (page < 1 || page == model->currentPage) return 0;
        model->currentPage = page;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::firstRecord(CMTableViewForm* model) {
    const std::int32_t code = firstPage(model);
    if (code <= 0) {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->currentRow = 0;
    }
    return code;
}

std::int32_t CSPrepareDataForm::lastRecord(CMTableViewForm* model) {
    const std::int32_t code = lastPage(model);
    if (code <= 0) {
        CMDataset* rows = obtainResult(model);
        const auto count = rows != nullptr ? static_cast<std::int32_t>(rows->getRows().count()) : 0;
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->currentRow = std::max(0, count - 1);
    }
    return code;
}

std::int32_t CSPrepareDataForm::nextRecord(CMTableViewForm* model) {
    CMDataset* rows = obtainResult(model);
    const auto count = rows != nullptr ? static_cast<std::int32_t>(rows->getRows().count()) : 0;
    bool turnPage = false;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (model->currentRow < count - 1) {
            ++model->currentRow;
            return 0;
        }
        if (model->currentRow >= model->recordsPerPage - 1) {
            model->currentRow = 0;
            turnPage = true;
        }
    }
    return turnPage ? nextPage(model) : 0;
}

std::int32_t CSPrepareDataForm::previousRecord(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (model->currentRow > 0) {
            --model->currentRow;
            return 0;
        }
        if (model->currentPage < 2) return 0;
    }
    const std::int32_t code = previousPage(model);
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    model->currentRow = model->recordsPerPage - 1;
    return code;
}

std::int32_t CSPrepareDataForm::goToRecord(CMTableViewForm* model, std::int64_t record) {
    std::int32_t page = 1;
    std::int32_t row = 0;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        // Without a page size every record is on the one page.
        const std::int64_t perPage = model->recordsPerPage >= 1 ? model->recordsPerPage : 0;
        page = perPage > 0 ? static_cast<std::int32_t>(record / perPage + 1) : 1;
        row = static_cast<std::int32_t>(perPage > 0 ? record % perPage : record);
        if (model->currentPage == page && model->currentRow == row) return 0;
    }
    const std::int32_t code = goToPage(model, page);
    if (code > 0) return code;
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    model->currentRow = row;
    return code;
}

std::int32_t CSPrepareDataForm::setLimit(CMTableViewForm* model, bool enabled, std::int32_t recordsPerPage) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (model->usePaging == enabled) return 0;
        model->usePaging = enabled;
        model->recordsPerPage = recordsPerPage;
        model->currentPage = 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::setRecordsPerPage(CMTableViewForm* model, std::int32_t recordsPerPage) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (recordsPerPage < 1 || recordsPerPage == model->recordsPerPage) return 0;
        model->recordsPerPage = recordsPerPage;
        model->currentPage = 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::setRawMode(CMTableViewForm* model, bool raw) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    CMServer* server = serverOfModel(model);
    if (model->dataset() != nullptr && server != nullptr) {
        std::unique_ptr<ICSDataset> service(
            m_datasetFactory->createDataset(databaseKind(), model->dataset(), server->getServerSettings()));
        if (service != nullptr) service->setSQLTextMode(raw);
    }
    model->sqlTextMode = raw;
    return 0;
}

std::int32_t CSPrepareDataForm::applySort(CMTableViewForm* model, const std::string& fieldName, std::int32_t order) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->getSorts()->clear();
        model->getSorts()->add(new CMSort(fieldName, order));
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::applyFilter(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->filterActive = true;
        model->currentPage = 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::clearFilters(CMTableViewForm* model) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->filterActive = false;
        model->getFilters()->clear();
        model->currentPage = 1;
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm::captureContext(CMTableViewForm*, CMBase* object, CMConnSession*& session) {
    m_server = findAncestorOfType<CMServer>(object);
    m_objectName = nameUnderLock(m_appFactory, object);
    CMBase* above = object != nullptr ? object->getParent() : nullptr;
    m_schemaName = nameUnderLock(m_appFactory, findAncestorOfType<CMSchema>(above));
    m_databaseName = nameUnderLock(m_appFactory, findAncestorOfType<CMCatalog>(above));
    if (m_server != nullptr) {
        m_serverVersion = static_cast<std::int64_t>(m_server->getServerVersion());
        m_serverKind = m_server->getServerType();
    }
    m_httpTunnel = session != nullptr && settingsUseHttpTunnel(session->getServerSettings());
    // A server that has not learnt its version yet: the session knows it.
    if (m_serverVersion == 0 && session != nullptr) m_serverVersion = session->serverVersion;
    return 0;
}

std::int32_t CSPrepareDataForm::executePage(CMTableViewForm*, bool) { return 0; }

CMDataset* CSPrepareDataForm::obtainResult(CMTableViewForm* model) { return model->dataset(); }

std::string CSPrepareDataForm::obtainFilterText(CMTableViewForm* model) {
    if (!model->filterActive) return {};
    m_filterProvider.reset(
        m_appFactory->getFilterSQLProviderFactory()->createFilterSQLProvider(databaseKind(), m_serverVersion));
    if (m_filterProvider == nullptr) return {};
    return m_filterProvider->obtainWhereSQL(*model->getFilters(), obtainResult(model));
}

void CSPrepareDataForm::obtainProjections(CMTableViewForm*, CMProjections&) {}

void CSPrepareDataForm::obtainSorts(CMTableViewForm* model, CMSorts& sorts) {
    for (CMSort* sort : model->getSorts()->items()) sorts.add(sort->copy());
}

std::int64_t CSPrepareDataForm::obtainOffset(CMTableViewForm* model) {
    if (model->recordsPerPage <= 0 || !model->usePaging) return -1;
    return static_cast<std::int64_t>(model->currentPage - 1) * model->recordsPerPage;
}

// ---- relational

CSPrepareDataForm_RDBMS::~CSPrepareDataForm_RDBMS() = default;

std::string CSPrepareDataForm_RDBMS::quoted(const std::string& name) {
    ICSSQLHelper* helper = m_sqlHelperFactory->sharedSQLHelper(databaseKind());
    return helper != nullptr ? helper->quoteIdentifier(name, static_cast<int>(m_serverVersion)) : name;
}

std::int32_t CSPrepareDataForm_RDBMS::openReference(CMTableViewForm* model, CMForeignKeyPath* path) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        if (path != model->getForeignKeyPath()) model->setForeignKeyPath(path);
    }
    return reloadPage(model, true);
}

std::int32_t CSPrepareDataForm_RDBMS::captureContext(CMTableViewForm* model, CMBase* object,
                                                     CMConnSession*& session) {
    CSPrepareDataForm::captureContext(model, object, session);
    bool firstPageOfSQLServer = false;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        firstPageOfSQLServer = m_serverKind == 5 && model->currentPage == 1;
    }
    if (session == nullptr) {
        std::unique_ptr<ICSObjectConnAction> action(m_objectConnActionFactory->create(m_serverKind, m_context));
        if (action == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        if (const std::int32_t code = action->acquireSession(object, &session); code > 0) return code;
        if (session == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        m_httpTunnel = settingsUseHttpTunnel(session->getServerSettings());
        if (m_serverVersion == 0) m_serverVersion = session->serverVersion;
    }
    m_connection.reset(firstPageOfSQLServer
                           ? m_connFactory->createConnRDBMSNoConfig(m_serverKind, session, object)
                           : m_connFactory->createRowStreamingConnNoConfig(m_serverKind, session, object));
    return 0;
}

std::int32_t CSPrepareDataForm_RDBMS::prepareForeignKeyConnection(CMTableViewForm* model, CMForeignKeyPath* path,
                                                                  CMConnSession*& session) {
    m_server = path != nullptr ? dynamic_cast<CMServer*>(path->server) : nullptr;
    if (m_server == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    m_databaseName = path->schemaName;
    m_schemaName = path->referencedSchema;
    m_objectName = path->referencedTable;
    m_serverVersion = static_cast<std::int64_t>(m_server->getServerVersion());
    m_serverKind = m_server->getServerType();
    bool firstPageOfSQLServer = false;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        firstPageOfSQLServer = m_serverKind == 5 && model->currentPage == 1;
    }
    if (session == nullptr) {
        if (const std::int32_t code = openForeignKeySession(model, path, session); code > 0) return code;
        if (session == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
    }
    if (m_serverVersion == 0) m_serverVersion = session->serverVersion;
    m_connection.reset(firstPageOfSQLServer
                           ? m_connFactory->createConnRDBMSNoConfig(m_serverKind, session, nullptr)
                           : m_connFactory->createRowStreamingConnNoConfig(m_serverKind, session, nullptr));
    return 0;
}

void CSPrepareDataForm_RDBMS::releaseObjectConnection(CMBase* object, CMConnSession* session) {
    if (session != nullptr) {
        if (std::unique_ptr<ICSObjectConnAction> action{m_objectConnActionFactory->create(m_serverKind, m_context)}) {
            action->releaseSession(object, session, false);
        }
    }
    m_connection.reset();
    finishFilterProvider();
}

void CSPrepareDataForm_RDBMS::releaseForeignKeyConnection(CMForeignKeyPath* path, CMConnSession* session) {
    if (session != nullptr) releaseForeignKeySession(path, session);
    m_connection.reset();
    finishFilterProvider();
}

CSPrepareDataForm_RDBMS::Target CSPrepareDataForm_RDBMS::takeTarget(CMTableViewForm* model, bool clearStop) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
    if (clearStop) model->stopRequested = false;
    return Target{model->object, model->getForeignKeyPath(), model->session};
}

std::int32_t CSPrepareDataForm_RDBMS::prepareTarget(CMTableViewForm* model, const Target& target,
                                                    CMConnSession*& session) {
    if (target.object != nullptr) return captureContext(model, target.object, session);
    return prepareForeignKeyConnection(model, target.path, session);
}

void CSPrepareDataForm_RDBMS::releaseTarget(const Target& target, CMConnSession* session) {
    CMConnSession* opened = target.modelSession == nullptr ? session : nullptr;
    if (target.object != nullptr) {
        releaseObjectConnection(target.object, opened);
    } else {
        releaseForeignKeyConnection(target.path, opened);
    }
}

std::int32_t CSPrepareDataForm_RDBMS::executePage(CMTableViewForm* model, bool notify) {
    const Target target = takeTarget(model, true);
    if (notify) postEvent(CSNotificationName::CMFormFetchStarted, model);
    CMConnSession* session = target.modelSession;
    std::int32_t code = prepareTarget(model, target, session);
    {
        // Stored so that stop can cancel the statement on it.
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->session = session;
    }
    if (code <= 0 && m_connection != nullptr) {
        std::string sql;
        {
            CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
            sql = obtainSelectSQL(model);
        }
        CMSQLResult* result = nullptr;
        if (!model->stopRequested) code = m_connection->executeQuery(sql, &result);
        if (code <= 0 && result != nullptr && result->dataset != nullptr && !model->stopRequested) {
            std::unique_ptr<CMSQLResult> old;
            CMServerSettings* settings = session->getServerSettings();
            std::unique_ptr<ICSDataset> service(
                m_serverKind == 2 ? m_datasetFactory->createStreamingDataset(2, result->dataset, settings, 0)
                : m_serverKind == 5 && model->currentPage == 1
                    ? m_datasetFactory->createDataset(m_serverKind, result->dataset, settings)
                    : m_datasetFactory->createStreamingDataset(
                          m_serverKind, result->dataset, settings,
                          static_cast<std::int64_t>(model->recordsPerPage) * (model->currentPage - 1)));
            {
                CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
                result->flag = !model->quickMode;
                const bool keepFields = model->result != nullptr && (model->quickMode || m_serverKind == 5);
                old = std::move(model->result);
                model->result.reset(result);
                model->sql = sql;
                if (keepFields && old->dataset != nullptr && service != nullptr) {
                    // The new field list is read first, so that the kept details go only where they still belong.
                    service->fetchFields(result);
                    copyFieldDetails(model, *old->dataset);
                }
                old.reset();
            }
            if (service != nullptr) {
                std::int64_t fetched = 0;
                do {
                    if (model->stopRequested) break;
                    if (const std::int32_t read = service->fetchRows(result, kBatch, fetched); read != 0) {
                        code = read;
                        break;
                    }
                } while (fetched > kBatch - 1);
                service->setSQLTextMode(model->sqlTextMode);
            }
            markPrimaryKey(model);
        } else if (result != nullptr) {
            m_connection->freeResult(result);
            result = nullptr;
        }
        if (model->result != nullptr && model->result.get() == result) m_connection->releaseResult(result);
    }
    if (code <= 0 && target.object != nullptr) {
        markEditable(model);
        {
            CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
            model->transactionsAvailable = !m_httpTunnel;
        }
        if (m_serverKind != 5) code = loadTableMetadata(model);
        if (code <= 0 && afterMetadataHook(model) == 0) code = buildForeignKeyForms(model);
    }
    releaseTarget(target, session);
    if (target.modelSession == nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->session = nullptr;
    }
    if (notify) postEvent(CSNotificationName::CMFormFetchCompleted, model);
    return code;
}

std::int32_t CSPrepareDataForm_RDBMS::obtainPageCount(CMTableViewForm* model, std::int32_t& pageCount) {
    std::int32_t perPage = 0;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        if (model->recordsPerPage < 1 || !model->usePaging) {
            pageCount = 1;
            return 0;
        }
        perPage = model->recordsPerPage;
    }
    const Target target = takeTarget(model, false);
    CMConnSession* session = target.modelSession;
    std::int32_t code = prepareTarget(model, target, session);
    if (code <= 0 && m_connection != nullptr) {
        std::string where;
        {
            CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
            where = obtainFilterText(model);
        }
        CMSQLResult* result = nullptr;
        code = m_connection->executeQuery("SELECT count(*) FROM " + quoted(m_schemaName) + "." +
                                              quoted(obtainObjectName()) + where,
                                          &result);
        if (code <= 0 && result != nullptr && result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(
                m_datasetFactory->createDataset(m_serverKind, result->dataset, session->getServerSettings()));
            std::int64_t fetched = 0;
            if (const std::int32_t read = rows->fetchRows(result, 0, fetched); read != 0) {
                code = read;
            } else if (rows->obtainRows().count() > 0) {
                const double total = rows->obtainDouble(rows->obtainRows().at(0), 0);
                pageCount = std::max(1, static_cast<std::int32_t>(std::ceil(total / perPage)));
            }
        }
        m_connection->freeResult(result);
    }
    releaseTarget(target, session);
    return code;
}

std::int32_t CSPrepareDataForm_RDBMS::fetchStructure(CMTableViewForm* model) {
    const Target target = takeTarget(model, false);
    CMConnSession* session = target.modelSession;
    std::int32_t code = prepareTarget(model, target, session);
    if (code <= 0 && m_connection != nullptr) {
        CMSQLResult* result = nullptr;
        code = m_connection->executeQuery(structureSQL(), &result);
        if (code <= 0 && result != nullptr && result->dataset != nullptr) {
            {
                CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
                model->result.reset(result);
            }
            std::unique_ptr<ICSDataset> rows(
                m_datasetFactory->createDataset(m_serverKind, result->dataset, session->getServerSettings()));
            std::int64_t fetched = 0;
            if (rows != nullptr) rows->fetchRows(result, 0, fetched);
            m_connection->releaseResult(result);
        } else {
            m_connection->freeResult(result);
        }
    }
    releaseTarget(target, session);
    return code;
}

std::int32_t CSPrepareDataForm_RDBMS::openForeignKeySession(CMTableViewForm*, CMForeignKeyPath*, CMConnSession*&) {
    return 0;
}

void CSPrepareDataForm_RDBMS::releaseForeignKeySession(CMForeignKeyPath* path, CMConnSession* session) {
    auto* server = dynamic_cast<CMServer*>(path != nullptr ? path->server : nullptr);
    std::unique_ptr<ICSConnAction> action(m_connActionFactory->newConnAction(m_context));
    if (action != nullptr) action->closeSession(server, session, false);
}

void CSPrepareDataForm_RDBMS::markEditable(CMTableViewForm* model) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    if (CMDataset* dataset = model->dataset()) dataset->editable = true;
}

std::int32_t CSPrepareDataForm_RDBMS::afterMetadataHook(CMTableViewForm*) { return 0; }
std::int32_t CSPrepareDataForm_RDBMS::loadTableMetadata(CMTableViewForm*) { return 0; }
std::int32_t CSPrepareDataForm_RDBMS::spareHook(CMTableViewForm*) { return 0; }
std::int32_t CSPrepareDataForm_RDBMS::buildForeignKeyForms(CMTableViewForm*) { return 0; }

std::string CSPrepareDataForm_RDBMS::structureSQL() {
    return "SELECT * FROM " + quoted(m_schemaName) + "." + quoted(obtainObjectName()) + " LIMIT 0";
}

void CSPrepareDataForm_RDBMS::copyFieldDetails(CMTableViewForm*, const CMDataset&) {}

void CSPrepareDataForm_RDBMS::markPrimaryKey(CMTableViewForm* model) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    model->hasPrimaryKey = true;
}

// The filter provider keeps nothing from one run to the next.
void CSPrepareDataForm_RDBMS::finishFilterProvider() {}

// ---- PostgreSQL

std::int32_t CSPrepareDataForm_PGSQL::openObject(CMTableViewForm* model, CMBase* object, bool quickMode) {
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
        model->object = object;
        model->quickMode = quickMode;
    }
    postEvent(CSNotificationName::CMFormFetchStarted, model);
    std::int32_t code = 0;
    if (quickMode) {
        code = fetchStructure(model);
        if (code <= 0) code = loadTableMetadata(model);
    }
    if (code <= 0) code = executePage(model, false);
    postEvent(CSNotificationName::CMFormFetchCompleted, model);
    return code;
}

void CSPrepareDataForm_PGSQL::obtainProjections(CMTableViewForm* model, CMProjections& projections) {
    m_markedColumns.clear();
    CMDataset* dataset = obtainResult(model);
    if (dataset == nullptr || !model->quickMode) return;
    std::int32_t keys = 0;
    std::int32_t replaced = 0;
    for (CMDatasetField* field : dataset->getFields()) {
        const auto* pg = dynamic_cast<const CMDatasetField_PGSQL*>(field);
        if (pg != nullptr && pg->primaryKey) ++keys;
        if (pg == nullptr || !pg->isBytea() || pg->primaryKey) {
            projections.add(new CMProjection(field->name));
            continue;
        }
        const std::string name = quoted(field->name);
        auto* marker = new CMProjection(
            m_serverVersion < 80200 ? "(CASE WHEN " + name + " IS NOT NULL THEN '\\\\377' END) AS " + name
                                    : "(CASE WHEN " + name + " IS NOT NULL THEN E'\\\\377'::bytea END) AS " + name);
        marker->custom = true;
        projections.add(marker);
        m_markedColumns.push_back(field->name);
        ++replaced;
    }
    if (keys == 0 || replaced == 0 || replaced == static_cast<std::int32_t>(dataset->getFields().count())) {
        projections.clear();
        m_markedColumns.clear();
    }
}

std::int32_t CSPrepareDataForm_PGSQL::executePage(CMTableViewForm* model, bool notify) {
    m_markedColumns.clear();
    const std::int32_t code = CSPrepareDataForm_RDBMS::executePage(model, notify);
    // The marker stands in for a value that stayed on the server: the cells say so, and their bytes are never
    // taken for the value.
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    CMDataset* dataset = model->dataset();
    if (dataset == nullptr || m_markedColumns.empty()) return code;
    for (const std::string& name : m_markedColumns) {
        const CMDatasetField* field = dataset->findField(name);
        if (field == nullptr) continue;
        const auto index = static_cast<std::uint32_t>(field->index);
        for (CMDatasetRow* row : dataset->getRows()) {
            if (!row->value(index).isNull()) row->markNotFetched(index);
        }
    }
    return code;
}

void CSPrepareDataForm_PGSQL::obtainSorts(CMTableViewForm* model, CMSorts& sorts) {
    CMDataset* dataset = obtainResult(model);
    for (CMSort* sort : model->getSorts()->items()) {
        CMSort* copy = sort->copy();
        const CMDatasetField_PGSQL* named = nullptr;
        if (dataset != nullptr) {
            for (CMDatasetField* field : dataset->getFields()) {
                if (field->name == sort->fieldName) named = dynamic_cast<const CMDatasetField_PGSQL*>(field);
            }
        }
        if (named != nullptr && named->isJson()) {
            copy->custom = true;
            copy->fieldName = quoted(sort->fieldName) + "::varchar";
        }
        sorts.add(copy);
    }
}

std::int32_t CSPrepareDataForm_PGSQL::openForeignKeySession(CMTableViewForm*, CMForeignKeyPath* path,
                                                            CMConnSession*& session) {
    auto* server = dynamic_cast<CMServer*>(path != nullptr ? path->server : nullptr);
    if (server == nullptr) return 0;
    std::string database = path->schemaName;
    if (database.empty()) {
        if (auto* settings = dynamic_cast<CMServerSettings_PGSQL*>(server->getServerSettings())) {
            CSPropertyAccessorScope lock(m_appFactory, settings, Lock::Read);
            database = settings->getDefaultDatabase();
        }
    }
    std::unique_ptr<ICSConnAction> action(m_connActionFactory->newConnAction(m_context));
    if (action == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    return action->openSession(server, true, database, &session);
}

void CSPrepareDataForm_PGSQL::markEditable(CMTableViewForm* model) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    if (CMDataset* dataset = model->dataset()) dataset->editable = dynamic_cast<CMTable_PGSQL*>(model->object) != nullptr;
}

std::int32_t CSPrepareDataForm_PGSQL::loadTableMetadata(CMTableViewForm* model) {
    CMBase* object = nullptr;
    CMDataset* dataset = nullptr;
    CMConnSession* held = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, model, Lock::Read);
        object = model->object;
        dataset = model->dataset();
        held = model->session;
    }
    if (dataset == nullptr || object == nullptr) return 0;
    CMConnSession* session = held;
    std::int32_t code = captureContext(model, object, session);
    if (code <= 0) {
        std::unique_ptr<ICSDatasetHelper> helper(
            m_datasetHelperFactory->createDatasetHelper(m_context, m_serverKind, dataset, object));
        if (helper != nullptr) code = helper->loadColumnDetails(m_schemaName, m_objectName);
        markPrimaryKey(model);
    }
    releaseObjectConnection(object, session != held ? session : nullptr);
    return code;
}

std::int32_t CSPrepareDataForm_PGSQL::buildForeignKeyForms(CMTableViewForm* model) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(model->object);
    CMDataset* dataset = model->dataset();
    if (table == nullptr || dataset == nullptr) return 0;
    ICSObjectFetcherFactory* fetchers = m_appFactory->getObjectFetcherFactory();
    for (const auto& [kind, detail] : {std::pair{487, 0}, std::pair{127, 2}}) {
        std::unique_ptr<ICSObjectFetcher> fetcher(fetchers->createFetcher(kind, m_context));
        if (fetcher == nullptr) continue;
        if (const std::int32_t code = fetcher->fetchObjects(table, 0, detail); code > 0) return code;
    }
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    model->clearForeignKeyForms();
    auto makePath = [&](const CMForeignKey_PGSQL& key) {
        auto* path = new CMForeignKeyPath(key.name, std::vector<std::string>(key.fieldNames.begin(), key.fieldNames.end()),
                                          0, m_databaseName, key.referencedSchema, key.referencedTable,
                                          table->getObjectType(),
                                          std::vector<std::string>(key.referencedFieldNames.begin(),
                                                                   key.referencedFieldNames.end()));
        path->server = m_server;
        return path;
    };
    for (std::uint32_t i = 0; i < dataset->getFields().count(); ++i) {
        const std::string& name = dataset->getFields().at(i)->name;
        const CMForeignKey_PGSQL* match = nullptr;
        for (const CMForeignKey_PGSQL* key : table->getForeignKeys()->items()) {
            if (std::find(key->fieldNames.begin(), key->fieldNames.end(), name) != key->fieldNames.end()) {
                match = key;
                break;
            }
        }
        if (match == nullptr) continue;
        auto* lookup = new CMTableViewForm;
        lookup->setForeignKeyPath(makePath(*match));
        ICSTableViewForm* form = m_appFactory->getTableViewFormFactory()->createTableViewForm(nullptr, lookup);
        // The entry and the lookup model each own a path of their own.
        model->setForeignKeyForm(static_cast<std::int32_t>(i), new CMReferenceTableViewForm(makePath(*match), form));
    }
    return 0;
}

void CSPrepareDataForm_PGSQL::copyFieldDetails(CMTableViewForm* model, const CMDataset& fields) {
    // A field list read before an ALTER TABLE no longer describes the columns: details go over only when every
    // column still has the same name and type at the same place.
    CMDataset* dataset = model->dataset();
    if (dataset == nullptr || dataset->getFields().count() != fields.getFields().count()) return;
    for (std::uint32_t i = 0; i < fields.getFields().count(); ++i) {
        const auto* before = dynamic_cast<const CMDatasetField_PGSQL*>(fields.getFields().at(i));
        const auto* now = dynamic_cast<const CMDatasetField_PGSQL*>(dataset->getFields().at(i));
        if (before == nullptr || now == nullptr || before->name != now->name || before->typeOid != now->typeOid) return;
    }
    for (std::uint32_t i = 0; i < fields.getFields().count(); ++i) {
        const auto* before = static_cast<const CMDatasetField_PGSQL*>(fields.getFields().at(i));
        auto* now = static_cast<CMDatasetField_PGSQL*>(dataset->getFields().at(i));
        now->primaryKey = before->primaryKey;
        now->notNull = before->notNull;
        now->autoIncrement = before->autoIncrement;
        now->isEnum = before->isEnum;
        now->enumLabels = before->enumLabels;
    }
}

void CSPrepareDataForm_PGSQL::markPrimaryKey(CMTableViewForm* model) {
    CSPropertyAccessorScope lock(m_appFactory, model, Lock::Write);
    CMDataset* dataset = model->dataset();
    if (dataset == nullptr) return;
    for (const CMDatasetField* field : dataset->getFields()) {
        const auto* pg = dynamic_cast<const CMDatasetField_PGSQL*>(field);
        if (pg != nullptr && pg->primaryKey) {
            model->hasPrimaryKey = true;
            return;
        }
    }
}

ICSPrepareDataForm* CSPrepareDataFormFactory::createPrepareDataForm(std::int32_t objectType, CMContext* context) {
    switch (objectType) {
        case 266:
        case 476:
        case 477:
        case 478:
        case 479:
        case 480:
        case 544:
            return new CSPrepareDataForm_PGSQL(m_appFactory, context);
        default:
            return nullptr;
    }
}
