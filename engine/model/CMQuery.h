// CMQuery: a saved query, a file model held by a server, a database or a schema. It keeps its own cloud mark, dirty
// flag (a new query is dirty: nothing of it has reached the cloud yet) and cloud metadata; its further members
// join it with the query services.
#pragma once

#include "engine/model/CMFile.h"

class CMQuery : public CMStoredFile {
public:
    CMQuery();
    CMQuery* copy() const override;
};
