// The base of the PostgreSQL catalog fetchers: keeps the server's last system OID for the length of a fetch.
#pragma once

#include "engine/fetchers/CSObjectFetcher_RDBMS.h"

class CSObjectFetcher_PGSQL : public CSObjectFetcher_RDBMS {
public:
    CSObjectFetcher_PGSQL(ICSAppFactory* appFactory, CMContext* context) : CSObjectFetcher_RDBMS(appFactory, context) {}

    std::int32_t _beginFetch(CMBase* object) override;

    std::int32_t lastSystemOID() const { return m_lastSystemOID; }

    // The CREATE statements of the object as script text: the object is read whole first (detail level 3), then
    // the SQL service writes its statements for the server's version, each ended with ";" (notes unchanged). A
    // failed read gives its code and leaves `text` as it was. With `flag` clear, the generation parameter also
    // carries the kind's version-dependent property set.
    std::int32_t _fetchObjectDDL(CMBase* object, std::string& text, bool flag);

protected:
    // The name of the object as a PostgreSQL string literal for the server of this fetch.
    std::string _literal(const std::string& text) const;

    std::int32_t m_lastSystemOID = 0;
};
