#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

#include "engine/model/CMServer_PGSQL.h"
#include "engine/sqltext/CSSQLHelper.h"

std::int32_t CSObjectFetcher_PGSQL::_beginFetch(CMBase* object) {
    const std::int32_t code = CSObjectFetcher_RDBMS::_beginFetch(object);
    if (const auto* server = findAncestorOfType<CMServer_PGSQL>(object)) {
        m_lastSystemOID = static_cast<std::int32_t>(server->lastSystemOID);
    }
    return code;
}

std::string CSObjectFetcher_PGSQL::_literal(const std::string& text) const {
    return quoteStringLiteral_PGSQL(text, m_serverVersion > 0 ? static_cast<int>(m_serverVersion) : -1);
}
