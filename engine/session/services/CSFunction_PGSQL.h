// The object services of routines: functions and procedures (139), aggregates (0) and the argument types of an
// aggregate (1). Routines are overloaded, so the model's names of a schema are their signatures (name and input
// argument types); the server's are the plain routine names.
#pragma once

#include <cstdint>
#include <string>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

class CMAggregateInputType_PGSQL;
class CMFunction_PGSQL;

class CSFunction_PGSQL : public CSObjectNamer,
                         public CSSerializer,
                         public CSNewObjectValuePreparator,
                         public CSFindInDBMatcher {
public:
    explicit CSFunction_PGSQL(ICSAppFactory* appFactory);

    // The signature is tested: a function may share its name with another of the schema whose input argument
    // types differ.
    bool isNameAvailable(CMBase* object, CMBase* container) override;
    // The signatures of the schema's functions, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // Every routine name of the schema on the server, whatever its arguments.
    std::int32_t collectServerNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears every property: a function (not a procedure) with no parameters, costs "0".
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // {"Name", "ObjectType", "FunctionType" ("Function" or "Procedure"), "FunctionParams": [parameter, ...]}, each
    // parameter as the function-parameter serializer writes it.
    COJson* serialize(CMBase* object) override;
    // Null, with nothing left behind, when a member other than "FunctionType" is missing, the kind is not a
    // function or a parameter cannot be read. Only the exact word "Procedure" makes a procedure.
    CMBase* deserialize(ICOJsonValue* value) override;

    // Matches the name (first hit only), the body and the comment; a result of kind 31 when anything matched.
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;
};

class CSAggregate_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSAggregate_PGSQL(ICSAppFactory* appFactory);

    // The signatures of the schema's aggregates, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears the aggregate's own settings; its object id and argument lists stay.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // {"Name", "ObjectType", "InputTypes": [...], "OrderedTypes": [...]}, each argument type as {"Schema", "Oid",
    // "ArgMode" (a number), "ArgName", "Name"}.
    COJson* serialize(CMBase* object) override;
    CMBase* deserialize(ICOJsonValue* value) override;
};

class CSAggregateInputType_PGSQL : public CSNewObjectValuePreparator, public CSObjectNamer, public CSSerializer {
public:
    explicit CSAggregateInputType_PGSQL(ICSAppFactory* appFactory);

    void collectModelNames(CSUsedNames&, CMBase*) override {}

    // Clears name, schema, argument name and formatted type and the mode; the object id stays.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // {"Name", "ArgName", "ArgMode" (the mode's word), "ObjectType"}.
    COJson* serialize(CMBase* object) override;
    // The mode word is read ignoring case; an unknown word reads as no mode.
    CMBase* deserialize(ICOJsonValue* value) override;
};
