// Foreign keys.
#include "engine/model/CMForeignKey_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignKey_PGSQL::CMForeignKey_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMForeignKey_PGSQL) {}

CMForeignKey_PGSQL* CMForeignKey_PGSQL::copy() const { return keepVirtualGroup(new CMForeignKey_PGSQL(*this)); }

void CMForeignKey_PGSQL::addFieldName(const std::string& fieldName) { fieldNames.addValue(fieldName); }

void CMForeignKey_PGSQL::insertFieldName(const std::string& fieldName, int index) {
    fieldNames.insertValue(fieldName, index);
}

void CMForeignKey_PGSQL::removeFieldName(const std::string& fieldName) { fieldNames.removeValue(fieldName); }

void CMForeignKey_PGSQL::clearFieldNames() { fieldNames.clearValues(); }

void CMForeignKey_PGSQL::addReferencedFieldName(const std::string& fieldName) {
    referencedFieldNames.addValue(fieldName);
}

void CMForeignKey_PGSQL::insertReferencedFieldName(const std::string& fieldName, int index) {
    referencedFieldNames.insertValue(fieldName, index);
}

void CMForeignKey_PGSQL::removeReferencedFieldName(const std::string& fieldName) {
    referencedFieldNames.removeValue(fieldName);
}

void CMForeignKey_PGSQL::clearReferencedFieldNames() { referencedFieldNames.clearValues(); }
