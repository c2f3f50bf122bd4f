// The JSON service (texts and files to documents and back) and the JSON centre (files shared by path).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class COBuffer;
class COJson;
class ICSJsonReaderEventHandler;
class ICSJsonWriter;

// Every operation returns 0 or the error centre's number of the failure it reported. Operations that hand out a
// document always set it to a new COJson, also on failure (then empty and not valid); the caller deletes it.
class ICSJsonService {
public:
    virtual ~ICSJsonService() = default;

    virtual std::uint32_t parseText(const std::string& text, COJson** document) = 0;
    virtual std::uint32_t parseText(const char* text, COJson** document) = 0;
    // Exactly `length` bytes, a leading UTF-8 byte-order mark skipped; with `keepText` the document keeps its own
    // copy of the bytes.
    virtual std::uint32_t parseData(const char* data, std::size_t length, bool keepText, COJson** document) = 0;
    virtual std::uint32_t parseBuffer(const COBuffer* buffer, COJson** document) = 0;
    // A byte-order mark at the start of a file is not skipped: such a file is not valid.
    virtual std::uint32_t readFile(const std::string& path, COJson** document) = 0;
    // Reads the path, or, when it is missing, a complete copy a safe save of this user left behind before its
    // rename (see trustedSafeSaveLeftovers); any other leftover is ignored.
    virtual std::uint32_t readFileSafely(const std::string& path, COJson** document) = 0;
    // Compact text written in place; without `overwrite` an existing file is refused.
    virtual std::uint32_t saveFile(COJson* document, const std::string& path, bool overwrite) = 0;
    // Compact text saved through a SafeFileWriter: a unique temporary beside the path, renamed over it in one
    // step, so a failed save leaves the previous file whole; the file keeps its mode and owner. `overwrite` has
    // no effect (no temporary is ever shared).
    virtual std::uint32_t saveFileSafely(COJson* document, const std::string& path, bool overwrite) = 0;
    // Indented text (two blanks per level) written in place.
    virtual std::uint32_t savePrettyFile(COJson* document, const std::string& path, bool overwrite) = 0;
    // Reads the file once as a stream of events for the handler.
    virtual std::uint32_t readFileWithHandler(const std::string& path, ICSJsonReaderEventHandler* handler) = 0;
    // Makes a streaming writer, hands it out (also when opening fails) and returns the result of its `open`.
    virtual std::uint32_t openWriter(const std::string& path, bool overwrite, bool append, bool pretty,
                                     ICSJsonWriter** writer) = 0;
    // Closes and deletes the writer; returns the result of its `close`.
    virtual std::uint32_t closeWriter(ICSJsonWriter* writer) = 0;
};

// `create` makes a new service for the caller.
class ICSJsonServiceFactory : public ICSFactory {
public:
    virtual ICSJsonService* create() = 0;
};

// Serialises access to JSON files by path: any number of `readLocked` holders, or one `readForUpdate` holder,
// per path. A caller brackets its use: readLocked ... release, or readForUpdate ... save ... release, on one
// thread. The documents read are the caller's.
class ICSJsonCenter {
public:
    virtual ~ICSJsonCenter() = default;
    virtual std::uint32_t readLocked(const std::string& path, COJson** document) = 0;
    virtual std::uint32_t readForUpdate(const std::string& path, COJson** document) = 0;
    // The service's safe save; takes no lock itself.
    virtual std::uint32_t save(COJson* document, const std::string& path, bool overwrite) = 0;
    virtual void release(const std::string& path) = 0;
};

// `create` makes a new centre; `getShared` hands out the one centre the engine shares.
class ICSJsonCenterFactory : public ICSFactory {
public:
    virtual ICSJsonCenter* create() = 0;
    virtual ICSJsonCenter* getShared() = 0;
};
