// The snippet handler: snippet files read, written whole, deleted and moved.
#include "engine/objects/CSSnippetHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/DateTimeFormat.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ObjectTypes.h"
#include "platform/files/SafeSave.h"

namespace {

// The kinds a file may name, in the order they are compared.
constexpr std::int32_t kReadKinds[] = {1, 6, 8, 5, 3, 2, 4};

std::int64_t clampTo(std::int64_t value, std::int64_t low, std::int64_t high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

CSSnippetHandler::CSSnippetHandler(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_localNow = [appFactory] {
        std::unique_ptr<ICSDateTimeService> service(appFactory->getDateTimeServiceFactory()->create());
        return service->nowLocal();
    };
}

std::int32_t CSSnippetHandler::fileError(const std::string& code, const std::string& message) {
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, code, message));
}

std::int32_t CSSnippetHandler::loadSnippet(CMSnippet* snippet) {
    if (snippet == nullptr || snippet->isPreset()) return 0;
    CSPropertyAccessorScope lock(m_appFactory, snippet, CSPropertyAccessorScope::Lock::Write);
    std::unique_ptr<ICSJsonService> json(m_appFactory->getJsonServiceFactory()->create());
    COJson* read = nullptr;
    const std::uint32_t error = json->readFile(snippet->getPath(), &read);
    std::unique_ptr<COJson> document(read);
    // An unreadable or damaged file shows nothing to the user; the snippet stays as it was.
    if (error != 0) {
        discardEngineError(m_appFactory, error);
        return 0;
    }
    if (document == nullptr || !document->isObject()) return 0;
    auto text = [&document](const char* key, std::string& field) {
        ICOJsonValue* value = document->getMember(key);
        if (value != nullptr && value->isString()) field = value->getString();
    };
    text("name", snippet->name);
    if (ICOJsonValue* kind = document->getMember("connType"); kind != nullptr && kind->isString()) {
        const std::string word = kind->getString();
        if (word == "General") {
            snippet->connType = 0;
        } else {
            for (std::int32_t candidate : kReadKinds) {
                if (word == snippetKindName(candidate)) {
                    snippet->connType = candidate;
                    break;
                }
            }
        }
    }
    text("label", snippet->label);
    text("comment", snippet->comment);
    text("text", snippet->text);
    snippet->clearPlaceholders();
    ICOJsonValue* ranges = document->getMember("placeholders");
    if (ranges != nullptr && ranges->isArray()) {
        // Ranges are byte ranges of the text: a file's range is kept inside it.
        const auto size = static_cast<std::int64_t>(snippet->text.size());
        for (unsigned i = 0; i < ranges->size(); ++i) {
            ICOJsonValue* pair = ranges->getElement(i);
            if (pair == nullptr || !pair->isArray() || pair->size() < 2) continue;
            const std::int64_t start = clampTo(pair->getElement(0)->getInt64(), 0, size);
            const std::int64_t length = clampTo(pair->getElement(1)->getInt64(), 0, size - start);
            snippet->insertPlaceholder(new CMRange(start, length), -1);
        }
    }
    return 0;
}

std::string CSSnippetHandler::snippetFileText(CMSnippet* snippet) {
    COJson document;
    document.setObject();
    document.addMember("name")->setString(snippet->name);
    const std::string kind = snippetKindName(snippet->connType);
    if (kind.empty()) {
        document.addMember("connType")->setNull();
    } else {
        document.addMember("connType")->setString(kind);
    }
    document.addMember("label")->setString(snippet->label);
    document.addMember("comment")->setString(snippet->comment);
    document.addMember("text")->setString(snippet->text);
    ICOJsonValue* ranges = document.addMember("placeholders");
    ranges->setArray();
    const COList<CMRange*>& placeholders = snippet->getPlaceholders();
    for (std::uint64_t i = 0; i < placeholders.count(); ++i) {
        ICOJsonValue* pair = ranges->appendNew();
        pair->setArray();
        pair->appendNew()->setInt64(placeholders.at(i)->location);
        pair->appendNew()->setInt64(placeholders.at(i)->length);
    }
    return document.toPrettyString();
}

std::int32_t CSSnippetHandler::writeSnippetFile(CMSnippet* snippet) {
    std::string path;
    std::string text;
    {
        CSPropertyAccessorScope lock(m_appFactory, snippet, CSPropertyAccessorScope::Lock::Read);
        path = snippet->getPath();
        text = snippetFileText(snippet);
    }
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    const std::string folder = files->parentPath(path);
    if (!folder.empty() && !files->isDirectory(folder)) {
        if (std::uint32_t error = files->createDirectory(folder)) return static_cast<std::int32_t>(error);
    }
    // Written whole or not at all: the previous file stays as it was when the write fails.
    const STFileError saved = saveFileSafely(path, text);
    if (saved) return fileError("9008", "Cannot write snippet file.\n" + saved.message);
    return 0;
}

std::string CSSnippetHandler::createSnippetFile(CMProject* project, std::int32_t connType, std::int32_t* error) {
    *error = 0;
    CMSnippet scratch;
    scratch.connType = connType;
    scratch.setParent(project);
    std::unique_ptr<ICSObjectPathProvider> paths(
        m_appFactory->getObjectPathProviderFactory()->create(ObjectType::CMProject));
    const std::string folder = paths != nullptr ? paths->obtainFileFolderPath(&scratch) : std::string();
    scratch.setParent(nullptr);
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    if (folder.empty()) {
        *error = fileError("9001", "No snippet folder for the project.");
        return {};
    }
    if (!files->isDirectory(folder)) {
        if (std::uint32_t failed = files->createDirectory(folder)) {
            *error = static_cast<std::int32_t>(failed);
            return {};
        }
    }
    const STDateTime now = m_localNow();
    const auto milliseconds =
        static_cast<std::uint64_t>(clampTo(static_cast<std::int64_t>(std::lround(now.milliseconds)), 0, 999));
    std::uint64_t stamp = std::stoull(formatDateTime(now, "%Y%m%d%H%M%S")) * 1000 + milliseconds;
    // Two snippets made within one millisecond: the second takes the next free name, never the first's file.
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        char name[40];
        std::snprintf(name, sizeof name, "%017llu.ksnippet", static_cast<unsigned long long>(stamp));
        const std::string path = files->appendPathComponent(folder, name);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) {
            *error = fileError("9001", "Cannot create snippet file.\n" + path + "\n" + std::strerror(errno));
            return {};
        }
    }
    *error = fileError("9001", "Cannot create snippet file in " + folder);
    return {};
}

std::int32_t CSSnippetHandler::saveSnippet(CMSnippet* snippet) {
    if (snippet == nullptr || snippet->isPreset()) return 0;
    if (!snippet->getPath().empty()) return writeSnippetFile(snippet);
    auto* project = dynamic_cast<CMProject*>(snippet->getParent());
    if (project == nullptr) return fileError("9001", "The snippet belongs to no project.");
    std::int32_t error = 0;
    const std::string path = createSnippetFile(project, snippet->connType, &error);
    if (path.empty()) return error;
    {
        CSPropertyAccessorScope lock(m_appFactory, snippet, CSPropertyAccessorScope::Lock::Write);
        snippet->setPath(path);
    }
    if (std::int32_t failed = writeSnippetFile(snippet)) {
        ::unlink(path.c_str());
        CSPropertyAccessorScope lock(m_appFactory, snippet, CSPropertyAccessorScope::Lock::Write);
        snippet->setPath("");
        return failed;
    }
    return 0;
}

std::int32_t CSSnippetHandler::deleteSnippetFile(CMSnippet* snippet) {
    if (snippet == nullptr || snippet->isPreset()) return 0;
    CSPropertyAccessorScope lock(m_appFactory, snippet, CSPropertyAccessorScope::Lock::Write);
    if (snippet->getPath().empty()) return 0;  // never written
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    return static_cast<std::int32_t>(files->deleteFile(snippet->getPath()));
}

std::int32_t CSSnippetHandler::changeConnType(CMSnippet* snippet, std::int32_t connType) {
    if (snippet == nullptr || snippet->isPreset() || snippet->connType == connType) return 0;
    const std::string oldPath = snippet->getPath();
    if (oldPath.empty()) {
        snippet->connType = connType;
        return 0;
    }
    auto* project = dynamic_cast<CMProject*>(snippet->getParent());
    if (project == nullptr) return fileError("9001", "The snippet belongs to no project.");
    std::int32_t error = 0;
    const std::string newPath = createSnippetFile(project, connType, &error);
    if (newPath.empty()) return error;
    // The new name is reserved by the empty file just made; the rename replaces it in one step.
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        const int reason = errno;
        ::unlink(newPath.c_str());
        return fileError("9010", "Error moving file.\n" + oldPath + "\n" + std::strerror(reason));
    }
    snippet->connType = connType;
    snippet->setPath(newPath);
    return 0;
}
