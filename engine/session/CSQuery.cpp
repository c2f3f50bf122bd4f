// Saved-query services: serialization with the external mark, the find match over name and file, the file path.
#include "engine/session/CSQuery.h"

#include <memory>

#include "engine/formats/COJson.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMQuery.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::int64_t kLargestSearchedFile = 1485760;
constexpr std::int32_t kResultKind = 35;
constexpr std::int32_t kNameKind = 36;
constexpr std::int32_t kContentKind = 37;
constexpr std::int32_t kDocumentDatabase = 8;

}  // namespace

CSQuery::CSQuery(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory),
      CSSerializer(appFactory),
      CSFindInDBMatcher(appFactory),
      CSObjectPathProvider(appFactory),
      m_queryAppFactory(appFactory) {}

CMFindInDBResult* CSQuery::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                        bool caseSensitive) {
    auto* query = dynamic_cast<CMQuery*>(object);
    return query != nullptr ? matchQuery(query, searchTerm, mode, caseSensitive) : nullptr;
}

COJson* CSQuery::serialize(CMBase* object) {
    COJson* document = CSSerializer::serialize(object);
    if (const auto* query = dynamic_cast<const CMQuery*>(object)) {
        auto* external = new COJsonValue(document);
        external->setBool(query->isExternal);
        document->setMember("IsExternalQuery", external);
    }
    return document;
}

CMBase* CSQuery::deserialize(ICOJsonValue* value) {
    CMBase* object = CSSerializer::deserialize(value);
    auto* query = dynamic_cast<CMQuery*>(object);
    if (query == nullptr) {
        delete object;
        return nullptr;
    }
    if (ICOJsonValue* external = value->getMember("IsExternalQuery"); external != nullptr && external->isBool()) {
        query->isExternal = external->getBool();
    }
    return query;
}

CMFindInDBResult* CSQuery::matchQuery(CMQuery* query, const std::string& searchText, std::int32_t option,
                                      bool caseSensitive) {
    if (query == nullptr) return nullptr;
    auto result = std::make_unique<CMFindInDBResult>();
    result->name = query->getUniqueIdentifier();
    result->object = query;
    result->propertyType = kResultKind;
    bool matched = matchText(query, query->name, searchText, option, caseSensitive, 0, kNameKind, result.get());

    // The whole file at once, so that a match is found wherever it lies.
    std::unique_ptr<ICSFileStream> stream(m_queryAppFactory->getFileStreamFactory()->create());
    if (stream->open(query->getPath(), ICSFileStream::kOpenRead, true) == 0) {
        const std::int64_t length = stream->size();
        std::string content;
        if (length >= 1 && length <= kLargestSearchedFile && stream->readAll(content) == 0) {
            matched = matchText(query, content, searchText, option, caseSensitive, 1, kContentKind, result.get()) ||
                      matched;
        }
        stream->close();
    }
    result->matchedCount = static_cast<std::int32_t>(result->getContents()->count());
    return matched ? result.release() : nullptr;
}

std::string CSQuery::objectFilePath(CMQuery* query) {
    CMHolder* holder = query != nullptr ? findAncestorOfType<CMHolder>(query->getParent()) : nullptr;
    if (holder == nullptr) return {};
    std::unique_ptr<ICSObjectPathProvider> paths(
        m_queryAppFactory->getObjectPathProviderFactory()->create(holder->getObjectType()));
    const std::string folder = paths != nullptr ? paths->obtainSettingsPath(holder) : std::string();
    const std::string extension = holder->getServerType() == kDocumentDatabase ? ".js" : ".sql";
    // The name is the user's: it stays one file name inside the folder, whatever it holds.
    const std::string file = encodePathComponent(query->name + extension);
    std::unique_ptr<ICSFileService> files(m_queryAppFactory->getFileServiceFactory()->create());
    return files->appendPathComponent(folder, file);
}
