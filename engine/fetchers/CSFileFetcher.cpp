#include "engine/fetchers/CSFileFetcher.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <map>
#include <memory>
#include <sys/stat.h>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMFile.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Whether the bytes are well-formed UTF-8 (names that are not cannot stand in the engine's texts).
bool isUTF8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The regular files of a folder (links, folders, other entries and names that are no UTF-8 left out), in the order
// the directory gives them. False when the folder exists but cannot be read; a missing folder reads as empty.
bool listRegularFiles(const std::string& folder, std::vector<std::string>& names) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return errno == ENOENT;
    while (dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !isUTF8(name)) continue;
        struct stat info {};
        if (::lstat(joinPath(folder, name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.push_back(name);
    }
    ::closedir(directory);
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string fileObjectKey(CMObject* object) {
    if (auto* file = dynamic_cast<CMFile*>(object)) return file->getPath();
    if (auto* named = dynamic_cast<CMBase*>(object)) return named->name;
    return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

CSFileFetcher::CSFileFetcher(ICSAppFactory* appFactory)
    : m_appFactory(appFactory), m_propertyAccessorFactory(appFactory->getPropertyAccessorFactory()) {}

std::int32_t CSFileFetcher::_fetchObjectList(CMObject* holder, const std::vector<std::string>& folders,
                                             const std::set<std::string>& extensions, std::int32_t listPropertyId,
                                             std::int32_t objectType) {
    return _fetchObjectListByKey(holder, folders, extensions, listPropertyId, objectType, &fileObjectKey);
}

std::int32_t CSFileFetcher::_fetchObjectListByKey(CMObject* holder, const std::vector<std::string>& folders,
                                                  const std::set<std::string>& extensions,
                                                  std::int32_t listPropertyId, std::int32_t objectType,
                                                  const KeyOf& keyOf) {
    std::set<std::string> accepted;
    for (const std::string& extension : extensions) accepted.insert(toLowerString(extension));
    return _synchronizeList(holder, listPropertyId, objectType, keyOf, false, [&](std::vector<std::string>& failed) {
        std::vector<FoundFile> found;
        for (const std::string& folder : folders) {
            std::vector<std::string> names;
            if (!listRegularFiles(folder, names)) failed.push_back(folder);
            for (const std::string& name : names) {
                FoundFile file;
                splitFileName(name, file.stem, file.extension);
                if (accepted.count(toLowerString(file.extension)) == 0) continue;
                file.path = joinPath(folder, name);
                found.push_back(std::move(file));
            }
        }
        return found;
    });
}

std::int32_t CSFileFetcher::_fetchObjectListWithAvailableExtChecking(CMObject* holder,
                                                                     const std::vector<std::string>& folders,
                                                                     const std::vector<std::string>& extensions,
                                                                     std::int32_t listPropertyId,
                                                                     std::int32_t objectType) {
    return _fetchObjectListWithAvailableExtCheckingByKey(holder, folders, extensions, listPropertyId, objectType,
                                                         &fileObjectKey);
}

std::int32_t CSFileFetcher::_fetchObjectListWithAvailableExtCheckingByKey(
    CMObject* holder, const std::vector<std::string>& folders, const std::vector<std::string>& extensions,
    std::int32_t listPropertyId, std::int32_t objectType, const KeyOf& keyOf) {
    return _synchronizeList(holder, listPropertyId, objectType, keyOf, true, [&](std::vector<std::string>& failed) {
        // Stem path -> the extensions its files have, as written on disk.
        std::map<std::string, std::vector<std::string>> stems;
        for (const std::string& folder : folders) {
            std::vector<std::string> names;
            if (!listRegularFiles(folder, names)) failed.push_back(folder);
            for (const std::string& name : names) {
                std::string stem, extension;
                splitFileName(name, stem, extension);
                const bool accepted = std::any_of(extensions.begin(), extensions.end(), [&](const std::string& kind) {
                    return isEqualStringIgnoreCase(kind, extension);
                });
                if (accepted) stems[joinPath(folder, stem)].push_back(extension);
            }
        }
        std::vector<FoundFile> found;
        for (const auto& [stemPath, present] : stems) {
            for (const std::string& kind : extensions) {
                auto match = std::find_if(present.begin(), present.end(), [&](const std::string& extension) {
                    return isEqualStringIgnoreCase(kind, extension);
                });
                if (match == present.end()) continue;
                FoundFile file;
                file.path = stemPath + "." + *match;
                file.stem = stemPath.substr(stemPath.rfind('/') == std::string::npos ? 0 : stemPath.rfind('/') + 1);
                file.extension = *match;
                found.push_back(std::move(file));
                break;
            }
        }
        return found;
    });
}

std::int32_t CSFileFetcher::_synchronizeList(CMObject* holder, std::int32_t listPropertyId, std::int32_t objectType,
                                             const KeyOf& keyOf, bool reportAttributeFailures,
                                             const Chooser& chooser) {
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    std::unique_ptr<ICSPropertyAccessor> accessor(m_propertyAccessorFactory->createPropertyAccessor(holder));
    if (accessor == nullptr) return 0;
    accessor->beginWrite();

    std::map<std::string, CMObject*> existing;
    const std::int32_t count = accessor->getCount(listPropertyId);
    for (std::int32_t index = 0; index < count; ++index) {
        CMObject* child = accessor->getObject(listPropertyId, index);
        if (child == nullptr) continue;
        std::unique_ptr<ICSPropertyAccessor> childAccessor(m_propertyAccessorFactory->createPropertyAccessor(child));
        if (childAccessor != nullptr) childAccessor->beginRead();
        existing[keyOf(child)] = child;
        if (childAccessor != nullptr) childAccessor->endLock();
    }

    ICSObjectFactory* objects = m_appFactory->getObjectFactory();
    std::unique_ptr<CMObject> scratch(objects->createObject(objectType));
    std::vector<std::string> unreadable;
    std::uint32_t firstError = 0;
    if (scratch != nullptr) {
        for (const FoundFile& file : chooser(unreadable)) {
            STDateTime creation, modification, access;
            std::int64_t size = 0;
            if (const std::uint32_t code = files->getFileDateTimes(file.path, creation, modification, access, size,
                                                                   false)) {
                if (reportAttributeFailures) {
                    if (firstError == 0) firstError = code; else discardEngineError(m_appFactory, code);
                    continue;
                }
                discardEngineError(m_appFactory, code);
                creation = modification = access = STDateTime{};
                size = 0;
            }
            _assignFileToObject(scratch.get(), file.stem, file.extension, file.path, creation, modification, access,
                                size);
            CMObject* target = nullptr;
            auto matched = existing.find(keyOf(scratch.get()));
            if (matched != existing.end()) {
                target = matched->second;
                existing.erase(matched);
            } else {
                target = objects->createObject(objectType);
                if (target == nullptr) continue;
                accessor->insertObject(listPropertyId, target, -1);
            }
            _assignFileToObject(target, file.stem, file.extension, file.path, creation, modification, access, size);
        }
    } else {
        chooser(unreadable);
    }
    scratch.reset();

    for (std::string& folder : unreadable) {
        folder = withoutTrailingSlash(folder);
        if (firstError == 0) {
            firstError = reportEngineError(m_appFactory, "9001", "Cannot open file.\n" + folder);
        }
    }
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    for (auto& [key, child] : existing) {
        // The objects of a folder that could not be read stay: their files may well still be there.
        const auto* file = dynamic_cast<CMFile*>(child);
        if (file != nullptr &&
            std::find(unreadable.begin(), unreadable.end(), folderOf(file->getPath())) != unreadable.end()) {
            continue;
        }
        accessor->removeObject(listPropertyId, child);
        garbage->addGarbage(child);
    }
    accessor->endLock();
    return static_cast<std::int32_t>(firstError);
}
