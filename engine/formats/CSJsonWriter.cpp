// The streaming JSON writer: events go through the JSON library's compact or pretty writer into a 64 KiB
// buffer that is written to the file when full, at the end of the root value and at close.
#include "engine/formats/RapidJsonConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/formats/CSJsonWriter.h"
#include "engine/formats/JsonMessages.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSFileService.h"

namespace {

constexpr std::size_t kWriteBufferSize = 65536;

using Stream = corelline::json::CheckedFileWriteStream;
using CompactWriter = rapidjson::Writer<Stream>;
using PrettyWriter = rapidjson::PrettyWriter<Stream>;

std::string upToNul(const std::string& text) { return std::string(text.c_str()); }

}  // namespace

struct CSJsonWriter::Output {
    // One open container: an object waits for a name, then for its value.
    struct Level {
        bool object;
        bool keyPending;
    };

    Output(std::FILE* openFile, bool pretty)
        : file(openFile), buffer(new char[kWriteBufferSize]), stream(openFile, buffer.get(), kWriteBufferSize) {
        if (pretty) {
            prettyWriter.emplace(stream);
            prettyWriter->SetIndent(' ', 2);
        } else {
            compactWriter.emplace(stream);
        }
    }

    template <typename Event>
    bool apply(Event&& event) {
        return prettyWriter ? event(*prettyWriter) : event(*compactWriter);
    }

    // The library's writer trusts its caller about the order of events (a stray end event would pop below its
    // level stack), so the order is checked here first.
    bool valueAllowed() const {
        if (levels.empty()) return !rootDone;
        return !levels.back().object || levels.back().keyPending;
    }
    void valueWritten() {
        if (levels.empty()) {
            rootDone = true;
        } else if (levels.back().object) {
            levels.back().keyPending = false;
        }
    }
    bool keyAllowed() const { return !levels.empty() && levels.back().object && !levels.back().keyPending; }
    bool endAllowed(bool object) const {
        return !levels.empty() && levels.back().object == object && !levels.back().keyPending;
    }

    std::FILE* file;
    std::unique_ptr<char[]> buffer;
    Stream stream;
    std::optional<CompactWriter> compactWriter;
    std::optional<PrettyWriter> prettyWriter;
    std::vector<Level> levels;
    bool rootDone = false;
};

CSJsonWriter::CSJsonWriter(ICSAppFactory* appFactory, const std::string& path, bool overwrite, bool append, bool pretty)
    : m_path(path), m_overwrite(overwrite), m_append(append), m_pretty(pretty), m_appFactory(appFactory) {}

CSJsonWriter::~CSJsonWriter() {
    // A writer deleted while open still closes its file; the outcome has no one left to go to.
    std::uint32_t error = releaseOutput();
    discardEngineError(m_appFactory, error);
}

std::uint32_t CSJsonWriter::refused() { return reportEngineError(m_appFactory, "", kJsonWriteRefused); }

std::uint32_t CSJsonWriter::open() {
    const bool wasOpen = m_openCount >= 1;
    ++m_openCount;
    if (wasOpen) return 0;
    if (!m_overwrite && !m_append) {
        ICSFileServiceFactory* factory = m_appFactory ? m_appFactory->getFileServiceFactory() : nullptr;
        std::unique_ptr<ICSFileService> files(factory ? factory->create() : nullptr);
        if (files && files->fileExists(m_path)) return reportEngineError(m_appFactory, "", kJsonFileExists);
    }
    std::FILE* file = std::fopen(m_path.c_str(), m_overwrite ? "w+" : (m_append ? "a+" : "w"));
    if (file == nullptr) return reportEngineError(m_appFactory, "", kJsonCannotOpenToSave);
    // The writer's own buffer is the only one, so a failing write shows at once.
    std::setvbuf(file, nullptr, _IONBF, 0);
    m_output = std::make_unique<Output>(file, m_pretty);
    return 0;
}

std::uint32_t CSJsonWriter::close() {
    if (m_openCount > 0) --m_openCount;
    if (m_openCount > 0) return 0;
    return releaseOutput();
}

std::uint32_t CSJsonWriter::releaseOutput() {
    if (!m_output) return 0;
    m_output->stream.Flush();
    bool failed = m_output->stream.failed();
    if (std::fflush(m_output->file) != 0) failed = true;
    if (std::fclose(m_output->file) != 0) failed = true;
    m_output.reset();
    return failed ? reportEngineError(m_appFactory, "", kJsonCannotWrite) : 0;
}

std::uint32_t CSJsonWriter::startObject() {
    if (!m_output || !m_output->valueAllowed()) return refused();
    m_output->valueWritten();
    m_output->levels.push_back({true, false});
    return m_output->apply([](auto& w) { return w.StartObject(); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::endObject() {
    if (!m_output || !m_output->endAllowed(true)) return refused();
    m_output->levels.pop_back();
    return m_output->apply([](auto& w) { return w.EndObject(); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::startArray() {
    if (!m_output || !m_output->valueAllowed()) return refused();
    m_output->valueWritten();
    m_output->levels.push_back({false, false});
    return m_output->apply([](auto& w) { return w.StartArray(); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::endArray() {
    if (!m_output || !m_output->endAllowed(false)) return refused();
    m_output->levels.pop_back();
    return m_output->apply([](auto& w) { return w.EndArray(); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeKey(const std::string& name) {
    if (!m_output || !m_output->keyAllowed()) return refused();
    m_output->levels.back().keyPending = true;
    const std::string key = upToNul(name);
    return m_output->apply([&](auto& w) { return w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size())); })
               ? 0
               : refused();
}

namespace {

// Writes one scalar event after the order check; a refused value (a NaN or infinite double) has had its
// separator written already, as the library writes it.
template <typename Output, typename Event>
bool scalar(Output* output, Event&& event) {
    if (!output || !output->valueAllowed()) return false;
    output->valueWritten();
    return output->apply(event);
}

}  // namespace

std::uint32_t CSJsonWriter::writeString(const std::string& text) {
    const std::string value = upToNul(text);
    return scalar(m_output.get(),
                  [&](auto& w) { return w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size())); })
               ? 0
               : refused();
}

std::uint32_t CSJsonWriter::writeInt(std::int32_t value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Int(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeInt64(std::int64_t value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Int64(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeUint(std::uint32_t value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Uint(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeUint64(std::uint64_t value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Uint64(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeDouble(int decimals, double value) {
    if (m_output) {
        // The library's digit cutting needs at least one place after the point.
        const int places = std::max(decimals, 1);
        m_output->apply([&](auto& w) {
            w.SetMaxDecimalPlaces(places);
            return true;
        });
    }
    return writeDoubleAsSet(value);
}

std::uint32_t CSJsonWriter::writeDoubleAsSet(double value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Double(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeFloat(int decimals, float value) {
    return writeDouble(decimals, static_cast<double>(value));
}

std::uint32_t CSJsonWriter::writeBool(bool value) {
    return scalar(m_output.get(), [&](auto& w) { return w.Bool(value); }) ? 0 : refused();
}

std::uint32_t CSJsonWriter::writeNull() {
    return scalar(m_output.get(), [](auto& w) { return w.Null(); }) ? 0 : refused();
}

// Walks a document's value through the writer's own events, so that duplicated member names are each written
// with their own value and doubles follow the writer's current decimal limit.
struct CSJsonWriterTree {
    static std::uint32_t write(CSJsonWriter& writer, const rapidjson::Value& value);
};

std::uint32_t CSJsonWriterTree::write(CSJsonWriter& writer, const rapidjson::Value& value) {
    if (value.IsObject()) {
        if (std::uint32_t error = writer.startObject()) return error;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            if (std::uint32_t error = writer.writeKey(std::string(it->name.GetString(), it->name.GetStringLength())))
                return error;
            if (std::uint32_t error = write(writer, it->value)) return error;
        }
        return writer.endObject();
    }
    if (value.IsArray()) {
        if (std::uint32_t error = writer.startArray()) return error;
        for (auto it = value.Begin(); it != value.End(); ++it) {
            if (std::uint32_t error = write(writer, *it)) return error;
        }
        return writer.endArray();
    }
    if (value.IsString()) return writer.writeString(std::string(value.GetString(), value.GetStringLength()));
    if (value.IsInt()) return writer.writeInt(value.GetInt());
    if (value.IsInt64()) return writer.writeInt64(value.GetInt64());
    if (value.IsUint()) return writer.writeUint(value.GetUint());
    if (value.IsUint64()) return writer.writeUint64(value.GetUint64());
    if (value.IsDouble()) return writer.writeDoubleAsSet(value.GetDouble());
    if (value.IsBool()) return writer.writeBool(value.GetBool());
    if (value.IsNull()) return writer.writeNull();
    return 0;
}

std::uint32_t CSJsonWriter::writeValue(ICOJsonValue* value) {
    auto* handle = dynamic_cast<COJsonValue*>(value);
    rapidjson::Value* target = handle ? COJsonAccess::value(*handle) : nullptr;
    if (target == nullptr) return writeNull();
    return CSJsonWriterTree::write(*this, *target);
}

std::uint32_t CSJsonWriter::writeElement(ICOJsonValue* value) { return writeValue(value); }

std::uint32_t CSJsonWriter::writeMember(const std::string& name, ICOJsonValue* value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeValue(value);
}

std::uint32_t CSJsonWriter::writeStringMember(const std::string& name, const std::string& text) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeString(text);
}

std::uint32_t CSJsonWriter::writeIntMember(const std::string& name, std::int32_t value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeInt(value);
}

std::uint32_t CSJsonWriter::writeInt64Member(const std::string& name, std::int64_t value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeInt64(value);
}

std::uint32_t CSJsonWriter::writeUintMember(const std::string& name, std::uint32_t value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeUint(value);
}

std::uint32_t CSJsonWriter::writeUint64Member(const std::string& name, std::uint64_t value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeUint64(value);
}

std::uint32_t CSJsonWriter::writeDoubleMember(const std::string& name, int decimals, double value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeDouble(decimals, value);
}

std::uint32_t CSJsonWriter::writeFloatMember(const std::string& name, int decimals, float value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeFloat(decimals, value);
}

std::uint32_t CSJsonWriter::writeBoolMember(const std::string& name, bool value) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeBool(value);
}

std::uint32_t CSJsonWriter::writeNullMember(const std::string& name) {
    if (std::uint32_t error = writeKey(name)) return error;
    return writeNull();
}

ICSJsonWriter* CSJsonWriterFactory::create(const std::string& path, bool overwrite, bool append, bool pretty) {
    return new CSJsonWriter(m_appFactory, path, overwrite, append, pretty);
}
