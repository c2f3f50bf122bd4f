// The SQL service: the engine's one entry point that turns model objects into DDL statements. Callers make a
// service for a generation parameter through the SQL-service factory, hand it objects through read-locked property
// accessors, collect the statements in a CMSQLs and delete the service. The service itself lives with the SQL
// execution core; lower floors reach it only through this interface and the factory's installed maker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLGenParam;
class CMSQLs;
class ICSPropertyAccessor;

class ICSSQLService {
public:
    virtual ~ICSSQLService() = default;
    // Every operation appends to `sqls` and executes nothing; the caller holds the read lock of each accessor it
    // passes. The answer is 0, or the error-centre number of the first refusal met (a generator that would not
    // write an object, or a change that cannot be carried out on an existing object); what was written before the
    // refusal stays in `sqls`.

    // Every statement that creates the object (its inline parts and its separate children included).
    virtual std::int32_t obtainCreateSQLs(ICSPropertyAccessor* object, CMSQLs& sqls) = 0;
    // Warnings and statements that turn the stored version into the edited one.
    virtual std::int32_t obtainAlterSQLs(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored, CMSQLs& sqls) = 0;
    // The drop of one object, after the drops of the children that must go first.
    virtual std::int32_t obtainDropSQL(ICSPropertyAccessor* object, CMSQLs& sqls) = 0;
    // The rename of one object (from its fetched name to its name).
    virtual std::int32_t obtainRenameSQL(ICSPropertyAccessor* object, CMSQLs& sqls) = 0;
    // The drops of several objects, grouped by kind in ascending object-type order, each group in list order.
    virtual std::int32_t obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& sqls) = 0;
    // How the change from the stored to the edited version is carried out: 0 nothing, 1 create, 2 alter, 3 alter
    // restating the definition, 4 drop and create.
    virtual std::int32_t obtainDDLType(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored) = 0;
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
