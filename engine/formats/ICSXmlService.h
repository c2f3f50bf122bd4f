// The XML service (texts and files to documents and back, streaming reads) and the handler interface of
// streaming XML reads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class COBuffer;
class COXml;
class ICOXml;

// The settings record a handler hands to the streaming reader; the reader registers the handler under the
// record's address.
struct STXMLReaderEventHandlerInfo {
    virtual ~STXMLReaderEventHandlerInfo() = default;
};

// The record the import's handlers carry: the reader reads the file in pieces of `chunkSize` bytes, adds the
// chunk size to `bytesRead` after each piece parsed without error, and ends the read after the piece during
// which a handler operation set `stop`.
struct STImportXMLReaderEventHandlerInfo : STXMLReaderEventHandlerInfo {
    std::uint64_t chunkSize = 8192;
    std::uint64_t bytesRead = 0;
    bool stop = false;
};

// The (local name, value) pairs of an element's attributes, in document order.
using XMLAttributeList = std::vector<std::pair<std::string, std::string>>;

// Hears a streaming XML read. Names are local names (no namespace prefix; namespace declarations are not
// attributes); every string is UTF-8. Text is delivered only for leaf elements: `onText` with the text as
// gathered (the empty string when it is only white space), or `onData` when the text ended with a CDATA
// section. The attribute list and the buffer belong to the reader and end when the operation returns.
class ICSXmlReaderEventHandler {
public:
    virtual ~ICSXmlReaderEventHandler() = default;
    virtual STXMLReaderEventHandlerInfo* getInfo() = 0;
    virtual void onStartDocument() = 0;
    virtual void onEndDocument() = 0;
    virtual void onStopped() = 0;
    virtual void onStartElement(const std::string& name, XMLAttributeList* attributes) = 0;
    virtual void onEndElement(const std::string& name) = 0;
    virtual void onText(const std::string& text) = 0;
    virtual void onData(COBuffer* content) = 0;
    // An error or warning of the parser, in its own words.
    virtual void onError(const std::string& message) = 0;
};

// Makes the handlers of the XML import; there is no general handler, so `create` answers null.
class ICSXmlReaderEventHandlerFactory : public ICSFactory {
public:
    virtual ICSXmlReaderEventHandler* create() = 0;
};

// Every operation returns 0, the error centre's number of the failure it reported, or the code of the file
// service or file stream that failed. The parse operations always hand out a new document (the caller's),
// also when it did not parse.
class ICSXmlService {
public:
    virtual ~ICSXmlService() = default;
    virtual std::uint32_t parseText(const std::string& text, COXml** document) = 0;
    virtual std::uint32_t parseText(const char* text, COXml** document) = 0;
    virtual std::uint32_t parseBuffer(const COBuffer* buffer, COXml** document) = 0;
    // Hands out a document once the file was read; leaves `document` as it was when the file cannot be read.
    virtual std::uint32_t readFile(const std::string& path, COXml** document) = 0;
    // The document's text exactly (compact or indented with tabs), nothing added, saved through a SafeFileWriter:
    // a unique temporary beside the path, renamed over it only when every write and the flush to disk
    // succeeded, so a failed save leaves the previous file whole; the file keeps its mode and owner.
    virtual std::uint32_t saveFile(ICOXml* document, const std::string& path, bool overwrite) = 0;
    virtual std::uint32_t savePrettyFile(ICOXml* document, const std::string& path, bool overwrite) = 0;
    // Reads the file in chunks as a stream of element events for the handler. A code page with a row in the
    // code-page table sets the file's encoding; otherwise the parser detects it. No external entity or DTD is
    // loaded and nothing is fetched from the network.
    virtual std::uint32_t readFileWithHandler(const std::string& path, ICSXmlReaderEventHandler* handler,
                                              int codePage) = 0;
};

// `create` makes a new service for the caller.
class ICSXmlServiceFactory : public ICSFactory {
public:
    virtual ICSXmlService* create() = 0;
};
