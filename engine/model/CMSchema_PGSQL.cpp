// PostgreSQL schemas.
#include "engine/model/CMSchema_PGSQL.h"

#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

CMSchema_PGSQL::CMSchema_PGSQL() : CMSchema(ObjectType::CMSchema_PGSQL) {}

CMSchema_PGSQL::~CMSchema_PGSQL() {
    deleteListElementsInOrder(tables_, views_, functions_, aggregates_, conversions_, domains_, indexes_, operators_,
                              materializedViews_, operatorClasses_, sequences_, triggers_, types_, backupProfiles_,
                              tableImportProfiles_, tableExportProfiles_, viewExportProfiles_,
                              materializedViewExportProfiles_, tableGroups_, viewGroups_, functionGroups_, indexGroups_,
                              triggerGroups_, materializedViewGroups_);
}

std::vector<CMObject*> CMSchema_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects = CMSchema::getSubObjects();
    appendSubObjects(subObjects, *tables_, *views_, *functions_, *aggregates_, *conversions_, *domains_, *indexes_,
                     *operators_, *materializedViews_, *operatorClasses_, *sequences_, *triggers_, *types_);
    return subObjects;
}

CMSchema_PGSQL* CMSchema_PGSQL::copy() const {
    auto* copied = new CMSchema_PGSQL;
    copied->name = name;
    copied->oldName = oldName;
    copied->setParent(getParent());
    copied->owner = owner;
    copied->comment = comment;
    copied->oid = oid;
    return copied;
}

std::int32_t CMSchema_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

COObjectListView* CMSchema_PGSQL::getObjectList(std::int32_t objectType) const {
    switch (objectType) {
        case ObjectType::CMTable_PGSQL:
        case ObjectType::CMTableNormal_PGSQL:
        case ObjectType::CMTableForeign_PGSQL:
        case ObjectType::CMTablePartitioned_PGSQL:
        case ObjectType::CMTableRedshiftExternal_PGSQL:
            return tables_.get();
        case ObjectType::CMView_PGSQL:
            return views_.get();
        case ObjectType::CMFunction_PGSQL:
            return functions_.get();
        case ObjectType::CMAggregate_PGSQL:
            return aggregates_.get();
        case ObjectType::CMConversion_PGSQL:
            return conversions_.get();
        case ObjectType::CMDomain_PGSQL:
            return domains_.get();
        case ObjectType::CMIndex_PGSQL:
            return indexes_.get();
        case ObjectType::CMOperator_PGSQL:
            return operators_.get();
        case ObjectType::CMMaterializedView_PGSQL:
            return materializedViews_.get();
        case ObjectType::CMOperatorClass_PGSQL:
            return operatorClasses_.get();
        case ObjectType::CMSequence_PGSQL:
            return sequences_.get();
        case ObjectType::CMTrigger_PGSQL:
            return triggers_.get();
        case ObjectType::CMType_PGSQL:
        case ObjectType::CMTypeBase_PGSQL:
        case ObjectType::CMTypeComposite_PGSQL:
        case ObjectType::CMTypeEnum_PGSQL:
        case ObjectType::CMTypeRange_PGSQL:
            return types_.get();
        case ObjectType::CMBackupProfile:
            return backupProfiles_.get();
        case ObjectType::CMTableImportProfile:
            return tableImportProfiles_.get();
        case ObjectType::CMTableExportProfile:
            return tableExportProfiles_.get();
        case ObjectType::CMViewExportProfile:
            return viewExportProfiles_.get();
        case ObjectType::CMMaterializedViewExportProfile:
            return materializedViewExportProfiles_.get();
        case ObjectType::CMQuery:
            return queryListView();
        case ObjectType::CMReport:
            return reportListView();
        case ObjectType::CMQueryExportProfile:
            return queryExportProfileListView();
        default:
            return nullptr;
    }
}

bool CMSchema_PGSQL::isSystemItem() const { return isSystemSchemaName(name); }

CMTable_PGSQL* CMSchema_PGSQL::findTable(const std::string& key) const {
    return findObjectOfClass<CMTable_PGSQL>(*this, ObjectType::CMTable_PGSQL, key);
}

CMView_PGSQL* CMSchema_PGSQL::findView(const std::string& key) const {
    return findObjectOfClass<CMView_PGSQL>(*this, ObjectType::CMView_PGSQL, key);
}

CMFunction_PGSQL* CMSchema_PGSQL::findFunction(const std::string& key) const {
    return findObjectOfClass<CMFunction_PGSQL>(*this, ObjectType::CMFunction_PGSQL, key);
}

CMAggregate_PGSQL* CMSchema_PGSQL::findAggregate(const std::string& key) const {
    return findObjectOfClass<CMAggregate_PGSQL>(*this, ObjectType::CMAggregate_PGSQL, key);
}

CMConversion_PGSQL* CMSchema_PGSQL::findConversion(const std::string& key) const {
    return findObjectOfClass<CMConversion_PGSQL>(*this, ObjectType::CMConversion_PGSQL, key);
}

CMDomain_PGSQL* CMSchema_PGSQL::findDomain(const std::string& key) const {
    return findObjectOfClass<CMDomain_PGSQL>(*this, ObjectType::CMDomain_PGSQL, key);
}

CMIndex_PGSQL* CMSchema_PGSQL::findIndex(const std::string& key) const {
    return findObjectOfClass<CMIndex_PGSQL>(*this, ObjectType::CMIndex_PGSQL, key);
}

CMOperator_PGSQL* CMSchema_PGSQL::findOperator(const std::string& key) const {
    return findObjectOfClass<CMOperator_PGSQL>(*this, ObjectType::CMOperator_PGSQL, key);
}

CMMaterializedView_PGSQL* CMSchema_PGSQL::findMaterializedView(const std::string& key) const {
    return findObjectOfClass<CMMaterializedView_PGSQL>(*this, ObjectType::CMMaterializedView_PGSQL, key);
}

CMOperatorClass_PGSQL* CMSchema_PGSQL::findOperatorClass(const std::string& key) const {
    return findObjectOfClass<CMOperatorClass_PGSQL>(*this, ObjectType::CMOperatorClass_PGSQL, key);
}

CMSequence_PGSQL* CMSchema_PGSQL::findSequence(const std::string& key) const {
    return findObjectOfClass<CMSequence_PGSQL>(*this, ObjectType::CMSequence_PGSQL, key);
}

CMTrigger_PGSQL* CMSchema_PGSQL::findTrigger(const std::string& key) const {
    return findObjectOfClass<CMTrigger_PGSQL>(*this, ObjectType::CMTrigger_PGSQL, key);
}

CMType_PGSQL* CMSchema_PGSQL::findType(const std::string& key) const {
    return findObjectOfClass<CMType_PGSQL>(*this, ObjectType::CMType_PGSQL, key);
}
