// Small service factories that sit with the design-form core.
#include "engine/designforms/misc/CSDesignFormServiceFactories.h"

namespace {
constexpr std::int32_t kOnlyMaker = 0;
}  // namespace

ICSDivururCloudCenter* CSDivururCloudCenterFactory::create(CMContext* context) {
    CSDivururCloudCenterMaker maker = m_makers.find(kOnlyMaker);
    return maker != nullptr ? maker(m_appFactory, context) : nullptr;
}

void CSDivururCloudCenterFactory::registerMaker(CSDivururCloudCenterMaker maker) { m_makers.set(kOnlyMaker, maker); }

ICSObjectMaintainer* CSObjectMaintainerFactory::create(CMBase* object, std::int32_t databaseKind) {
    if (databaseKind != kFactoryKindPostgreSQL) return nullptr;
    CSObjectMaintainerMaker maker = m_makers.find(kOnlyMaker);
    return maker != nullptr ? maker(m_appFactory, object) : nullptr;
}

void CSObjectMaintainerFactory::registerMaker(CSObjectMaintainerMaker maker) { m_makers.set(kOnlyMaker, maker); }

ICSFunctionAction* CSFunctionActionFactory::create(std::int32_t kind, CMContext* context) {
    if (kind != kFactoryKindPostgreSQL && kind != kFactoryKindODBC) return nullptr;
    CSFunctionActionMaker maker = m_makers.find(kind);
    return maker != nullptr ? maker(m_appFactory, context) : nullptr;
}

void CSFunctionActionFactory::registerMaker(std::int32_t kind, CSFunctionActionMaker maker) {
    if (kind == kFactoryKindPostgreSQL || kind == kFactoryKindODBC) m_makers.set(kind, maker);
}

ICSArchiveService* CSArchiveServiceFactory::create() {
    CSArchiveServiceMaker maker = m_makers.find(kOnlyMaker);
    return maker != nullptr ? maker(m_appFactory) : nullptr;
}

void CSArchiveServiceFactory::registerMaker(CSArchiveServiceMaker maker) { m_makers.set(kOnlyMaker, maker); }
