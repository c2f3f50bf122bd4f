// The object services of every kind, by object-type code. A kind registers each role it plays for its codes; a
// code left out of a role's table gets null from that factory.
#include "engine/session/services/CSObjectServices.h"

#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSCast_PGSQL.h"
#include "engine/session/services/CSForeignServer_PGSQL.h"
#include "engine/session/services/CSRole_PGSQL.h"

void registerObjectServices(ICSAppFactory* appFactory) {
    // Objects without names of their own: plain numbering.
    appFactory->getObjectNamerFactory()->registerNamer(ObjectType::Unknown, &CSObjectNamer::make);

    // Tables, fields, indexes, constraints, triggers, rules, partitions, views and materialized views.

    // Functions, aggregates, operators, types, domains and sequences.

    // Foreign servers, schemas, roles, privileges, tablespaces, casts, conversions, languages, databases, models.
    registerForeignServerServices(appFactory);
    registerRoleServices(appFactory);
    registerCastServices(appFactory);
}
