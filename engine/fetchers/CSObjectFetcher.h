// The base of every catalog fetcher: the fetch session of one request, the running of catalog statements, the
// hand-over of their results as datasets, and the merge of fetched rows into the model's child lists (objects a row
// names are kept and updated in place, new ones are made, vanished ones go to the garbage centre).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMDataset.h"

class CMConnSession;
class CMObject;
class CMSQLResult;
class ICSConn;
class ICSDataset;
class ICSPropertyAccessor;

// Identifies a fetched object among its siblings: its key text, the parent's list that holds it and its code.
// Ordered by object type, then list, then name (bytes, shorter first); names match exactly.
struct STObjectsIdentifierKey {
    std::string name;
    std::int32_t listPropertyId = 0;
    std::int32_t objectType = 0;

    friend bool operator<(const STObjectsIdentifierKey& a, const STObjectsIdentifierKey& b) {
        if (a.objectType != b.objectType) return a.objectType < b.objectType;
        if (a.listPropertyId != b.listPropertyId) return a.listPropertyId < b.listPropertyId;
        return a.name < b.name;
    }
    friend bool operator==(const STObjectsIdentifierKey& a, const STObjectsIdentifierKey& b) = default;
};

// One node of the identification tree a merge builds from the existing children. Deleting a node deletes its
// subtree, never a model object.
class COObjectsIdentifier {
public:
    using Map = std::map<STObjectsIdentifierKey, std::unique_ptr<COObjectsIdentifier>>;

    COObjectsIdentifier(CMBase* object, COObjectsIdentifier* parent) : object(object), parent(parent) {}

    // The child of the key from the existing map (fetched false) or the fetched map, or null.
    COObjectsIdentifier* find(const STObjectsIdentifierKey& key, bool fetched) const;
    // One existing-map lookup per level from 1 to `levels`, going down; null as soon as a level is missing.
    COObjectsIdentifier* findPath(const std::function<STObjectsIdentifierKey(int)>& keyAt, int levels) const;
    // A key already present replaces (and deletes) the node that was there.
    COObjectsIdentifier* putExisting(const STObjectsIdentifierKey& key, std::unique_ptr<COObjectsIdentifier> node);
    // Counts the node as placed in the key's list and records its place in the list's order.
    COObjectsIdentifier* putFetched(const STObjectsIdentifierKey& key, std::unique_ptr<COObjectsIdentifier> node);
    std::unique_ptr<COObjectsIdentifier> takeExisting(const STObjectsIdentifierKey& key);

    CMBase* object;
    COObjectsIdentifier* parent;
    Map existing;
    Map fetched;
    std::map<std::int32_t, std::int32_t> placedCounts;
    // Per list property id, the objects placed so far, in the order of their rows.
    std::map<std::int32_t, std::vector<CMBase*>> placedOrder;
};

// The list-fetched notification of a container's kind: "ServerObjectListFetched" for servers, "CatalogObject..."
// for databases, "SchemaObject..." for schemas; empty for any other code.
std::string listFetchedNotificationOf(std::int32_t containerType);

class CSObjectFetcher : public ICSObjectFetcher {
public:
    using RowList = CMDataset::RowList;
    using OnDataset = std::function<void(ICSDataset*, RowList&, int tag, int resultIndex)>;
    using ListPropertyIds = std::function<std::vector<std::int32_t>()>;
    using ListPropertyIdsAt = std::function<std::vector<std::int32_t>(int level)>;
    using KeyOfObject = std::function<std::string(CMBase*)>;
    using KeyOfRow = std::function<STObjectsIdentifierKey(ICSDataset*, CMDatasetRow*)>;
    using KeyOfRowAt = std::function<STObjectsIdentifierKey(ICSDataset*, CMDatasetRow*, int level)>;
    using TextOfRow = std::function<std::string(ICSDataset*, CMDatasetRow*)>;
    using NameAndTypeAt = std::function<std::pair<std::string, std::int32_t>(ICSDataset*, CMDatasetRow*, int level)>;
    using Filter = std::function<bool(CMBase*)>;
    using ObjectTypes = std::function<std::vector<std::int32_t>()>;
    using Notification = std::function<void(std::string& name, std::vector<std::int32_t>& types)>;
    using NotificationOf = std::function<std::pair<std::string, std::int32_t>()>;
    using Datasets = std::function<void(ICSDataset*& dataset, RowList*& rows)>;

    CSObjectFetcher(ICSAppFactory* appFactory, CMContext* context);
    ~CSObjectFetcher() override;
    CSObjectFetcher(const CSObjectFetcher&) = delete;
    CSObjectFetcher& operator=(const CSObjectFetcher&) = delete;

    void setFetchOption(bool notify) override { m_notify = notify; }

    // The statements and merges below are open to the kinds' fetchers and to tests of the frame.
    virtual std::int32_t _beginFetch(CMBase* object);
    virtual void _endFetch(CMBase* object);
    virtual bool _keepsMissingObject(CMBase*) { return false; }
    virtual std::int32_t _executeSQL(const std::string& sql, CMSQLResult** result);
    virtual std::int32_t _fetchSingleValue(const std::string& sql, const std::string& column, std::string& value);
    virtual std::int32_t _fetchObjectWithCallback(CMBase* object, int scope, int detail, const OnDataset& onDataset);
    virtual std::int32_t _fetchObjectListWithCallback(const OnDataset& onDataset, const std::string& sql, int tag);
    virtual std::int32_t _fetchObjectListsAtContainerWithMutiDatasets(
        CMBase* container, int detail, const std::vector<int>& indexes, const ListPropertyIds& listPropertyIds,
        const KeyOfObject& keyOfObject, const KeyOfRow& keyOfRow, const Filter& filter,
        const ObjectTypes& objectTypes, bool synchronize);
    virtual std::int32_t _fetchObjectListAtContainerWithMutiDatasets(
        CMBase* container, int detail, const std::vector<int>& indexes, std::int32_t objectType,
        std::int32_t listPropertyId, const KeyOfObject& keyOfObject, const TextOfRow& keyOfRow, const Filter& filter,
        bool synchronize);
    virtual std::int32_t _fetchObjectListAtContainer(CMBase* container, int detail, int index,
                                                     std::int32_t objectType, std::int32_t listPropertyId,
                                                     const KeyOfObject& keyOfObject, const TextOfRow& keyOfRow,
                                                     bool synchronize);
    std::int32_t _fetchObjectListAtContainer(CMBase* container, int detail, int index, std::int32_t objectType,
                                             std::int32_t listPropertyId, const KeyOfObject& keyOfObject,
                                             const TextOfRow& keyOfRow, const Filter& filter, bool synchronize);
    virtual void _assignDatasetRowToObject(ICSPropertyAccessor*, ICSDataset*, CMDatasetRow*) {}
    virtual void _clearObjectBeforeAssign(ICSPropertyAccessor*, int, ICSDataset*) {}
    virtual void _obtainFetchSQLs(CMBase*, int, int, std::vector<std::string>&) {}

    // The merge of rows into the model's lists.
    void _assignDatasetsToObjectLists(const Datasets& datasets, CMBase* container, int scope, int detail, int depth,
                                      const ListPropertyIdsAt& listPropertyIdsAt, const KeyOfObject& keyOfObject,
                                      const KeyOfRowAt& keyOfRowAt, const Filter& filter,
                                      const Notification& notification, bool synchronize);
    void _assignDatasetToObjectLists(ICSDataset* dataset, RowList& rows, CMBase* container, int scope, int detail,
                                     int depth, const ListPropertyIdsAt& listPropertyIdsAt,
                                     const KeyOfObject& keyOfObject, const KeyOfRowAt& keyOfRowAt,
                                     const Notification& notification, bool synchronize);
    void _assignDatasetToObjectList(ICSDataset* dataset, RowList& rows, CMBase* container, int scope, int detail,
                                    int depth, const std::function<std::int32_t(int)>& listPropertyIdAt,
                                    const KeyOfObject& keyOfObject, const NameAndTypeAt& nameAndTypeAt,
                                    const NotificationOf& notificationOf, bool synchronize);
    // Synchronises one list with model objects instead of rows; always 0.
    std::int32_t _assignObjectsToObjectList(CMBase* container, std::int32_t objectType, std::int32_t listPropertyId,
                                            const std::vector<CMObject*>& sources, const KeyOfObject& keyOfObject,
                                            const std::function<std::string(CMObject*)>& keyOfSource);

    CMConnSession* fetchSession() const { return m_session; }
    ICSConn* fetchConnection() const { return m_conn; }
    ICSPropertyAccessor* objectAccessor() const { return m_objectAccessor; }
    std::int64_t serverVersion() const { return m_serverVersion; }
    std::int32_t serverKind() const { return m_serverKind; }

protected:
    // Re-reads the object itself: every row of every result of its first statement is assigned to it.
    std::int32_t _fetchObjectItself(CMBase* object, int detail);
    // The container's list of one kind from its first statement, keyed by the objects' names and the rows' column.
    std::int32_t _fetchNamedList(CMBase* container, int detail, std::int32_t objectType, std::int32_t listPropertyId,
                                 const char* nameColumn);

    // A dataset service over the result, filled with its rows; null when the result carries none. `code` receives
    // the fill's code.
    ICSDataset* _openDataset(CMSQLResult* result, std::int32_t& code);
    // The relational connection's result release (a plain delete without one).
    void _freeResult(CMSQLResult* result);
    std::int32_t _nextResult(CMSQLResult* current, CMSQLResult** next);

    CMContext* m_context;                     // not owned
    CMConnSession* m_session = nullptr;       // lent by the object connection action
    ICSConn* m_conn = nullptr;                // the relational layer's connection, not owned here
    ICSAppFactory* m_appFactory;              // not owned
    ICSPropertyAccessor* m_objectAccessor = nullptr;  // owned between _beginFetch and _endFetch
    std::int64_t m_serverVersion = 0;
    std::int32_t m_serverKind = 0;
    bool m_notify = true;
};
