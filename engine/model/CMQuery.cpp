// Saved queries as file models.
#include "engine/model/CMQuery.h"

#include "engine/runtime/ObjectTypes.h"

CMQuery::CMQuery() : CMStoredFile(ObjectType::CMQuery, true) {}

CMQuery* CMQuery::copy() const {
    auto* query = new CMQuery;
    copyStoredFileInto(*query);
    return query;
}
