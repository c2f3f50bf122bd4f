// Triggers.
#include "engine/model/CMTrigger_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTrigger_PGSQL::CMTrigger_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMTrigger_PGSQL) {}

CMTrigger_PGSQL* CMTrigger_PGSQL::copy() const { return keepVirtualGroup(new CMTrigger_PGSQL(*this)); }

std::string CMTrigger_PGSQL::getUniqueIdentifier() const { return tableName + "." + name; }

bool CMTrigger_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

void CMTrigger_PGSQL::addUpdateColumn(const std::string& column) { updateColumns.addValue(column); }

void CMTrigger_PGSQL::insertUpdateColumn(const std::string& column, int index) {
    updateColumns.insertValue(column, index);
}

void CMTrigger_PGSQL::removeUpdateColumn(const std::string& column) { updateColumns.removeValue(column); }

void CMTrigger_PGSQL::clearUpdateColumns() { updateColumns.clearValues(); }
