// Upload of form fields and files as one multipart/form-data body, streamed from the files while it is sent.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/connections/COMultipartFormDataStream.h"
#include "engine/connections/CSHTTP.h"

// Prepared with an STHTTPUploadRequest (a plain request gives a body of its form fields only): the form fields in
// order, then the file parts in order, under one boundary named in the "Content-Type" header. The upload keeps no
// decrypted secret: a basic-authentication request gets an empty password and a client identity an empty pass
// phrase.
//
// Errors: "CCErrorHTTP", "1000 not initialized" before prepareRequest; a failed transfer (no connection, refused
// certificate, a file that cannot be read, a cut-short reply, a cancel) is recorded under the name "1001" with the
// transfer's description, and no response is handed out. An HTTP error status is no failure.
class CSHTTPUpload_MAC : public CSHTTP_MAC {
public:
    using CSHTTP_MAC::CSHTTP_MAC;
    ~CSHTTPUpload_MAC() override;

    std::int32_t prepareRequest(STHTTPRequest* request) override;
    std::int32_t performRequest(STHTTPResponse** response) override;

private:
    static std::size_t onRead(char* buffer, std::size_t size, std::size_t count, void* context);

    std::unique_ptr<COMultipartFormDataStream> m_stream;
    std::string m_unreadable;  // a file part that could not be measured
    bool m_readFailed = false;
    std::int32_t m_resultTicket = 0;
};
