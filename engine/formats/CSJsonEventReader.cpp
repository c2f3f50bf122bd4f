// Streaming JSON reading: one pass over a file as parse events, reported to a handler, with containers the
// handler asks for captured as small documents.
#include "engine/formats/RapidJsonConfig.h"

#include <rapidjson/filereadstream.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "engine/formats/CSJsonService.h"
#include "engine/formats/JsonMessages.h"
#include "engine/runtime/CSErrorReport.h"

namespace {

constexpr std::size_t kReadBufferSize = 65536;
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// Receives the library's parse events and turns them into handler calls and captures.
class JsonEventReader {
public:
    typedef char Ch;

    JsonEventReader(ICSJsonReaderEventHandler* handler, rapidjson::FileReadStream& stream)
        : m_handler(handler), m_stream(stream) {}

    ~JsonEventReader() {
        // Captures of containers still open after a parse error are not handed to anyone.
        for (Frame& frame : m_frames) {
            if (frame.captureRoot) delete frame.document;
        }
    }

    JsonEventReader(const JsonEventReader&) = delete;
    JsonEventReader& operator=(const JsonEventReader&) = delete;

    bool stopRequested() const { return m_stopRequested; }

    // After a stop: the open capture, if any, goes to onStopped.
    void reportStopped(std::uint64_t position) {
        COJson* document = nullptr;
        while (!m_frames.empty()) {
            Frame frame = m_frames.back();
            m_frames.pop_back();
            if (frame.captureRoot && frame.document != nullptr) {
                document = frame.document;
                break;
            }
        }
        m_capturing = false;
        bool deleteDocument = true;
        if (m_handler != nullptr) m_handler->onStopped(document, position, deleteDocument);
        if (document != nullptr && deleteDocument) delete document;
    }

    bool StartObject() { return startContainer(true); }
    bool StartArray() { return startContainer(false); }
    bool EndObject(rapidjson::SizeType) { return endContainer(true); }
    bool EndArray(rapidjson::SizeType) { return endContainer(false); }

    bool Key(const Ch* text, rapidjson::SizeType length, bool) {
        m_key.assign(text, length);
        if (m_frames.empty()) return true;
        Frame& top = m_frames.back();
        top.takeNext = top.document != nullptr && top.count < top.limit;
        if (top.takeNext) ++top.count;
        bool capture = false;
        const bool proceed = answer(m_handler == nullptr || m_handler->onKey(m_key, capture));
        if (capture && top.document == nullptr && !m_capturing) {
            // Capturing starts at this object, with the member whose name this is.
            top.document = new COJson();
            top.document->setObject();
            top.value = top.document;
            top.capture = true;
            top.captureRoot = true;
            m_capturing = true;
            top.takeNext = top.count < top.limit;
            if (top.takeNext) ++top.count;
        }
        return proceed;
    }

    bool Null() {
        return scalar([](ICOJsonValue* v) { v->setNull(); });
    }
    bool Bool(bool b) {
        return scalar([b](ICOJsonValue* v) { v->setBool(b); });
    }
    bool Int(int i) {
        return scalar([i](ICOJsonValue* v) { v->setInt(i); });
    }
    bool Uint(unsigned u) {
        return scalar([u](ICOJsonValue* v) { v->setUint(u); });
    }
    bool Int64(int64_t i) {
        return scalar([i](ICOJsonValue* v) { v->setInt64(i); });
    }
    bool Uint64(uint64_t u) {
        return scalar([u](ICOJsonValue* v) { v->setUint64(u); });
    }
    bool Double(double d) {
        return scalar([d](ICOJsonValue* v) { v->setDouble(d); });
    }
    bool RawNumber(const Ch*, rapidjson::SizeType, bool) { return true; }
    bool String(const Ch* text, rapidjson::SizeType length, bool) {
        const std::string value(text, length);
        return scalar([&value](ICOJsonValue* v) { v->setString(value); });
    }

private:
    struct Frame {
        bool object = true;
        std::uint64_t limit = kNoLimit;
        std::uint64_t count = 0;
        bool capture = false;
        bool captureRoot = false;
        // Whether the value that comes next (after a member name, or the next element) goes into the capture.
        bool takeNext = false;
        COJson* document = nullptr;
        ICOJsonValue* value = nullptr;
    };

    bool answer(bool proceed) {
        if (!proceed) m_stopRequested = true;
        return proceed;
    }

    // Whether the next value inside the top frame is taken into its capture; counts it when it is.
    bool takeIntoTop() {
        Frame& top = m_frames.back();
        if (top.document == nullptr) return false;
        if (top.object) return top.takeNext;
        if (top.count >= top.limit) return false;
        ++top.count;
        return true;
    }

    template <typename Set>
    bool scalar(Set&& set) {
        if (!m_frames.empty() && takeIntoTop()) {
            Frame& top = m_frames.back();
            if (top.object) {
                auto* handle = new COJsonValue(top.document);
                set(handle);
                top.value->setMember(m_key, handle);
            } else {
                set(top.value->appendNew());
            }
        }
        if (!m_frames.empty()) m_frames.back().takeNext = false;
        m_key.clear();
        return true;
    }

    bool startContainer(bool object) {
        std::uint64_t limit = kNoLimit;
        bool capture = false;
        const bool proceed = answer(m_handler == nullptr || (object ? m_handler->onStartObject(m_key, limit, capture)
                                                                    : m_handler->onStartArray(m_key, limit, capture)));
        Frame frame;
        frame.object = object;
        frame.limit = limit;
        if (capture || m_capturing) {
            if (m_frames.empty()) {
                frame.document = new COJson();
                setKind(frame.document, object);
                frame.value = frame.document;
            } else if (m_frames.back().document != nullptr) {
                Frame& parent = m_frames.back();
                if (takeIntoTop()) {
                    auto* handle = new COJsonValue(parent.document);
                    setKind(handle, object);
                    if (parent.object) {
                        parent.value->setMember(m_key, handle);
                    } else {
                        parent.value->appendValue(handle);
                    }
                    frame.document = parent.document;
                    frame.value = handle;
                }
            } else if (!m_capturing) {
                ++m_frames.back().count;
                auto* document = new COJson();
                if (!m_key.empty()) {
                    document->setObject();
                    ICOJsonValue* member = document->addMember(m_key);
                    setKind(member, object);
                    frame.value = member;
                } else {
                    setKind(document, object);
                    frame.value = document;
                }
                frame.document = document;
            }
            if (frame.document != nullptr) {
                frame.capture = true;
                if (!m_capturing) {
                    frame.captureRoot = true;
                    m_capturing = true;
                }
            }
        }
        if (!m_frames.empty()) m_frames.back().takeNext = false;
        m_frames.push_back(frame);
        m_key.clear();
        return proceed;
    }

    bool endContainer(bool object) {
        const std::uint64_t position = m_stream.Tell();
        if (m_frames.empty()) return true;
        Frame frame = m_frames.back();
        m_frames.pop_back();
        COJson* document = nullptr;
        if (frame.captureRoot && frame.document != nullptr) {
            document = frame.document;
            m_capturing = false;
        }
        bool deleteDocument = true;
        bool proceed = true;
        if (m_handler != nullptr) {
            proceed = object ? m_handler->onEndObject(document, position, deleteDocument)
                             : m_handler->onEndArray(document, position, deleteDocument);
        }
        if (document != nullptr && deleteDocument) delete document;
        return answer(proceed);
    }

    static void setKind(ICOJsonValue* value, bool object) {
        if (object) {
            value->setObject();
        } else {
            value->setArray();
        }
    }

    ICSJsonReaderEventHandler* m_handler;
    rapidjson::FileReadStream& m_stream;
    std::vector<Frame> m_frames;
    std::string m_key;
    bool m_capturing = false;
    bool m_stopRequested = false;
};

}  // namespace

std::uint32_t CSJsonService::readFileWithHandler(const std::string& path, ICSJsonReaderEventHandler* handler) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return reportEngineError(m_appFactory, "", kJsonCannotOpenToRead);
    std::unique_ptr<char[]> buffer(new char[kReadBufferSize]);
    rapidjson::FileReadStream stream(file, buffer.get(), kReadBufferSize);
    if (handler != nullptr) handler->onBegin();

    bool parseFailed = false;
    bool stopped = false;
    {
        JsonEventReader events(handler, stream);
        corelline::json::DepthLimitedHandler<JsonEventReader> limited(events);
        rapidjson::Reader reader;
        parseFailed = reader.Parse<corelline::json::kParseFlags>(stream, limited).IsError();
        const std::uint64_t position = stream.Tell();
        stopped = events.stopRequested();
        if (!parseFailed && !stopped && !corelline::json::consumedWholeFile(file, position)) parseFailed = true;
        if (stopped) events.reportStopped(position);
        if (handler != nullptr) handler->onEnd(position);
    }
    std::fclose(file);
    if (parseFailed && !stopped) return reportEngineError(m_appFactory, "", kJsonNotValid);
    return 0;
}
