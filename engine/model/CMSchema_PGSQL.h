// CMSchema_PGSQL: one schema of a PostgreSQL database. It owns every object the system keeps for the schema, each
// kind in a list of its own: the database objects of thirteen kinds, the saved tool profiles of the schema and the
// user's virtual groups of six kinds, besides the lists of the generic schema holder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMType_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"

class CMSchema_PGSQL : public CMSchema, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                             // string
        PropOldName = 1,                          // string
        PropDisplayName = 2,                      // string, read only
        PropOwner = 3,                            // string
        PropComment = 5,                          // string
        PropOid = 6,                              // unsigned
        PropIsSystemItem = 7,                     // bool, read only
        PropQueries = 8,                          // object list of CMQuery (insert appends)
        PropBackupFiles = 9,                      // object list of CMBackupFile (insert appends)
        PropReports = 10,                         // object list of CMReport (insert appends)
        PropTables = 11,                          // object list of CMTable_PGSQL (insert appends)
        PropViews = 12,                           // object list of CMView_PGSQL (insert appends)
        PropFunctions = 13,                       // object list of CMFunction_PGSQL (insert appends)
        PropAggregates = 14,                      // object list of CMAggregate_PGSQL (insert appends)
        PropConversions = 15,                     // object list of CMConversion_PGSQL (insert appends)
        PropDomains = 16,                         // object list of CMDomain_PGSQL (insert appends)
        PropIndexes = 17,                         // object list of CMIndex_PGSQL (insert appends)
        PropMaterializedViews = 18,               // object list of CMMaterializedView_PGSQL (insert appends)
        PropOperators = 19,                       // object list of CMOperator_PGSQL (insert appends)
        PropOperatorClasses = 20,                 // object list of CMOperatorClass_PGSQL (insert appends)
        PropSequences = 21,                       // object list of CMSequence_PGSQL (insert appends)
        PropTriggers = 22,                        // object list of CMTrigger_PGSQL (insert appends)
        PropTypes = 23,                           // object list of CMType_PGSQL (insert appends)
        PropTableImportProfiles = 24,             // object list of CMTableImportProfile (insert honours the index)
        PropTableExportProfiles = 25,             // object list of CMTableExportProfile
        PropViewExportProfiles = 26,              // object list of CMViewExportProfile
        PropMaterializedViewExportProfiles = 27,  // object list of CMMaterializedViewExportProfile
        PropQueryExportProfiles = 28,             // object list of CMQueryExportProfile
        PropBackupProfiles = 29,                  // object list of CMBackupProfile
        PropTableGroups = 30,                     // object list of CMVirtualGroup
        PropViewGroups = 31,                      // object list of CMVirtualGroup
        PropFunctionGroups = 32,                  // object list of CMVirtualGroup
        PropIndexGroups = 33,                     // object list of CMVirtualGroup
        PropTriggerGroups = 34,                   // object list of CMVirtualGroup
        PropQueryGroups = 35,                     // object list of CMVirtualGroup
        PropReportGroups = 36,                    // object list of CMVirtualGroup
        PropBackupGroups = 37,                    // object list of CMVirtualGroup
        PropMaterializedViewGroups = 38,          // object list of CMVirtualGroup
    };

    CMSchema_PGSQL();
    // Deletes every object of its own lists, then the generic schema part deletes the rest.
    ~CMSchema_PGSQL() override;

    // The child holders, then the objects of the thirteen entity lists (tables, views, functions, aggregates,
    // conversions, domains, indexes, operators, materialized views, operator classes, sequences, triggers, types).
    // Profiles, virtual groups and the generic lists are not among them.
    std::vector<CMObject*> getSubObjects() const override;
    // A schema definition without contents: names, parent link, owner, comment and OID.
    CMSchema_PGSQL* copy() const override;
    std::int32_t getServerType() const override;
    // The list of the object type's element class: 476 to 480 tables, 515, 516, 517, 519 and 521 types, the
    // other entity and profile codes their lists, and 377, 386, 367 the generic saved queries, reports and
    // query-export profiles. Null for any other code (backup files and virtual groups included).
    COObjectListView* getObjectList(std::int32_t objectType) const override;
    // "information_schema", or a name beginning with "pg_", ignoring ASCII case.
    bool isSystemItem() const override;

    // The entity lists. add makes the schema the object's parent and appends it; remove takes the first occurrence
    // out without deleting it or touching its parent link (the caller owns it). find answers the object whose
    // unique identifier equals the key byte for byte, or null.
    COObjectList<CMTable_PGSQL>* getTables() const { return tables_.get(); }
    COObjectList<CMView_PGSQL>* getViews() const { return views_.get(); }
    COObjectList<CMFunction_PGSQL>* getFunctions() const { return functions_.get(); }
    COObjectList<CMAggregate_PGSQL>* getAggregates() const { return aggregates_.get(); }
    COObjectList<CMConversion_PGSQL>* getConversions() const { return conversions_.get(); }
    COObjectList<CMDomain_PGSQL>* getDomains() const { return domains_.get(); }
    COObjectList<CMIndex_PGSQL>* getIndexes() const { return indexes_.get(); }
    COObjectList<CMOperator_PGSQL>* getOperators() const { return operators_.get(); }
    COObjectList<CMMaterializedView_PGSQL>* getMaterializedViews() const { return materializedViews_.get(); }
    COObjectList<CMOperatorClass_PGSQL>* getOperatorClasses() const { return operatorClasses_.get(); }
    COObjectList<CMSequence_PGSQL>* getSequences() const { return sequences_.get(); }
    COObjectList<CMTrigger_PGSQL>* getTriggers() const { return triggers_.get(); }
    COObjectList<CMType_PGSQL>* getTypes() const { return types_.get(); }

    void addTable(CMTable_PGSQL* table) { attach(tables_, table, -1); }
    void addView(CMView_PGSQL* view) { attach(views_, view, -1); }
    void addFunction(CMFunction_PGSQL* function) { attach(functions_, function, -1); }
    void addAggregate(CMAggregate_PGSQL* aggregate) { attach(aggregates_, aggregate, -1); }
    void addConversion(CMConversion_PGSQL* conversion) { attach(conversions_, conversion, -1); }
    void addDomain(CMDomain_PGSQL* domain) { attach(domains_, domain, -1); }
    void addIndex(CMIndex_PGSQL* index) { attach(indexes_, index, -1); }
    void addOperator(CMOperator_PGSQL* op) { attach(operators_, op, -1); }
    void addMaterializedView(CMMaterializedView_PGSQL* view) { attach(materializedViews_, view, -1); }
    void addOperatorClass(CMOperatorClass_PGSQL* operatorClass) { attach(operatorClasses_, operatorClass, -1); }
    void addSequence(CMSequence_PGSQL* sequence) { attach(sequences_, sequence, -1); }
    void addTrigger(CMTrigger_PGSQL* trigger) { attach(triggers_, trigger, -1); }
    void addType(CMType_PGSQL* type) { attach(types_, type, -1); }

    void removeTable(CMTable_PGSQL* table) { tables_->remove(table); }
    void removeView(CMView_PGSQL* view) { views_->remove(view); }
    void removeFunction(CMFunction_PGSQL* function) { functions_->remove(function); }
    void removeAggregate(CMAggregate_PGSQL* aggregate) { aggregates_->remove(aggregate); }
    void removeConversion(CMConversion_PGSQL* conversion) { conversions_->remove(conversion); }
    void removeDomain(CMDomain_PGSQL* domain) { domains_->remove(domain); }
    void removeIndex(CMIndex_PGSQL* index) { indexes_->remove(index); }
    void removeOperator(CMOperator_PGSQL* op) { operators_->remove(op); }
    void removeMaterializedView(CMMaterializedView_PGSQL* view) { materializedViews_->remove(view); }
    void removeOperatorClass(CMOperatorClass_PGSQL* operatorClass) { operatorClasses_->remove(operatorClass); }
    void removeSequence(CMSequence_PGSQL* sequence) { sequences_->remove(sequence); }
    void removeTrigger(CMTrigger_PGSQL* trigger) { triggers_->remove(trigger); }
    void removeType(CMType_PGSQL* type) { types_->remove(type); }

    // Any table kind (476 reaches the table list); any type kind (515 reaches the type list).
    CMTable_PGSQL* findTable(const std::string& key) const;
    CMView_PGSQL* findView(const std::string& key) const;
    CMFunction_PGSQL* findFunction(const std::string& key) const;
    CMAggregate_PGSQL* findAggregate(const std::string& key) const;
    CMConversion_PGSQL* findConversion(const std::string& key) const;
    CMDomain_PGSQL* findDomain(const std::string& key) const;
    CMIndex_PGSQL* findIndex(const std::string& key) const;
    CMOperator_PGSQL* findOperator(const std::string& key) const;
    CMMaterializedView_PGSQL* findMaterializedView(const std::string& key) const;
    CMOperatorClass_PGSQL* findOperatorClass(const std::string& key) const;
    CMSequence_PGSQL* findSequence(const std::string& key) const;
    CMTrigger_PGSQL* findTrigger(const std::string& key) const;
    CMType_PGSQL* findType(const std::string& key) const;

    // The profile and virtual-group lists. insert attaches the element through its own setParent (so it takes
    // over the cloud mark of the schema's project) and appends it for a negative position or one at or beyond the
    // count, else puts it before that position; remove takes the first occurrence out without deleting it.
    COObjectList<CMBackupProfile>* getBackupProfiles() const { return backupProfiles_.get(); }
    COObjectList<CMTableImportProfile>* getTableImportProfiles() const { return tableImportProfiles_.get(); }
    COObjectList<CMTableExportProfile>* getTableExportProfiles() const { return tableExportProfiles_.get(); }
    COObjectList<CMViewExportProfile>* getViewExportProfiles() const { return viewExportProfiles_.get(); }
    COObjectList<CMMaterializedViewExportProfile>* getMaterializedViewExportProfiles() const {
        return materializedViewExportProfiles_.get();
    }
    COObjectList<CMVirtualGroup>* getTableGroups() const { return tableGroups_.get(); }
    COObjectList<CMVirtualGroup>* getViewGroups() const { return viewGroups_.get(); }
    COObjectList<CMVirtualGroup>* getFunctionGroups() const { return functionGroups_.get(); }
    COObjectList<CMVirtualGroup>* getIndexGroups() const { return indexGroups_.get(); }
    COObjectList<CMVirtualGroup>* getTriggerGroups() const { return triggerGroups_.get(); }
    COObjectList<CMVirtualGroup>* getMaterializedViewGroups() const { return materializedViewGroups_.get(); }

    void insertBackupProfile(CMBackupProfile* profile, int index) { attach(backupProfiles_, profile, index); }
    void insertTableImportProfile(CMTableImportProfile* profile, int index) {
        attach(tableImportProfiles_, profile, index);
    }
    void insertTableExportProfile(CMTableExportProfile* profile, int index) {
        attach(tableExportProfiles_, profile, index);
    }
    void insertViewExportProfile(CMViewExportProfile* profile, int index) {
        attach(viewExportProfiles_, profile, index);
    }
    void insertMaterializedViewExportProfile(CMMaterializedViewExportProfile* profile, int index) {
        attach(materializedViewExportProfiles_, profile, index);
    }
    void insertTableGroup(CMVirtualGroup* group, int index) { attach(tableGroups_, group, index); }
    void insertViewGroup(CMVirtualGroup* group, int index) { attach(viewGroups_, group, index); }
    void insertFunctionGroup(CMVirtualGroup* group, int index) { attach(functionGroups_, group, index); }
    void insertIndexGroup(CMVirtualGroup* group, int index) { attach(indexGroups_, group, index); }
    void insertTriggerGroup(CMVirtualGroup* group, int index) { attach(triggerGroups_, group, index); }
    void insertMaterializedViewGroup(CMVirtualGroup* group, int index) {
        attach(materializedViewGroups_, group, index);
    }

    void removeBackupProfile(CMBackupProfile* profile) { backupProfiles_->remove(profile); }
    void removeTableImportProfile(CMTableImportProfile* profile) { tableImportProfiles_->remove(profile); }
    void removeTableExportProfile(CMTableExportProfile* profile) { tableExportProfiles_->remove(profile); }
    void removeViewExportProfile(CMViewExportProfile* profile) { viewExportProfiles_->remove(profile); }
    void removeMaterializedViewExportProfile(CMMaterializedViewExportProfile* profile) {
        materializedViewExportProfiles_->remove(profile);
    }
    void removeTableGroup(CMVirtualGroup* group) { tableGroups_->remove(group); }
    void removeViewGroup(CMVirtualGroup* group) { viewGroups_->remove(group); }
    void removeFunctionGroup(CMVirtualGroup* group) { functionGroups_->remove(group); }
    void removeIndexGroup(CMVirtualGroup* group) { indexGroups_->remove(group); }
    void removeTriggerGroup(CMVirtualGroup* group) { triggerGroups_->remove(group); }
    void removeMaterializedViewGroup(CMVirtualGroup* group) { materializedViewGroups_->remove(group); }

    std::string owner;
    std::string comment;
    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;

private:
    template <class T>
    void attach(CMOwnedList<T>& list, T* element, int index) {
        attachAndInsert<T>(*list, this, element, index);
    }

    CMOwnedList<CMTable_PGSQL> tables_;
    CMOwnedList<CMView_PGSQL> views_;
    CMOwnedList<CMFunction_PGSQL> functions_;
    CMOwnedList<CMAggregate_PGSQL> aggregates_;
    CMOwnedList<CMConversion_PGSQL> conversions_;
    CMOwnedList<CMDomain_PGSQL> domains_;
    CMOwnedList<CMIndex_PGSQL> indexes_;
    CMOwnedList<CMOperator_PGSQL> operators_;
    CMOwnedList<CMMaterializedView_PGSQL> materializedViews_;
    CMOwnedList<CMOperatorClass_PGSQL> operatorClasses_;
    CMOwnedList<CMSequence_PGSQL> sequences_;
    CMOwnedList<CMTrigger_PGSQL> triggers_;
    CMOwnedList<CMType_PGSQL> types_;
    CMOwnedList<CMBackupProfile> backupProfiles_;
    CMOwnedList<CMTableImportProfile> tableImportProfiles_;
    CMOwnedList<CMTableExportProfile> tableExportProfiles_;
    CMOwnedList<CMViewExportProfile> viewExportProfiles_;
    CMOwnedList<CMMaterializedViewExportProfile> materializedViewExportProfiles_;
    CMOwnedList<CMVirtualGroup> tableGroups_;
    CMOwnedList<CMVirtualGroup> viewGroups_;
    CMOwnedList<CMVirtualGroup> functionGroups_;
    CMOwnedList<CMVirtualGroup> indexGroups_;
    CMOwnedList<CMVirtualGroup> triggerGroups_;
    CMOwnedList<CMVirtualGroup> materializedViewGroups_;
};
