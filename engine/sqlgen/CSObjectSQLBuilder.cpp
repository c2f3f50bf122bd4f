// The object SQL builder and its factory.
#include "engine/sqlgen/CSObjectSQLBuilder.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

CSObjectSQLBuilder::~CSObjectSQLBuilder() = default;

void CSObjectSQLBuilder::obtainCreateSQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                                          const std::set<std::int32_t>& leftOut) {
    if (object == nullptr) {
        return;
    }
    const std::int32_t objectType = object->getObjectType();
    param.objectTypeProperties().clear();
    param.objectTypeProperties()[objectType] = leftOut;

    std::unique_ptr<ICSSQLService> service(m_appFactory->getSQLServiceFactory()->createSQLService(
        std::make_unique<CMSQLGenParam>(param), objectType));
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
    if (service == nullptr || accessor == nullptr) {
        return;
    }
    accessor->beginRead();
    service->obtainCreateSQLs(accessor.get(), output);
    accessor->endLock();
}

bool CSObjectSQLBuilderFactory::isServed(std::int32_t objectType) {
    return objectType == ObjectType::CMSequence_PGSQL ||
           (objectType >= ObjectType::CMTableNormal_PGSQL && objectType <= ObjectType::CMTableRedshiftExternal_PGSQL);
}

CSObjectSQLBuilder* CSObjectSQLBuilderFactory::createObjectSQLBuilder(std::int32_t objectType) {
    const CSObjectSQLBuilderMaker maker = isServed(objectType) ? m_makers.find(objectType) : nullptr;
    return maker != nullptr ? maker(m_appFactory) : nullptr;
}

void CSObjectSQLBuilderFactory::registerBuilder(std::int32_t objectType, CSObjectSQLBuilderMaker maker) {
    if (isServed(objectType)) {
        m_makers.set(objectType, maker);
    }
}
