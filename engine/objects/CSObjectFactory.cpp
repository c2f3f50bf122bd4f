// The object factory and its table of the engine's model classes by object-type code.
#include "engine/objects/CSObjectFactory.h"

#include <initializer_list>

#include "bridge/CMAutoSaveJumps.h"
#include "engine/datasets/CMDynamicColumn.h"
#include "engine/datasets/CMQuery.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHybridFunction.h"
#include "engine/model/CMHybridIndex.h"
#include "engine/model/CMHybridTable.h"
#include "engine/model/CMHybridView.h"
#include "engine/model/CMObject.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CMJavaScriptExecutorInfo.h"
#include "engine/runtime/CMJump.h"
#include "engine/runtime/CMOptions.h"
#include "engine/runtime/ObjectTypes.h"
#include "tools/automation/CMProfile.h"
#include "tools/automation/CMSchedule.h"

namespace {

// A class made by default construction; it carries its own code.
template <class T>
CMObject* makeDefault(std::int32_t) {
    return new T();
}

// A class constructed with the requested code (one class serving several codes).
template <class T>
CMObject* makeWithCode(std::int32_t objectType) {
    return new T(objectType);
}

struct MakerRow {
    std::int32_t first;
    std::int32_t last;
    CSObjectMaker maker;
};

// Every model class that a blank object can be made of, by code. A subsystem that brings a class adds its row.
const std::initializer_list<MakerRow> kModelClasses = {
    {ObjectType::CMAutoSaveJumps, ObjectType::CMAutoSaveJumps, &makeDefault<CMAutoSaveJumps>},
    {ObjectType::CMContext, ObjectType::CMContext, &makeDefault<CMContext>},
    {ObjectType::CMDynamicColumn, ObjectType::CMDynamicColumn, &makeDefault<CMDynamicColumn>},
    {ObjectType::CMDynamicColumnList, ObjectType::CMDynamicColumnList, &makeDefault<CMDynamicColumnList>},
    // The hybrid objects of model conversion: made here only, filled by the converters.
    {ObjectType::CMHybridEvent, ObjectType::CMHybridEvent, &makeDefault<CMHybridEvent>},
    {ObjectType::CMHybridForeignKey, ObjectType::CMHybridForeignKey, &makeDefault<CMHybridForeignKey>},
    {ObjectType::CMHybridFunction, ObjectType::CMHybridFunction, &makeDefault<CMHybridFunction>},
    {ObjectType::CMHybridIndex, ObjectType::CMHybridIndex, &makeDefault<CMHybridIndex>},
    {ObjectType::CMHybridIndexField, ObjectType::CMHybridIndexField, &makeDefault<CMHybridIndexField>},
    {ObjectType::CMHybridPrimaryKey, ObjectType::CMHybridPrimaryKey, &makeDefault<CMHybridPrimaryKey>},
    {ObjectType::CMHybridTable, ObjectType::CMHybridTable, &makeDefault<CMHybridTable>},
    {ObjectType::CMHybridTableField, ObjectType::CMHybridTableField, &makeDefault<CMHybridTableField>},
    {ObjectType::CMHybridTablePartition, ObjectType::CMHybridTablePartition, &makeDefault<CMHybridTablePartition>},
    {ObjectType::CMHybridTrigger, ObjectType::CMHybridTrigger, &makeDefault<CMHybridTrigger>},
    {ObjectType::CMHybridView, ObjectType::CMHybridView, &makeDefault<CMHybridView>},
    {ObjectType::CMJavaScriptExecutorInfo, ObjectType::CMJavaScriptExecutorInfo,
     &makeDefault<CMJavaScriptExecutorInfo>},
    // The five jump codes all give a jump, which carries 249.
    {ObjectType::CMJump, ObjectType::JumpList253, &makeDefault<CMJump>},
    {ObjectType::CMOptions, ObjectType::CMOptions, &makeDefault<CMOptions>},
    {ObjectType::CMProfile, ObjectType::CMProfile, &makeWithCode<CMProfile>},
    {ObjectType::CMBackupProfile, ObjectType::CMBackupProfile, &makeDefault<CMBackupProfile>},
    {ObjectType::CMMaterializedViewExportProfile, ObjectType::CMMaterializedViewExportProfile,
     &makeDefault<CMMaterializedViewExportProfile>},
    {ObjectType::CMQueryExportProfile, ObjectType::CMQueryExportProfile, &makeDefault<CMQueryExportProfile>},
    // No class of its own yet: a profile that carries the code.
    {ObjectType::CMSQLServerBackupProfile, ObjectType::CMSQLServerBackupProfile, &makeWithCode<CMProfile>},
    {ObjectType::CMTableExportProfile, ObjectType::CMTableExportProfile, &makeDefault<CMTableExportProfile>},
    {ObjectType::CMTableImportProfile, ObjectType::CMTableImportProfile, &makeDefault<CMTableImportProfile>},
    {ObjectType::CMViewExportProfile, ObjectType::CMViewExportProfile, &makeDefault<CMViewExportProfile>},
    {ObjectType::CMProject, ObjectType::CMProject, &makeDefault<CMProject>},
    {ObjectType::CMQuery, ObjectType::CMQuery, &makeDefault<CMQuery>},
    {ObjectType::CMRange, ObjectType::CMRange, &makeDefault<CMRange>},
    {ObjectType::CMReport, ObjectType::CMReport, &makeDefault<CMReport>},
    {ObjectType::CMSchedule, ObjectType::CMSchedule, &makeDefault<CMSchedule>},
    // PostgreSQL holders that paths create when missing, and the kinds that jumps reopen by description.
    {ObjectType::CMCatalog_PGSQL, ObjectType::CMCatalog_PGSQL, &makeDefault<CMCatalog_PGSQL>},
    {ObjectType::CMSchema_PGSQL, ObjectType::CMSchema_PGSQL, &makeDefault<CMSchema_PGSQL>},
    {ObjectType::CMTable_PGSQL, ObjectType::CMTable_PGSQL, &makeDefault<CMTable_PGSQL>},
    {ObjectType::CMTableNormal_PGSQL, ObjectType::CMTableNormal_PGSQL, &makeDefault<CMTableNormal_PGSQL>},
    {ObjectType::CMTableForeign_PGSQL, ObjectType::CMTableForeign_PGSQL, &makeDefault<CMTableForeign_PGSQL>},
    {ObjectType::CMTablePartitioned_PGSQL, ObjectType::CMTablePartitioned_PGSQL,
     &makeDefault<CMTablePartitioned_PGSQL>},
    {ObjectType::CMTableRedshiftExternal_PGSQL, ObjectType::CMTableRedshiftExternal_PGSQL,
     &makeDefault<CMTableRedshiftExternal_PGSQL>},
    {ObjectType::CMView_PGSQL, ObjectType::CMView_PGSQL, &makeDefault<CMView_PGSQL>},
};

}  // namespace

CSObjectFactory::CSObjectFactory() {
    for (const MakerRow& row : kModelClasses)
        for (std::int32_t code = row.first; code <= row.last; ++code) m_makers.set(code, row.maker);
}

CMObject* CSObjectFactory::createObject(std::int32_t objectType) {
    CSObjectMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(objectType) : nullptr;
}

void CSObjectFactory::registerMaker(std::int32_t objectType, CSObjectMaker maker) { m_makers.set(objectType, maker); }
