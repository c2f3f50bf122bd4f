// The result of one statement run through the HTTP tunnel: the tunnel's reply bytes and where in them this result
// set stands, with its reading state.
#pragma once

#include <cstdint>

#include "engine/model/CMSQLResult.h"

class CMSQLResultHTTP : public CMSQLResult {
public:
    // The response is the reply the tunnel handed out (not owned by the result: the connection frees it once for
    // the whole chain of results of a statement); the data pointer is carried along.
    CMSQLResultHTTP(CMConnSession* session, CMDataset* dataset, COBuffer* response, void* data)
        : CMSQLResult(session, dataset, response), response(response), data(data) {}

    COBuffer* response;
    void* data;
    // Where this result set starts in the response, and the read position relative to it.
    std::int64_t basePosition = 0;
    std::int64_t offset = 0;

    // Reading state: the header's numbers, and how far the result set was read.
    std::int32_t errorNumber = 0;
    std::int64_t furtherNumber = 0;
    std::int32_t fieldCount = 0;
    std::int32_t rowCount = 0;
    bool headerRead = false;
    bool fieldsRead = false;
    bool complete = false;
    // The trailing byte announced another result set.
    bool hasMore = false;

    std::int64_t endPosition() const { return basePosition + offset; }
};
