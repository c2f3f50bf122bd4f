// The maintain form.
#include "engine/designforms/maintain/CSMaintainForm.h"

#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/maintain/ICSObjectMaintainer.h"
#include "engine/designforms/misc/CSDesignFormServiceFactories.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMMaintainForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/FormTypes.h"

namespace {

constexpr char kNoMaintainer[] = "This kind of connection cannot be maintained.";

// The objects and the action of the model, read under its read lock; the accessor is handed back for the store.
std::unique_ptr<ICSPropertyAccessor> readModel(ICSAppFactory* appFactory, CMMaintainForm* model,
                                               std::vector<CMBase*>& objects, std::int32_t& action) {
    std::unique_ptr<ICSPropertyAccessor> accessor(
        appFactory->getPropertyAccessorFactory()->createPropertyAccessor(model));
    if (accessor == nullptr) return nullptr;
    accessor->beginRead();
    const std::int32_t count = accessor->getCount(CMMaintainForm::PropObjects);
    for (std::int32_t i = 0; i < count; ++i) {
        if (auto* object = dynamic_cast<CMBase*>(accessor->getObject(CMMaintainForm::PropObjects, i)))
            objects.push_back(object);
    }
    action = accessor->getInt(CMMaintainForm::PropAction, -1);
    accessor->endLock();
    return accessor;
}

}  // namespace

CSMaintainForm::CSMaintainForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t databaseKind)
    : m_model(new CMMaintainForm),
      m_appFactory(appFactory),
      m_context(context),
      m_maintainer(appFactory->getObjectMaintainerFactory()->create(context, databaseKind)) {}

CSMaintainForm::~CSMaintainForm() {
    delete m_model;
    delete m_maintainer;
}

CMForm* CSMaintainForm::getModel() { return m_model; }

std::int32_t CSMaintainForm::execute() {
    if (m_maintainer == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoMaintainer));
    std::vector<CMBase*> objects;
    std::int32_t action = 0;
    std::unique_ptr<ICSPropertyAccessor> accessor = readModel(m_appFactory, m_model, objects, action);
    if (accessor == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoMaintainer));
    CMSQLResult* result = nullptr;
    const std::int32_t code = m_maintainer->execute(objects, action, &result);
    if (code == 0 && result != nullptr) {
        accessor->beginWrite();
        accessor->setObject(CMMaintainForm::PropResult, result, -1);
        accessor->endLock();
    } else {
        // A failed run leaves the previous result in place.
        delete result;
    }
    return code;
}

void CSMaintainForm::fetchRowsCount() {
    if (m_maintainer == nullptr) return;
    std::vector<CMBase*> objects;
    std::int32_t action = 0;
    if (readModel(m_appFactory, m_model, objects, action) == nullptr) return;
    m_maintainer->fetchRowsCount(objects, action);
}

ICSMaintainForm* CSMaintainFormFactory::create(CMContext* context, std::int32_t databaseKind) {
    return new CSMaintainForm(m_appFactory, context, databaseKind);
}

std::int32_t CSMaintainFormFactory::databaseKindOfFormKind(std::int32_t formKind) {
    static constexpr std::int32_t kKinds[] = {1, 6, 2, 5, 3, 4};
    if (formKind < FormType::Maintain_MYSQL || formKind > FormType::Maintain_SQLITE) return 0;
    return kKinds[formKind - FormType::Maintain_MYSQL];
}
