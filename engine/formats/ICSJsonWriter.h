// The streaming JSON writer's interface: one JSON file written event by event, without a document in memory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class ICOJsonValue;

// Every operation returns 0 or the error centre's number of the failure it reported. Events are written in the
// order of the text: `open`; start, key, value and end events forming one root value; `close`. An end event
// that does not close an open container of its kind, or a key outside an object, is refused and writes nothing.
// Strings and names are taken up to their first NUL byte.
class ICSJsonWriter {
public:
    virtual ~ICSJsonWriter() = default;

    // Calls nest: only the first `open` opens the file and only the matching last `close` closes it.
    virtual std::uint32_t open() = 0;
    // Writes out what is buffered and closes the file; a failed write, flush or close is reported here.
    virtual std::uint32_t close() = 0;
    virtual std::uint32_t startObject() = 0;
    virtual std::uint32_t endObject() = 0;
    virtual std::uint32_t startArray() = 0;
    virtual std::uint32_t endArray() = 0;
    // The whole value with everything below it; a null handle writes null.
    virtual std::uint32_t writeValue(ICOJsonValue* value) = 0;
    virtual std::uint32_t writeKey(const std::string& name) = 0;
    virtual std::uint32_t writeMember(const std::string& name, ICOJsonValue* value) = 0;
    virtual std::uint32_t writeStringMember(const std::string& name, const std::string& text) = 0;
    virtual std::uint32_t writeIntMember(const std::string& name, std::int32_t value) = 0;
    virtual std::uint32_t writeInt64Member(const std::string& name, std::int64_t value) = 0;
    virtual std::uint32_t writeUintMember(const std::string& name, std::uint32_t value) = 0;
    virtual std::uint32_t writeUint64Member(const std::string& name, std::uint64_t value) = 0;
    // `decimals` cuts (never rounds) the digits after the point, for this and every later double.
    virtual std::uint32_t writeDoubleMember(const std::string& name, int decimals, double value) = 0;
    virtual std::uint32_t writeFloatMember(const std::string& name, int decimals, float value) = 0;
    virtual std::uint32_t writeBoolMember(const std::string& name, bool value) = 0;
    virtual std::uint32_t writeNullMember(const std::string& name) = 0;
    virtual std::uint32_t writeElement(ICOJsonValue* value) = 0;
    virtual std::uint32_t writeString(const std::string& text) = 0;
    virtual std::uint32_t writeInt(std::int32_t value) = 0;
    virtual std::uint32_t writeInt64(std::int64_t value) = 0;
    virtual std::uint32_t writeUint(std::uint32_t value) = 0;
    virtual std::uint32_t writeUint64(std::uint64_t value) = 0;
    virtual std::uint32_t writeDouble(int decimals, double value) = 0;
    virtual std::uint32_t writeFloat(int decimals, float value) = 0;
    virtual std::uint32_t writeBool(bool value) = 0;
    virtual std::uint32_t writeNull() = 0;
};

// Makes writers for a path: `overwrite` replaces an existing file, `append` (looked at only without overwrite)
// adds to its end, `pretty` indents by two blanks per level. The writer belongs to the caller.
class ICSJsonWriterFactory : public ICSFactory {
public:
    virtual ICSJsonWriter* create(const std::string& path, bool overwrite, bool append, bool pretty) = 0;
};
