// The "Connection" element of exported connection files: a saved connection's general, SSL, SSH and HTTP-tunnel
// settings as attributes, and its custom database list as "Advance" children. Passwords travel in the security
// centre's enciphered form only when the caller asks for them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class ICOXmlNode;

class ICSServerXMLConverter {
public:
    virtual ~ICSServerXMLConverter() = default;
    // Fills the given, already named "Connection" element. 0 on success.
    virtual std::int32_t writeServerXml(CMBase* connection, ICOXmlNode* element, bool includePasswords) = 0;
    // Sets the connection from the element; `version` is the file's "Ver", which decides how the passwords are
    // taken. 0 on success.
    virtual std::int32_t readServerXml(CMBase* connection, ICOXmlNode* element, const std::string& version) = 0;
};

// The converter of kinds without one of their own: writes and reads nothing.
class CSServerXMLConverter : public ICSServerXMLConverter {
public:
    explicit CSServerXMLConverter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    std::int32_t writeServerXml(CMBase*, ICOXmlNode*, bool) override { return 0; }
    std::int32_t readServerXml(CMBase*, ICOXmlNode*, const std::string&) override { return 0; }

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

class CSServerXMLConverter_PGSQL final : public CSServerXMLConverter {
public:
    using CSServerXMLConverter::CSServerXMLConverter;
    // The connection must be a CMServer_PGSQL and the element an element node; anything else is left alone and
    // answered 0.
    std::int32_t writeServerXml(CMBase* connection, ICOXmlNode* element, bool includePasswords) override;
    // A password of a "1.4" file that does not decipher on this installation is cleared with its save flag.
    // Number attributes that do not parse or overflow keep the value the connection had.
    std::int32_t readServerXml(CMBase* connection, ICOXmlNode* element, const std::string& version) override;
};

class ICSServerXMLConverterFactory : public ICSFactory {
public:
    // The converter of the server kind (PostgreSQL only), owned by the caller; null for any other kind.
    virtual ICSServerXMLConverter* create(std::int32_t serverKind) = 0;
};

class CSServerXMLConverterFactory final : public ICSServerXMLConverterFactory {
public:
    explicit CSServerXMLConverterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSServerXMLConverter* create(std::int32_t serverKind) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
