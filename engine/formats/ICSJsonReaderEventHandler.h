// The handler interface of streaming JSON reads and the factory of the engine's handlers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class COJson;

// Hears the containers and member names of a JSON file read as a stream. A false result asks the reader to stop
// at once. Position is the number of bytes of the file consumed so far (for an end event, just past the closing
// brace or bracket).
//
// Capture: a handler that sets `capture` in a start event (or in `onKey`, which captures the rest of the object
// from that member on) gets the container with everything inside it as a small document at the container's end;
// inner ends get null. The reader deletes a handed document after the call unless the handler clears
// `deleteDocument`, which makes the document the handler's. Only one capture is under way at a time.
// `childLimit` (all ones, no limit, unless the handler lowers it) bounds how many members or elements of a
// captured container are taken into the document.
class ICSJsonReaderEventHandler {
public:
    virtual ~ICSJsonReaderEventHandler() = default;

    // Before the first byte is parsed.
    virtual void onBegin() = 0;
    // After parsing ended in any way.
    virtual void onEnd(std::uint64_t position) = 0;
    // After a stop the handler asked for, before onEnd, with the capture that was open (or null). The result is
    // not looked at.
    virtual bool onStopped(COJson* document, std::uint64_t position, bool& deleteDocument) = 0;
    virtual bool onStartObject(const std::string& key, std::uint64_t& childLimit, bool& capture) = 0;
    virtual bool onEndObject(COJson* document, std::uint64_t position, bool& deleteDocument) = 0;
    virtual bool onStartArray(const std::string& key, std::uint64_t& childLimit, bool& capture) = 0;
    virtual bool onEndArray(COJson* document, std::uint64_t position, bool& deleteDocument) = 0;
    virtual bool onKey(const std::string& name, bool& capture) = 0;
};

// Makes the handlers of the JSON import; there is no general handler, so `create` answers null.
class ICSJsonReaderEventHandlerFactory : public ICSFactory {
public:
    virtual ICSJsonReaderEventHandler* create() = 0;
};
