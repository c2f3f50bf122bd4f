// The HTTP tunnel's requests and the reader of the script's replies: the reply header, the connect texts, the result
// headers, fields and rows. Every length and count in a reply is checked against the bytes that are left.
#include "engine/connections/CSHTTPTunnel.h"

#include <cstring>

#include "engine/connections/CSHTTP.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetField.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMSQLResultHTTP.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr const char* kIncomplete = "703 Received buffer is not complete";

// Reads the reply from a base position on, advancing a running offset; every read fails rather than pass the end.
class ReplyReader {
public:
    ReplyReader(const COBuffer& buffer, std::int64_t base, std::int64_t& offset)
        : m_data(buffer.data()), m_size(static_cast<std::int64_t>(buffer.length())), m_base(base), m_offset(offset) {}

    std::int64_t remaining() const { return m_size - m_base - m_offset; }

    bool bytes(void* into, std::int64_t count) {
        if (count < 0 || remaining() < count) return false;
        if (count > 0) std::memcpy(into, m_data + m_base + m_offset, static_cast<std::size_t>(count));
        m_offset += count;
        return true;
    }
    bool skip(std::int64_t count) {
        if (count < 0 || remaining() < count) return false;
        m_offset += count;
        return true;
    }
    bool int32(std::int32_t& value) {
        unsigned char raw[4];
        if (!bytes(raw, 4)) return false;
        value = static_cast<std::int32_t>((std::uint32_t{raw[0]} << 24) | (std::uint32_t{raw[1]} << 16) |
                                          (std::uint32_t{raw[2]} << 8) | std::uint32_t{raw[3]});
        return true;
    }
    bool uint16(std::uint16_t& value) {
        unsigned char raw[2];
        if (!bytes(raw, 2)) return false;
        value = static_cast<std::uint16_t>((raw[0] << 8) | raw[1]);
        return true;
    }
    // A value: NULL (length byte 255) or bytes; `start` and `length` say where they lie in the buffer.
    bool value(bool& isNull, const unsigned char*& start, std::int64_t& length) {
        unsigned char lead = 0;
        if (!bytes(&lead, 1)) return false;
        isNull = lead == 255;
        length = 0;
        start = nullptr;
        if (isNull) return true;
        if (lead == 254) {
            std::int32_t longLength = 0;
            if (!int32(longLength) || longLength < 0) return false;
            length = longLength;
        } else {
            length = lead;
        }
        if (remaining() < length) return false;
        start = m_data + m_base + m_offset;
        m_offset += length;
        return true;
    }
    // A plain text: length byte 255 means 255 bytes; the text ends at its first zero byte.
    bool text(std::string& into) {
        unsigned char lead = 0;
        if (!bytes(&lead, 1)) return false;
        std::int64_t length = lead;
        if (lead == 254) {
            std::int32_t longLength = 0;
            if (!int32(longLength) || longLength < 0) return false;
            length = longLength;
        }
        if (remaining() < length) return false;
        const auto* start = reinterpret_cast<const char*>(m_data + m_base + m_offset);
        into.assign(start, strnlen(start, static_cast<std::size_t>(length)));
        m_offset += length;
        return true;
    }

private:
    const unsigned char* m_data;
    std::int64_t m_size;
    std::int64_t m_base;
    std::int64_t& m_offset;
};

}  // namespace

CSHTTPTunnel::CSHTTPTunnel(ICSAppFactory* appFactory, CMConnSessionHTTP* session, CMConnSessionConfig* config)
    : m_appFactory(appFactory), m_session(session), m_request(std::make_unique<STHTTPRequest>()), m_config(config) {
    if (session != nullptr) m_http.reset(appFactory->getHTTPFactory()->createHTTP(session->getWebSession()));
}

CSHTTPTunnel::~CSHTTPTunnel() = default;

std::int32_t CSHTTPTunnel::fail(const std::string& message) {
    return m_appFactory->getErrorCenterFactory()->getShared()->addError(CSErrorName::CCErrorHTTP, message);
}

CMSQLResultHTTP* CSHTTPTunnel::resultOf(CMSQLResult* result) { return dynamic_cast<CMSQLResultHTTP*>(result); }

bool CSHTTPTunnel::sendsPasswordInClear(const std::string& url) {
    std::string lower;
    for (char c : url) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.rfind("http://", 0) != 0) return false;
    std::string host = lower.substr(7);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        host = host.substr(1, host.find(']') - 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    return !(host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0);
}

void CSHTTPTunnel::addConnectAction() { m_request->addFormField("actn", "C"); }

void CSHTTPTunnel::addQueryAction(const std::string&) {
    m_request->addFormField("actn", "Q");
    m_statementCount = 0;
}

std::int64_t CSHTTPTunnel::parseServerVersion(const std::string& text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int32_t CSHTTPTunnel::send(std::unique_ptr<STHTTPResponse>& response) {
    if (!m_http) return fail("1000 not initialized");
    m_http->prepareRequest(m_request.get());
    STHTTPResponse* reply = nullptr;
    const std::int32_t code = m_http->performRequest(&reply);
    response.reset(reply);
    // The form holds the database password in the clear: it goes as soon as it was sent.
    m_request = std::make_unique<STHTTPRequest>();
    return code;
}

std::int32_t CSHTTPTunnel::checkReplyHeader(const STHTTPResponse& response, std::int64_t& offset,
                                            std::int32_t& errorNumber) {
    offset = 0;
    ReplyReader reader(response.body, 0, offset);
    std::int32_t signature = 0;
    std::uint16_t version = 0;
    if (!reader.int32(signature) || !reader.uint16(version) || !reader.int32(errorNumber) || !reader.skip(6)) {
        return fail(kIncomplete);
    }
    if (signature != HTTPTunnelReply::kSignature) {
        return fail(response.statusCode == 200 ? std::string("700 Invalid content received")
                                               : "700 Invalid response: " + std::to_string(response.statusCode));
    }
    if (m_encodeBase64 && version <= HTTPTunnelReply::kLastVersionWithoutBase64) {
        return fail("\"704 Encode outgoing query with base64\" is not supported with your HTTP tunnel script.");
    }
    return 0;
}

std::int32_t CSHTTPTunnel::connect(const std::string& database, std::int32_t& errorNumber, std::string& errorMessage) {
    errorNumber = 0;
    errorMessage.clear();
    m_request = std::make_unique<STHTTPRequest>();
    m_database = database;
    prepareTunnelRequest();
    addConnectAction();
    if (sendsPasswordInClear(m_request->url)) {
        debugLog("HTTP tunnel: the database password travels unencrypted to %s\n", m_request->url.c_str());
    }
    std::unique_ptr<STHTTPResponse> response;
    if (std::int32_t code = send(response)) return code;
    std::int64_t offset = 0;
    std::int32_t scriptError = 0;
    if (std::int32_t code = checkReplyHeader(*response, offset, scriptError)) return code;
    ReplyReader reader(response->body, 0, offset);
    if (scriptError > 0) {
        errorNumber = scriptError;
        if (!reader.text(errorMessage)) return fail(kIncomplete);
        return 0;
    }
    std::string second;
    std::string first;
    std::string version;
    if (!reader.text(second) || !reader.text(first) || !reader.text(version)) return fail(kIncomplete);
    m_session->secondFurtherText = second;
    m_session->firstFurtherText = first;
    m_session->serverVersionText = version;
    m_session->serverVersion = parseServerVersion(version);
    return 0;
}

std::int32_t CSHTTPTunnel::executeQuery(const std::string& query, const std::string& database, COBuffer*& results,
                                        std::int32_t& errorNumber, std::string& errorMessage) {
    errorNumber = 0;
    errorMessage.clear();
    results = nullptr;
    m_request = std::make_unique<STHTTPRequest>();
    m_database = database;
    prepareTunnelRequest();
    addQueryAction(query);
    std::unique_ptr<STHTTPResponse> response;
    if (std::int32_t code = send(response)) return code;
    std::int64_t offset = 0;
    std::int32_t scriptError = 0;
    if (std::int32_t code = checkReplyHeader(*response, offset, scriptError)) return code;
    if (scriptError > 0) {
        errorNumber = scriptError;
        ReplyReader reader(response->body, 0, offset);
        if (!reader.text(errorMessage)) return fail(kIncomplete);
        return 0;
    }
    for (std::int32_t i = 0; i < m_statementCount; ++i) {
        CMSQLResultHTTP statement(m_session, nullptr, &response->body, nullptr);
        statement.basePosition = offset;
        std::int32_t statementError = 0;
        std::string statementMessage;
        std::string information;
        if (std::int32_t code = readResultHeader(&statement, statementError, statementMessage, information)) {
            return code;
        }
        if (std::int32_t code = skipResult(&statement)) return code;
        // A failed session statement is the request's failure: the query after it did not run.
        if (statementError > 0) {
            errorNumber = statementError;
            errorMessage = statementMessage;
            return 0;
        }
        if (!statement.hasMore) return fail("154 Incorrect number of result set");
        offset = statement.endPosition();
    }
    const COBuffer& body = response->body;
    const auto start = static_cast<std::uint64_t>(offset);
    results = new COBuffer(body.data() + start, body.length() - start);
    return 0;
}

std::int32_t CSHTTPTunnel::readResultHeader(CMSQLResult* result, std::int32_t& errorNumber,
                                            std::string& errorMessage, std::string& information) {
    errorNumber = 0;
    errorMessage.clear();
    information.clear();
    CMSQLResultHTTP* reply = resultOf(result);
    if (reply == nullptr || reply->response == nullptr) return fail(kIncomplete);
    ReplyReader reader(*reply->response, reply->basePosition, reply->offset);
    std::int32_t error = 0;
    std::int32_t affected = 0;
    std::int32_t further = 0;
    std::int32_t fields = 0;
    std::int32_t rows = 0;
    if (!reader.int32(error) || !reader.int32(affected) || !reader.int32(further) || !reader.int32(fields) ||
        !reader.int32(rows) || !reader.skip(12)) {
        return fail(kIncomplete);
    }
    // Every field takes at least 14 bytes and every cell one: counts the rest of the reply cannot hold are a
    // damaged reply, found before anything is made for them.
    if (fields < 0 || rows < 0 || reader.remaining() < std::int64_t{fields} * 14 ||
        (fields > 0 && reader.remaining() / fields < rows)) {
        return fail(kIncomplete);
    }
    reply->errorNumber = error;
    reply->affectedRows = static_cast<std::uint64_t>(static_cast<std::int64_t>(affected));
    reply->furtherNumber = further;
    reply->fieldCount = fields;
    reply->rowCount = rows;
    if (error > 0) {
        errorNumber = error;
        if (!reader.text(errorMessage)) return fail(kIncomplete);
    } else if (fields == 0) {
        if (!reader.text(information)) return fail(kIncomplete);
    }
    reply->headerRead = true;
    return 0;
}

std::int32_t CSHTTPTunnel::skipResult(CMSQLResult* result) {
    std::int64_t fetched = 0;
    return readRows(result, 0, fetched, false);
}

std::int32_t CSHTTPTunnel_PGSQL::readFields(CMSQLResult* result, bool buildObjects) {
    CMSQLResultHTTP* reply = resultOf(result);
    if (reply == nullptr) return fail(kIncomplete);
    if (!reply->headerRead) {
        std::int32_t error = 0;
        std::string message;
        std::string information;
        if (std::int32_t code = readResultHeader(result, error, message, information)) return code;
    }
    if (reply->fieldsRead) return 0;
    ReplyReader reader(*reply->response, reply->basePosition, reply->offset);
    const bool build = buildObjects && reply->dataset != nullptr;
    for (std::int32_t i = 0; i < reply->fieldCount; ++i) {
        bool nameNull = false;
        const unsigned char* name = nullptr;
        std::int64_t nameLength = 0;
        bool otherNull = false;
        const unsigned char* other = nullptr;
        std::int64_t otherLength = 0;
        std::int32_t type = 0;
        std::int32_t size = 0;
        if (!reader.value(nameNull, name, nameLength) || !reader.value(otherNull, other, otherLength) ||
            !reader.int32(type) || !reader.skip(4) || !reader.int32(size)) {
            return fail(kIncomplete);
        }
        if (!build) continue;
        auto* field = new CMDatasetField_PGSQL;
        if (!nameNull && nameLength > 0) {
            field->name.assign(reinterpret_cast<const char*>(name), static_cast<std::size_t>(nameLength));
            field->secondName = field->name;
        }
        field->typeOid = type;
        field->size = size;
        reply->dataset->addField(field);
    }
    reply->fieldsRead = true;
    return 0;
}

std::int32_t CSHTTPTunnel_PGSQL::readRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched,
                                          bool buildObjects) {
    fetched = 0;
    CMSQLResultHTTP* reply = resultOf(result);
    if (reply == nullptr) return fail(kIncomplete);
    if (!reply->fieldsRead) {
        if (std::int32_t code = readFields(result, buildObjects)) return code;
    }
    ReplyReader reader(*reply->response, reply->basePosition, reply->offset);
    const bool build = buildObjects && reply->dataset != nullptr;
    while (reply->fetchedRows() < reply->rowCount && (maximum <= 0 || fetched < maximum)) {
        CMDatasetRow* row = build ? new CMDatasetRow(reply->dataset) : nullptr;
        for (std::int32_t i = 0; i < reply->fieldCount; ++i) {
            bool isNull = false;
            const unsigned char* bytes = nullptr;
            std::int64_t length = 0;
            if (!reader.value(isNull, bytes, length)) {
                delete row;
                return fail(kIncomplete);
            }
            if (row != nullptr) {
                // A non-NULL empty value keeps a non-null pointer, so that it stays apart from NULL.
                static const unsigned char kEmpty = 0;
                row->appendValue(isNull ? nullptr : (length == 0 ? &kEmpty : bytes), static_cast<std::uint64_t>(length));
            }
        }
        if (row != nullptr) reply->dataset->addRow(row);
        ++fetched;
        reply->addFetchedRow();
    }
    if (reply->fetchedRows() >= reply->rowCount && !reply->complete) {
        unsigned char next = 0;
        if (!reader.bytes(&next, 1)) return fail(kIncomplete);
        reply->hasMore = next == 1;
        reply->complete = true;
    }
    return 0;
}

void CSHTTPTunnel_PGSQL::prepareTunnelRequest() {
    CMServerSettings* settings = m_session->getServerSettings();
    ICSSecurityCenter* security = m_appFactory->getSecurityCenterFactory()->getShared();
    auto* support = dynamic_cast<ICMServerSettingsSupportHTTP*>(settings);
    const CMHTTPTunnel* tunnel = support != nullptr ? support->getHttpTunnel() : nullptr;
    static const CMHTTPTunnel kNoTunnel;
    if (tunnel == nullptr) tunnel = &kNoTunnel;

    STHTTPRequest& request = *m_request;
    request.method = "POST";
    request.url = tunnel->url;
    request.contentType = "multipart/form-data";
    request.number = 0;
    request.addFormField("host", settings->getHost());
    request.addFormField("port", std::to_string(settings->getPort()));
    request.addFormField("login", settings->getUserName());
    request.addFormField("password", security->decryptText(settings->getPassword()));

    request.useBasicAuth = tunnel->usePasswordAuth;
    request.basicAuthUserName = tunnel->userName;
    request.basicAuthPassword = tunnel->password;
    request.useCertAuth = tunnel->useCertAuth;
    request.clientKeyFile = tunnel->clientKey;
    request.clientCertFile = tunnel->clientCert;
    request.caCertFile = tunnel->caCert;
    // The tunnel's CA file, when given, is what the web server's certificate is checked against.
    request.verifyServerWithCA = !tunnel->caCert.empty();
    request.certPassphrase = tunnel->passphrase;
    request.useProxy = tunnel->useProxy;
    request.proxyHost = tunnel->proxyHost;
    request.proxyPort = tunnel->proxyPort;
    request.proxyUserName = tunnel->proxyUserName;
    request.proxyPassword = tunnel->proxyPassword;

    request.addFormField("db", m_database);
    m_encodeBase64 = tunnel->encodeBase64;
}

void CSHTTPTunnel_PGSQL::addQueryAction(const std::string& query) {
    CSHTTPTunnel::addQueryAction(query);
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
    const auto statement = [&](const std::string& text) {
        m_request->addFormField("q[]", m_encodeBase64 ? converter->encodeBase64(text) : text);
    };
    if (m_encodeBase64) m_request->addFormField("encodeBase64", "1");
    if (m_config != nullptr) {
        for (const std::string& text : m_config->statements) {
            statement(text);
            ++m_statementCount;
        }
    }
    statement(query);
}
