// Datasets and results: construction and ownership.
#include "engine/datasets/CMDataset.h"

#include "engine/datasets/CMSQLResult.h"
#include "engine/runtime/ObjectTypes.h"

CMDataset::CMDataset(std::int32_t objectType, std::int64_t version, std::int32_t page)
    : CMObject(objectType), codePage(page == 0 ? 65001 : page), serverVersion(version) {}

CMDataset_PGSQL::CMDataset_PGSQL(std::int64_t version, std::int32_t page)
    : CMDataset(ObjectType::CMDataset_PGSQL, version, page) {}

CMDataset_PGSQL_HTTP::CMDataset_PGSQL_HTTP(std::int64_t version, std::int32_t page)
    : CMDataset(ObjectType::CMDataset_PGSQL_HTTP, version, page) {}

CMDataset_ODBC::CMDataset_ODBC(std::int64_t version, std::int32_t page)
    : CMDataset(ObjectType::CMDataset_ODBC, version, page) {}

CMSQLResult::CMSQLResult(CMConnSession* owningSession, CMDataset* rows, void* native)
    : CMObject(ObjectType::CMSQLResult), session(owningSession), dataset(rows), nativeResult(native) {}

CMSQLResult::~CMSQLResult() { delete dataset; }
