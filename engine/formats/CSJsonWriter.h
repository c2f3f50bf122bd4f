// The streaming JSON writer and its factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/formats/ICSJsonWriter.h"

class CSJsonWriter final : public ICSJsonWriter {
public:
    CSJsonWriter(ICSAppFactory* appFactory, const std::string& path, bool overwrite, bool append, bool pretty);
    ~CSJsonWriter() override;
    CSJsonWriter(const CSJsonWriter&) = delete;
    CSJsonWriter& operator=(const CSJsonWriter&) = delete;

    std::uint32_t open() override;
    std::uint32_t close() override;
    std::uint32_t startObject() override;
    std::uint32_t endObject() override;
    std::uint32_t startArray() override;
    std::uint32_t endArray() override;
    std::uint32_t writeValue(ICOJsonValue* value) override;
    std::uint32_t writeKey(const std::string& name) override;
    std::uint32_t writeMember(const std::string& name, ICOJsonValue* value) override;
    std::uint32_t writeStringMember(const std::string& name, const std::string& text) override;
    std::uint32_t writeIntMember(const std::string& name, std::int32_t value) override;
    std::uint32_t writeInt64Member(const std::string& name, std::int64_t value) override;
    std::uint32_t writeUintMember(const std::string& name, std::uint32_t value) override;
    std::uint32_t writeUint64Member(const std::string& name, std::uint64_t value) override;
    std::uint32_t writeDoubleMember(const std::string& name, int decimals, double value) override;
    std::uint32_t writeFloatMember(const std::string& name, int decimals, float value) override;
    std::uint32_t writeBoolMember(const std::string& name, bool value) override;
    std::uint32_t writeNullMember(const std::string& name) override;
    std::uint32_t writeElement(ICOJsonValue* value) override;
    std::uint32_t writeString(const std::string& text) override;
    std::uint32_t writeInt(std::int32_t value) override;
    std::uint32_t writeInt64(std::int64_t value) override;
    std::uint32_t writeUint(std::uint32_t value) override;
    std::uint32_t writeUint64(std::uint64_t value) override;
    std::uint32_t writeDouble(int decimals, double value) override;
    std::uint32_t writeFloat(int decimals, float value) override;
    std::uint32_t writeBool(bool value) override;
    std::uint32_t writeNull() override;

private:
    struct Output;  // the open file, its buffer and the library's writer over them

    friend struct CSJsonWriterTree;

    std::uint32_t refused();
    // A double under the limit of decimal places currently in force.
    std::uint32_t writeDoubleAsSet(double value);
    std::uint32_t releaseOutput();

    std::string m_path;
    bool m_overwrite;
    bool m_append;
    bool m_pretty;
    std::unique_ptr<Output> m_output;
    int m_openCount = 0;
    ICSAppFactory* m_appFactory;
};

class CSJsonWriterFactory final : public ICSJsonWriterFactory {
public:
    explicit CSJsonWriterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSJsonWriter* create(const std::string& path, bool overwrite, bool append, bool pretty) override;

private:
    ICSAppFactory* m_appFactory;
};
