// Saved queries as file models.
#include "engine/model/CMQuery.h"

#include "engine/runtime/ObjectTypes.h"

CMQuery::CMQuery() : CMStoredFile(ObjectType::CMQuery, true) {}

CMQuery* CMQuery::copy() const {
    auto* query = new CMQuery;
    copyStoredFileInto(*query);
    query->fileSize = fileSize;
    query->createdTime = createdTime;
    query->modifiedTime = modifiedTime;
    query->accessTime = accessTime;
    query->isExternal = isExternal;
    return query;
}
