// CMQuery: a saved query, a file model held by a server, a database or a schema. It keeps its own cloud mark, dirty
// flag (a new query is dirty: nothing of it has reached the cloud yet) and cloud metadata, the file's own size and
// times as the query folder listing reads them, and whether it is a file opened from outside the query folders.
#pragma once

#include <cstdint>

#include "engine/model/CMFile.h"
#include "engine/runtime/STDateTime.h"

class CMQuery : public CMStoredFile {
public:
    CMQuery();
    // Name, parent, path, cloud mark and metadata, dirty flag, the file's size and times and the external mark.
    CMQuery* copy() const override;

    // The file on disk (the cloud copy's size is getFileSize).
    std::int64_t fileSize = 0;
    STDateTime createdTime;
    STDateTime modifiedTime;
    STDateTime accessTime;
    // Opened from outside the query folders.
    bool isExternal = false;
};
