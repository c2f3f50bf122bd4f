// The data tab's engine form: one operation per window command, each carried out by a service made for the call.
#include "engine/session/CSTableViewForm.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSManipulateDataForm.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/datasets/ICSPrepareDataForm.h"
#include "engine/datasets/ICSTableViewFilterProfile.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/session/CSJumpManager.h"

namespace {

using Lock = CSPropertyAccessorScope::Lock;

constexpr std::int32_t kTableDataForm = 74;
constexpr std::int32_t kQueryDesignForm = 77;
constexpr std::int32_t kJumpMaker = 5;

}  // namespace

CSTableViewForm::CSTableViewForm(ICSAppFactory* appFactory, CMContext* context, CMTableViewForm* model)
    : CSForm(appFactory, context),
      m_model(model != nullptr ? model : new CMTableViewForm),
      m_prepareDataFormFactory(appFactory->getPrepareDataFormFactory()),
      m_manipulateDataFormFactory(appFactory->getManipulateDataFormFactory()),
      m_filterProfileFactory(appFactory->getTableViewFilterProfileFactory()) {
    // A session still held when the model goes (an open manual transaction) is rolled back and given back to its
    // pool, never deleted.
    m_model->sessionCloser = [this](CMConnSession* session) { giveBackSession(session); };
}

CSTableViewForm::~CSTableViewForm() {
    if (m_model->session != nullptr) {
        giveBackSession(m_model->session);
        m_model->session = nullptr;
    }
    m_model.reset();
}

CMForm* CSTableViewForm::getModel() { return m_model.get(); }

std::int32_t CSTableViewForm::serverKind() const {
    CMServer* server = m_model->object != nullptr ? findAncestorOfType<CMServer>(m_model->object) : nullptr;
    if (server == nullptr && m_model->getForeignKeyPath() != nullptr) {
        server = dynamic_cast<CMServer*>(m_model->getForeignKeyPath()->server);
    }
    return server != nullptr ? server->getServerType() : 0;
}

void CSTableViewForm::giveBackSession(CMConnSession* session) {
    if (session == nullptr || m_context == nullptr) return;
    const std::int32_t kind = serverKind();
    if (session->inTransaction.load() && !settingsUseHttpTunnel(session->getServerSettings())) {
        std::unique_ptr<ICSConnRDBMS> connection(
            m_appFactory->getConnFactory()->createConnRDBMSNoConfig(kind, session, m_model->object));
        if (connection != nullptr) {
            if (const std::int32_t code = connection->rollback(); code > 0) {
                m_appFactory->getErrorCenterFactory()->getShared()->removeError(code);
            }
        }
    }
    session->autoCommit = true;
    if (std::unique_ptr<ICSObjectConnAction> action{m_appFactory->getObjectConnActionFactory()->create(kind, m_context)}) {
        action->releaseSession(m_model->object, session, false);
    }
}

std::unique_ptr<ICSPrepareDataForm> CSTableViewForm::preparer(bool objectOnly) {
    std::int32_t type = 0;
    if (m_model->object != nullptr) {
        type = m_model->object->getObjectType();
    } else if (!objectOnly && m_model->getForeignKeyPath() != nullptr) {
        type = m_model->getForeignKeyPath()->tableObjectType;
    }
    return std::unique_ptr<ICSPrepareDataForm>(m_prepareDataFormFactory->createPrepareDataForm(type, m_context));
}

template <class Operation>
std::int32_t CSTableViewForm::withPreparer(Operation&& operation, bool objectOnly) {
    std::unique_ptr<ICSPrepareDataForm> made = preparer(objectOnly);
    return made != nullptr ? operation(*made) : 0;
}

std::unique_ptr<ICSManipulateDataForm> CSTableViewForm::manipulator() {
    CMHolder* holder = findAncestorOfType<CMHolder>(m_model->object);
    return std::unique_ptr<ICSManipulateDataForm>(
        m_manipulateDataFormFactory->createManipulateDataForm(m_context, holder, currentDataset()));
}

CMDataset* CSTableViewForm::currentDataset() {
    CMServer* server = m_model->object != nullptr ? findAncestorOfType<CMServer>(m_model->object) : nullptr;
    if (m_model->dataset() == nullptr) return nullptr;
    std::unique_ptr<ICSDataset> service(m_appFactory->getDatasetFactory()->createDataset(
        serverKind(), m_model->dataset(), server != nullptr ? server->getServerSettings() : nullptr));
    return service != nullptr ? service->obtainDataset() : nullptr;
}

std::int32_t CSTableViewForm::open() {
    const std::int32_t code = CSForm::open();
    if (m_model->object != nullptr) recordRecentObject("", m_model->object, kTableDataForm, 0);
    return code;
}

std::int32_t CSTableViewForm::close() {
    if (m_model->object != nullptr) recordRecentObject("", m_model->object, kTableDataForm, 0);
    CMConnSession* session = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        session = m_model->session;
        m_model->session = nullptr;
    }
    // An open manual transaction is rolled back, not left for the next user of the pooled session.
    giveBackSession(session);
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        m_model->result.reset();
    }
    return CSForm::close();
}

std::int32_t CSTableViewForm::applySort(const std::string& fieldName, std::int32_t direction) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.applySort(m_model.get(), fieldName, direction); });
}

std::int32_t CSTableViewForm::openTable(CMBase* object, bool quickMode) {
    if (std::unique_ptr<ICSTableViewFilterProfile> profiles{m_filterProfileFactory->createFilterProfileService()}) {
        profiles->loadFilterProfileNames(m_model.get());
    }
    std::unique_ptr<ICSPrepareDataForm> made(
        m_prepareDataFormFactory->createPrepareDataForm(object != nullptr ? object->getObjectType() : 0, m_context));
    return made != nullptr ? made->openObject(m_model.get(), object, quickMode) : 0;
}

std::int32_t CSTableViewForm::openForeignKeyLookup() {
    if (m_model->result != nullptr) return 0;
    return withPreparer([&](ICSPrepareDataForm& p) { return p.openReference(m_model.get(), m_model->getForeignKeyPath()); });
}

std::int32_t CSTableViewForm::refresh() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.reloadPage(m_model.get(), true); });
}

void CSTableViewForm::stop() {
    // The lock is held across the cancel: the fetch cannot give the session back under it meanwhile.
    CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Read);
    if (m_model->object == nullptr) return;
    m_model->stopRequested = true;
    CMConnSession* session = m_model->session;
    if (session == nullptr || m_context == nullptr) return;
    if (std::unique_ptr<ICSObjectConnAction> action{
            m_appFactory->getObjectConnActionFactory()->create(serverKind(), m_context)}) {
        action->cancelSession(m_model->object->getParent(), session);
    }
}

std::int32_t CSTableViewForm::firstPage() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.firstPage(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::lastPage() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.lastPage(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::nextPage() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.nextPage(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::previousPage() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.previousPage(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::goToPage(std::int32_t page) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.goToPage(m_model.get(), page); }, true);
}
std::int32_t CSTableViewForm::firstRow() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.firstRecord(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::lastRow() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.lastRecord(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::nextRow() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.nextRecord(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::previousRow() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.previousRecord(m_model.get()); }, true);
}
std::int32_t CSTableViewForm::goToRow(std::int64_t row) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.goToRecord(m_model.get(), row); }, true);
}

std::int32_t CSTableViewForm::setPaging(bool usePaging, std::int32_t recordsPerPage) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.setLimit(m_model.get(), usePaging, recordsPerPage); });
}

std::int32_t CSTableViewForm::setRecordsPerPage(std::int32_t recordsPerPage) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.setRecordsPerPage(m_model.get(), recordsPerPage); });
}

std::int32_t CSTableViewForm::applyFilter() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.applyFilter(m_model.get()); });
}

std::int32_t CSTableViewForm::clearFilter() {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.clearFilters(m_model.get()); });
}

std::int32_t CSTableViewForm::saveFilterProfile(const std::string& name) {
    std::unique_ptr<ICSTableViewFilterProfile> profiles(m_filterProfileFactory->createFilterProfileService());
    if (profiles == nullptr) return 0;
    const std::int32_t code = profiles->saveFilterProfile(m_model.get(), name);
    if (code <= 0) profiles->loadFilterProfileNames(m_model.get());
    return code;
}

std::int32_t CSTableViewForm::loadFilterProfile(const std::string& name) {
    std::unique_ptr<ICSTableViewFilterProfile> profiles(m_filterProfileFactory->createFilterProfileService());
    return profiles != nullptr ? profiles->loadFilterProfile(m_model.get(), name) : 0;
}

std::int32_t CSTableViewForm::deleteFilterProfile(const std::string& name) {
    std::unique_ptr<ICSTableViewFilterProfile> profiles(m_filterProfileFactory->createFilterProfileService());
    if (profiles == nullptr) return 0;
    const std::int32_t code = profiles->deleteFilterProfile(m_model.get(), name);
    if (code <= 0) profiles->loadFilterProfileNames(m_model.get());
    return code;
}

ICSTableViewForm* CSTableViewForm::foreignKeyForm(std::int32_t column) {
    CMReferenceTableViewForm* entry = m_model->foreignKeyFormAt(column);
    return entry != nullptr ? dynamic_cast<ICSTableViewForm*>(entry->getForm()) : nullptr;
}

std::int32_t CSTableViewForm::setSQLTextMode(bool on) {
    return withPreparer([&](ICSPrepareDataForm& p) { return p.setRawMode(m_model.get(), on); });
}

void CSTableViewForm::addRow() { manipulator()->addRow(); }
void CSTableViewForm::deleteRow(std::int32_t row) { manipulator()->deleteRow(row); }
void CSTableViewForm::updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) {
    manipulator()->updateData(column, row, data, length);
}
void CSTableViewForm::cancelCell(std::int32_t column, std::int32_t row) { manipulator()->cancelCell(column, row); }
void CSTableViewForm::cancelAll() { manipulator()->cancelAll(); }

std::int32_t CSTableViewForm::postAll() {
    std::unique_ptr<ICSManipulateDataForm> form = manipulator();
    if (form->isAutoBeginTransaction(findAncestorOfType<CMServer>(m_model->object))) {
        if (const std::int32_t code = beginTransaction(); code > 0) return code;
    }
    CMConnSession* session = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Read);
        session = m_model->session;
    }
    std::unique_ptr<ICSObjectConnAction> action;
    if (session == nullptr) {
        action.reset(m_appFactory->getObjectConnActionFactory()->create(serverKind(), m_context));
        if (action == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        if (const std::int32_t code = action->acquireSession(m_model->object, &session); code > 0) return code;
        if (session == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        m_model->session = session;
    }
    const std::int32_t code = form->postAll(m_model->object, session);
    if (action != nullptr) {
        action->releaseSession(m_model->object, session, false);
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        m_model->session = nullptr;
    }
    return code;
}

std::int32_t CSTableViewForm::beginTransaction() {
    if (!m_model->transactionsAvailable) return 0;
    CMConnSession* session = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Read);
        session = m_model->session;
    }
    const std::int32_t code = manipulator()->beginTransaction(session);
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        m_model->session = session;
    }
    if (code <= 0) {
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
            CSNotificationName::CMFormTransactionBegin, m_model.get(), nullptr);
    }
    return code;
}

std::int32_t CSTableViewForm::endTransaction(bool commit) {
    if (!m_model->transactionsAvailable) return 0;
    CMConnSession* session = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Read);
        session = m_model->session;
    }
    std::unique_ptr<ICSManipulateDataForm> form = manipulator();
    std::int32_t code = commit ? form->commitTransaction(session) : form->rollbackTransaction(session);
    {
        CSPropertyAccessorScope lock(m_appFactory, m_model.get(), Lock::Write);
        m_model->session = session;
    }
    if (code > 0) return code;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        commit ? CSNotificationName::CMFormTransactionCommit : CSNotificationName::CMFormTransactionRollback,
        m_model.get(), nullptr);
    if (!commit) code = refresh();
    return code;
}

std::int32_t CSTableViewForm::commitTransaction() { return endTransaction(true); }
std::int32_t CSTableViewForm::rollbackTransaction() { return endTransaction(false); }

void CSTableViewForm::queryTable() {
    CMBase* object = m_model->object;
    if (object == nullptr) return;
    std::string name;
    {
        CSPropertyAccessorScope lock(m_appFactory, object, Lock::Read);
        name = object->getName();
    }
    CMServer* server = findAncestorOfType<CMServer>(object);
    CMSchema* schema = findAncestorOfType<CMSchema>(object->getParent());
    const std::int32_t kind = server != nullptr ? server->getServerType() : 0;
    const int version = server != nullptr ? static_cast<int>(server->getServerVersion()) : 0;
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kind);
    auto quote = [&](const std::string& text) { return helper != nullptr ? helper->quoteIdentifier(text, version) : text; };

    CMQuery query;
    query.setParent(schema);
    auto* followUp = new CMQueryJumpFollowUpInfo;
    if (kind == 8) {
        followUp->query = "db.getCollection(" + quote(name) + ").find()";
    } else if (kind == 5) {
        followUp->query = "SELECT * FROM " + quote(schema != nullptr ? schema->getName() : std::string()) + "." + quote(name);
    } else {
        followUp->query = "SELECT * FROM " + quote(name);
    }
    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kJumpMaker, m_context));
    if (manager != nullptr) {
        std::unique_ptr<CMJump> jump(manager->createJump(&query, "", kQueryDesignForm, 0, followUp));
        if (jump != nullptr) {
            std::unique_ptr<ICSJumper> jumper(m_appFactory->getJumperFactory()->createJumper(m_context));
            if (jumper != nullptr) {
                if (const std::uint32_t code = jumper->jump(jump.get()); code != 0) {
                    m_appFactory->getErrorCenterFactory()->getShared()->removeError(static_cast<std::int32_t>(code));
                }
            }
        }
    } else {
        delete followUp;
    }
    query.setParent(nullptr);
}

ICSTableViewForm* CSTableViewFormFactory::createTableViewForm(CMContext* context, CMTableViewForm* model) {
    return new CSTableViewForm(m_appFactory, context, model);
}
