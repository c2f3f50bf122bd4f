#include "engine/fetchers/CSPrivilegeCollectionFetcher_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"

namespace {

constexpr std::int32_t kCollectionType = 333;
constexpr std::int32_t kColumnPrivilegeFetcher = 337;
constexpr std::int32_t kForeignServerPrivilegeFetcher = 339;
constexpr std::int32_t kForeignDataWrapperPrivilegeFetcher = 340;

}  // namespace

std::vector<std::int32_t> CSPrivilegeCollectionFetcher_PGSQL::perKindFetchersFor(std::int64_t version) {
    std::vector<std::int32_t> kinds;
    if (version >= 80400) kinds.push_back(kColumnPrivilegeFetcher);
    if (version >= 90100) {
        kinds.push_back(kForeignServerPrivilegeFetcher);
        kinds.push_back(kForeignDataWrapperPrivilegeFetcher);
    }
    return kinds;
}

std::int32_t CSPrivilegeCollectionFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr || detail != CMFetchDetailLevel::DetailWithChildren ||
        scope != CMFetchScope::Direct || container->getObjectType() != kCollectionType) {
        _endFetch(container);
        return code;
    }
    _clearObjectBeforeAssign(m_objectAccessor, detail, nullptr);
    // No statement of its own runs here: the session is given back before the per-kind fetchers take theirs, so
    // that they do not wait for it where the server allows a single session.
    _endFetch(container);
    // Every kind is read even after one failed, so that the others are complete; the first failure is reported.
    for (std::int32_t kind : perKindFetchersFor(m_serverVersion)) {
        std::unique_ptr<ICSObjectFetcher> fetcher(m_appFactory->getObjectFetcherFactory()->createFetcher(kind, m_context));
        std::int32_t kindCode = 0;
        if (fetcher == nullptr) {
            kindCode = static_cast<std::int32_t>(
                reportEngineError(m_appFactory, "", "The privileges of this kind of object cannot be read."));
        } else {
            kindCode = fetcher->fetchObjects(container, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
        }
        if (kindCode > 0 && code == 0) {
            code = kindCode;
        } else if (kindCode > 0) {
            discardEngineError(m_appFactory, static_cast<std::uint32_t>(kindCode));
        }
    }
    return code;
}

void CSPrivilegeCollectionFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    using C = CMPrivilegeCollection_PGSQL;
    accessor->beginWrite();
    for (std::int32_t list : {C::PropDatabasePrivileges, C::PropLanguagePrivileges, C::PropForeignServerPrivileges,
                              C::PropForeignDataWrapperPrivileges, C::PropTablespacePrivileges,
                              C::PropSchemaPrivileges, C::PropFunctionPrivileges, C::PropTablePrivileges,
                              C::PropSequencePrivileges, C::PropViewPrivileges, C::PropMaterializedViewPrivileges,
                              C::PropColumnPrivileges}) {
        discardObjectList(m_appFactory, accessor, list);
    }
    accessor->endLock();
}
