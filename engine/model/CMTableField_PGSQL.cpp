// Table columns.
#include "engine/model/CMTableField_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTableField_PGSQL::CMTableField_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMTableField_PGSQL) {}

CMTableField_PGSQL::~CMTableField_PGSQL() = default;

CMTableField_PGSQL* CMTableField_PGSQL::copy() const {
    auto* copied = keepVirtualGroup(new CMTableField_PGSQL(*this));
    copyListRecords(*foreignOptions_, *copied->foreignOptions_);
    return copied;
}

void CMTableField_PGSQL::insertForeignOption(CMKeyValuePair* option, int index) {
    insertListRecord(*foreignOptions_, option, index);
}

void CMTableField_PGSQL::removeForeignOption(CMKeyValuePair* option) { foreignOptions_->remove(option); }

CMKeyValuePair* CMTableField_PGSQL::removeForeignOptionAt(int index) {
    return takeListElementAt(*foreignOptions_, index);
}

void CMTableField_PGSQL::clearForeignOptions() { foreignOptions_->clear(); }
