// What a privilege fetcher that reads the grants of every database of a server offers beyond the common fetch.
#pragma once

#include <cstdint>
#include <string>

class CMBase;

class ICSCatalogPrivilegeFetcher {
public:
    virtual ~ICSCatalogPrivilegeFetcher() = default;
    // The grants of the holder (a role or a group) in the named database, or in every database of its server when
    // the name is empty. 0 or the first failing code.
    virtual std::int32_t fetchObjectsInCatalog(CMBase* holder, const std::string& database) = 0;
};
