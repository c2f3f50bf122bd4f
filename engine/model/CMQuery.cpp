// Saved queries as file models.
#include "engine/model/CMQuery.h"

#include "engine/runtime/ObjectTypes.h"

CMQuery::CMQuery() : CMStoredFile(ObjectType::CMQuery, true) {}

CMQuery* CMQuery::copy() const {
    auto* query = new CMQuery;
    copyStoredFileInto(*query);
    query->setVirtualGroup(getVirtualGroup());
    query->outsideFile = outsideFile;
    query->size = size;
    query->creationTime = creationTime;
    query->modificationTime = modificationTime;
    query->accessTime = accessTime;
    return query;
}
