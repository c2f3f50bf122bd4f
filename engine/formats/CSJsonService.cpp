// The JSON service: texts, buffers and files parsed into documents, documents saved compact, indented or safely
// through a temporary file, and streaming writers opened and closed.
#include "engine/formats/RapidJsonConfig.h"

#include <rapidjson/filereadstream.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/formats/CSJsonService.h"
#include "engine/formats/CSJsonWriter.h"
#include "engine/formats/JsonMessages.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"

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
    auto json = std::make_unique<COJson>();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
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
    COJsonAccess::setValid(*json, corelline::json::parseInto(COJsonAccess::document(*json), stream));
    std::fclose(file);
    return handOut(json.release(), document);
}

std::uint32_t CSJsonService::readFileSafely(const std::string& path, COJson** document) {
    if (!fileExists(path)) {
        const std::string temporary = path + ".tmp";
        if (fileExists(temporary)) return readFile(temporary, document);
    }
    return readFile(path, document);
}

std::uint32_t CSJsonService::writeFile(COJson* document, const std::string& path, bool overwrite, bool pretty,
                                       bool durable, bool& opened) {
    opened = false;
    // No document: nothing is written and no file is touched.
    if (document == nullptr) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    if (!overwrite && fileExists(path)) return reportEngineError(m_appFactory, "", kJsonFileExists);
    std::FILE* file = std::fopen(path.c_str(), overwrite ? "w+" : "w");
    if (file == nullptr) return reportEngineError(m_appFactory, "", kJsonCannotOpenToSave);
    opened = true;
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
    if (durable && !failed && ::fsync(::fileno(file)) != 0) failed = true;
    if (std::fclose(file) != 0) failed = true;
    // A value the writer cannot express (a NaN or infinite double) leaves a file that is not the document.
    if (!written) return reportEngineError(m_appFactory, "", kJsonWriteRefused);
    if (failed) return reportEngineError(m_appFactory, "", kJsonCannotWrite);
    return 0;
}

std::uint32_t CSJsonService::saveFile(COJson* document, const std::string& path, bool overwrite) {
    bool opened = false;
    return writeFile(document, path, overwrite, false, false, opened);
}

std::uint32_t CSJsonService::savePrettyFile(COJson* document, const std::string& path, bool overwrite) {
    bool opened = false;
    return writeFile(document, path, overwrite, true, false, opened);
}

std::uint32_t CSJsonService::saveFileSafely(COJson* document, const std::string& path, bool overwrite) {
    const std::string temporary = path + ".tmp";
    bool opened = false;
    if (std::uint32_t error = writeFile(document, temporary, overwrite, false, true, opened)) {
        // A temporary file this save began is incomplete: it must neither block the next save nor be read in
        // place of the file by readFileSafely.
        if (opened) std::remove(temporary.c_str());
        return error;
    }
    ICSFileStreamFactory* streams = m_appFactory ? m_appFactory->getFileStreamFactory() : nullptr;
    std::unique_ptr<ICSFileStream> check(streams ? streams->create() : nullptr);
    if (check) {
        if (std::uint32_t error = check->open(temporary, ICSFileStream::kOpenRead, true)) return error;
        check->close();
    }
    // One rename replaces the file: there is no moment without either the old or the new file in place.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        return reportEngineError(m_appFactory, "9014", "Error moving file.");
    }
    return 0;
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
