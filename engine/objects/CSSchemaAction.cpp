// Opening schemas.
#include "engine/objects/CSSchemaAction.h"

#include "engine/model/CMSchema.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/CSWaitedStep.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncCondition.h"

CSSchemaAction::CSSchemaAction(ICSAppFactory* appFactory)
    : appFactory(appFactory),
      connActionFactory(appFactory->getObjectConnActionFactory()),
      waitCondition(std::make_unique<CSWaitSignal>(appFactory->getSyncConditionFactory()->create())) {}

CSSchemaAction::~CSSchemaAction() = default;

std::int32_t CSSchemaAction::openSchema(CMSchema* schema, std::int32_t operationId) {
    const std::int32_t result = _openSchema(schema, operationId);
    // Opening a schema does nothing a stop could cut short; the question only keeps the shape of the other opens.
    appFactory->getOperationCenterFactory()->getShared()->isOperationCancelled(operationId);
    return result;
}

void CSSchemaAction::interruptWait() { waitCondition->signal(); }

std::int32_t CSSchemaAction::_openSchema(CMSchema* schema, std::int32_t) {
    ICSNotificationCenter* notifications = appFactory->getNotificationCenterFactory()->getShared();
    ICSOperationCenter* ops = appFactory->getOperationCenterFactory()->getShared();
    if (ops->findOperation(CSOperationName::ConnectSchema, schema) >= 1) return 0;
    const std::int32_t operation = ops->startOperation(CSOperationName::ConnectSchema, schema);
    std::int32_t information = 0;
    notifications->postNotification(CSNotificationName::CMSchemaConnected, schema, &information);
    ops->endOperation(operation);
    return 0;
}
