// Partition keys and partitions.
#include "engine/model/CMPartition_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTablePartitionKey_PGSQL::CMTablePartitionKey_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMTablePartitionKey_PGSQL) {}

CMTablePartitionKey_PGSQL* CMTablePartitionKey_PGSQL::copy() const {
    return keepVirtualGroup(new CMTablePartitionKey_PGSQL(*this));
}

CMPartition_PGSQL::CMPartition_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMPartition_PGSQL) {}

CMPartition_PGSQL* CMPartition_PGSQL::copy() const { return keepVirtualGroup(new CMPartition_PGSQL(*this)); }

void CMPartition_PGSQL::insertListValue(const std::string& value, int index) { listValues.insertValue(value, index); }
bool CMPartition_PGSQL::setListValue(const std::string& value, int index) { return listValues.setValue(value, index); }
void CMPartition_PGSQL::removeListValue(const std::string& value) { listValues.removeValue(value); }
void CMPartition_PGSQL::removeListValueAt(int index) { listValues.removeValueAt(index); }
void CMPartition_PGSQL::clearListValues() { listValues.clearValues(); }

void CMPartition_PGSQL::insertRangeFromValue(const std::string& value, int index) {
    rangeFromValues.insertValue(value, index);
}
bool CMPartition_PGSQL::setRangeFromValue(const std::string& value, int index) {
    return rangeFromValues.setValue(value, index);
}
void CMPartition_PGSQL::removeRangeFromValue(const std::string& value) { rangeFromValues.removeValue(value); }
void CMPartition_PGSQL::removeRangeFromValueAt(int index) { rangeFromValues.removeValueAt(index); }
void CMPartition_PGSQL::clearRangeFromValues() { rangeFromValues.clearValues(); }

void CMPartition_PGSQL::insertRangeToValue(const std::string& value, int index) {
    rangeToValues.insertValue(value, index);
}
bool CMPartition_PGSQL::setRangeToValue(const std::string& value, int index) {
    return rangeToValues.setValue(value, index);
}
void CMPartition_PGSQL::removeRangeToValue(const std::string& value) { rangeToValues.removeValue(value); }
void CMPartition_PGSQL::removeRangeToValueAt(int index) { rangeToValues.removeValueAt(index); }
void CMPartition_PGSQL::clearRangeToValues() { rangeToValues.clearValues(); }
