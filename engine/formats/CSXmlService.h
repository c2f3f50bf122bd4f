// The XML service and its factory, and the factory of streaming-read handlers.
#pragma once

#include "engine/formats/ICSXmlService.h"

class CSXmlService final : public ICSXmlService {
public:
    explicit CSXmlService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::uint32_t parseText(const std::string& text, COXml** document) override;
    std::uint32_t parseText(const char* text, COXml** document) override;
    std::uint32_t parseBuffer(const COBuffer* buffer, COXml** document) override;
    std::uint32_t readFile(const std::string& path, COXml** document) override;
    std::uint32_t saveFile(ICOXml* document, const std::string& path, bool overwrite) override;
    std::uint32_t savePrettyFile(ICOXml* document, const std::string& path, bool overwrite) override;
    std::uint32_t readFileWithHandler(const std::string& path, ICSXmlReaderEventHandler* handler,
                                      int codePage) override;

private:
    std::uint32_t handOut(COXml* made, COXml** document);
    std::uint32_t save(ICOXml* document, const std::string& path, bool overwrite, bool pretty);

    ICSAppFactory* m_appFactory;
};

class CSXmlServiceFactory final : public ICSXmlServiceFactory {
public:
    explicit CSXmlServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSXmlService* create() override { return new CSXmlService(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;
};

// The XML import brings its handlers to this factory; without them there is nothing to make here.
class CSXmlReaderEventHandlerFactory final : public ICSXmlReaderEventHandlerFactory {
public:
    explicit CSXmlReaderEventHandlerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSXmlReaderEventHandler* create() override { return nullptr; }
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};
