// The JavaScript executor record.
#include "engine/model/CMJavaScriptExecutorInfo.h"

CMJavaScriptExecutorInfo* CMJavaScriptExecutorInfo::clone() const {
    auto* copy = new CMJavaScriptExecutorInfo(getObjectType());
    copy->firstLink = firstLink;
    copy->secondLink = secondLink;
    copy->firstCallback = firstCallback;
    return copy;
}

CMObject* CMJavaScriptExecutorInfo::lookUp(const std::string& name) const {
    if (secondLink == nullptr) return nullptr;
    auto found = secondLink->find(name);
    return found != secondLink->end() ? found->second : nullptr;
}
