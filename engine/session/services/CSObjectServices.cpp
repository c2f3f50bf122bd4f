// The object services of every kind, by object-type code. A kind registers each role it plays for its codes; a
// code left out of a role's table gets null from that factory.
#include "engine/session/services/CSObjectServices.h"

#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSTableParts_PGSQL.h"
#include "engine/session/services/CSTable_PGSQL.h"
#include "engine/session/services/CSTrigger_PGSQL.h"
#include "engine/session/services/CSView_PGSQL.h"
#include "engine/session/services/RoutineTypeServices.h"

void registerObjectServices(ICSAppFactory* appFactory) {
    // Objects without names of their own: plain numbering.
    appFactory->getObjectNamerFactory()->registerNamer(ObjectType::Unknown, &CSObjectNamer::make);

    // Tables, fields, indexes, constraints, triggers, rules, partitions, views and materialized views.
    registerObjectService<CSTable_PGSQL>(appFactory, {ObjectType::CMTable_PGSQL}, kAllServiceRoles & ~kSQLBuilderRole);
    registerObjectService<CSTable_PGSQL>(appFactory,
                                         {ObjectType::CMTableNormal_PGSQL, ObjectType::CMTableForeign_PGSQL,
                                          ObjectType::CMTablePartitioned_PGSQL,
                                          ObjectType::CMTableRedshiftExternal_PGSQL});
    registerObjectService<CSTableField_PGSQL>(appFactory, {ObjectType::CMTableField_PGSQL});
    appFactory->getFieldTypeGuesserFactory()->registerGuesser(2, &CSTableField_PGSQL::makeGuesser);
    registerObjectService<CSIndex_PGSQL>(appFactory, {ObjectType::CMIndex_PGSQL});
    registerObjectService<CSIndexField_PGSQL>(appFactory, {ObjectType::CMIndexField_PGSQL});
    registerObjectService<CSPrimaryKey_PGSQL>(appFactory, {ObjectType::CMPrimaryKey_PGSQL});
    registerObjectService<CSForeignKey_PGSQL>(appFactory, {ObjectType::CMForeignKey_PGSQL});
    registerObjectService<CSUnique_PGSQL>(appFactory, {ObjectType::CMUnique_PGSQL});
    registerObjectService<CSCheck_PGSQL>(appFactory, {ObjectType::CMCheck_PGSQL}, kAllServiceRoles & ~kNamerRole);
    registerObjectService<CSExclude_PGSQL>(appFactory, {ObjectType::CMExclude_PGSQL});
    registerObjectService<CSExcludeElement_PGSQL>(appFactory, {ObjectType::CMExcludeElement_PGSQL});
    registerObjectService<CSTrigger_PGSQL>(appFactory, {ObjectType::CMTrigger_PGSQL});
    registerObjectService<CSRule_PGSQL>(appFactory, {ObjectType::CMRule_PGSQL});
    registerObjectService<CSPartition_PGSQL>(appFactory, {ObjectType::CMPartition_PGSQL});
    registerObjectService<CSTablePartitionKey_PGSQL>(appFactory, {ObjectType::CMTablePartitionKey_PGSQL},
                                                     kAllServiceRoles & ~kNamerRole);
    registerObjectService<CSView_PGSQL>(appFactory, {ObjectType::CMView_PGSQL});
    registerObjectService<CSMaterializedView_PGSQL>(appFactory, {ObjectType::CMMaterializedView_PGSQL});

    // Functions, aggregates, operators, types, domains and sequences.
    registerRoutineAndTypeServices(appFactory);

    // Foreign servers, schemas, roles, privileges, tablespaces, casts, conversions, languages, databases, models.
}
