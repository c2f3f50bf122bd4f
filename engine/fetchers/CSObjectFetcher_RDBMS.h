// The relational layer of the catalog fetchers: owns the connection over the fetch session through which every
// catalog statement of a request runs, and adds the list fetches that span two levels or several lists.
#pragma once

#include "engine/fetchers/CSObjectFetcher.h"

class ICSConnRDBMS;

class CSObjectFetcher_RDBMS : public CSObjectFetcher {
public:
    using OnDataset3 = std::function<void(ICSDataset*, RowList&, int resultIndex)>;
    using NameAndTypeOfRow = std::function<std::pair<std::string, std::int32_t>(ICSDataset*, CMDatasetRow*)>;
    using ObjectTypeOf = std::function<std::int32_t()>;

    CSObjectFetcher_RDBMS(ICSAppFactory* appFactory, CMContext* context);
    ~CSObjectFetcher_RDBMS() override;

    std::int32_t _beginFetch(CMBase* object) override;
    void _endFetch(CMBase* object) override;

    // Runs one statement of the kind's whole-catalog list and hands each result's dataset to the callback.
    std::int32_t _fetchObjectBySQL(CMBase* container, int detail, int index, const OnDataset3& onDataset);
    // One list whose rows name their own object type.
    std::int32_t _fetchObjectListWithDifferentObjectTypesAtContainer(
        CMBase* container, int detail, int index, std::int32_t listPropertyId, const KeyOfObject& keyOfObject,
        const NameAndTypeOfRow& nameAndTypeOfRow, const ObjectTypeOf& objectTypeOf, bool synchronize);
    // Several lists of the container from one statement.
    std::int32_t _fetchObjectListsAtContainer(CMBase* container, int detail, int index,
                                              const ListPropertyIds& listPropertyIds, const KeyOfObject& keyOfObject,
                                              const KeyOfRow& keyOfRow, const ObjectTypes& objectTypes,
                                              bool synchronize);

protected:
    ICSConnRDBMS* m_connRDBMS = nullptr;  // owned between _beginFetch and _endFetch
};
