// Operator classes.
#include "engine/model/CMOperatorClass_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMOperatorClass_PGSQL::CMOperatorClass_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMOperatorClass_PGSQL) {}

CMOperatorClass_PGSQL::~CMOperatorClass_PGSQL() {
    operators_.deleteElements();
    functions_.deleteElements();
}

CMOperatorClass_PGSQL* CMOperatorClass_PGSQL::copy() const {
    auto* copied = new CMOperatorClass_PGSQL(*this);
    copyListRecords(*operators_, *copied->operators_);
    copyListRecords(*functions_, *copied->functions_);
    return copied;
}

std::string CMOperatorClass_PGSQL::getName() const { return name + "(" + indexMethodName(indexMethod) + ")"; }

std::string CMOperatorClass_PGSQL::getUniqueIdentifier() const { return getName(); }

bool CMOperatorClass_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
