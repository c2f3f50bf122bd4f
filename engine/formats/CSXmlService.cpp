// The XML service: texts, buffers and files parsed into documents, and documents saved compact or indented
// through a safe save.
#include "engine/formats/CSXmlService.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/formats/COXml.h"
#include "engine/formats/XmlMessages.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"
#include "platform/files/SafeFileWriter.h"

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
    const std::string text = document != nullptr ? (pretty ? document->toPrettyString() : document->toString()) : "";
    bool failedToMove = false;
    const int error = writeFileSafely(path, text, kSafeSaveDefaultMode, &failedToMove);
    if (error == 0) return 0;
    if (failedToMove) return reportEngineError(m_appFactory, "9014", "Error moving file.");
    if (error == ENOENT || error == EACCES || error == ENOTDIR || error == EROFS || error == EPERM)
        return reportEngineError(m_appFactory, "", kXmlCannotOpen);
    return reportEngineError(m_appFactory, "9006", "Logical error on i/o operation.");
}
