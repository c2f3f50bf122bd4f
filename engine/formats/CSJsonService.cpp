// The JSON service: texts, buffers and files parsed into documents, documents saved compact, indented or safely
// through a temporary file, and streaming writers opened and closed.
#include "engine/formats/RapidJsonConfig.h"

#include <rapidjson/filereadstream.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/formats/CSJsonService.h"
#include "engine/formats/CSJsonWriter.h"
#include "engine/formats/JsonMessages.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"
#include "platform/files/SafeFileWriter.h"

namespace {

constexpr std::size_t kFileBufferSize = 65536;

}  // namespace

std::uint32_t CSJsonService::handOut(COJson* made, COJson** document) {
    const bool valid = made->isValid();
    if (document != nullptr) {
        *document = made;
    } else {
        delete made;
    }
    return valid ? 0 : reportEngineError(m_appFactory, "", kJsonNotValid);
}

std::uint32_t CSJsonService::parseText(const std::string& text, COJson** document) {
    return handOut(new COJson(text), document);
}

std::uint32_t CSJsonService::parseText(const char* text, COJson** document) {
    return handOut(new COJson(text), document);
}

std::uint32_t CSJsonService::parseData(const char* data, std::size_t length, bool keepText, COJson** document) {
    return handOut(new COJson(data, length, keepText), document);
}

std::uint32_t CSJsonService::parseBuffer(const COBuffer* buffer, COJson** document) {
    return handOut(new COJson(buffer), document);
}

bool CSJsonService::fileExists(const std::string& path) {
    ICSFileServiceFactory* factory = m_appFactory ? m_appFactory->getFileServiceFactory() : nullptr;
    std::unique_ptr<ICSFileService> files(factory ? factory->create() : nullptr);
    return files && files->fileExists(path);
}

std::uint32_t CSJsonService::readFile(const std::string& path, COJson** document) {
    return readFileAt(path, false, document);
}

std::uint32_t CSJsonService::readFileAt(const std::string& path, bool noFollow, COJson** document) {
    auto json = std::make_unique<COJson>();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        if (fd >= 0) ::close(fd);
        COJson* empty = json.release();
        if (document != nullptr) {
            *document = empty;
        } else {
            delete empty;
        }
        return reportEngineError(m_appFactory, "", kJsonCannotOpenToRead);
    }
    std::unique_ptr<char[]> buffer(new char[kFileBufferSize]);
    rapidjson::FileReadStream stream(file, buffer.get(), kFileBufferSize);
    rapidjson::Document& root = COJsonAccess::document(*json);
    bool valid = corelline::json::parseInto(root, stream);
    // The same rule as for texts in memory: bytes after a NUL are trailing content, not the end.
    if (valid && !corelline::json::consumedWholeFile(file, stream.Tell())) {
        root.SetNull();
        valid = false;
    }
    COJsonAccess::setValid(*json, valid);
    std::fclose(file);
    return handOut(json.release(), document);
}

std::uint32_t CSJsonService::readFileSafely(const std::string& path, COJson** document) {
    if (!fileExists(path)) {
        // A save that never reached its rename may have left a complete copy; only copies this user made, that
        // nobody else could have written, and that hold a whole document are taken.
        for (const std::string& leftover : trustedSafeSaveLeftovers(path)) {
            COJson* candidate = nullptr;
            const std::uint32_t error = readFileAt(leftover, true, &candidate);
            if (error == 0) {
                if (document != nullptr) {
                    *document = candidate;
                } else {
                    delete candidate;
                }
                return 0;
            }
            delete candidate;
            discardEngineError(m_appFactory, error);
        }
    }
    return readFile(path, document);
}

std::uint32_t CSJsonService::writeFile(COJson* document, const std::string& path, bool overwrite, bool pretty) {
    // No document: nothing is written and no file is touched.
    if (document == nullptr) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    if (!overwrite && fileExists(path)) return reportEngineError(m_appFactory, "", kJsonFileExists);
    std::FILE* file = std::fopen(path.c_str(), overwrite ? "w+" : "w");
    if (file == nullptr) return reportEngineError(m_appFactory, "", kJsonCannotOpenToSave);
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::unique_ptr<char[]> buffer(new char[kFileBufferSize]);
    corelline::json::CheckedFileWriteStream stream(file, buffer.get(), kFileBufferSize);
    bool written = true;
    rapidjson::Document& root = COJsonAccess::document(*document);
    if (pretty) {
        rapidjson::PrettyWriter<corelline::json::CheckedFileWriteStream> writer(stream);
        writer.SetIndent(' ', 2);
        written = root.Accept(writer);
    } else {
        rapidjson::Writer<corelline::json::CheckedFileWriteStream> writer(stream);
        written = root.Accept(writer);
    }
    stream.Flush();
    bool failed = stream.failed();
    if (std::fflush(file) != 0) failed = true;
    if (std::fclose(file) != 0) failed = true;
    // A value the writer cannot express (a NaN or infinite double) leaves a file that is not the document.
    if (!written) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    if (failed) return reportEngineError(m_appFactory, "", kJsonCannotWrite);
    return 0;
}

std::uint32_t CSJsonService::saveFile(COJson* document, const std::string& path, bool overwrite) {
    return writeFile(document, path, overwrite, false);
}

std::uint32_t CSJsonService::savePrettyFile(COJson* document, const std::string& path, bool overwrite) {
    return writeFile(document, path, overwrite, true);
}

std::uint32_t CSJsonService::saveFileSafely(COJson* document, const std::string& path, bool /*overwrite*/) {
    // No document: nothing is written and no file is touched.
    if (document == nullptr) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    // A value the writer cannot express (a NaN or infinite double) would leave a file that is not the document.
    if (!COJsonAccess::document(*document).Accept(writer)) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    bool failedToMove = false;
    const int error = writeFileSafely(path, std::string_view(text.GetString(), text.GetSize()), kSafeSaveDefaultMode,
                                      &failedToMove);
    if (error == 0) return 0;
    if (failedToMove) return reportEngineError(m_appFactory, "9014", "Error moving file.");
    return reportEngineError(m_appFactory, "", kJsonCannotWrite);
}

std::uint32_t CSJsonService::openWriter(const std::string& path, bool overwrite, bool append, bool pretty,
                                        ICSJsonWriter** writer) {
    ICSJsonWriterFactory* factory = m_appFactory ? m_appFactory->getJsonWriterFactory() : nullptr;
    ICSJsonWriter* made = factory ? factory->create(path, overwrite, append, pretty)
                                  : new CSJsonWriter(m_appFactory, path, overwrite, append, pretty);
    if (writer != nullptr) *writer = made;
    const std::uint32_t result = made->open();
    if (writer == nullptr) {
        made->close();
        delete made;
    }
    return result;
}

std::uint32_t CSJsonService::closeWriter(ICSJsonWriter* writer) {
    if (writer == nullptr) return 0;
    const std::uint32_t result = writer->close();
    delete writer;
    return result;
}
