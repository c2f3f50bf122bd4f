// Option entries of foreign servers.
#include "engine/model/CMForeignServerOption_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServerOption_PGSQL::CMForeignServerOption_PGSQL()
    : CMOptionEntry_PGSQL(ObjectType::CMForeignServerOption_PGSQL) {}

CMForeignServerOption_PGSQL* CMForeignServerOption_PGSQL::copy() const {
    return new CMForeignServerOption_PGSQL(*this);
}
