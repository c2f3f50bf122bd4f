// The design forms' base.
#include "engine/session/CSDesignForm.h"

#include <memory>

#include "engine/accessors/conditions/CSRelatedPropertiesConsultor.h"
#include "engine/accessors/versions/ICSVersionPropertySupport.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/save/ICSObjectSave.h"
#include "engine/fetchers/ICSMiscFetcher.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// The model kinds whose designed objects are recorded as recently opened (the rest are never made by a factory of
// this engine, or keep their own recent records).
bool recordsRecentObjects(std::int32_t modelType) {
    switch (modelType) {
        case 99:
        case 100:
        case 142:
        case 264:
        case 271:
        case 308:
        case 513:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<CSPrepareForm> prepareFormFor(ICSAppFactory* appFactory, std::int32_t type, CMContext* context) {
    if (appFactory == nullptr) return nullptr;
    return std::unique_ptr<CSPrepareForm>(appFactory->getPrepareFormFactory()->createPrepareForm(type, context));
}

std::int32_t noPrepareForm(ICSAppFactory* appFactory, std::int32_t type) {
    return static_cast<std::int32_t>(reportEngineError(
        appFactory, "", "Objects of this kind (" + std::to_string(type) + ") cannot be designed."));
}

// The generation parameter of the model: kind and version of the server above the editing object, source and
// target version the version the preparation recorded.
CMSQLGenParam genParamOf(const CMDesignForm& model) {
    CMSQLGenParam param;
    param.serverType = model.serverAttribute();
    param.serverVersionNumber = model.serverVersion();
    param.setServerVersion(static_cast<int>(model.getServerVersion()));
    return param;
}

}  // namespace

CSDesignForm::CSDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignForm* model)
    : CSForm(appFactory, context), m_model(model) {}

CSDesignForm::~CSDesignForm() {
    if (m_model == nullptr) return;
    ICSGarbageCenter* garbage = m_appFactory != nullptr ? m_appFactory->getGarbageCenterFactory()->getShared() : nullptr;
    if (garbage != nullptr) {
        garbage->addGarbage(m_model);
    } else {
        delete m_model;
    }
}

ICSDesignForm* CSDesignForm::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMDesignForm>(ObjectType::CMDesignForm);
    auto* form = new CSDesignForm(appFactory, context, model.get());
    model.release();
    return form;
}

CMForm* CSDesignForm::getModel() { return m_model; }

void CSDesignForm::recordBaselineAsRecent() {
    if (m_model == nullptr || m_model->isNew() || !recordsRecentObjects(m_model->getObjectType())) return;
    auto* baseline = dynamic_cast<CMBase*>(m_model->getBaselineObject());
    if (baseline != nullptr) recordRecentObject("", baseline, kRecentFormKind, 0);
}

std::int32_t CSDesignForm::open() {
    if (const std::int32_t code = CSForm::open()) return code;
    recordBaselineAsRecent();
    return 0;
}

std::int32_t CSDesignForm::close() {
    recordBaselineAsRecent();
    if (m_model != nullptr) m_model->objectChangedCallback = nullptr;
    return CSForm::close();
}

std::int32_t CSDesignForm::prepareWithDuplicateObject(CMBase* object) {
    if (object == nullptr) return noPrepareForm(m_appFactory, -1);
    auto prepare = prepareFormFor(m_appFactory, object->getObjectType(), m_context);
    if (prepare == nullptr) return noPrepareForm(m_appFactory, object->getObjectType());
    return prepare->prepareDuplicate(this, object);
}

std::int32_t CSDesignForm::prepareWithExistingObject(CMBase* object) {
    if (object == nullptr) return noPrepareForm(m_appFactory, -1);
    auto prepare = prepareFormFor(m_appFactory, object->getObjectType(), m_context);
    if (prepare == nullptr) return noPrepareForm(m_appFactory, object->getObjectType());
    return prepare->prepareExisting(this, object);
}

std::int32_t CSDesignForm::prepareNew(CMBase* parent, std::int32_t objectType) {
    auto prepare = prepareFormFor(m_appFactory, objectType, m_context);
    if (prepare == nullptr) return noPrepareForm(m_appFactory, objectType);
    return prepare->prepareNew(this, parent);
}

std::int32_t CSDesignForm::fetch() {
    auto* designed = m_model != nullptr ? dynamic_cast<CMBase*>(m_model->getDesignedObject()) : nullptr;
    if (designed == nullptr) return 0;
    auto prepare = prepareFormFor(m_appFactory, designed->getObjectType(), m_context);
    if (prepare == nullptr) return noPrepareForm(m_appFactory, designed->getObjectType());
    return prepare->fetchDesignedObject(this);
}

std::int32_t CSDesignForm::save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) {
    std::int32_t state = kSaveStateNothing;
    if (refreshResult != nullptr) *refreshResult = 0;
    if (status != nullptr) *status = state;
    auto* editing = m_model != nullptr ? dynamic_cast<CMBase*>(m_model->getEditingObject()) : nullptr;
    if (editing == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "The designer holds no object to save."));
    }
    const bool wasNew = m_model->isNew();
    const std::int32_t type = editing->getObjectType();
    std::unique_ptr<ICSObjectSave> saver(m_appFactory->getObjectSaveFactory()->createObjectSave(type, m_context));
    if (saver == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "Objects of this kind cannot be saved from a designer."));
    }
    const std::int32_t code = saver->save(m_model, saveAsNew, state);
    saver.reset();
    if (status != nullptr) *status = state;
    if (state == kSaveStateComplete || state == kSaveStatePartial) {
        // After a partial save too: the designer must show what the server now holds. The editing copy keeps the
        // user's changes unless everything was saved.
        auto prepare = prepareFormFor(m_appFactory, type, m_context);
        const std::int32_t refreshed =
            prepare != nullptr ? prepare->reprepareAfterSave(this, state == kSaveStateComplete) : 0;
        if (refreshResult != nullptr) *refreshResult = refreshed;
    }
    if (wasNew && !m_model->isNew() && m_model->getObjectType() == ObjectType::CMDesignForm) {
        if (auto* baseline = dynamic_cast<CMBase*>(m_model->getBaselineObject()))
            recordRecentObject("", baseline, kRecentFormKind, 0);
    }
    return code;
}

std::int32_t CSDesignForm::obtainChangesSQL(bool saveAsNew, std::string name, std::string& sql) {
    sql.clear();
    auto* editing = m_model != nullptr ? dynamic_cast<CMBase*>(m_model->getEditingObject()) : nullptr;
    if (editing == nullptr) return 0;
    std::unique_ptr<ICSObjectSaveInRemote> saver(
        m_appFactory->getObjectSaveFactory()->createObjectSaveInRemote(editing->getObjectType(), m_context));
    if (saver == nullptr) return 0;
    return saver->obtainSQLPreview(m_model, saveAsNew, name, sql);
}

std::set<std::int32_t> CSDesignForm::obtainVersionSupportedProperties(std::int32_t objectType) {
    if (m_model == nullptr) return {};
    CMSQLGenParam param = genParamOf(*m_model);
    std::unique_ptr<ICSVersionPropertySupport> support(
        m_appFactory->getVersionPropertySupportFactory()->createVersionPropertySupport(objectType, &param));
    if (support == nullptr) return {};
    return support->obtainSupportedProperties();
}

std::set<std::int32_t> CSDesignForm::obtainRelatedSupportedProperties(CMBase* object) {
    if (m_model == nullptr || object == nullptr) return {};
    CMSQLGenParam param = genParamOf(*m_model);
    std::unique_ptr<ICSRelatedPropertiesConsultor> consultor(
        m_appFactory->getRelatedPropertiesConsultorFactory()->createRelatedPropertiesConsultor(object->getObjectType(),
                                                                                              &param));
    if (consultor == nullptr) return {};
    return consultor->consultSupportedProperties(object);
}

std::vector<CSDesignFormListEntry> CSDesignForm::obtainList(std::int32_t listKind, bool refresh,
                                                            STMiscParams* argument) {
    std::vector<CSDesignFormListEntry> entries;
    auto* editing = m_model != nullptr ? dynamic_cast<CMBase*>(m_model->getEditingObject()) : nullptr;
    std::unique_ptr<ICSMiscFetcher> fetcher(m_appFactory->getMiscFetcherFactory()->createFetcher(listKind, m_context));
    if (fetcher == nullptr) return entries;
    CSMiscResultList list;
    if (fetcher->fetchMiscInfo(editing, listKind, refresh, argument, list) != 0) return entries;
    for (const STMiscResult& item : list) entries.push_back({item.name, item.value});
    return entries;
}

bool CSDesignForm::isNameAvailable(const std::string& name) {
    auto* baseline = m_model != nullptr ? dynamic_cast<CMBase*>(m_model->getBaselineObject()) : nullptr;
    if (baseline == nullptr) return false;
    CMHolder* holder = findAncestorOfType<CMHolder>(baseline->getParent());
    if (holder == nullptr) return true;
    std::unique_ptr<CMBase> candidate(baseline->copy());
    if (candidate == nullptr) return false;
    candidate->name = name;
    // The kind's namer knows what makes two of its objects clash (a routine's signature, a trigger's table); a kind
    // without one compares the holder's children of the kind by their key.
    std::unique_ptr<ICSObjectNamer> namer(m_appFactory->getObjectNamerFactory()->create(candidate->getObjectType()));
    if (namer != nullptr) return namer->isNameAvailable(candidate.get(), holder);
    return holder->findObject(candidate->getObjectType(), candidate->getUniqueIdentifier()) == nullptr;
}

CMObject* CSDesignForm::getDesignedObject() { return m_model != nullptr ? m_model->getDesignedObject() : nullptr; }

CMObject* CSDesignForm::getEditingObject() { return m_model != nullptr ? m_model->getEditingObject() : nullptr; }

void CSDesignForm::setPreparedCallback(PreparedCallback callback) {
    if (m_model != nullptr) m_model->objectChangedCallback = std::move(callback);
}
