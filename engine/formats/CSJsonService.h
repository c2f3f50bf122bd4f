// The JSON service and its factory, and the factory of streaming-read handlers.
#pragma once

#include "engine/formats/ICSJsonReaderEventHandler.h"
#include "engine/formats/ICSJsonService.h"

class CSJsonService final : public ICSJsonService {
public:
    explicit CSJsonService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::uint32_t parseText(const std::string& text, COJson** document) override;
    std::uint32_t parseText(const char* text, COJson** document) override;
    std::uint32_t parseData(const char* data, std::size_t length, bool keepText, COJson** document) override;
    std::uint32_t parseBuffer(const COBuffer* buffer, COJson** document) override;
    std::uint32_t readFile(const std::string& path, COJson** document) override;
    std::uint32_t readFileSafely(const std::string& path, COJson** document) override;
    std::uint32_t saveFile(COJson* document, const std::string& path, bool overwrite) override;
    std::uint32_t saveFileSafely(COJson* document, const std::string& path, bool overwrite) override;
    std::uint32_t savePrettyFile(COJson* document, const std::string& path, bool overwrite) override;
    std::uint32_t readFileWithHandler(const std::string& path, ICSJsonReaderEventHandler* handler) override;
    std::uint32_t openWriter(const std::string& path, bool overwrite, bool append, bool pretty,
                             ICSJsonWriter** writer) override;
    std::uint32_t closeWriter(ICSJsonWriter* writer) override;

private:
    std::uint32_t handOut(COJson* made, COJson** document);
    bool fileExists(const std::string& path);
    // Writes the document's text to the path in place.
    std::uint32_t writeFile(COJson* document, const std::string& path, bool overwrite, bool pretty);
    // Reads a file; with `noFollow` a link in the last place of the path is refused.
    std::uint32_t readFileAt(const std::string& path, bool noFollow, COJson** document);

    ICSAppFactory* m_appFactory;
};

class CSJsonServiceFactory final : public ICSJsonServiceFactory {
public:
    explicit CSJsonServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSJsonService* create() override { return new CSJsonService(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;
};

// The JSON import brings its handlers to this factory; without them there is nothing to make here.
class CSJsonReaderEventHandlerFactory final : public ICSJsonReaderEventHandlerFactory {
public:
    explicit CSJsonReaderEventHandlerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSJsonReaderEventHandler* create() override { return nullptr; }
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};
