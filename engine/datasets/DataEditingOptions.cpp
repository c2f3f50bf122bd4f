// Reading the data-editing options of the context above a model object.
#include "engine/datasets/DataEditingOptions.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"

namespace {

bool readOption(ICSPropertyAccessorFactory* accessors, CMBase* object, int property) {
    if (accessors == nullptr || object == nullptr) return false;
    CMContext* context = findAncestorOfType<CMContext>(object);
    if (context == nullptr) return false;
    std::unique_ptr<ICSPropertyAccessor> contextAccessor(accessors->createPropertyAccessor(context));
    if (contextAccessor == nullptr) return false;
    contextAccessor->beginRead();
    CMObject* options = contextAccessor->getObject(CMContext::PropCoreOptions, -1);
    contextAccessor->endLock();
    if (options == nullptr) return false;
    std::unique_ptr<ICSPropertyAccessor> optionsAccessor(accessors->createPropertyAccessor(options));
    if (optionsAccessor == nullptr) return false;
    optionsAccessor->beginRead();
    const bool value = optionsAccessor->getBool(property, -1);
    optionsAccessor->endLock();
    return value;
}

}  // namespace

bool readAutoBeginTransactionOption(ICSPropertyAccessorFactory* accessors, CMBase* object) {
    return readOption(accessors, object, CMOptions::PropAutoBeginTransaction);
}

bool readRefreshPostedRowsOption(ICSPropertyAccessorFactory* accessors, CMBase* object) {
    return readOption(accessors, object, CMOptions::PropStarted);
}
