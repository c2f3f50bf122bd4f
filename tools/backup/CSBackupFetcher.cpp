#include "tools/backup/CSBackupFetcher.h"

#include <memory>

#include "engine/model/CMSchema.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// The schema's list of backup files by its server kind; -1 for kinds that keep none.
std::int32_t backupListOf(std::int32_t serverKind) {
    switch (serverKind) {
        case 1: case 6: return 6;
        case 2: return 9;
        case 4: return 8;
        default: return -1;
    }
}

}  // namespace

std::int32_t CSBackupFetcher::fetchFiles(CMObject* holder) {
    auto* schema = dynamic_cast<CMSchema*>(holder);
    if (schema == nullptr) return 0;
    const std::int32_t listId = backupListOf(schema->getServerType());
    if (listId < 0) return 0;
    std::string folder;
    if (std::unique_ptr<ICSObjectPathProvider> paths{
            m_appFactory->getObjectPathProviderFactory()->create(schema->getObjectType())}) {
        folder = paths->obtainSettingsPath(schema);
    }
    std::unique_ptr<std::set<std::string>> extensions(availableExtensions());
    std::int32_t code = 0;
    if (!folder.empty()) {
        code = _fetchObjectListWithAvailableExtChecking(
            schema, {folder}, std::vector<std::string>(extensions->begin(), extensions->end()), listId,
            ObjectType::CMBackupFile);
    }
    if (m_fetchOption != 0) {
        std::int32_t type = ObjectType::CMBackupFile;
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
            std::string(CSNotificationName::SchemaObjectListFetched), schema, &type);
    }
    return code;
}

void CSBackupFetcher::_assignFileToObject(CMObject* object, const std::string& stem, const std::string&,
                                          const std::string& path, const STDateTime&, const STDateTime&,
                                          const STDateTime&, std::int64_t size) {
    auto* file = dynamic_cast<CMBackupFile*>(object);
    if (file == nullptr) return;
    file->name = stem;
    file->setPath(path);
    file->setFileSize(size);
}

std::set<std::string>* CSBackupFetcher_MAC::availableExtensions() {
    return new std::set<std::string>{"pmb", "psb", "psc", "kb3"};
}
