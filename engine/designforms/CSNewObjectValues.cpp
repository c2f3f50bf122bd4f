// The starting values of a new model object.
#include "engine/designforms/CSNewObjectValues.h"

#include <memory>

#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CMObject.h"

void prepareNewObjectValues(ICSAppFactory* appFactory, CMBase* object, std::int64_t serverVersion) {
    if (appFactory == nullptr || object == nullptr) return;
    std::unique_ptr<ICSObjectValuePreparator> preparator(
        appFactory->getObjectValuePreparatorFactory()->create(object->getObjectType()));
    if (preparator != nullptr) preparator->prepareNewObject(object, serverVersion);
}
