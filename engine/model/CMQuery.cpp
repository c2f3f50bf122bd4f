// Saved queries as file models.
#include "engine/model/CMQuery.h"

#include "engine/runtime/ObjectTypes.h"

CMQuery::CMQuery() : CMFile(ObjectType::CMQuery) {}

CMQuery* CMQuery::copy() const {
    auto* query = new CMQuery;
    copyFileInto(*query);
    query->cloud_ = cloud_;
    query->dirty_ = dirty_;
    query->createdBy_ = createdBy_;
    query->modifiedBy_ = modifiedBy_;
    query->createdTime_ = createdTime_;
    query->modifiedTime_ = modifiedTime_;
    query->fileSize_ = fileSize_;
    return query;
}
