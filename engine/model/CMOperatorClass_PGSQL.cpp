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

void CMOperatorClass_PGSQL::addOperator(CMOperatorClassOperator_PGSQL* entry) { insertOperator(entry, -1); }

void CMOperatorClass_PGSQL::insertOperator(CMOperatorClassOperator_PGSQL* entry, int index) {
    if (entry != nullptr) {
        attachAndInsert<CMOperatorClassOperator_PGSQL>(*operators_, this, entry, index);
    }
}

void CMOperatorClass_PGSQL::addFunction(CMOperatorClassFunction_PGSQL* entry) { insertFunction(entry, -1); }

void CMOperatorClass_PGSQL::insertFunction(CMOperatorClassFunction_PGSQL* entry, int index) {
    if (entry != nullptr) {
        attachAndInsert<CMOperatorClassFunction_PGSQL>(*functions_, this, entry, index);
    }
}

void CMOperatorClass_PGSQL::removeOperator(CMOperatorClassOperator_PGSQL* entry) { operators_->remove(entry); }

void CMOperatorClass_PGSQL::removeFunction(CMOperatorClassFunction_PGSQL* entry) { functions_->remove(entry); }

std::string CMOperatorClass_PGSQL::getName() const { return name + "(" + indexMethodName(indexMethod) + ")"; }

std::string CMOperatorClass_PGSQL::getUniqueIdentifier() const { return getName(); }

bool CMOperatorClass_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
