// User-defined types: what every kind shares.
#include "engine/model/CMType_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

std::int32_t typeKindOf(std::int32_t objectType) {
    switch (objectType) {
        case ObjectType::CMTypeComposite_PGSQL:
            return CMType_PGSQL::TypeKindComposite;
        case ObjectType::CMTypeEnum_PGSQL:
            return CMType_PGSQL::TypeKindEnum;
        case ObjectType::CMTypeRange_PGSQL:
            return CMType_PGSQL::TypeKindRange;
        case ObjectType::TypePseudo_PGSQL:
            return CMType_PGSQL::TypeKindPseudo;
        default:
            return CMType_PGSQL::TypeKindBase;
    }
}

}  // namespace

CMType_PGSQL::CMType_PGSQL(std::int32_t objectType)
    : CMDatabaseEntity_PGSQL(objectType), typeKind(typeKindOf(objectType)) {}

bool CMType_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
