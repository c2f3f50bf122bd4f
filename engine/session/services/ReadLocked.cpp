// Locked reads of model objects.
#include "engine/session/services/ReadLocked.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"

void readLocked(ICSAppFactory* appFactory, CMObject* object, const std::function<void()>& read) {
    std::unique_ptr<ICSPropertyAccessor> accessor(
        object != nullptr ? appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object) : nullptr);
    if (accessor == nullptr) {
        read();
        return;
    }
    accessor->beginRead();
    read();
    accessor->endLock();
}
