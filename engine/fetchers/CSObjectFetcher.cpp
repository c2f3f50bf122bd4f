#include "engine/fetchers/CSObjectFetcher.h"

#include <memory>
#include <set>
#include <unordered_set>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"

namespace {

constexpr std::int32_t kPlaceholderServerType = 421;
constexpr std::int32_t kPlaceholderObjectType = 527;

using AccessorPtr = std::unique_ptr<ICSPropertyAccessor>;

}  // namespace

COObjectsIdentifier* COObjectsIdentifier::find(const STObjectsIdentifierKey& key, bool inFetched) const {
    const Map& map = inFetched ? fetched : existing;
    auto found = map.find(key);
    return found != map.end() ? found->second.get() : nullptr;
}

COObjectsIdentifier* COObjectsIdentifier::findPath(const std::function<STObjectsIdentifierKey(int)>& keyAt,
                                                   int levels) const {
    const COObjectsIdentifier* node = this;
    for (int level = 1; level <= levels && node != nullptr; ++level) node = node->find(keyAt(level), false);
    return const_cast<COObjectsIdentifier*>(node);
}

COObjectsIdentifier* COObjectsIdentifier::putExisting(const STObjectsIdentifierKey& key,
                                                      std::unique_ptr<COObjectsIdentifier> node) {
    auto& slot = existing[key];
    slot = std::move(node);
    return slot.get();
}

COObjectsIdentifier* COObjectsIdentifier::putFetched(const STObjectsIdentifierKey& key,
                                                     std::unique_ptr<COObjectsIdentifier> node) {
    auto& slot = fetched[key];
    slot = std::move(node);
    ++placedCounts[key.listPropertyId];
    placedOrder[key.listPropertyId].push_back(slot->object);
    return slot.get();
}

std::unique_ptr<COObjectsIdentifier> COObjectsIdentifier::takeExisting(const STObjectsIdentifierKey& key) {
    auto found = existing.find(key);
    if (found == existing.end()) return nullptr;
    std::unique_ptr<COObjectsIdentifier> node = std::move(found->second);
    existing.erase(found);
    return node;
}

std::string listFetchedNotificationOf(std::int32_t containerType) {
    switch (containerType) {
        case 413: case 414: case 415: case 417: case 418: case 419: case 420:
            return std::string(CSNotificationName::ServerObjectListFetched);
        case 21: case 22:
            return std::string(CSNotificationName::CatalogObjectListFetched);
        case 402: case 403: case 404: case 405: case 406: case 407: case 408:
            return std::string(CSNotificationName::SchemaObjectListFetched);
        default:
            return {};
    }
}

CSObjectFetcher::CSObjectFetcher(ICSAppFactory* appFactory, CMContext* context)
    : m_context(context), m_appFactory(appFactory) {}

CSObjectFetcher::~CSObjectFetcher() { delete m_objectAccessor; }

std::int32_t CSObjectFetcher::_beginFetch(CMBase* object) {
    auto* server = findAncestorOfType<CMServer>(object);
    delete m_objectAccessor;
    m_objectAccessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object);
    if (server == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The object belongs to no server connection."));
    }
    m_serverVersion = static_cast<std::int64_t>(server->getServerVersion());
    m_serverKind = server->getServerType();
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(m_serverKind, m_context));
    if (action == nullptr) return 0;
    m_session = nullptr;
    std::int32_t code = action->acquireSession(object, &m_session);
    // A fresh session has just learnt the server's version; a session the pool opened knows it already.
    m_serverVersion = static_cast<std::int64_t>(server->getServerVersion());
    if (m_serverVersion == 0 && m_session != nullptr) m_serverVersion = m_session->serverVersion;
    if (code == 0 && m_session == nullptr && m_serverKind == 2) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    return code;
}

void CSObjectFetcher::_endFetch(CMBase* object) {
    if (m_session != nullptr) {
        std::unique_ptr<ICSObjectConnAction> action(
            m_appFactory->getObjectConnActionFactory()->create(m_serverKind, m_context));
        if (action != nullptr) action->releaseSession(object, m_session, false);
    }
    m_session = nullptr;
    delete m_objectAccessor;
    m_objectAccessor = nullptr;
}

std::int32_t CSObjectFetcher::_executeSQL(const std::string& sql, CMSQLResult** result) {
    auto* connection = dynamic_cast<ICSConnRDBMS*>(m_conn);
    if (connection == nullptr) return 0;
    return connection->execute(sql, result);
}

ICSDataset* CSObjectFetcher::_openDataset(CMSQLResult* result, std::int32_t& code) {
    code = 0;
    if (result == nullptr || result->dataset == nullptr) return nullptr;
    ICSDataset* dataset = m_appFactory->getDatasetFactory()->createDataset(
        m_serverKind, result->dataset, m_session != nullptr ? m_session->getServerSettings() : nullptr);
    if (dataset == nullptr) return nullptr;
    std::int64_t fetched = 0;
    code = dataset->fetchRows(result, 0, fetched);
    return dataset;
}

void CSObjectFetcher::_freeResult(CMSQLResult* result) {
    if (auto* connection = dynamic_cast<ICSConnRDBMS*>(m_conn)) {
        connection->freeResult(result);
    } else {
        delete result;
    }
}

std::int32_t CSObjectFetcher::_nextResult(CMSQLResult* current, CMSQLResult** next) {
    *next = nullptr;
    auto* connection = dynamic_cast<ICSConnRDBMS*>(m_conn);
    return connection != nullptr ? connection->nextResult(current, next) : 0;
}

std::int32_t CSObjectFetcher::_fetchSingleValue(const std::string& sql, const std::string& column,
                                                std::string& value) {
    auto* connection = dynamic_cast<ICSConnRDBMS*>(m_conn);
    if (connection == nullptr) return 0;
    CMSQLResult* result = nullptr;
    if (const std::int32_t code = connection->executeQuery(sql, &result)) return code;
    if (result == nullptr) return 0;
    std::int32_t code = 0;
    std::unique_ptr<ICSDataset> dataset(_openDataset(result, code));
    if (dataset != nullptr && code == 0) {
        for (CMDatasetRow* row : dataset->obtainRows().items()) value = dataset->obtainStringData(row, column);
    }
    connection->freeResult(result);
    return code;
}

std::int32_t CSObjectFetcher::_fetchObjectWithCallback(CMBase* object, int scope, int detail,
                                                       const OnDataset& onDataset) {
    std::vector<std::string> statements;
    _obtainFetchSQLs(object, scope, detail, statements);
    if (statements.empty()) return 0;
    return _fetchObjectListWithCallback(onDataset, statements.front(), 0);
}

std::int32_t CSObjectFetcher::_fetchObjectItself(CMBase* object, int detail) {
    return _fetchObjectWithCallback(object, CMFetchScope::Direct, detail,
                                    [this](ICSDataset* dataset, RowList& rows, int, int) {
                                        for (CMDatasetRow* row : rows.items()) {
                                            _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                        }
                                    });
}

std::int32_t CSObjectFetcher::_fetchNamedList(CMBase* container, int detail, std::int32_t objectType,
                                              std::int32_t listPropertyId, const char* nameColumn) {
    return _fetchObjectListAtContainer(
        container, detail, 0, objectType, listPropertyId, [](CMBase* object) { return object->name; },
        [nameColumn](ICSDataset* dataset, CMDatasetRow* row) { return dataset->obtainStringData(row, nameColumn); },
        true);
}

std::int32_t CSObjectFetcher::_fetchObjectListWithCallback(const OnDataset& onDataset, const std::string& sql,
                                                           int tag) {
    CMSQLResult* current = nullptr;
    if (const std::int32_t code = _executeSQL(sql, &current)) {
        _freeResult(current);
        return code;
    }
    for (int index = 0; current != nullptr; ++index) {
        std::int32_t code = 0;
        std::unique_ptr<ICSDataset> dataset(_openDataset(current, code));
        if (code != 0) {
            // A result that cannot be read ends the fetch with its code instead of passing for success.
            _freeResult(current);
            return code;
        }
        if (dataset != nullptr) onDataset(dataset.get(), dataset->obtainRows(), tag, index);
        dataset.reset();
        CMSQLResult* next = nullptr;
        code = _nextResult(current, &next);
        delete current;
        current = next;
        if (code != 0) return code;
    }
    return 0;
}

std::int32_t CSObjectFetcher::_fetchObjectListsAtContainerWithMutiDatasets(
    CMBase* container, int detail, const std::vector<int>& indexes, const ListPropertyIds& listPropertyIds,
    const KeyOfObject& keyOfObject, const KeyOfRow& keyOfRow, const Filter& filter, const ObjectTypes& objectTypes,
    bool synchronize) {
    if (indexes.empty()) return 0;
    std::vector<std::string> statements;
    _obtainFetchSQLs(container, CMFetchScope::Direct, detail, statements);

    struct Kept {
        CMSQLResult* result;
        std::unique_ptr<ICSDataset> dataset;
    };
    std::vector<Kept> kept;
    auto discard = [&] {
        for (Kept& entry : kept) {
            entry.dataset.reset();
            delete entry.result;
        }
        kept.clear();
    };
    for (int index : indexes) {
        if (index < 0 || index >= static_cast<int>(statements.size())) continue;
        CMSQLResult* current = nullptr;
        std::int32_t code = _executeSQL(statements[static_cast<std::size_t>(index)], &current);
        while (code == 0 && current != nullptr) {
            std::unique_ptr<ICSDataset> dataset(_openDataset(current, code));
            if (code != 0) break;
            CMSQLResult* next = nullptr;
            code = _nextResult(current, &next);
            if (dataset != nullptr) {
                kept.push_back({current, std::move(dataset)});
            } else {
                delete current;
            }
            current = next;
        }
        if (code != 0) {
            _freeResult(current);
            discard();
            return code;
        }
    }

    std::size_t next = 0;
    const std::vector<std::int32_t> ids = listPropertyIds();
    _assignDatasetsToObjectLists(
        [&](ICSDataset*& dataset, RowList*& rows) {
            if (next < kept.size()) {
                dataset = kept[next].dataset.get();
                rows = &dataset->obtainRows();
                ++next;
            } else {
                dataset = nullptr;
                rows = nullptr;
            }
        },
        container, CMFetchScope::Direct, detail, 1, [&](int) { return ids; }, keyOfObject,
        [&](ICSDataset* dataset, CMDatasetRow* row, int) { return keyOfRow(dataset, row); }, filter,
        [&](std::string& name, std::vector<std::int32_t>& types) {
            name = listFetchedNotificationOf(container->getObjectType());
            types = objectTypes();
        },
        synchronize);
    discard();
    return 0;
}

std::int32_t CSObjectFetcher::_fetchObjectListAtContainerWithMutiDatasets(
    CMBase* container, int detail, const std::vector<int>& indexes, std::int32_t objectType,
    std::int32_t listPropertyId, const KeyOfObject& keyOfObject, const TextOfRow& keyOfRow, const Filter& filter,
    bool synchronize) {
    return _fetchObjectListsAtContainerWithMutiDatasets(
        container, detail, indexes, [listPropertyId] { return std::vector<std::int32_t>{listPropertyId}; },
        keyOfObject,
        [&](ICSDataset* dataset, CMDatasetRow* row) {
            return STObjectsIdentifierKey{keyOfRow(dataset, row), listPropertyId, objectType};
        },
        filter, [objectType] { return std::vector<std::int32_t>{objectType}; }, synchronize);
}

std::int32_t CSObjectFetcher::_fetchObjectListAtContainer(CMBase* container, int detail, int index,
                                                          std::int32_t objectType, std::int32_t listPropertyId,
                                                          const KeyOfObject& keyOfObject, const TextOfRow& keyOfRow,
                                                          bool synchronize) {
    return _fetchObjectListAtContainerWithMutiDatasets(container, detail, {index}, objectType, listPropertyId,
                                                       keyOfObject, keyOfRow, Filter(), synchronize);
}

std::int32_t CSObjectFetcher::_fetchObjectListAtContainer(CMBase* container, int detail, int index,
                                                          std::int32_t objectType, std::int32_t listPropertyId,
                                                          const KeyOfObject& keyOfObject, const TextOfRow& keyOfRow,
                                                          const Filter& filter, bool synchronize) {
    return _fetchObjectListAtContainerWithMutiDatasets(container, detail, {index}, objectType, listPropertyId,
                                                       keyOfObject, keyOfRow, filter, synchronize);
}

namespace {

// Builds the existing children of the node down to `depth` levels.
void buildTree(ICSPropertyAccessorFactory* accessors, COObjectsIdentifier* node, int level, int depth,
               const CSObjectFetcher::ListPropertyIdsAt& listPropertyIdsAt,
               const CSObjectFetcher::KeyOfObject& keyOfObject) {
    if (level > depth) return;
    AccessorPtr accessor(accessors->createPropertyAccessor(node->object));
    if (accessor == nullptr) return;
    accessor->beginRead();
    for (std::int32_t id : listPropertyIdsAt(level)) {
        const std::int32_t count = accessor->getCount(id);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* child = dynamic_cast<CMBase*>(accessor->getObject(id, i));
            if (child == nullptr) continue;
            AccessorPtr childAccessor(accessors->createPropertyAccessor(child));
            if (childAccessor != nullptr) childAccessor->beginRead();
            STObjectsIdentifierKey key{keyOfObject(child), id, child->getObjectType()};
            COObjectsIdentifier* made =
                node->putExisting(key, std::make_unique<COObjectsIdentifier>(child, node));
            buildTree(accessors, made, level + 1, depth, listPropertyIdsAt, keyOfObject);
            if (childAccessor != nullptr) childAccessor->endLock();
        }
    }
    accessor->endLock();
}

// Keeps one write-locked accessor current while consecutive rows share a parent.
class CurrentParent {
public:
    explicit CurrentParent(ICSPropertyAccessorFactory* accessors) : m_accessors(accessors) {}
    ~CurrentParent() { reset(); }
    CurrentParent(const CurrentParent&) = delete;
    CurrentParent& operator=(const CurrentParent&) = delete;
    ICSPropertyAccessor* make(CMObject* object) {
        if (m_accessor != nullptr && m_accessor->getAccessedObject() == object) return m_accessor.get();
        reset();
        m_accessor.reset(m_accessors->createPropertyAccessor(object));
        if (m_accessor != nullptr) m_accessor->beginWrite();
        return m_accessor.get();
    }
    void reset() {
        if (m_accessor != nullptr) m_accessor->endLock();
        m_accessor.reset();
    }

private:
    ICSPropertyAccessorFactory* m_accessors;
    AccessorPtr m_accessor;
};

using Unmatched = std::pair<std::int32_t, COObjectsIdentifier*>;

// Whether the list puts an object inserted at an index at that index (false: it appends whatever the index). It
// finds out by moving the list's last object to the front; the caller brings the list into order afterwards.
bool insertsAtIndex(ICSPropertyAccessor* list, std::int32_t id) {
    const std::int32_t count = list->getCount(id);
    CMObject* last = list->getObject(id, count - 1);
    list->removeObjectAt(id, count - 1);
    list->insertObject(id, last, 0);
    return list->getObject(id, 0) == last;
}

std::vector<CMObject*> objectsOf(ICSPropertyAccessor* list, std::int32_t id) {
    std::vector<CMObject*> objects;
    const std::int32_t count = list->getCount(id);
    objects.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) objects.push_back(list->getObject(id, i));
    return objects;
}

// Gives one list, in one pass, the order that taking each placed object out and inserting it again at its place
// (index n-1 for the n-th placed object) gives, and takes the removed objects out. A list that inserts at the index
// has the placed objects first, in the order of their rows, then the others in their old order; a list that
// appends has the others first. Only the part from the first difference on is taken out (from the end, so nothing
// shifts) and put back, so an unchanged list is not touched.
void settleList(ICSPropertyAccessor* list, std::int32_t id, const std::vector<CMBase*>& placed,
                const std::unordered_set<CMObject*>& removed) {
    std::vector<CMObject*> current = objectsOf(list, id);
    const std::unordered_set<CMObject*> listed(current.begin(), current.end());
    std::unordered_set<CMObject*> placedSet;
    std::vector<CMObject*> front;
    for (CMBase* object : placed) {
        // A list that merges new objects by name may have kept another one in place of a new object.
        if (listed.count(object) != 0 && placedSet.insert(object).second) front.push_back(object);
    }
    std::vector<CMObject*> others;
    for (CMObject* object : current) {
        if (placedSet.count(object) == 0 && removed.count(object) == 0) others.push_back(object);
    }
    bool atIndex = true;
    if (!front.empty() && !others.empty()) {
        atIndex = insertsAtIndex(list, id);
        current = objectsOf(list, id);
    }
    std::vector<CMObject*> wanted = atIndex ? front : others;
    const std::vector<CMObject*>& second = atIndex ? others : front;
    wanted.insert(wanted.end(), second.begin(), second.end());

    std::size_t same = 0;
    while (same < current.size() && same < wanted.size() && current[same] == wanted[same]) ++same;
    for (std::size_t at = current.size(); at > same; --at) list->removeObjectAt(id, static_cast<std::int32_t>(at - 1));
    for (std::size_t at = same; at < wanted.size(); ++at) {
        list->insertObject(id, wanted[at], static_cast<std::int32_t>(at));
    }
}

void collectLevel(COObjectsIdentifier* node, int level, int depth, std::vector<Unmatched>& out) {
    if (level == depth) {
        for (auto& entry : node->existing) out.emplace_back(entry.first.listPropertyId, entry.second.get());
        return;
    }
    for (auto& entry : node->existing) collectLevel(entry.second.get(), level + 1, depth, out);
}

}  // namespace

void CSObjectFetcher::_assignDatasetsToObjectLists(const Datasets& datasets, CMBase* container, int, int detail,
                                                   int depth, const ListPropertyIdsAt& listPropertyIdsAt,
                                                   const KeyOfObject& keyOfObject, const KeyOfRowAt& keyOfRowAt,
                                                   const Filter& filter, const Notification& notification,
                                                   bool synchronize) {
    ICSPropertyAccessorFactory* accessors = m_appFactory->getPropertyAccessorFactory();
    AccessorPtr containerAccessor(accessors->createPropertyAccessor(container));
    if (containerAccessor != nullptr) containerAccessor->beginWrite();

    COObjectsIdentifier root(container, nullptr);
    buildTree(accessors, &root, 1, depth, listPropertyIdsAt, keyOfObject);

    {
        CurrentParent parentAccessor(accessors);
        // The lists that received placed objects, in the order they were first touched. Matched objects stay where
        // they are and new ones are appended while the rows are read; each list is put in order once at the end.
        std::vector<std::pair<COObjectsIdentifier*, std::int32_t>> touched;
        std::set<std::pair<COObjectsIdentifier*, std::int32_t>> touchedSet;
        const auto touch = [&](COObjectsIdentifier* parent, std::int32_t listId) {
            if (touchedSet.emplace(parent, listId).second) touched.emplace_back(parent, listId);
        };
        ICSDataset* dataset = nullptr;
        RowList* rows = nullptr;
        for (datasets(dataset, rows); dataset != nullptr && rows != nullptr; datasets(dataset, rows)) {
            for (CMDatasetRow* row : rows->items()) {
                COObjectsIdentifier* parent = root.findPath(
                    [&](int level) { return keyOfRowAt(dataset, row, level); }, depth - 1);
                if (parent == nullptr) continue;
                ICSPropertyAccessor* parentList = parentAccessor.make(parent->object);
                if (parentList == nullptr) continue;
                const STObjectsIdentifierKey key = keyOfRowAt(dataset, row, depth);
                if (key.name.empty() || key.objectType == kPlaceholderServerType ||
                    key.objectType == kPlaceholderObjectType) {
                    continue;
                }
                CMBase* object = nullptr;
                bool placed = false;
                if (std::unique_ptr<COObjectsIdentifier> node = parent->takeExisting(key)) {
                    object = node->object;
                    parent->putFetched(key, std::move(node));
                    placed = true;
                } else if (COObjectsIdentifier* again = parent->find(key, true)) {
                    object = again->object;
                } else if (synchronize) {
                    object = dynamic_cast<CMBase*>(
                        m_appFactory->getObjectFactory()->createObject(key.objectType));
                    if (object == nullptr) continue;
                    parent->putFetched(key, std::make_unique<COObjectsIdentifier>(object, parent));
                    placed = true;
                    // Its place is settled with the list's order; where it would have gone to the end it goes
                    // there as an append now.
                    const std::int32_t n = parent->placedCounts[key.listPropertyId];
                    const std::int32_t count = parentList->getCount(key.listPropertyId);
                    parentList->insertObject(key.listPropertyId, object, n - 1 < count ? count : -1);
                } else {
                    continue;
                }
                if (placed) touch(parent, key.listPropertyId);
                AccessorPtr objectAccessor(accessors->createPropertyAccessor(object));
                if (objectAccessor != nullptr) {
                    if (detail != CMFetchDetailLevel::Names && placed) {
                        _clearObjectBeforeAssign(objectAccessor.get(), detail, dataset);
                    }
                    _assignDatasetRowToObject(objectAccessor.get(), dataset, row);
                }
            }
        }
        parentAccessor.reset();

        std::vector<CMBase*> removed;
        std::map<std::pair<COObjectsIdentifier*, std::int32_t>, std::unordered_set<CMObject*>> removedFrom;
        if (synchronize) {
            std::vector<Unmatched> unmatched;
            collectLevel(&root, 1, depth, unmatched);
            for (auto [listId, node] : unmatched) {
                if (filter && !filter(node->object)) continue;
                ICSPropertyAccessor* parentList = parentAccessor.make(node->parent->object);
                if (parentList == nullptr || _keepsMissingObject(node->object)) continue;
                removed.push_back(node->object);
                removedFrom[{node->parent, listId}].insert(node->object);
                touch(node->parent, listId);
            }
        }
        static const std::unordered_set<CMObject*> kNone;
        for (auto [parent, listId] : touched) {
            ICSPropertyAccessor* parentList = parentAccessor.make(parent->object);
            if (parentList == nullptr) continue;
            auto found = removedFrom.find({parent, listId});
            auto placedOf = parent->placedOrder.find(listId);
            settleList(parentList, listId,
                       placedOf != parent->placedOrder.end() ? placedOf->second : std::vector<CMBase*>{},
                       found != removedFrom.end() ? found->second : kNone);
        }
        parentAccessor.reset();
        ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
        for (CMBase* object : removed) garbage->addGarbage(object);
    }
    if (containerAccessor != nullptr) containerAccessor->endLock();
    containerAccessor.reset();

    std::string name;
    std::vector<std::int32_t> types;
    if (notification) notification(name, types);
    if (!m_notify || name.empty() || depth < 1) return;
    ICSNotificationCenter* centre = m_appFactory->getNotificationCenterFactory()->getShared();
    std::vector<COObjectsIdentifier*> level{&root};
    for (int at = 0; at < depth && !level.empty(); ++at) {
        bool posted = false;
        for (COObjectsIdentifier* node : level) {
            if (listFetchedNotificationOf(node->object->getObjectType()) != name) continue;
            posted = true;
            for (std::int32_t type : types) centre->postNotification(name, node->object, &type);
        }
        if (posted) break;
        std::vector<COObjectsIdentifier*> below;
        for (COObjectsIdentifier* node : level) {
            for (auto& entry : node->existing) below.push_back(entry.second.get());
            for (auto& entry : node->fetched) below.push_back(entry.second.get());
        }
        level = std::move(below);
    }
}

void CSObjectFetcher::_assignDatasetToObjectLists(ICSDataset* dataset, RowList& rows, CMBase* container, int scope,
                                                  int detail, int depth, const ListPropertyIdsAt& listPropertyIdsAt,
                                                  const KeyOfObject& keyOfObject, const KeyOfRowAt& keyOfRowAt,
                                                  const Notification& notification, bool synchronize) {
    bool handed = false;
    _assignDatasetsToObjectLists(
        [&](ICSDataset*& out, RowList*& outRows) {
            out = handed ? nullptr : dataset;
            outRows = handed ? nullptr : &rows;
            handed = true;
        },
        container, scope, detail, depth, listPropertyIdsAt, keyOfObject, keyOfRowAt, Filter(), notification,
        synchronize);
}

void CSObjectFetcher::_assignDatasetToObjectList(ICSDataset* dataset, RowList& rows, CMBase* container, int scope,
                                                 int detail, int depth,
                                                 const std::function<std::int32_t(int)>& listPropertyIdAt,
                                                 const KeyOfObject& keyOfObject, const NameAndTypeAt& nameAndTypeAt,
                                                 const NotificationOf& notificationOf, bool synchronize) {
    _assignDatasetToObjectLists(
        dataset, rows, container, scope, detail, depth,
        [&](int level) { return std::vector<std::int32_t>{listPropertyIdAt(level)}; }, keyOfObject,
        [&](ICSDataset* d, CMDatasetRow* row, int level) {
            auto [text, type] = nameAndTypeAt(d, row, level);
            return STObjectsIdentifierKey{std::move(text), listPropertyIdAt(level), type};
        },
        [&](std::string& name, std::vector<std::int32_t>& types) {
            auto [text, type] = notificationOf();
            name = std::move(text);
            types = {type};
        },
        synchronize);
}

std::int32_t CSObjectFetcher::_assignObjectsToObjectList(CMBase* container, std::int32_t objectType,
                                                         std::int32_t listPropertyId,
                                                         const std::vector<CMObject*>& sources,
                                                         const KeyOfObject& keyOfObject,
                                                         const std::function<std::string(CMObject*)>& keyOfSource) {
    ICSPropertyAccessorFactory* accessors = m_appFactory->getPropertyAccessorFactory();
    AccessorPtr accessor(accessors->createPropertyAccessor(container));
    if (accessor == nullptr) return 0;
    accessor->beginWrite();
    std::map<std::string, CMBase*> present;
    const std::int32_t count = accessor->getCount(listPropertyId);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* child = dynamic_cast<CMBase*>(accessor->getObject(listPropertyId, i));
        if (child == nullptr) continue;
        AccessorPtr childAccessor(accessors->createPropertyAccessor(child));
        if (childAccessor != nullptr) childAccessor->beginRead();
        present[keyOfObject(child)] = child;
        if (childAccessor != nullptr) childAccessor->endLock();
    }
    for (CMObject* source : sources) {
        const std::string key = keyOfSource(source);
        if (present.erase(key) > 0) continue;
        auto* made = dynamic_cast<CMBase*>(m_appFactory->getObjectFactory()->createObject(objectType));
        if (made == nullptr) continue;
        made->name = key;
        accessor->insertObject(listPropertyId, made, -1);
    }
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    for (auto& [key, object] : present) {
        accessor->removeObject(listPropertyId, object);
        garbage->addGarbage(object);
    }
    accessor->endLock();
    return 0;
}
