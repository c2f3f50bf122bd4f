// This edition's saved context.
#include "engine/session/CSSaveLoadContext_DIVURURPGSQL_MAC.h"

#include "engine/runtime/DatabaseTypes.h"

std::string CSSaveLoadContext_DIVURURPGSQL_MAC::productName() { return "Divurur for PostgreSQL"; }

const std::set<std::int32_t>& CSSaveLoadContext_DIVURURPGSQL_MAC::serverKinds() {
    static const std::set<std::int32_t> kinds = {DatabaseType::PostgreSQL};
    return kinds;
}
