// The roles each service of routines, operators, types, domains and sequences is made for.
#include "engine/session/services/RoutineTypeServices.h"

#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSFunction_PGSQL.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/session/services/CSOperator_PGSQL.h"
#include "engine/session/services/CSSequence_PGSQL.h"
#include "engine/session/services/CSType_PGSQL.h"

void registerRoutineAndTypeServices(ICSAppFactory* appFactory) {
    namespace T = ObjectType;
    registerObjectService<CSFunction_PGSQL>(appFactory, {T::CMFunction_PGSQL});
    registerObjectService<CSAggregate_PGSQL>(appFactory, {T::CMAggregate_PGSQL});
    // An argument type is named with its aggregate, never on its own.
    registerObjectService<CSAggregateInputType_PGSQL>(appFactory, {T::CMAggregateInputType_PGSQL},
                                                      kSerializerRole | kValuePreparatorRole);
    registerObjectService<CSOperator_PGSQL>(appFactory, {T::CMOperator_PGSQL});
    registerObjectService<CSOperatorClassFunction_PGSQL>(appFactory, {T::CMOperatorClassFunction_PGSQL},
                                                         kSerializerRole | kValuePreparatorRole);
    registerObjectService<CSOperatorClassOperator_PGSQL>(appFactory, {T::CMOperatorClassOperator_PGSQL},
                                                         kSerializerRole | kValuePreparatorRole);
    registerObjectService<CSType_PGSQL>(appFactory, {T::CMType_PGSQL, T::CMTypeBase_PGSQL, T::CMTypeComposite_PGSQL,
                                                     T::CMTypeEnum_PGSQL, T::CMTypeRange_PGSQL});
    // Pseudo-types are never described.
    registerObjectService<CSType_PGSQL>(appFactory, {T::TypePseudo_PGSQL}, kNamerRole | kValuePreparatorRole);
    registerObjectService<CSTypeCompositeMember_PGSQL>(appFactory, {T::CMTypeCompositeMember_PGSQL});
    registerObjectService<CSDomain_PGSQL>(appFactory, {T::CMDomain_PGSQL});
    registerObjectService<CSSequence_PGSQL>(appFactory, {T::CMSequence_PGSQL});
}
