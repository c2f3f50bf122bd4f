// Saved queries as file models.
#include "engine/datasets/CMQuery.h"

#include "engine/runtime/ObjectTypes.h"

CMQuery::CMQuery() : CMFile(ObjectType::CMQuery) {}

CMQuery* CMQuery::copy() const {
    auto* query = new CMQuery;
    copyFileInto(*query);
    query->cloud_ = cloud_;
    query->dirty_ = dirty_;
    return query;
}
