// The fuzz targets. Each one feeds the bytes to a reader and checks what must hold for any input: no crash, no
// leak, no undefined behaviour (the sanitizers watch), and the few properties a reader promises (a document
// it accepted prints to a text it accepts again, a decoded encoding encodes back, ...). A broken property
// aborts, so the fuzzer keeps the input.
#include "fuzz/FuzzTargets.h"

#include <bson/bson.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/formats/COBsonInternal.h"
#include "engine/formats/COJson.h"
#include "engine/formats/COXml.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/formats/ICSJsonReaderEventHandler.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/formats/ICSXmlService.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileStream.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/SqlTokenScanner.h"
#include "engine/runtime/StringTransform.h"

namespace corelline::fuzz {
namespace {

std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

// Reports the readers post would otherwise pile up over millions of runs.
void dropReports() {
    ICSErrorCenter* centre = CSAppFactory::instance()->getErrorCenterFactory()->getShared();
    static std::int32_t next = 1;
    const std::int32_t last = centre->addError("", "");
    for (std::int32_t n = next; n <= last; ++n) centre->removeError(n);
    next = last + 1;
}

// The input as a file of this process, for the readers that only read files.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size) {
        char name[] = "/tmp/corelline-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        m_path = name;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~InputFile() { ::unlink(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

ICSDataConverter* converter() { return CSAppFactory::instance()->getDataConverterFactory()->getShared(); }

int jsonDocument(const std::uint8_t* data, std::size_t size) {
    COJson json(reinterpret_cast<const char*>(data), size, false);
    if (json.isValid()) {
        const std::string text = json.toString();
        COJson again(text);
        require(again.isValid(), "a JSON text written from an accepted document is accepted");
        require(again.toString() == text, "a JSON document reads back as it was written");
        json.toPrettyString();
    }
    return 0;
}

class CountingJsonHandler : public ICSJsonReaderEventHandler {
public:
    void onBegin() override {}
    void onEnd(std::uint64_t) override {}
    bool onStopped(COJson*, std::uint64_t, bool&) override { return true; }
    bool onStartObject(const std::string&, std::uint64_t&, bool& capture) override { return start(capture); }
    bool onEndObject(COJson* document, std::uint64_t, bool&) override { return end(document); }
    bool onStartArray(const std::string&, std::uint64_t&, bool& capture) override { return start(capture); }
    bool onEndArray(COJson* document, std::uint64_t, bool&) override { return end(document); }
    bool onKey(const std::string&, bool&) override { return true; }

private:
    // Every other container is captured into a document, so both ways of reading are exercised.
    bool start(bool& capture) {
        capture = (++m_count % 2) == 0;
        return true;
    }
    bool end(COJson* document) {
        if (document != nullptr) document->toString();
        return true;
    }
    unsigned m_count = 0;
};

int jsonStream(const std::uint8_t* data, std::size_t size) {
    InputFile file(data, size);
    std::unique_ptr<ICSJsonService> service(CSAppFactory::instance()->getJsonServiceFactory()->create());
    CountingJsonHandler handler;
    service->readFileWithHandler(file.path(), &handler);
    COJson* document = nullptr;
    service->readFile(file.path(), &document);
    delete document;
    dropReports();
    return 0;
}

int xmlDocument(const std::uint8_t* data, std::size_t size) {
    COBuffer buffer(data, size);
    COXml xml(&buffer);
    if (xml.isValid()) {
        const std::string text = xml.toString();
        xml.toPrettyString();
        COXml again(text);
        require(again.isValid(), "an XML text written from an accepted document is accepted");
        require(again.toString() == text, "an XML document reads back as it was written");
    }
    return 0;
}

class QuietXmlHandler : public ICSXmlReaderEventHandler {
public:
    STXMLReaderEventHandlerInfo* getInfo() override { return &m_info; }
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onStopped() override {}
    void onStartElement(const std::string&, XMLAttributeList* attributes) override { m_seen += attributes->size(); }
    void onEndElement(const std::string&) override {}
    void onText(const std::string& text) override { m_seen += text.size(); }
    void onData(COBuffer* content) override { m_seen += content->length(); }
    void onError(const std::string&) override {}

    STImportXMLReaderEventHandlerInfo m_info;
    std::size_t m_seen = 0;
};

int xmlStream(const std::uint8_t* data, std::size_t size) {
    InputFile file(data, size);
    std::unique_ptr<ICSXmlService> service(CSAppFactory::instance()->getXmlServiceFactory()->create());
    QuietXmlHandler handler;
    handler.m_info.chunkSize = size % 2 == 0 ? 8192 : 7;
    // Code page 0 lets the parser detect the encoding; 1252 sets one.
    service->readFileWithHandler(file.path(), &handler, size % 3 == 0 ? 1252 : 0);
    dropReports();
    return 0;
}

int bsonDocument(const std::uint8_t* data, std::size_t size) {
    bson_t* document = bson_new_from_data(data, size);
    if (document == nullptr) return 0;
    COBsonShellOptions options;
    options.indented = size % 2 == 0;
    options.plainValues = size % 3 == 0;
    COBsonInternal::toShellText(document, 3, options);
    COBsonInternal::toRelaxedText(document, 3);
    COBsonInternal::toShellText(document, 4, options);
    bson_destroy(document);
    dropReports();
    return 0;
}

int baseEncodings(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = bytesOf(data, size);
    ICSDataConverter* conv = converter();
    conv->decodeHex(bytes);
    conv->decodeBase32(bytes);
    conv->decodeBase64(bytes);
    if (!bytes.empty()) {
        require(conv->decodeHex(conv->encodeHex(bytes)) == bytes, "hex decodes what it encoded");
        require(conv->decodeBase32(conv->encodeBase32(bytes)) == bytes, "Base32 decodes what it encoded");
        require(conv->decodeBase64(conv->encodeBase64(bytes)) == bytes, "Base64 decodes what it encoded");
    }
    COBuffer buffer(data, size);
    std::unique_ptr<COBuffer>(conv->decodeBase64(buffer));
    std::unique_ptr<COBuffer>(conv->decodeBase32(buffer));
    std::unique_ptr<COBuffer>(conv->decodeHex(buffer));
    return 0;
}

int codePages(const std::uint8_t* data, std::size_t size) {
    static const int kPages[] = {0,     65001, 1252, 1251, 1250, 932,   936,   949,  950,
                                 1200,  1201,  20127, 28591, 28592, 10000, 12000, 874, 51932};
    constexpr std::size_t kCount = sizeof kPages / sizeof kPages[0];
    if (size < 2) return 0;
    const int from = kPages[data[0] % kCount];
    const int to = kPages[data[1] % kCount];
    const std::string text = bytesOf(data + 2, size - 2);
    ICSDataConverter* conv = converter();
    conv->convertCodePage(text, from, to);
    conv->convertToUTF8(text, from);
    conv->convertFromUTF8(text, to);
    return 0;
}

int mimeHeader(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char* const kCharsets[] = {"UTF-8", "ISO-8859-1", "Shift_JIS", "UTF-16", "X-UNKNOWN"};
    const std::string header = converter()->encodeMimeHeader(bytesOf(data + 1, size - 1), kCharsets[data[0] % 5]);
    for (unsigned char c : header) require(c >= 0x20 && c != 0x7F, "no control byte in a header");
    converter()->encodeURLComponent(bytesOf(data, size), size % 2 == 0);
    return 0;
}

int gunzip(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kLimit = 1u << 20;
    std::unique_ptr<COBuffer> inflated(converter()->gunzip(COBuffer(data, size), kLimit));
    require(inflated == nullptr || inflated->length() <= kLimit, "gunzip keeps its bound");
    if (size % 4 == 0) {
        InputFile file(data, size);
        const std::string target = file.path() + ".out";
        converter()->gunzipFile(file.path(), target);
        ::unlink(target.c_str());
        dropReports();
    }
    return 0;
}

int sqlScanner(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int dialect = data[0] % 8;
    std::string text = bytesOf(data + 1, size - 1);
    const std::string whole = text;
    std::size_t before = text.size();
    while (!text.empty()) {
        takeNextSqlToken(text, dialect);
        require(text.size() < before, "every token takes at least one byte");
        before = text.size();
    }
    for (std::size_t at = 0; at < whole.size(); at += 1 + whole.size() / 16) {
        require(skipQuoted(whole, at, '\'', dialect) <= whole.size(), "a skip stays inside the text");
        require(skipParenthesized(whole, at, dialect) <= whole.size(), "a skip stays inside the text");
        require(skipBlockComment(whole, at, dialect) <= whole.size(), "a skip stays inside the text");
        require(skipToLineEnd(whole, at) <= whole.size(), "a skip stays inside the text");
        require(skipNumber(whole, at) <= whole.size(), "a skip stays inside the text");
    }
    return 0;
}

int arrayLiteral(const std::uint8_t* data, std::size_t size) {
    parseArrayLiteral(bytesOf(data, size));
    return 0;
}

int numberText(const std::uint8_t* data, std::size_t size) {
    const std::string text = bytesOf(data, size);
    intFromString(text, 7);
    longLongFromString(text, 7);
    unsignedLongLongFromString(text, 7);
    const double d = doubleFromString(text, 7.5);
    floatFromString(text, 7.5f);
    isNumericCString(text.c_str());
    trimTrailingZeros(text);
    trimLeadingZeros(text);
    classifyText(data, size);
    hashOneAtATime(data, size);
    stringFromDouble(d, static_cast<int>(size % 20));
    return 0;
}

int fileStream(const std::uint8_t* data, std::size_t size) {
    InputFile file(data, size);
    std::unique_ptr<ICSFileStream> stream(CSAppFactory::instance()->getFileStreamFactory()->create());
    if (stream->openDetectingMark(file.path(), ICSFileStream::kOpenRead, size % 2 == 0, true) == 0) {
        std::string line;
        for (int i = 0; i < 1000 && stream->readLine(line) == 0 && !stream->eof(); ++i) {
        }
        stream->seekRead(0);
        COBuffer* chunk = nullptr;
        stream->readChunk(chunk, 5);
        delete chunk;
        std::string rest;
        stream->readAll(rest);
        stream->close();
    }
    dropReports();
    return 0;
}

}  // namespace

const std::map<std::string, FuzzEntry>& fuzzTargets() {
    static const std::map<std::string, FuzzEntry> targets = {
        {"json_document", &jsonDocument}, {"json_stream", &jsonStream},       {"xml_document", &xmlDocument},
        {"xml_stream", &xmlStream},       {"bson", &bsonDocument},            {"base_encodings", &baseEncodings},
        {"code_pages", &codePages},       {"mime_header", &mimeHeader},       {"gunzip", &gunzip},
        {"sql_scanner", &sqlScanner},     {"array_literal", &arrayLiteral},   {"number_text", &numberText},
        {"file_stream", &fileStream},
    };
    return targets;
}

}  // namespace corelline::fuzz
