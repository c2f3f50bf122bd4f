// Download of one HTTP resource into a file.
#pragma once

#include <cstddef>

#include "engine/connections/CSHTTP.h"

// Prepared with an STHTTPFileRequest, performRequest saves the body at the request's target path and hands back
// the status code and content type (the response body stays empty). The body goes to a safe save of the target
// (SafeFileWriter), which replaces the target in one step only after a complete reply with a 2xx status; any other
// ending leaves an existing target as it was.
//
// Errors (code "CCErrorHTTP"): "1000 not initialized" before prepareRequest; "1001 " and the transfer's own
// description when the transfer fails, times out or is cancelled (no response record then), "1001 The response is
// larger than allowed." when the decoded body passes the request's maxResponseBytes; "1002 move to target
// path failed" when the target's folder, the temporary file or the final rename fails; "1003 HTTP status " and the
// status when the server answered with anything but 2xx (the response record is handed back all the same).
class CSHTTPDownload_MAC : public CSHTTP_MAC {
public:
    using CSHTTP_MAC::CSHTTP_MAC;

    std::int32_t performRequest(STHTTPResponse** response) override;

private:
    // libcurl's body and header callbacks; the context is the download's sink.
    static std::size_t onBody(char* bytes, std::size_t size, std::size_t count, void* context);
    static std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* context);
};
