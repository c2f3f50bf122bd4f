// Failure reports of the services to the shared error centre.
#include "engine/runtime/CSErrorReport.h"

#include "engine/runtime/ICSErrorCenter.h"

namespace {

ICSErrorCenter* sharedErrorCenter(ICSAppFactory* appFactory) {
    if (appFactory == nullptr) return nullptr;
    ICSErrorCenterFactory* factory = appFactory->getErrorCenterFactory();
    return factory != nullptr ? factory->getShared() : nullptr;
}

}  // namespace

std::uint32_t reportEngineError(ICSAppFactory* appFactory, const std::string& code, const std::string& message) {
    ICSErrorCenter* center = sharedErrorCenter(appFactory);
    if (center == nullptr) return kErrorNotRecorded;
    std::int32_t number = center->addError(code, message);
    return number > 0 ? static_cast<std::uint32_t>(number) : kErrorNotRecorded;
}

void discardEngineError(ICSAppFactory* appFactory, std::uint32_t number) {
    if (number == 0 || number == kErrorNotRecorded) return;
    ICSErrorCenter* center = sharedErrorCenter(appFactory);
    if (center != nullptr) center->removeError(static_cast<std::int32_t>(number));
}
