// The default object centre's factory, made by the application factory.
#pragma once

#include "engine/designforms/CSDefaultObjectCenter.h"
#include "engine/runtime/CSFactorySupport.h"

class CSDefaultObjectCenterFactory final
    : public CSSharedFactory<ICSDefaultObjectCenterFactory, CSDefaultObjectCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
