// CMQuery: a saved query, a file model held by a server, a database or a schema. It keeps its own cloud mark, dirty
// flag (a new query is dirty: nothing of it has reached the cloud yet) and cloud metadata; its further members
// join it with the query services: whether it is an outside file the user opened by path, and the times the file
// listing read from its file.
#pragma once

#include "engine/model/CMFile.h"
#include "engine/runtime/STDateTime.h"

class CMQuery : public CMStoredFile {
public:
    CMQuery();
    CMQuery* copy() const override;

    // An outside file is bound by its path alone and belongs to no holder's folder.
    bool outsideFile = false;
    // The size of the file on disk as the listing read it (the cloud metadata keeps its own).
    std::int64_t size = 0;
    // Empty records until the saved-query listing fills them.
    STDateTime creationTime;
    STDateTime modificationTime;
    STDateTime accessTime;
};
