// The engine's HTTP client: request and response records, the client interface, and the client on libcurl
// whose transfers can time out and be cancelled from another thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/ICSAppFactory.h"

class CMHTTPSession;
typedef void CURL;

// What a caller asks of an HTTP client. Made empty; the passwords are kept encrypted by the security centre.
struct STHTTPRequest {
    virtual ~STHTTPRequest() = default;
    void addFormField(const std::string& name, const std::string& value) { formFields.emplace_back(name, value); }

    std::string url;
    std::string method;
    std::string contentType;
    std::string body;
    std::int32_t number = 20;
    std::vector<std::pair<std::string, std::string>> formFields;
    std::string cookieGroupIdentifier;
    bool useBasicAuth = false;
    std::string basicAuthUserName;
    std::string basicAuthPassword;
    bool useProxy = false;
    std::string proxyHost;
    std::int32_t proxyPort = 0;
    std::string proxyUserName;
    std::string proxyPassword;
    bool useCertAuth = false;
    bool verifyServerWithCA = false;
    std::string clientKeyFile;
    std::string clientCertFile;
    std::string caCertFile;
    std::string certPassphrase;
    // The most body bytes the client takes, counted after any content decoding: a small compressed reply may
    // inflate to any size.
    std::uint64_t maxResponseBytes = kDefaultMaxResponseBytes;

    static constexpr std::uint64_t kDefaultMaxResponseBytes = 1ull << 30;
};

// A download: the request and the path the body is saved to.
struct STHTTPFileRequest : STHTTPRequest {
    std::string targetPath;
};

// A reply, made by the client and owned by the caller.
struct STHTTPResponse {
    COQuickBinaryBuffer body;
    std::string contentType;
    std::int32_t statusCode = 0;
};

// How a transfer for a URL is run: the schemes a redirect may lead to (an https request is never redirected to
// plain http) and the time-outs (those of a default session when there is none).
struct STHTTPTransportRules {
    std::string redirectProtocols;
    std::chrono::milliseconds requestTimeout;
    std::chrono::milliseconds resourceTimeout;
};
STHTTPTransportRules transportRulesFor(const std::string& url, const CMHTTPSession* session);

// Failures are stored in the error centre under the code "CCErrorHTTP" and their numbers returned; 0 is success.
class ICSHTTP {
public:
    virtual ~ICSHTTP() = default;
    // Keeps the request (which must stay alive until the transfer has ended) for the next performRequest.
    virtual std::int32_t prepareRequest(STHTTPRequest* request) = 0;
    // Runs the prepared request on the calling thread until it has ended. *response is set to a new record owned
    // by the caller when a reply came, else to null.
    virtual std::int32_t performRequest(STHTTPResponse** response) = 0;
    // Ends the running transfer, from any thread; the waiting performRequest then fails.
    virtual std::int32_t cancelRequest() = 0;
};

// An upload: the form fields of the request, then the file parts, sent as one multipart body.
struct STHTTPFilePart {
    std::string partName;
    std::string filePath;
    std::string fileName;
};

struct STHTTPUploadRequest : STHTTPRequest {
    std::vector<STHTTPFilePart> fileParts;
};

// Makes the HTTP clients for a session model (not owned); every client belongs to the caller.
class ICSHTTPFactory : public ICSFactory {
public:
    // The plain client: one request, its reply in memory.
    virtual ICSHTTP* createHTTP(CMHTTPSession* session) = 0;
    virtual ICSHTTP* createDownload(CMHTTPSession* session) = 0;
    virtual ICSHTTP* createUpload(CMHTTPSession* session) = 0;
};

class CSHTTP : public ICSHTTP {
public:
    CSHTTP(ICSAppFactory* appFactory, CMHTTPSession* session) : m_appFactory(appFactory), m_session(session) {}

protected:
    // Stores the failure in the shared error centre and returns its number (never 0, also without a centre).
    std::int32_t reportError(const std::string& name, const std::string& message);

    STHTTPRequest* m_request = nullptr;  // not owned
    ICSAppFactory* m_appFactory;         // not owned
    CMHTTPSession* m_session;            // not owned
    bool m_prepared = false;
};

// The client on libcurl. Server certificates and host names are always verified (against the system's trust store,
// or, when the request asks for it, against its CA file alone). A transfer fails when the session's request time-out
// passes without data, when its resource time-out passes, or when it is cancelled. An HTTP error status is no
// failure: the response carries it.
//
// The plain client sends the prepared request (GET, or POST with the body text, the form fields as a query text, or
// the form fields as a multipart body) and hands back the whole reply. It answers a basic-authentication request
// with the request's user and password, presents the request's PKCS#12 client identity, and keeps the servers'
// cookies in the session's URL session. The decrypted password and pass phrase live only while the transfer runs.
//
// Errors (code "CCErrorHTTP"): "1000 not initialized" before prepareRequest; "1001 " and the transfer's own
// description when the transfer fails, is refused, is cut short or is cancelled (no response record then).
class CSHTTP_MAC : public CSHTTP {
public:
    CSHTTP_MAC(ICSAppFactory* appFactory, CMHTTPSession* session);
    ~CSHTTP_MAC() override;

    std::int32_t prepareRequest(STHTTPRequest* request) override;
    std::int32_t performRequest(STHTTPResponse** response) override;
    std::int32_t cancelRequest() override;

    // The body the prepared request sends and its headers ("Name: value"), for the transfer and for tests.
    const std::string& preparedBody() const { return m_body; }
    const std::vector<std::string>& preparedHeaders() const { return m_headers; }

protected:
    // How a transfer ended; description is empty on success.
    struct STTransferResult {
        bool ok = false;
        std::string description;
        int code = 0;  // libcurl's result code of a transfer that ran to its end
    };

    // A new easy handle for the prepared request's URL with the engine's transport settings (certificate checks,
    // redirects over HTTP(S) only and never from https down to http, decoded content, the request's size bound
    // where the reply announces its size); null when libcurl cannot make one.
    CURL* makeTransfer();
    // Runs the transfer on the calling thread. `onData` callbacks the caller installed count as activity through
    // noteActivity; cancelRequest from another thread ends the loop at once.
    STTransferResult runTransfer(CURL* easy);
    // Called by the caller's data callbacks: the request time-out counts from the last activity.
    void noteActivity();
    // Sets the request's authentication on the transfer: basic user and password, the client identity with its
    // pass phrase, and the CA file as the only trust anchor when the request asks to verify the server with it.
    // False (with the reason) when the CA file cannot be read as a certificate.
    bool applyAuthentication(CURL* easy, const std::string& password, const std::string& passphrase,
                             std::string& reason);
    // Loads the URL session's cookies into the transfer and, after it, stores what the server set.
    void loadCookies(CURL* easy);
    void storeCookies(CURL* easy);
    // After a finished transfer: the cookies the server set, and the status code and content type into the reply.
    void finishReply(CURL* easy, STHTTPResponse& reply);
    // libcurl's body callback that appends to a COQuickBinaryBuffer.
    static std::size_t appendToBody(char* bytes, std::size_t size, std::size_t count, void* context);
    // The plain text of a password the security centre enciphered; empty for empty.
    std::string decrypt(const std::string& cipherText);
    // Overwrites and forgets the decrypted secrets of the last request.
    void forgetSecrets();

    std::string m_method;
    std::vector<std::string> m_headers;
    std::string m_body;
    std::string m_authPassword;
    std::string m_certPassphrase;
    std::string m_proxyPassword;
    std::string m_caPem;

private:
    struct STTask;
    std::mutex m_taskLock;                 // guards m_currentTask against cancelRequest
    std::shared_ptr<STTask> m_currentTask;  // the running transfer, null between transfers
};
