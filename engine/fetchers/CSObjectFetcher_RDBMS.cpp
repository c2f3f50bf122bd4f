#include "engine/fetchers/CSObjectFetcher_RDBMS.h"

#include <memory>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMSQLResult.h"

CSObjectFetcher_RDBMS::CSObjectFetcher_RDBMS(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectFetcher(appFactory, context) {}

CSObjectFetcher_RDBMS::~CSObjectFetcher_RDBMS() { delete m_connRDBMS; }

std::int32_t CSObjectFetcher_RDBMS::_beginFetch(CMBase* object) {
    const std::int32_t code = CSObjectFetcher::_beginFetch(object);
    delete m_connRDBMS;
    m_connRDBMS = m_session != nullptr
                      ? m_appFactory->getConnFactory()->createConnRDBMSNoConfig(m_serverKind, m_session, object)
                      : nullptr;
    m_conn = m_connRDBMS;
    return code;
}

void CSObjectFetcher_RDBMS::_endFetch(CMBase* object) {
    // The connection goes before its session is given back: the last release of a server closes its pool, which
    // frees the session the connection still points to.
    delete m_connRDBMS;
    m_connRDBMS = nullptr;
    m_conn = nullptr;
    CSObjectFetcher::_endFetch(object);
}

std::int32_t CSObjectFetcher_RDBMS::_fetchObjectBySQL(CMBase* container, int detail, int index,
                                                      const OnDataset3& onDataset) {
    std::vector<std::string> statements;
    _obtainFetchSQLs(container, CMFetchScope::WholeCatalog, detail, statements);
    if (index < 0 || index >= static_cast<int>(statements.size()) || m_connRDBMS == nullptr) return 0;
    return _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int resultIndex) { onDataset(dataset, rows, resultIndex); },
        statements[static_cast<std::size_t>(index)], 0);
}

std::int32_t CSObjectFetcher_RDBMS::_fetchObjectListWithDifferentObjectTypesAtContainer(
    CMBase* container, int detail, int index, std::int32_t listPropertyId, const KeyOfObject& keyOfObject,
    const NameAndTypeOfRow& nameAndTypeOfRow, const ObjectTypeOf& objectTypeOf, bool synchronize) {
    return _fetchObjectListsAtContainerWithMutiDatasets(
        container, detail, {index}, [listPropertyId] { return std::vector<std::int32_t>{listPropertyId}; },
        keyOfObject,
        [&](ICSDataset* dataset, CMDatasetRow* row) {
            auto [name, type] = nameAndTypeOfRow(dataset, row);
            return STObjectsIdentifierKey{std::move(name), listPropertyId, type};
        },
        Filter(), [&] { return std::vector<std::int32_t>{objectTypeOf()}; }, synchronize);
}

std::int32_t CSObjectFetcher_RDBMS::_fetchObjectListsAtContainer(CMBase* container, int detail, int index,
                                                                 const ListPropertyIds& listPropertyIds,
                                                                 const KeyOfObject& keyOfObject,
                                                                 const KeyOfRow& keyOfRow,
                                                                 const ObjectTypes& objectTypes, bool synchronize) {
    return _fetchObjectListsAtContainerWithMutiDatasets(container, detail, {index}, listPropertyIds, keyOfObject,
                                                        keyOfRow, Filter(), objectTypes, synchronize);
}
