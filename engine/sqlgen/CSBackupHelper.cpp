// The backup helper base.
#include "engine/sqlgen/CSBackupHelper.h"

#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ICSAppFactory.h"

CSBackupHelper::CSBackupHelper(ICSAppFactory* appFactory, void* value)
    : m_appFactory(appFactory),
      m_value(value),
      m_accessors(appFactory != nullptr ? appFactory->getPropertyAccessorFactory() : nullptr),
      m_param(std::make_unique<CMSQLGenParam>()) {
    m_param->optionFlag0 = false;
    m_param->isObjectTypeEnabledByDefault = true;
    m_param->nameConstraints = true;
    m_param->objectTypeProperties().clear();
}

CSBackupHelper::~CSBackupHelper() = default;
