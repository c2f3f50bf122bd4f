// Private set-up of the JSON library for the engine's JSON code. Include this before any other
// header of the library, and only from .cpp files of engine/formats.
#pragma once

#include <locale.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

// A failed precondition inside the JSON library must never abort the program. The engine checks
// the kind of every value before it reads it, so this hook only counts what slipped through; the
// tests watch the count.
namespace corelline::json {
void noteAssertFailure() noexcept;
unsigned long assertFailures() noexcept;
}  // namespace corelline::json

#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : ::corelline::json::noteAssertFailure())
#define RAPIDJSON_HAS_STDSTRING 1

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/formats/COJson.h"

// The engine's JSON code reaches the library values behind documents and handles through here.
struct COJsonAccess {
    static rapidjson::Value* value(COJsonSlot* slot) { return reinterpret_cast<rapidjson::Value*>(slot); }
    static COJsonSlot* slot(rapidjson::Value* value) { return reinterpret_cast<COJsonSlot*>(value); }
    static rapidjson::Value* value(const COJsonValue& handle) { return value(handle.target_); }
    static rapidjson::Document& document(COJson& json);
    static void setValid(COJson& json, bool valid) { json.valid_ = valid; }
    // A new handle onto a value of the document, owned by the document.
    static COJsonValue* makeHandle(COJson& json, rapidjson::Value* value) { return json.makeHandle(slot(value)); }
};

namespace corelline::json {

// Deepest nesting of objects and arrays accepted from a text. Deeper input is refused as invalid
// instead of letting the recursive parser and writer run off the stack.
constexpr unsigned kMaxDepth = 512;

// Every reader takes numbers as their text and converts them itself (forwardNumber): a double read back is the
// double that was written. (The library's own exact conversion has undefined behaviour on some inputs, such
// as "0e300".)
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag;

// Hands a number's text to the handler as the library would have: integers as 32-bit or 64-bit values by
// their range, everything else (and integers beyond 64 bits) as the nearest double. False for a number too
// large for a double, as the library refuses it.
template <typename Handler>
bool forwardNumber(Handler& handler, const char* text, std::size_t length) {
    const char* end = text + length;
    const bool integral = std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
    if (integral && length > 0) {
        if (text[0] == '-') {
            std::int64_t value = 0;
            const auto [at, error] = std::from_chars(text, end, value);
            if (error == std::errc() && at == end) {
                if (value >= std::numeric_limits<std::int32_t>::min()) return handler.Int(static_cast<std::int32_t>(value));
                return handler.Int64(value);
            }
        } else {
            std::uint64_t value = 0;
            const auto [at, error] = std::from_chars(text, end, value);
            if (error == std::errc() && at == end) {
                if (value <= std::numeric_limits<std::uint32_t>::max()) return handler.Uint(static_cast<unsigned>(value));
                return handler.Uint64(value);
            }
        }
    }
    // The C library rounds exactly; its "C" locale keeps the decimal point whatever the process's locale says.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(text, length);
    char* stop = nullptr;
    const double value = strtod_l(copy.c_str(), &stop, cLocale);
    if (stop != copy.c_str() + copy.size() || std::isinf(value)) return false;
    return handler.Double(value);
}

// True when a parse that ended at `position` of the file consumed all of it: a NUL byte looks like the end to
// the parser, and what follows it must not be ignored.
bool consumedWholeFile(std::FILE* file, std::uint64_t position);

// Forwards parse events to another handler and stops the parse when the nesting gets too deep.
template <typename Inner>
class DepthLimitedHandler {
public:
    typedef char Ch;
    explicit DepthLimitedHandler(Inner& inner) : inner_(inner) {}

    bool Null() { return inner_.Null(); }
    bool Bool(bool b) { return inner_.Bool(b); }
    bool Int(int i) { return inner_.Int(i); }
    bool Uint(unsigned u) { return inner_.Uint(u); }
    bool Int64(int64_t i) { return inner_.Int64(i); }
    bool Uint64(uint64_t u) { return inner_.Uint64(u); }
    bool Double(double d) { return inner_.Double(d); }
    bool RawNumber(const Ch* s, rapidjson::SizeType n, bool) { return forwardNumber(inner_, s, n); }
    bool String(const Ch* s, rapidjson::SizeType n, bool copy) { return inner_.String(s, n, copy); }
    bool Key(const Ch* s, rapidjson::SizeType n, bool copy) { return inner_.Key(s, n, copy); }
    bool StartObject() { return enter() && inner_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --depth_;
        return inner_.EndObject(n);
    }
    bool StartArray() { return enter() && inner_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth_;
        return inner_.EndArray(n);
    }

    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        if (depth_ >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    Inner& inner_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

// Parses a stream into a document with bounded nesting. Returns true when the whole stream was one
// valid JSON value; the document's root is null otherwise.
template <typename Stream>
bool parseInto(rapidjson::Document& doc, Stream& stream) {
    bool ok = false;
    auto generator = [&](rapidjson::Document& handler) {
        DepthLimitedHandler<rapidjson::Document> limited(handler);
        rapidjson::Reader reader;
        ok = !reader.Parse<kParseFlags>(stream, limited).IsError();
        return ok;
    };
    doc.SetNull();
    doc.Populate(generator);
    if (!ok) doc.SetNull();
    return ok;
}

// An output stream over a C file that remembers whether any write failed; the library's own file
// stream drops that outcome. The buffer goes out when full and on flush().
class CheckedFileWriteStream {
public:
    typedef char Ch;
    CheckedFileWriteStream(std::FILE* file, char* buffer, std::size_t size)
        : file_(file), begin_(buffer), end_(buffer + size), cur_(buffer) {}

    void Put(char c) {
        if (cur_ == end_) Flush();
        *cur_++ = c;
    }
    void Flush() {
        std::size_t n = static_cast<std::size_t>(cur_ - begin_);
        if (n > 0 && !failed_ && std::fwrite(begin_, 1, n, file_) != n) failed_ = true;
        cur_ = begin_;
    }
    bool failed() const { return failed_; }

    // Unused by the writers; required by the stream concept.
    Ch Peek() const { return 0; }
    Ch Take() { return 0; }
    std::size_t Tell() const { return 0; }
    Ch* PutBegin() { return nullptr; }
    std::size_t PutEnd(Ch*) { return 0; }

private:
    std::FILE* file_;
    char* begin_;
    char* end_;
    char* cur_;
    bool failed_ = false;
};

}  // namespace corelline::json
