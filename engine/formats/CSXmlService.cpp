// The XML service: texts, buffers and files parsed into documents, and documents saved compact or indented.
#include "engine/formats/CSXmlService.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/formats/COXml.h"
#include "engine/formats/XmlMessages.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"

std::uint32_t CSXmlService::handOut(COXml* made, COXml** document) {
    const bool valid = made->isValid();
    if (document != nullptr) {
        *document = made;
    } else {
        delete made;
    }
    return valid ? 0 : reportEngineError(m_appFactory, "", kXmlNotValid);
}

std::uint32_t CSXmlService::parseText(const std::string& text, COXml** document) {
    return handOut(new COXml(text), document);
}

std::uint32_t CSXmlService::parseText(const char* text, COXml** document) { return handOut(new COXml(text), document); }

std::uint32_t CSXmlService::parseBuffer(const COBuffer* buffer, COXml** document) {
    return handOut(new COXml(buffer), document);
}

std::uint32_t CSXmlService::readFile(const std::string& path, COXml** document) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return reportEngineError(m_appFactory, "", kXmlCannotOpen);
    std::string bytes;
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    // A read that failed part way is a failure of its own, not a shorter document.
    if (readFailed) return reportEngineError(m_appFactory, "", kXmlCannotRead);
    return handOut(new COXml(bytes.c_str()), document);
}

std::uint32_t CSXmlService::saveFile(ICOXml* document, const std::string& path, bool overwrite) {
    return save(document, path, overwrite, false);
}

std::uint32_t CSXmlService::savePrettyFile(ICOXml* document, const std::string& path, bool overwrite) {
    return save(document, path, overwrite, true);
}

std::uint32_t CSXmlService::save(ICOXml* document, const std::string& path, bool overwrite, bool pretty) {
    if (!overwrite) {
        ICSFileServiceFactory* files = m_appFactory ? m_appFactory->getFileServiceFactory() : nullptr;
        std::unique_ptr<ICSFileService> service(files ? files->create() : nullptr);
        if (service && service->fileExists(path)) return reportEngineError(m_appFactory, "", kXmlFileExists);
    }
    ICSFileStreamFactory* streams = m_appFactory ? m_appFactory->getFileStreamFactory() : nullptr;
    std::unique_ptr<ICSFileStream> stream(streams ? streams->create() : nullptr);
    if (!stream) return reportEngineError(m_appFactory, "", kXmlCannotOpen);

    const std::string temporary = path + ".tmp";
    if (std::uint32_t error = stream->open(temporary, ICSFileStream::kOpenWrite, false)) return error;
    const std::string text = document != nullptr ? (pretty ? document->toPrettyString() : document->toString()) : "";
    std::uint32_t result = stream->write(text.data(), static_cast<std::int64_t>(text.size()));
    if (result == 0) {
        stream->flush();
        if (stream->fail() || stream->bad())
            result = reportEngineError(m_appFactory, "9006", "Logical error on i/o operation.");
    }
    const std::uint32_t closed = stream->close();
    if (result == 0) result = closed;
    if (result == 0 && stream->fail())
        result = reportEngineError(m_appFactory, "9006", "Logical error on i/o operation.");
    if (result != 0) {
        // The previous file stays as it was; the incomplete copy goes.
        std::remove(temporary.c_str());
        return result;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return reportEngineError(m_appFactory, "9014", "Error moving file.");
    }
    return 0;
}
