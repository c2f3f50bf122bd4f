#include "engine/fetchers/CSProfileFetcher.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/StringTransform.h"

namespace {

CODateTime toDateTime(const STDateTime& time) {
    return CODateTime{time.year, time.month, time.day, time.hour, time.minute, time.second, time.milliseconds, 0, 0};
}

}  // namespace

std::string CSProfileFetcher::_profileFolderOf(CMObject* holder) {
    auto* base = dynamic_cast<CMBase*>(holder);
    CMServer* server = findAncestorOfType<CMServer>(base);
    if (server == nullptr) return {};
    CMServerSettings* settings = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        settings = server->getServerSettings();
    }
    if (settings == nullptr) return {};
    std::string folder;
    {
        CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
        folder = settings->getSavePath();
    }
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    const auto append = [&](CMBase* level) {
        if (level == nullptr) return;
        CSPropertyAccessorScope lock(m_appFactory, level, CSPropertyAccessorScope::Lock::Read);
        folder = files->appendPathComponent(folder, encodePathComponent(level->name));
    };
    append(findAncestorOfType<CMCatalog>(base));
    append(findAncestorOfType<CMSchema>(base));
    return folder;
}

std::int32_t CSProfileFetcher::fetchFiles(CMObject* holder) {
    auto* base = dynamic_cast<CMBase*>(holder);
    const char* event = dynamic_cast<CMServer*>(base) != nullptr    ? CSNotificationName::ServerObjectListFetched
                        : dynamic_cast<CMCatalog*>(base) != nullptr ? CSNotificationName::CatalogObjectListFetched
                        : dynamic_cast<CMSchema*>(base) != nullptr  ? CSNotificationName::SchemaObjectListFetched
                                                                    : "";
    std::int32_t code = 0;
    const std::int32_t listId = _obtainProfileListProperty(holder);
    const std::string folder = _profileFolderOf(holder);
    // A holder under no server has no settings folder, and one that keeps no list of the kind has nothing to fill.
    if (base != nullptr && listId >= 0 && !folder.empty()) {
        code = _fetchObjectListWithAvailableExtChecking(holder, {folder}, _obtainProfileExtensions(), listId,
                                                        _obtainProfileObjectType());
    }
    if (m_fetchOption != 0) {
        std::int32_t type = _obtainProfileObjectType();
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(event, holder, &type);
    }
    return code;
}

void CSProfileFetcher::_assignFileToObject(CMObject* object, const std::string& stem, const std::string&,
                                           const std::string& path, const STDateTime& creation,
                                           const STDateTime& modification, const STDateTime&, std::int64_t size) {
    auto* profile = dynamic_cast<CMProfile*>(object);
    if (profile == nullptr) return;
    profile->name = stem;
    profile->setPath(path);
    profile->createdDate = toDateTime(creation);
    profile->modifiedDate = toDateTime(modification);
    profile->setFileSize(size);
}
