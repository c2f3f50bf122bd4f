#include "engine/fetchers/CSMiscFetcher_ODBC.h"

#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ODBCLibrary.h"

namespace {

constexpr CMMiscInfo kDataSources = 429;
constexpr std::int32_t kODBCServer = 416;
constexpr SQLSMALLINT kNameUnits = 33;
constexpr SQLSMALLINT kDescriptionUnits = 4097;

}  // namespace

bool CSMiscFetcher_ODBC::hasCachedInfo(CMBase*, CMMiscInfo kind, STMiscParams*) { return kind == kDataSources; }

std::int32_t CSMiscFetcher_ODBC::obtainFromCache(CMBase*, CMMiscInfo kind, STMiscParams*, CSMiscResultList& list) {
    if (kind != kDataSources) return 0;
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    if (!isODBCLibraryLoaded() || odbc.SQLAllocHandle == nullptr || odbc.SQLSetEnvAttr == nullptr ||
        odbc.SQLDataSourcesW == nullptr || odbc.SQLFreeHandle == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "0", "ODBC library is not loaded."));
    }
    SQLHENV environment = SQL_NULL_HENV;
    SQLRETURN status = odbc.SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    if (status != SQL_SUCCESS && status != SQL_SUCCESS_WITH_INFO) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "0001", "ODBC cannot allocate environment."));
    }
    odbc.SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_UINTEGER);
    SQLWCHAR name[kNameUnits] = {};
    SQLWCHAR description[kDescriptionUnits] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    status = odbc.SQLDataSourcesW(environment, SQL_FETCH_FIRST, name, kNameUnits, &nameLength, description,
                                  kDescriptionUnits, &descriptionLength);
    while (status == SQL_SUCCESS || status == SQL_SUCCESS_WITH_INFO) {
        if (nameLength > 0) {
            // A longer name comes back cut to the buffer, still zero-terminated.
            list.push_back({wstringToUTF8(name, kNameUnits - 1), 0});
        }
        status = odbc.SQLDataSourcesW(environment, SQL_FETCH_NEXT, name, kNameUnits, &nameLength, description,
                                      kDescriptionUnits, &descriptionLength);
    }
    odbc.SQLFreeHandle(SQL_HANDLE_ENV, environment);
    if (status == SQL_NO_DATA) return 0;
    return static_cast<std::int32_t>(reportEngineError(m_appFactory, "0002", "ODBC have problem when obtaining DSNs."));
}

std::int32_t CSServerFetcher_ODBC::fetchObjectDDL(CMBase*, std::string&, bool) { return 0; }

void CSServerFetcher_ODBC::_obtainFetchSQLs(CMBase*, int, int, std::vector<std::string>& statements) {
    statements.assign(1, std::string());
}

std::int32_t CSServerFetcher_ODBC::_fetchObjectListWithCallback(const OnDataset& onDataset, const std::string& sql,
                                                                int tag) {
    if (sql.empty()) return 0;
    return CSObjectFetcher_RDBMS::_fetchObjectListWithCallback(onDataset, sql, tag);
}

std::int32_t CSServerFetcher_ODBC::fetchObjects(CMBase* container, int scope, int detailLevel) {
    std::int32_t code = _beginFetch(container);
    const bool odbcServer = container != nullptr && container->getObjectType() == kODBCServer;
    if (code == 0 && scope == CMFetchScope::Direct && odbcServer) {
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detailLevel,
                                        [this](ICSDataset* dataset, RowList& rows, int, int) {
                                            for (CMDatasetRow* row : rows.items()) {
                                                _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                            }
                                        });
    }
    _endFetch(container);
    if (odbcServer) {
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
            std::string(CSNotificationName::ObjectPropertiesFetched), container, nullptr);
    }
    return code;
}
