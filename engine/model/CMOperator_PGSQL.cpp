// Operators.
#include "engine/model/CMOperator_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

std::string operandText(const std::string& type, const std::string& schema) {
    if (type.empty()) {
        return "None";
    }
    return schema.empty() ? type : schema + "." + type;
}

}  // namespace

CMOperator_PGSQL::CMOperator_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMOperator_PGSQL) {}

CMOperator_PGSQL* CMOperator_PGSQL::copy() const { return new CMOperator_PGSQL(*this); }

std::string CMOperator_PGSQL::getName() const {
    return identifierOf(name, leftType, leftTypeSchema, rightType, rightTypeSchema);
}

std::string CMOperator_PGSQL::identifierOf(const std::string& name, const std::string& leftType,
                                           const std::string& leftTypeSchema, const std::string& rightType,
                                           const std::string& rightTypeSchema) {
    return name + "(" + operandText(leftType, leftTypeSchema) + "," + operandText(rightType, rightTypeSchema) + ")";
}

std::string CMOperator_PGSQL::getUniqueIdentifier() const { return getName(); }

bool CMOperator_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
