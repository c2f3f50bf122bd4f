#include "engine/fetchers/CSServerFetcher_PGSQL.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace {

constexpr std::int32_t kServerType = 418;
constexpr std::int32_t kLastSystemOID = 18;
constexpr std::int32_t kDateStyle = 38;

}  // namespace

std::vector<std::string> CSServerFetcher_PGSQL::statementsFor(std::int64_t version) {
    // From 15 on pg_database has no datlastsysoid; the first OID of user objects has stayed 16384 throughout.
    return {version >= 150000 ? "SELECT 16383::oid AS datlastsysoid"
                              : "SELECT DISTINCT datlastsysoid FROM pg_database",
            "SHOW datestyle"};
}

void CSServerFetcher_PGSQL::_obtainFetchSQLs(CMBase*, int, int, std::vector<std::string>& statements) {
    statements = statementsFor(m_serverVersion);
}

std::int32_t CSServerFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const bool isServer = container != nullptr && container->getObjectType() == kServerType;
    if (code == 0 && scope == CMFetchScope::Direct && isServer) {
        const OnDataset assign = [this](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(objectAccessor(), dataset, row);
        };
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detail, assign);
        std::vector<std::string> statements;
        _obtainFetchSQLs(container, CMFetchScope::Direct, detail, statements);
        for (std::size_t i = 1; i < statements.size() && code == 0; ++i) {
            code = _fetchObjectListWithCallback(assign, statements[i], 0);
        }
    }
    _endFetch(container);
    if (isServer) {
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
            std::string(CSNotificationName::ObjectPropertiesFetched), container, nullptr);
    }
    return code;
}

void CSServerFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                      CMDatasetRow* row) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    if (dataset->findField("datlastsysoid") != nullptr) {
        accessor->setUInt(kLastSystemOID, dataset->obtainUInt(row, 0), -1);
    }
    if (dataset->findField("DateStyle") != nullptr) {
        accessor->setString(kDateStyle, dataset->obtainStringData(row, 0), -1);
    }
    accessor->endLock();
}
