// Primary keys and unique constraints.
#include "engine/model/CMPrimaryKey_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMKeyConstraint_PGSQL::CMKeyConstraint_PGSQL(std::int32_t objectType) : CMDatabaseEntity_PGSQL(objectType) {}

void CMKeyConstraint_PGSQL::addFieldName(const std::string& fieldName) { fieldNames.addValue(fieldName); }

void CMKeyConstraint_PGSQL::insertFieldName(const std::string& fieldName, int index) {
    fieldNames.insertValue(fieldName, index);
}

void CMKeyConstraint_PGSQL::removeFieldName(const std::string& fieldName) { fieldNames.removeValue(fieldName); }

void CMKeyConstraint_PGSQL::removeFieldNameAt(int index) { fieldNames.removeValueAt(index); }

void CMKeyConstraint_PGSQL::clearFieldNames() { fieldNames.clearValues(); }

CMPrimaryKey_PGSQL::CMPrimaryKey_PGSQL() : CMKeyConstraint_PGSQL(ObjectType::CMPrimaryKey_PGSQL) {}

CMPrimaryKey_PGSQL* CMPrimaryKey_PGSQL::copy() const { return keepVirtualGroup(new CMPrimaryKey_PGSQL(*this)); }

CMUnique_PGSQL::CMUnique_PGSQL() : CMKeyConstraint_PGSQL(ObjectType::CMUnique_PGSQL) {}

CMUnique_PGSQL* CMUnique_PGSQL::copy() const { return keepVirtualGroup(new CMUnique_PGSQL(*this)); }
