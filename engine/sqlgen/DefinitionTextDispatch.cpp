// Dispatch of the designers' one-line texts by database kind.
#include "engine/sqlgen/DefinitionTextDispatch.h"

#include <type_traits>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/sqlgen/DefinitionText_PGSQL.h"

namespace {

template <class Object>
auto* postgreSQLObject(Object* object) {
    using Base = std::conditional_t<std::is_const_v<Object>, const CMBase, CMBase>;
    auto* base = dynamic_cast<Base*>(object);
    return base != nullptr && base->getServerType() == DatabaseType::PostgreSQL ? base : nullptr;
}

}  // namespace

std::string definitionTextOf(const CMObject* object, int propertyId, int serverVersion) {
    const CMBase* base = postgreSQLObject(object);
    return base != nullptr ? obtainDefinitionText(base, propertyId, serverVersion) : std::string();
}

void setDefinitionText(CMObject* object, const std::string& text, int propertyId, int serverVersion) {
    if (CMBase* base = postgreSQLObject(object)) {
        applyDefinitionText(base, std::string(text), propertyId, serverVersion);
    }
}
