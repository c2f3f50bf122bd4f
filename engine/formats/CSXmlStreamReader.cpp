// Streaming XML reading: the file goes to the XML library's push parser in chunks, and its SAX events reach a
// handler as element starts and ends with the text of leaf elements.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/formats/CSXmlService.h"
#include "engine/formats/CodePages.h"
#include "engine/formats/XmlMessages.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileStream.h"

namespace {

constexpr std::uint64_t kDefaultChunkSize = 8192;
constexpr std::uint64_t kLargestChunkSize = 64u * 1024u * 1024u;

// The handlers of the reads under way, by the address of their info record. The parser's callbacks find their
// handler here; reads on several threads share it, so it has a lock.
class ReaderRegistry {
public:
    // False when the key was already there (that entry is kept).
    bool enter(const void* key, ICSXmlReaderEventHandler* handler) {
        std::lock_guard guard(m_lock);
        return m_handlers.emplace(key, handler).second;
    }
    void remove(const void* key) {
        std::lock_guard guard(m_lock);
        m_handlers.erase(key);
    }
    ICSXmlReaderEventHandler* find(const void* key) {
        std::lock_guard guard(m_lock);
        auto it = m_handlers.find(key);
        return it == m_handlers.end() ? nullptr : it->second;
    }

private:
    std::mutex m_lock;
    std::map<const void*, ICSXmlReaderEventHandler*> m_handlers;
};

ReaderRegistry& registry() {
    static ReaderRegistry instance;
    return instance;
}

// The library keeps process-wide state; it is set up once for the whole run and never torn down while other
// reads (or other users of the library) may still be working.
void initialiseXmlLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// One per read, handed to the parser as its user data.
struct ReadContext {
    const void* key = nullptr;
    std::string elementName;
    std::string text;
    bool cdata = false;
};

ICSXmlReaderEventHandler* handlerOf(void* context) { return registry().find(static_cast<ReadContext*>(context)->key); }

std::string toText(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : ""; }

void onStartDocument(void* context) {
    if (ICSXmlReaderEventHandler* handler = handlerOf(context)) handler->onStartDocument();
}

void onEndDocument(void* context) {
    if (ICSXmlReaderEventHandler* handler = handlerOf(context)) handler->onEndDocument();
}

void onStartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                    int attributeCount, int, const xmlChar** attributes) {
    ICSXmlReaderEventHandler* handler = handlerOf(context);
    if (handler == nullptr) return;
    auto* read = static_cast<ReadContext*>(context);
    read->elementName = toText(localName);
    read->text.clear();
    read->cdata = false;
    XMLAttributeList list;
    list.reserve(static_cast<std::size_t>(attributeCount));
    // Five entries per attribute: local name, prefix, namespace, start and end of the value.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        list.emplace_back(toText(attribute[0]), std::string(reinterpret_cast<const char*>(attribute[3]),
                                                            static_cast<std::size_t>(attribute[4] - attribute[3])));
    }
    handler->onStartElement(read->elementName, &list);
}

void onCharacters(void* context, const xmlChar* characters, int length) {
    if (handlerOf(context) == nullptr) return;
    auto* read = static_cast<ReadContext*>(context);
    read->text.append(reinterpret_cast<const char*>(characters), static_cast<std::size_t>(length));
    read->cdata = false;
}

void onCdata(void* context, const xmlChar* content, int length) {
    if (handlerOf(context) == nullptr) return;
    auto* read = static_cast<ReadContext*>(context);
    read->text.append(reinterpret_cast<const char*>(content), static_cast<std::size_t>(length));
    read->cdata = true;
}

bool onlyWhiteSpace(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void onEndElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    ICSXmlReaderEventHandler* handler = handlerOf(context);
    if (handler == nullptr) return;
    auto* read = static_cast<ReadContext*>(context);
    const std::string name = toText(localName);
    // The element that started last is ending: it is a leaf, and its text is delivered.
    if (name == read->elementName) {
        if (read->cdata) {
            COBuffer content;
            if (!read->text.empty()) content.append(read->text.data(), read->text.size());
            handler->onData(&content);
        } else {
            handler->onText(onlyWhiteSpace(read->text) ? std::string() : read->text);
        }
    }
    read->elementName.clear();
    read->text.clear();
    read->cdata = false;
    handler->onEndElement(name);
}

void onStructuredError(void* context, xmlErrorPtr error) {
    if (context == nullptr || error == nullptr) return;
    if (ICSXmlReaderEventHandler* handler = handlerOf(context)) handler->onError(error->message ? error->message : "");
}

// Only these events are wanted: comments, processing instructions and declarations make none, and without
// entity callbacks no external entity or DTD is ever loaded.
xmlSAXHandler makeSaxHandler() {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = onStartDocument;
    sax.endDocument = onEndDocument;
    sax.startElementNs = onStartElement;
    sax.endElementNs = onEndElement;
    sax.characters = onCharacters;
    // White space goes with the other characters, so a leaf's text is gathered whole.
    sax.ignorableWhitespace = onCharacters;
    sax.cdataBlock = onCdata;
    sax.serror = onStructuredError;
    return sax;
}

}  // namespace

std::uint32_t CSXmlService::readFileWithHandler(const std::string& path, ICSXmlReaderEventHandler* handler,
                                                int codePage) {
    ICSFileStreamFactory* streams = m_appFactory ? m_appFactory->getFileStreamFactory() : nullptr;
    std::unique_ptr<ICSFileStream> stream(streams ? streams->create() : nullptr);
    if (!stream) return reportEngineError(m_appFactory, "", kXmlCannotOpen);
    // Binary read; the stream hides a byte-order mark, so the parser never sees one.
    if (std::uint32_t error = stream->open(path, ICSFileStream::kOpenRead, true)) return error;

    STXMLReaderEventHandlerInfo* info = handler ? handler->getInfo() : nullptr;
    const bool entered = handler != nullptr && info != nullptr && registry().enter(info, handler);

    initialiseXmlLibrary();
    xmlSAXHandler sax = makeSaxHandler();
    auto context = std::make_unique<ReadContext>();
    context->key = info;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&sax, context.get(), nullptr, 0, nullptr);
    std::uint32_t result = 0;
    int parseError = 0;
    if (parser == nullptr) {
        result = reportEngineError(m_appFactory, "", kXmlNotValid);
    } else {
        xmlCtxtUseOptions(parser, XML_PARSE_NONET);
        if (const char* encoding = encodingNameForCodePage(codePage)) {
            if (xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(encoding))
                xmlSwitchToEncoding(parser, encoder);
        }
        auto* importInfo = dynamic_cast<STImportXMLReaderEventHandlerInfo*>(info);
        std::uint64_t chunkSize = importInfo ? importInfo->chunkSize : kDefaultChunkSize;
        // A chunk of no bytes would read nothing for ever; one piece is handed to the parser at a time, and the
        // parser takes pieces below 2 GiB, so a larger setting is read in 64 MiB pieces.
        if (chunkSize == 0) chunkSize = kDefaultChunkSize;
        if (chunkSize > kLargestChunkSize) chunkSize = kLargestChunkSize;

        for (;;) {
            COBuffer* chunk = nullptr;
            if (std::uint32_t error = stream->readChunk(chunk, static_cast<std::int64_t>(chunkSize))) {
                delete chunk;
                result = error;
                break;
            }
            if (chunk == nullptr || chunk->data() == nullptr || chunk->length() == 0) {
                delete chunk;
                break;
            }
            parseError = xmlParseChunk(parser, reinterpret_cast<const char*>(chunk->data()),
                                       static_cast<int>(chunk->length()), 0);
            delete chunk;
            if (parseError != 0) break;
            if (importInfo != nullptr) {
                importInfo->bytesRead += chunkSize;
                if (importInfo->stop) {
                    if (entered) handler->onStopped();
                    break;
                }
            }
        }
        // The end of input is signalled in every case; what the parser then reports still reaches the handler.
        xmlParseChunk(parser, nullptr, 0, 1);
        // An internal DTD subset makes the library build a side document for its declarations even without
        // tree callbacks; the parser context does not free it.
        if (parser->myDoc != nullptr) {
            xmlFreeDoc(parser->myDoc);
            parser->myDoc = nullptr;
        }
        xmlFreeParserCtxt(parser);
    }
    if (entered) registry().remove(info);
    stream->close();
    stream.reset();
    if (parseError > 0) return reportEngineError(m_appFactory, "", kXmlNotValid);
    return result;
}
