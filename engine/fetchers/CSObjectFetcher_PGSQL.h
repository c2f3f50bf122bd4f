// The base of the PostgreSQL catalog fetchers: keeps the server's last system OID for the length of a fetch.
#pragma once

#include "engine/fetchers/CSObjectFetcher_RDBMS.h"

class CSObjectFetcher_PGSQL : public CSObjectFetcher_RDBMS {
public:
    CSObjectFetcher_PGSQL(ICSAppFactory* appFactory, CMContext* context) : CSObjectFetcher_RDBMS(appFactory, context) {}

    std::int32_t _beginFetch(CMBase* object) override;

    std::int32_t lastSystemOID() const { return m_lastSystemOID; }

protected:
    // The name of the object as a PostgreSQL string literal for the server of this fetch.
    std::string _literal(const std::string& text) const;

    std::int32_t m_lastSystemOID = 0;
};
