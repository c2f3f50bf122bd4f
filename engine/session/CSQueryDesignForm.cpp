// The query tab's engine form, the prepare form of saved queries and the saved-query file fetcher.
#include "engine/session/CSQueryDesignForm.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSManipulateDataForm.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

using Scope = CSPropertyAccessorScope;

constexpr std::int32_t kQueryKind = 377;
constexpr std::int32_t kDocumentServer = 8;

bool isSchemaCode(std::int32_t code) { return code >= 402 && code <= 408; }
bool isDatabaseCode(std::int32_t code) { return code == 21 || code == 22; }
bool isServerCode(std::int32_t code) { return code >= 413 && code <= 420 && code != 416; }

// A name that holds "/" or NUL would put the file outside its holder's folder.
bool isUsableName(const std::string& name) { return name.find('/') == std::string::npos && name.find('\0') == std::string::npos; }

}  // namespace

// The form.

CSQueryDesignForm::CSQueryDesignForm(ICSAppFactory* appFactory, CMContext* context, CMQueryDesignForm* model)
    : CSDesignForm(appFactory, context, model), CSDesignFormRecoverable(appFactory, context, model) {}

CSQueryDesignForm::~CSQueryDesignForm() { delete m_executionForm; }

ICSDesignForm* CSQueryDesignForm::make(ICSAppFactory* appFactory, CMContext* context) {
    return static_cast<CSDesignForm*>(new CSQueryDesignForm(appFactory, context, new CMQueryDesignForm()));
}

CMQueryDesignForm* CSQueryDesignForm::queryModel() const { return static_cast<CMQueryDesignForm*>(m_model); }

CMQuery* CSQueryDesignForm::workingQuery() const {
    return m_model != nullptr ? dynamic_cast<CMQuery*>(m_model->editedObject) : nullptr;
}

std::int32_t CSQueryDesignForm::registerError(const std::string& message) {
    return m_appFactory->getErrorCenterFactory()->getShared()->addError("", message);
}

void CSQueryDesignForm::rememberRecent() {
    if (m_model == nullptr || m_model->designMode == CMDesignForm::DesignNew) return;
    if (m_model->getObjectType() != ObjectType::CMQueryDesignForm) return;
    auto* saved = dynamic_cast<CMBase*>(m_model->uneditedObject);
    if (saved != nullptr) recordRecentObject("", saved, kFormKind, 0);
}

std::int32_t CSQueryDesignForm::open() {
    CSForm::open();
    if (m_model->designMode != CMDesignForm::DesignNew) {
        rememberRecent();
        return 0;
    }
    return recover(std::vector<std::string>{}, false);
}

std::int32_t CSQueryDesignForm::close() {
    {
        std::lock_guard<std::mutex> guard(m_executionFormLock);
        if (m_executionForm != nullptr) m_executionForm->close();
    }
    CMQueryDesignForm* model = queryModel();
    {
        Scope lock(m_appFactory, model, Scope::Lock::Write);
        model->resultOfDatasetMap().clear();
        model->resultRecords.clear();
        model->deleteResults(false);
        model->deleteResults(true);
    }
    endAutoSave();
    model->objectChangedCallback = {};
    rememberRecent();
    CSForm::close();
    return 0;
}

std::int32_t CSQueryDesignForm::fetch() {
    if (m_model->designedObject != nullptr) {
        std::unique_ptr<CSPrepareForm> prepare(m_appFactory->getPrepareFormFactory()->createPrepareForm(kQueryKind, m_context));
        if (prepare != nullptr) {
            if (std::int32_t code = prepare->fetchDesignedObject(this)) return code;
        }
    }
    bool loaded = false;
    std::string loadError;
    CMQueryDesignForm* model = queryModel();
    CMQuery* query = workingQuery();
    if (model->loadCallback && query != nullptr) loaded = model->loadCallback(query->getPath(), loadError);
    bool hasRecovery = false;
    std::string recoveryError;
    const bool recovered = recoverItems(&hasRecovery, &recoveryError);
    if (!hasRecovery) {
        if (loaded) {
            beginAutoSaveAsync();
            return 0;
        }
        return registerError(loadError.empty() ? "Failed to load" : loadError);
    }
    if (recovered) {
        beginAutoSaveAsync();
        return 0;
    }
    return registerError(recoveryError.empty() ? "Failed to recover" : recoveryError);
}

std::string CSQueryDesignForm::queryFilePath(CMBase* holder, const std::string& name) {
    std::string folder;
    if (holder != nullptr) {
        std::unique_ptr<ICSObjectPathProvider> provider(
            m_appFactory->getObjectPathProviderFactory()->create(holder->getObjectType()));
        folder = provider != nullptr ? provider->obtainSettingsPath(holder) : std::string();
    }
    const bool document = holder != nullptr && holder->getServerType() == kDocumentServer;
    const std::string file = name + (document ? ".js" : ".sql");
    if (folder.empty()) return "/" + file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool CSQueryDesignForm::isNameAvailable(const std::string& name, CMBase* holder) {
    Scope lock(m_appFactory, m_context, Scope::Lock::Read);
    CMQueryHolder* queries = nullptr;
    if (auto* schema = dynamic_cast<CMSchema*>(holder)) {
        queries = schema;
    } else if (auto* catalog = dynamic_cast<CMCatalog*>(holder)) {
        queries = catalog;
    } else if (auto* server = dynamic_cast<CMServer*>(holder)) {
        queries = server;
    }
    if (queries == nullptr) return false;
    if (name.empty()) return true;
    if (!isUsableName(name)) return false;
    if (queries->findQuery(name) != nullptr) return false;
    std::ifstream file(queryFilePath(holder, name));
    return !file.is_open();
}

std::int32_t CSQueryDesignForm::saveWithName(const std::string& name) {
    CMQuery* query = workingQuery();
    if (query != nullptr && query->isExternal) return 1;
    CMHolder* holder = findAncestorOfType<CMHolder>(query);
    return isNameAvailable(name, holder) ? 1 : 0;
}

std::int32_t CSQueryDesignForm::save(bool, std::int32_t* state, std::int32_t* secondError) {
    CMQuery* query = workingQuery();
    std::int32_t result = 0;
    if (query != nullptr && query->isExternal) {
        result = saveToFile(query->getPath());
    } else {
        result = saveToHolder(findAncestorOfType<CMHolder>(query), query != nullptr ? query->name : std::string(),
                              secondError);
    }
    if (state != nullptr) *state = result != 0 ? 2 : 0;
    return result;
}

std::int32_t CSQueryDesignForm::saveToHolder(CMBase* holder, const std::string& requestedName,
                                             std::int32_t* secondError) {
    if (secondError != nullptr) *secondError = 0;
    CMQueryDesignForm* model = queryModel();
    CMQuery* query = workingQuery();
    if (query == nullptr) return registerError("Failed to save");
    std::unique_ptr<Scope> lock = std::make_unique<Scope>(m_appFactory, m_context, Scope::Lock::Write);
    std::string name = requestedName;
    if (name.empty()) {
        Scope read(m_appFactory, query, Scope::Lock::Read);
        name = read->getString(0, -1);
    }
    const bool cloud = query->isCloudFile();
    if (!isUsableName(name)) return registerError(CSQueryDesignForm::kInvalidQueryName);
    if (!model->saveCallback) return registerError("Failed to save");
    const std::string path = queryFilePath(holder, name);
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    const std::string folder = files->parentPath(path);
    if (!folder.empty() && !files->isDirectory(folder)) {
        if (std::uint32_t code = files->createDirectory(folder)) return static_cast<std::int32_t>(code);
    }
    std::string errorText;
    if (!model->saveCallback(path, errorText)) {
        lock.reset();
        return registerError(errorText);
    }
    query->name = name;
    query->setPath(path);
    query->setParent(holder);
    std::int32_t refreshed = 0;
    {
        std::unique_ptr<CSPrepareForm> prepare(m_appFactory->getPrepareFormFactory()->createPrepareForm(kQueryKind, m_context));
        if (prepare != nullptr) refreshed = prepare->reprepareAfterSave(this, true);
    }
    if (secondError != nullptr) *secondError = refreshed;
    if (refreshed != 0) return 0;
    rememberRecent();
    lock.reset();
    if (cloud) {
        ICSDivururCloudCenter* centre = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(m_context);
        const std::int32_t code = centre != nullptr ? centre->updateFile(dynamic_cast<CMBase*>(m_model->designedObject)) : 0;
        if (code != 0) m_appFactory->getErrorCenterFactory()->getShared()->removeError(code);
    }
    autoSaveNow();
    return 0;
}

void CSQueryDesignForm::bindOutsideFile(const std::string& path, bool setModeAndVersion) {
    auto* query = new CMQuery();
    query->isExternal = true;
    query->setPath(path);
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    if (m_model->ownsCopies) {
        if (m_model->uneditedObject != nullptr) garbage->addGarbage(m_model->uneditedObject);
        if (m_model->editedObject != nullptr && m_model->editedObject != m_model->uneditedObject)
            garbage->addGarbage(m_model->editedObject);
    }
    m_model->ownsCopies = true;
    m_model->uneditedObject = query;
    m_model->editedObject = query->copy();
    m_model->designedObject = nullptr;
    if (setModeAndVersion) {
        m_model->designMode = CMDesignForm::DesignExisting;
        CMServer* server = findAncestorOfType<CMServer>(query);
        m_model->preparedServerVersion = server != nullptr ? static_cast<std::int64_t>(server->getServerVersion()) : 0;
    }
    if (m_model->objectChangedCallback) m_model->objectChangedCallback(this, m_model->editedObject);
    m_model->prepared = true;
    m_model->modified = false;
}

std::int32_t CSQueryDesignForm::saveToFile(const std::string& requestedPath) {
    CMQueryDesignForm* model = queryModel();
    std::unique_ptr<Scope> lock = std::make_unique<Scope>(m_appFactory, m_context, Scope::Lock::Write);
    CMQuery* query = workingQuery();
    std::string path = requestedPath;
    if (path.empty() && query != nullptr) path = query->getPath();
    if (!model->saveCallback) return registerError("Failed to save");
    std::string errorText;
    if (!model->saveCallback(path, errorText)) {
        lock.reset();
        return registerError(errorText);
    }
    if (query != nullptr) query->setParent(nullptr);
    bindOutsideFile(path, false);
    rememberRecent();
    lock.reset();
    autoSaveNow();
    return 0;
}

std::int32_t CSQueryDesignForm::openExternalFile(const std::string& path) {
    bindOutsideFile(path, true);
    rememberRecent();
    return 0;
}

ICSExecuteQueryDesignForm* CSQueryDesignForm::heldExecutionForm() {
    std::lock_guard<std::mutex> guard(m_executionFormLock);
    CMQueryDesignForm* model = queryModel();
    if (m_executionForm != nullptr && model->previousTargetHolder != nullptr &&
        model->previousTargetHolder != model->targetHolder) {
        m_executionForm->close();
        delete m_executionForm;
        m_executionForm = nullptr;
        model->previousTargetHolder = nullptr;
    }
    if (m_executionForm == nullptr) m_executionForm = m_appFactory->getExecuteQueryDesignFormFactory()->create(model, m_context);
    return m_executionForm;
}

void CSQueryDesignForm::run() {
    if (ICSExecuteQueryDesignForm* form = heldExecutionForm()) form->run();
}

void CSQueryDesignForm::explain() {
    if (ICSExecuteQueryDesignForm* form = heldExecutionForm()) form->explain();
}

void CSQueryDesignForm::stop() {
    // Only the form a run or explain uses can have anything to stop; a target change never replaces it here.
    std::lock_guard<std::mutex> guard(m_executionFormLock);
    if (m_executionForm != nullptr) m_executionForm->stop();
}

template <class Call>
void CSQueryDesignForm::withNewExecutionForm(Call&& call) {
    std::unique_ptr<ICSExecuteQueryDesignForm> form(
        m_appFactory->getExecuteQueryDesignFormFactory()->create(queryModel(), m_context));
    if (form != nullptr) call(form.get());
}

void CSQueryDesignForm::movePriorRecord(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->movePriorRecord(dataset); });
}
void CSQueryDesignForm::moveNextRecord(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->moveNextRecord(dataset); });
}
void CSQueryDesignForm::moveFirstRecord(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->moveFirstRecord(dataset); });
}
void CSQueryDesignForm::moveLastRecord(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->moveLastRecord(dataset); });
}
void CSQueryDesignForm::moveToRecord(CMDataset* dataset, std::int64_t record) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->moveToRecord(dataset, record); });
}
void CSQueryDesignForm::goToPage(CMDataset* dataset, std::int32_t page) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->goToPage(dataset, page); });
}
std::int64_t CSQueryDesignForm::pageCount(CMDataset* dataset, std::int64_t limit) {
    std::int64_t count = 0;
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { count = form->pageCount(dataset, limit); });
    return count;
}
void CSQueryDesignForm::previousPage(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->previousPage(dataset); });
}
void CSQueryDesignForm::nextPage(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->nextPage(dataset); });
}
void CSQueryDesignForm::firstPage(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->firstPage(dataset); });
}
void CSQueryDesignForm::lastPage(CMDataset* dataset) {
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->lastPage(dataset); });
}

namespace {

// The position of the dataset's result among the run results when every per-result page setting has an entry
// there; -1 otherwise.
std::int64_t limitIndex(CMQueryDesignForm* model, CMDataset* dataset) {
    CMSQLResult* result = model->findResultOfDataset(dataset);
    const auto& items = model->results.items();
    auto found = std::find(items.begin(), items.end(), result);
    if (result == nullptr || found == items.end()) return -1;
    const auto index = static_cast<std::size_t>(found - items.begin());
    if (index >= model->limitOn.size() || index >= model->pageLimits.size() || index >= model->pageNumbers.size())
        return -1;
    return static_cast<std::int64_t>(index);
}

}  // namespace

void CSQueryDesignForm::applyLimit(CMDataset* dataset, bool on, std::int64_t count) {
    CMQueryDesignForm* model = queryModel();
    {
        Scope lock(m_appFactory, model, Scope::Lock::Write);
        const std::int64_t index = limitIndex(model, dataset);
        if (index < 0 || model->limitOn[index] == on) return;
        model->limitOn[index] = on;
        model->pageLimits[index] = count;
        model->pageNumbers[index] = 1;
    }
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->applyLimit(dataset, on, count); });
}

void CSQueryDesignForm::setLimit(CMDataset* dataset, std::int64_t count) {
    CMQueryDesignForm* model = queryModel();
    {
        Scope lock(m_appFactory, model, Scope::Lock::Write);
        const std::int64_t index = limitIndex(model, dataset);
        if (index < 0 || count < 1 || model->pageLimits[index] == count) return;
        model->pageLimits[index] = count;
        model->pageNumbers[index] = 1;
    }
    withNewExecutionForm([&](ICSExecuteQueryDesignForm* form) { form->setLimit(dataset, count); });
}

void CSQueryDesignForm::setSaveHolder(CMHolder* holder) {
    if (CMQuery* query = workingQuery()) query->CMBase::setParent(holder);
}

void CSQueryDesignForm::setParameterValuesCallback(ParameterValuesCallback callback) {
    queryModel()->parameterValuesCallback = std::move(callback);
}

void CSQueryDesignForm::setSaveCallback(FileCallback callback) {
    if (auto* model = dynamic_cast<CMQueryDesignForm*>(m_model)) model->saveCallback = std::move(callback);
}

void CSQueryDesignForm::setLoadCallback(FileCallback callback) {
    if (auto* model = dynamic_cast<CMQueryDesignForm*>(m_model)) model->loadCallback = std::move(callback);
}

// Grid edits of editable results go through a manipulate-data form over the result's origin table; a result
// without one is not editable and its edits change nothing.
template <class Call>
auto CSQueryDesignForm::withManipulateForm(CMDataset* dataset, Call&& call) {
    CMQueryDesignForm* model = queryModel();
    CMBase* table = model->findResultTable(dataset);
    CMHolder* holder = findAncestorOfType<CMHolder>(table);
    std::unique_ptr<ICSManipulateDataForm> form;
    if (table != nullptr) {
        form.reset(m_appFactory->getManipulateDataFormFactory()->createManipulateDataForm(
            m_context, holder != nullptr ? static_cast<CMObject*>(holder) : table, dataset));
    }
    return call(form.get(), table);
}

void CSQueryDesignForm::addRow(CMDataset* dataset) {
    withManipulateForm(dataset, [](ICSManipulateDataForm* form, CMBase*) {
        if (form != nullptr) form->addRow();
    });
}

void CSQueryDesignForm::deleteRow(CMDataset* dataset, std::int32_t row) {
    withManipulateForm(dataset, [row](ICSManipulateDataForm* form, CMBase*) {
        if (form != nullptr) form->deleteRow(row);
    });
}

void CSQueryDesignForm::updateValue(CMDataset* dataset, std::int32_t column, std::int32_t row, const char* bytes,
                                    std::int64_t length) {
    withManipulateForm(dataset, [&](ICSManipulateDataForm* form, CMBase*) {
        if (form != nullptr) form->updateData(column, row, bytes, static_cast<std::uint64_t>(length));
    });
}

void CSQueryDesignForm::cancelCell(CMDataset* dataset, std::int32_t column, std::int32_t row) {
    withManipulateForm(dataset, [&](ICSManipulateDataForm* form, CMBase*) {
        if (form != nullptr) form->cancelCell(column, row);
    });
}

void CSQueryDesignForm::cancelAll(CMDataset* dataset) {
    withManipulateForm(dataset, [](ICSManipulateDataForm* form, CMBase*) {
        if (form != nullptr) form->cancelAll();
    });
}

// Posted rows go through the session the query runs in.
std::int32_t CSQueryDesignForm::postAll(CMDataset* dataset) {
    CMConnSession* session = queryModel()->session;
    return withManipulateForm(dataset, [session](ICSManipulateDataForm* form, CMBase* table) -> std::int32_t {
        return form != nullptr ? form->postAll(table, session) : 0;
    });
}

// The prepare form of saved queries.

CSPrepareForm* CSPrepareFormQueryDesign::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormQueryDesign(appFactory, context);
}

CMBase* CSPrepareFormQueryDesign::newObject(CMBase* parent) {
    auto* query = new CMQuery();
    const std::int32_t code = parent != nullptr ? parent->getObjectType() : -1;
    if (isSchemaCode(code) || isDatabaseCode(code) || isServerCode(code) || code == 47) query->setParent(parent);
    return query;
}

std::int32_t CSPrepareFormQueryDesign::prepareNew(ICSForm* form, CMBase* parent) {
    return CSPrepareForm::prepareNew(form, parent);
}

CMBase* CSPrepareFormQueryDesign::obtainParentHolder(CMBase* object) {
    return object != nullptr ? object->getParent() : nullptr;
}

CMBase* CSPrepareFormQueryDesign::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    auto* working = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    if (holder == nullptr || working == nullptr) return nullptr;
    const std::int32_t code = holder->getObjectType();
    if (!isSchemaCode(code) && !isDatabaseCode(code) && !isServerCode(code)) return nullptr;
    auto* queries = dynamic_cast<CMQueryHolder*>(holder);
    return queries != nullptr ? queries->findQuery(working->name) : nullptr;
}

std::int32_t CSPrepareFormQueryDesign::reprepareAfterSave(ICSForm* form, bool refresh) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    CMBase* holder = obtainParentHolder(dynamic_cast<CMBase*>(model->editedObject));
    {
        std::unique_ptr<ICSFileFetcher> fetcher(m_appFactory->getFileFetcherFactory()->create(kQueryKind));
        if (fetcher != nullptr && holder != nullptr) {
            if (std::int32_t code = fetcher->fetchFiles(holder)) return code;
        }
    }
    CMBase* designed = findDesignedObject(holder, model);
    if (designed == nullptr) return 0;
    return adoptFound(form, model, designed, refresh);
}

// The saved-query file fetcher.

ICSFileFetcher* CSQueryFetcher::make(ICSAppFactory* appFactory) { return new CSQueryFetcher(appFactory); }

std::int32_t CSQueryFetcher::fetchFiles(CMObject* holder) {
    struct Row {
        std::int32_t code;
        const char* event;
        std::int32_t listId;
    };
    static constexpr Row kRows[] = {
        {21, CSNotificationName::CatalogObjectListFetched, 22}, {22, CSNotificationName::CatalogObjectListFetched, 53},
        {402, CSNotificationName::SchemaObjectListFetched, 5},  {403, CSNotificationName::SchemaObjectListFetched, 13},
        {404, CSNotificationName::SchemaObjectListFetched, 5},  {405, CSNotificationName::SchemaObjectListFetched, 4},
        {406, CSNotificationName::SchemaObjectListFetched, 8},  {407, CSNotificationName::SchemaObjectListFetched, 6},
        {408, CSNotificationName::SchemaObjectListFetched, 6},  {413, CSNotificationName::ServerObjectListFetched, 10},
        {414, CSNotificationName::ServerObjectListFetched, 8},  {415, CSNotificationName::ServerObjectListFetched, 10},
        {417, CSNotificationName::ServerObjectListFetched, 11}, {418, CSNotificationName::ServerObjectListFetched, 9},
        {419, CSNotificationName::ServerObjectListFetched, 9},  {420, CSNotificationName::ServerObjectListFetched, 11},
    };
    auto* base = dynamic_cast<CMBase*>(holder);
    if (base == nullptr) return 0;
    const char* event = "";
    std::int32_t listId = -1;
    for (const Row& row : kRows) {
        if (row.code == holder->getObjectType()) {
            event = row.event;
            listId = row.listId;
        }
    }
    std::int32_t result = 0;
    if (listId >= 0) {
        std::unique_ptr<ICSObjectPathProvider> provider(
            m_appFactory->getObjectPathProviderFactory()->create(holder->getObjectType()));
        const std::string folder = provider != nullptr ? provider->obtainSettingsPath(base) : std::string();
        const std::set<std::string> extensions{base->getServerType() == kDocumentServer ? "js" : "sql"};
        if (!folder.empty()) result = _fetchObjectList(holder, {folder}, extensions, listId, kQueryKind);
    }
    if (fetchOption() != 0) {
        std::int32_t kind = kQueryKind;
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(event, holder, &kind);
    }
    return result;
}

void CSQueryFetcher::_assignFileToObject(CMObject* object, const std::string& stem, const std::string&,
                                         const std::string& path, const STDateTime& creation,
                                         const STDateTime& modification, const STDateTime& access,
                                         std::int64_t size) {
    auto* query = dynamic_cast<CMQuery*>(object);
    if (query == nullptr) return;
    query->name = stem;
    query->setPath(path);
    query->creationTime = creation;
    query->modificationTime = modification;
    query->accessTime = access;
    query->size = size;
}
