// The starting values of a new model object.
#include "engine/designforms/CSNewObjectValues.h"

#include "engine/runtime/CMObject.h"

void prepareNewObjectValues(ICSAppFactory* appFactory, CMBase* object, std::int64_t serverVersion) {
    (void)appFactory;
    (void)object;
    (void)serverVersion;
}
