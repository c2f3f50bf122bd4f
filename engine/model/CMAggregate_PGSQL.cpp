// Aggregates.
#include "engine/model/CMAggregate_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

CMAggregate_PGSQL::CMAggregate_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMAggregate_PGSQL) {}

CMAggregate_PGSQL::~CMAggregate_PGSQL() {
    inputTypes_.deleteElements();
    orderedInputTypes_.deleteElements();
}

std::vector<CMObject*> CMAggregate_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *inputTypes_);
    return subObjects;
}

CMAggregate_PGSQL* CMAggregate_PGSQL::copy() const {
    auto* copied = new CMAggregate_PGSQL(*this);
    copyListElements(*inputTypes_, *copied->inputTypes_, copied);
    copyListElements(*orderedInputTypes_, *copied->orderedInputTypes_, copied);
    return copied;
}

std::string CMAggregate_PGSQL::getName() const { return name + "(" + argumentsText() + ")"; }

std::string CMAggregate_PGSQL::getUniqueIdentifier() const { return name + "(" + argumentTypesText() + ")"; }

std::string CMAggregate_PGSQL::inputTypeText(const CMAggregateInputType_PGSQL& inputType, bool formatted) {
    if (!formatted && isEqualStringIgnoreCase(inputType.typeSchema, "pg_catalog")) {
        return inputType.name;
    }
    return inputType.formattedType;
}

std::string CMAggregate_PGSQL::argumentTypesText() const {
    StringList pieces;
    for (const CMAggregateInputType_PGSQL* inputType : *inputTypes_) {
        pieces.push_back(inputTypeText(*inputType, true));
    }
    return joinStrings(pieces, ", ");
}

std::string CMAggregate_PGSQL::argumentsText() const {
    StringList pieces;
    for (const CMAggregateInputType_PGSQL* inputType : *inputTypes_) {
        const std::string name = inputType->argumentName.empty() ? std::string() : inputType->argumentName + " ";
        pieces.push_back(name + inputTypeText(*inputType, false));
    }
    return joinStrings(pieces, ", ");
}

bool CMAggregate_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

CMAggregateTypesMapping::CMAggregateTypesMapping()
    : CMObject(ObjectType::CMAggregateTypesMapping), typeNames_(std::make_unique<TypeNames>()) {}
