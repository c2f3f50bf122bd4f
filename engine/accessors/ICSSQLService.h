// The SQL service: the engine's one entry point that turns model objects into DDL statements. Callers make a
// service for a generation parameter through the SQL-service factory, hand it objects through read-locked property
// accessors, collect the statements in a CMSQLs and delete the service. The service itself lives with the SQL
// execution core; lower floors reach it only through this interface and the factory's installed maker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/ICSAppFactory.h"

class CMSQLGenParam;
class CMSQLs;
class ICSPropertyAccessor;

class ICSSQLService {
public:
    virtual ~ICSSQLService() = default;
    // Appends every statement that creates the object behind the accessor (its inline parts and its separate
    // children included) to `sqls`. The caller holds the accessor's read lock; nothing is executed.
    virtual void obtainCreateSQLs(ICSPropertyAccessor* object, CMSQLs& sqls) = 0;
};

// Makes the service for a parameter block and the object-type code it is made for; the service owns the block.
using CSSQLServiceMaker =
    std::function<ICSSQLService*(std::unique_ptr<CMSQLGenParam> param, std::int32_t objectType)>;

class ICSSQLServiceFactory : public ICSFactory {
public:
    // A new service owned by the caller, which takes the parameter block over (it is deleted with the service, or
    // at once when no service is made). Null while no maker is installed.
    virtual ICSSQLService* createSQLService(std::unique_ptr<CMSQLGenParam> param, std::int32_t objectType) = 0;
    // Serves every later request with the maker (an empty maker stops serving). The SQL execution core installs
    // its service here; tests install their own.
    virtual void setServiceMaker(CSSQLServiceMaker maker) = 0;
};
