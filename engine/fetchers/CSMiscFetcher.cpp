#include "engine/fetchers/CSMiscFetcher.h"

#include <cstring>
#include <map>
#include <memory>
#include <strings.h>

#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSMiscExportFetcher.h"
#include "engine/fetchers/CSMiscFetcher_ODBC.h"
#include "engine/fetchers/CSMiscFetcher_PGSQL.h"
#include "engine/fetchers/CSMiscTableDesignFetcher_PGSQL.h"
#include "engine/fetchers/CSMiscTableViewFetcher.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/tools/CMProfileManagerForm.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSObjectHandles.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/NumberText.h"

namespace {

using AccessorPtr = std::unique_ptr<ICSPropertyAccessor>;

std::int64_t valueOf(CMObject* object) { return CSMiscFetcher::_itemValueOf(object); }

CMBase* objectOf(const STMiscResult& entry) { return CSMiscFetcher::objectOfItem(entry); }

// The file kind behind a holder-list request: query-export profiles, saved queries, reports.
std::int32_t fileKindOf(CMMiscInfo kind) {
    switch (kind) {
        case 432: return 367;
        case 464: return 377;
        case 465: return 386;
        default: return 0;
    }
}

bool isSchemaKind(std::int32_t type) { return type >= 402 && type <= 408; }
bool isServerKind(std::int32_t type) { return type >= 413 && type <= 420 && type != 416; }
bool isDatabaseKind(std::int32_t type) { return type == 21 || type == 22; }

// The place of a server's kind in the server pickers, lower first.
int serverOrder(std::int32_t type) {
    switch (type) {
        case 413: return 5;
        case 414: return 6;
        case 415: return 0;
        case 417: return 2;
        case 418: return 1;
        case 419: return 3;
        case 420: return 4;
        default: return -1;
    }
}

}  // namespace

ICSMiscFetcher* CSMiscFetcherFactory::createFetcher(CMMiscInfo kind, CMContext* context) {
    if (kind >= 0 && kind <= 3) return new CSMiscExportFetcher(m_appFactory, context);
    if (kind >= 6 && kind <= 10) return new CSMiscTableViewFetcher(m_appFactory, context);
    switch (kind) {
        case 161: case 162: case 167: case 182: case 183: case 184: case 195: case 196: case 197:
            return new CSMiscTableDesignFetcher_PGSQL(m_appFactory, context);
        case 199: case 200:
            return new CSMiscTableViewFetcher_PGSQL(m_appFactory, context);
        case 429:
            return new CSMiscFetcher_ODBC(m_appFactory, context);
        case 432: case 458: case 459: case 463: case 464: case 465: case 466: case 467:
            return new CSMiscFetcher(m_appFactory, context);
        case 431: case 437: case 444: case 451: case 456:
            return new CSMiscFetcher_PGSQL(m_appFactory, context);
        default:
            break;
    }
    if (kind >= 149 && kind <= 211) return new CSMiscFetcher_PGSQL(m_appFactory, context);
    CSMiscFetcherMaker maker = m_makers.find(kind);
    return maker != nullptr ? maker(m_appFactory, context) : nullptr;
}

CSMiscFetcher::CSMiscFetcher(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context) {}

std::int32_t CSMiscFetcher::fetchMiscInfo(CMBase* object, CMMiscInfo kind, bool refresh, STMiscParams* params,
                                          CSMiscResultList& list) {
    list.clear();
    const bool cached = hasCachedInfo(object, kind, params);
    if (needsFetch(kind, refresh, cached)) {
        if (const std::int32_t code = fetchToCache(object, kind, params)) return code;
    }
    return obtainFromCache(object, kind, params, list);
}

bool CSMiscFetcher::hasCachedInfo(CMBase*, CMMiscInfo kind, STMiscParams*) { return kind == 467; }

bool CSMiscFetcher::needsFetch(CMMiscInfo kind, bool refresh, bool) {
    return (kind == 432 || kind == 464 || kind == 465) && refresh;
}

std::int32_t CSMiscFetcher::fetchToCache(CMBase* object, CMMiscInfo kind, STMiscParams*) {
    const std::int32_t fileKind = fileKindOf(kind);
    if (fileKind == 0) return 0;
    std::unique_ptr<ICSFileFetcher> fetcher(m_appFactory->getFileFetcherFactory()->create(fileKind));
    if (fetcher == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The files of this kind cannot be listed."));
    }
    return fetcher->fetchFiles(object);
}

std::int32_t CSMiscFetcher::obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams*, CSMiscResultList& list) {
    switch (kind) {
        case 432: case 464: case 465:
            return obtainHolderList(object, kind, list);
        case 458: case 459:
            return obtainProfiles(kind, list);
        case 463:
            return obtainProjects(object, list);
        case 466:
            return obtainServers(object, list);
        case 467:
            list.push_back({localizeString("Default"), 0});
            list.push_back({localizeString("Case Sensitive"), 1});
            list.push_back({localizeString("Case Insensitive"), 2});
            return 0;
        default:
            return 0;
    }
}

std::int32_t CSMiscFetcher::obtainHolderList(CMBase* holder, CMMiscInfo kind, CSMiscResultList& list) {
    if (holder == nullptr) return 0;
    const std::int32_t type = holder->getObjectType();
    const bool accepted = kind == 465 ? (isSchemaKind(type) && type != 403)
                                      : (isSchemaKind(type) || isServerKind(type) || isDatabaseKind(type));
    if (!accepted) return 0;
    const int listId = relatedObjectType(fileKindOf(kind), type);
    if (listId < 0) return 0;
    ICSPropertyAccessorFactory* accessors = m_appFactory->getPropertyAccessorFactory();
    AccessorPtr accessor(accessors->createPropertyAccessor(holder));
    if (accessor == nullptr) return 0;
    accessor->beginRead();
    const std::int32_t count = accessor->getCount(listId);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* element = dynamic_cast<CMBase*>(accessor->getObject(listId, index));
        if (element == nullptr) continue;
        AccessorPtr elementAccessor(accessors->createPropertyAccessor(element));
        if (elementAccessor != nullptr) elementAccessor->beginRead();
        list.push_back({element->name, valueOf(element)});
        if (elementAccessor != nullptr) elementAccessor->endLock();
    }
    accessor->endLock();
    return 0;
}

std::int32_t CSMiscFetcher::obtainProfiles(CMMiscInfo kind, CSMiscResultList& list) {
    std::unique_ptr<ICSProfileManagerForm> form(
        m_appFactory->getProfileManagerFormFactory()->create(kind == 458 ? 20 : 22, m_context, nullptr));
    auto* model = form != nullptr ? dynamic_cast<CMProfileManagerForm*>(form->getModel()) : nullptr;
    if (model == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The profiles of this tool cannot be listed."));
    }
    const std::int32_t code = form->fetchProfiles();
    if (code != 0) return code;
    // The first number of a record for data synchronization, the last for data transfer.
    const std::int32_t numberId = kind == 458 ? 2 : 23;
    for (CMProfileManagerItem& item : model->items()) {
        list.push_back({*item.stringRef(0), static_cast<std::int64_t>(*item.intRef(numberId))});
    }
    return 0;
}

std::int32_t CSMiscFetcher::obtainProjects(CMBase* object, CSMiscResultList& list) {
    CMContext* context = object != nullptr ? findAncestorOfType<CMContext>(object) : m_context;
    if (context == nullptr) return 0;
    ICSPropertyAccessorFactory* accessors = m_appFactory->getPropertyAccessorFactory();
    AccessorPtr contextAccessor(accessors->createPropertyAccessor(context));
    if (contextAccessor == nullptr) return 0;
    contextAccessor->beginRead();
    // Each project stays read-locked until the sort, which reads its owner and flag, has finished.
    std::map<const CMBase*, AccessorPtr> held;
    const std::int32_t count = contextAccessor->getCount(CMContext::PropProjects);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* project = dynamic_cast<CMBase*>(contextAccessor->getObject(CMContext::PropProjects, index));
        if (project == nullptr) continue;
        AccessorPtr accessor(accessors->createPropertyAccessor(project));
        if (accessor == nullptr) continue;
        accessor->beginRead();
        list.push_back({project->name, valueOf(project)});
        held[project] = std::move(accessor);
    }
    _stableSort(list, [&](const STMiscResult& a, const STMiscResult& b) {
        ICSPropertyAccessor* first = held[objectOf(a)].get();
        ICSPropertyAccessor* second = held[objectOf(b)].get();
        const std::string ownerA = first->getString(CMProject::PropOwnerAccountId, -1);
        const std::string ownerB = second->getString(CMProject::PropOwnerAccountId, -1);
        if (ownerA == ownerB) return _nameBefore(a.name, b.name);
        if (!first->getBool(CMProject::PropOtherUser, -1)) return true;
        if (!second->getBool(CMProject::PropOtherUser, -1)) return false;
        return ownerA < ownerB;
    });
    for (auto& [project, accessor] : held) accessor->endLock();
    if (auto* local = dynamic_cast<CMBase*>(contextAccessor->getObject(CMContext::PropLocalProject, -1))) {
        list.push_front({"My Connections", valueOf(local)});
    }
    contextAccessor->endLock();
    return 0;
}

std::int32_t CSMiscFetcher::obtainServers(CMBase* object, CSMiscResultList& list) {
    auto* project = findAncestorOfType<CMProject>(object);
    if (project == nullptr) return 0;
    ICSPropertyAccessorFactory* accessors = m_appFactory->getPropertyAccessorFactory();
    AccessorPtr accessor(accessors->createPropertyAccessor(project));
    if (accessor == nullptr) return 0;
    accessor->beginRead();
    const std::int32_t count = accessor->getCount(CMProject::PropServers);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* server = dynamic_cast<CMBase*>(accessor->getObject(CMProject::PropServers, index));
        if (server == nullptr) continue;
        AccessorPtr serverAccessor(accessors->createPropertyAccessor(server));
        if (serverAccessor != nullptr) serverAccessor->beginRead();
        list.push_back({server->name, valueOf(server)});
        if (serverAccessor != nullptr) serverAccessor->endLock();
    }
    accessor->endLock();
    _stableSort(list, [](const STMiscResult& a, const STMiscResult& b) {
        const int orderA = serverOrder(objectOf(a)->getObjectType());
        const int orderB = serverOrder(objectOf(b)->getObjectType());
        if (orderA != orderB) return orderA < orderB;
        return _nameBefore(a.name, b.name);
    });
    return 0;
}

std::int64_t CSMiscFetcher::_itemValueOf(CMObject* object) { return obtainObjectHandle(object); }

CMBase* CSMiscFetcher::objectOfItem(const STMiscResult& item) {
    return dynamic_cast<CMBase*>(resolveObjectHandle(item.value));
}

bool CSMiscFetcher::_nameBefore(const std::string& a, const std::string& b) {
    if (const int folded = ::strcasecmp(a.c_str(), b.c_str())) return folded < 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    if (const int bytes = std::memcmp(a.data(), b.data(), shorter)) return bytes < 0;
    return a.size() < b.size();
}

void CSMiscFetcher::_stableSort(CSMiscResultList& list,
                                const std::function<bool(const STMiscResult&, const STMiscResult&)>& before) {
    if (list.size() < 2) return;
    CSMiscResultList right;
    auto middle = list.begin();
    std::advance(middle, static_cast<std::ptrdiff_t>(list.size() / 2));
    right.splice(right.begin(), list, middle, list.end());
    _stableSort(list, before);
    _stableSort(right, before);
    // Merge: an entry of the right half goes first only when it comes before the left one.
    auto left = list.begin();
    while (left != list.end() && !right.empty()) {
        if (before(right.front(), *left)) {
            list.splice(left, right, right.begin());
        } else {
            ++left;
        }
    }
    list.splice(list.end(), right);
}

void CSMiscFetcher::_appendStringValues(CSMiscResultList& list, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) list.push_back({text, -1});
}

std::int32_t CSMiscFetcher::_fetchDatasets(CMBase* object, const std::string& statement, const OnDataset& onDataset) {
    if (object == nullptr) return 0;
    const std::int32_t kind = object->getServerType();
    std::unique_ptr<ICSObjectConnAction> action(m_appFactory->getObjectConnActionFactory()->create(kind, m_context));
    if (action == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    CMConnSession* session = nullptr;
    std::int32_t code = action->acquireSession(object, &session);
    if (code == 0 && session == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    if (code != 0) {
        if (session != nullptr) action->releaseSession(object, session, false);
        return code;
    }
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMSNoConfig(kind, session, object));
    CMSQLResult* current = nullptr;
    code = connection != nullptr ? connection->execute(statement, &current) : 0;
    if (code == 0 && current == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "The statement returned no result."));
    }
    for (int index = 0; code == 0 && current != nullptr; ++index) {
        if (current->dataset != nullptr) {
            std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
                kind, current->dataset, session->getServerSettings()));
            std::int64_t fetched = 0;
            // A result that cannot be read is skipped; the request goes on with the next.
            const std::int32_t opened = dataset != nullptr ? dataset->fetchRows(current, 0, fetched) : 1;
            if (opened == 0) {
                onDataset(dataset.get(), &dataset->obtainRows(), 0, index);
            } else if (dataset != nullptr) {
                discardEngineError(m_appFactory, static_cast<std::uint32_t>(opened));
            }
        }
        CMSQLResult* next = nullptr;
        code = connection->nextResult(current, &next);
        delete current;
        current = next;
    }
    if (current != nullptr) connection->freeResult(current);
    connection.reset();
    action->releaseSession(object, session, false);
    return code;
}
