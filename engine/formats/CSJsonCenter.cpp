// The JSON centre: readers share a file, a reader that will write it back takes it alone, and writes go through
// the service's safe save.
#include "engine/formats/CSJsonCenter.h"

#include "engine/formats/CSJsonService.h"
#include "engine/runtime/ICSSyncLockCenter.h"

namespace {

ICSSyncLockCenter* sharedLockCenter(ICSAppFactory* appFactory) {
    ICSSyncLockCenterFactory* factory = appFactory ? appFactory->getSyncLockCenterFactory() : nullptr;
    return factory ? factory->getShared() : nullptr;
}

std::uint64_t keyOf(const void* token) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(token)); }

}  // namespace

CSJsonCenter::CSJsonCenter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    ICSJsonServiceFactory* factory = appFactory ? appFactory->getJsonServiceFactory() : nullptr;
    m_service.reset(factory ? factory->create() : new CSJsonService(appFactory));
}

CSJsonCenter::~CSJsonCenter() = default;

CSJsonCenter::Token* CSJsonCenter::tokenFor(const std::string& path, bool make) {
    std::lock_guard guard(m_tokensLock);
    auto it = m_tokens.find(path);
    if (it != m_tokens.end()) return it->second.get();
    if (!make) return nullptr;
    return m_tokens.emplace(path, std::make_unique<Token>(kTakenShared)).first->second.get();
}

std::uint32_t CSJsonCenter::take(const std::string& path, bool alone, COJson** document) {
    Token* token = tokenFor(path, true);
    if (ICSSyncLockCenter* locks = sharedLockCenter(m_appFactory)) {
        if (alone) {
            locks->lockWrite(keyOf(token));
        } else {
            locks->lockRead(keyOf(token));
        }
    }
    token->store(alone ? kTakenAlone : kTakenShared);
    return m_service->readFileSafely(path, document);
}

std::uint32_t CSJsonCenter::readLocked(const std::string& path, COJson** document) {
    return take(path, false, document);
}

std::uint32_t CSJsonCenter::readForUpdate(const std::string& path, COJson** document) {
    return take(path, true, document);
}

std::uint32_t CSJsonCenter::save(COJson* document, const std::string& path, bool overwrite) {
    return m_service->saveFileSafely(document, path, overwrite);
}

void CSJsonCenter::release(const std::string& path) {
    Token* token = tokenFor(path, false);
    ICSSyncLockCenter* locks = sharedLockCenter(m_appFactory);
    if (token == nullptr || locks == nullptr) return;
    const std::uint64_t key = keyOf(token);
    if (token->load() == kTakenAlone) {
        if (locks->isWriteLocked(key)) locks->unlockWrite(key);
    } else {
        if (locks->isReadLocked(key)) locks->unlockRead(key);
    }
}
