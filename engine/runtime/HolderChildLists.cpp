// The fixed maps of holder child lists and of name lists by database kind.
#include "engine/runtime/HolderChildLists.h"

#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

#include "engine/runtime/ObjectTypes.h"

namespace {

struct ChildList {
    int childType;
    int propertyId;
};

using ChildListMap = std::map<std::pair<int, int>, int>;  // (holder type, child type) -> property id

ChildListMap makeChildListMap() {
    using namespace ObjectType;
    ChildListMap map;
    const auto add = [&map](std::initializer_list<int> holders, std::initializer_list<ChildList> lists) {
        for (const int holder : holders) {
            for (const ChildList& list : lists) {
                map.emplace(std::make_pair(holder, list.childType), list.propertyId);
            }
        }
    };
    add({CMCatalog_PGSQL}, {{CMCast_PGSQL, 19},
                            {CMForeignServer_PGSQL, 20},
                            {CMLanguage_PGSQL, 21},
                            {CMQueryExportProfile, 25},
                            {CMQuery, 22},
                            {CMSchema_PGSQL, 23}});
    add({CMCatalog_MSSQL}, {{CMApplicationRole_MSSQL, 43},
                            {CMAssembly_MSSQL, 44},
                            {CMDatabaseTrigger_MSSQL, 45},
                            {CMDatabaseUser_MSSQL, 51},
                            {CMDatabaseRole_MSSQL, 52},
                            {CMPartitionFunction_MSSQL, 46},
                            {CMPartitionScheme_MSSQL, 47},
                            {CMQueryExportProfile, 59},
                            {CMSQLServerBackupProfile, 56},
                            {CMQuery, 53},
                            {CMSchema_MSSQL, 54},
                            {CMSQLServerBackupFile_MSSQL, 55}});
    add({CMContext}, {{CMSchedule, 4}});
    add({CMDirectory_ORA}, {{CMDatabaseLink_ORA, 9},
                            {CMDataPumpFile_ORA, 5},
                            {CMFunction_ORA, 8},
                            {CMIndex_ORA, 10},
                            {CMJava_ORA, 11},
                            {CMMaterializedView_ORA, 12},
                            {CMMaterializedViewLog_ORA, 13},
                            {CMPackage_ORA, 14},
                            {CMRecycleBinObject_ORA, 20},
                            {CMSequence_ORA, 15},
                            {CMSynonym_ORA, 16},
                            {CMTable_ORA, 6},
                            {CMTableNormal_ORA, 6},
                            {CMTableExternal_ORA, 6},
                            {CMTableIndexOrganized_ORA, 6},
                            {CMTrigger_ORA, 17},
                            {CMType_ORA, 18},
                            {CMTypeCollection_ORA, 18},
                            {CMTypeObject_ORA, 18},
                            {CMView_ORA, 7},
                            {CMXMLSchema_ORA, 19}});
    add({CMProject}, {{CMModel, 11}});
    add({CMSchema_MARIADB}, {{CMBackupFile, 6},
                             {CMEvent_MARIADB, 11},
                             {CMFunction_MARIADB, 10},
                             {CMBackupProfile, 16},
                             {CMDataPumpExportProfile_ORA, 13},
                             {CMQueryExportProfile, 15},
                             {CMTableExportProfile, 13},
                             {CMTableImportProfile, 12},
                             {CMViewExportProfile, 14},
                             {CMQuery, 5},
                             {CMReport, 7},
                             {CMTable_MARIADB, 8},
                             {CMView_MARIADB, 9}});
    add({CMSchema_MONGODB}, {{CMFunction_MONGODB, 8},
                             {CMGridFS_MONGODB, 11},
                             {CMIndex_MONGODB, 6},
                             {CMMapReduce, 12},
                             {CMBackupProfile, 15},
                             {CMDataPumpExportProfile_ORA, 15},
                             {CMQueryExportProfile, 17},
                             {CMTableExportProfile, 15},
                             {CMTableImportProfile, 14},
                             {CMViewExportProfile, 16},
                             {CMQuery, 13},
                             {CMRole_MONGODB, 10},
                             {CMTable_MONGODB, 5},
                             {CMUser_MONGODB, 9},
                             {CMView_MONGODB, 7}});
    add({CMSchema_MYSQL}, {{CMBackupFile, 6},
                           {CMEvent_MYSQL, 11},
                           {CMFunction_MYSQL, 10},
                           {CMBackupProfile, 16},
                           {CMDataPumpExportProfile_ORA, 13},
                           {CMQueryExportProfile, 15},
                           {CMTableExportProfile, 13},
                           {CMTableImportProfile, 12},
                           {CMViewExportProfile, 14},
                           {CMQuery, 5},
                           {CMReport, 7},
                           {CMTable_MYSQL, 8},
                           {CMView_MYSQL, 9}});
    add({CMSchema_ORA}, {{CMDatabaseLink_ORA, 9},
                         {CMFunction_ORA, 8},
                         {CMIndex_ORA, 10},
                         {CMJava_ORA, 11},
                         {CMMaterializedView_ORA, 12},
                         {CMMaterializedViewLog_ORA, 13},
                         {CMPackage_ORA, 14},
                         {CMBackupProfile, 22},
                         {CMDataPumpExportProfile_ORA, 22},
                         {CMMaterializedViewExportProfile, 24},
                         {CMQueryExportProfile, 25},
                         {CMTableExportProfile, 22},
                         {CMTableImportProfile, 21},
                         {CMViewExportProfile, 23},
                         {CMQuery, 4},
                         {CMRecycleBinObject_ORA, 20},
                         {CMReport, 5},
                         {CMSequence_ORA, 15},
                         {CMSynonym_ORA, 16},
                         {CMTable_ORA, 6},
                         {CMTableNormal_ORA, 6},
                         {CMTableExternal_ORA, 6},
                         {CMTableIndexOrganized_ORA, 6},
                         {CMTrigger_ORA, 17},
                         {CMType_ORA, 18},
                         {CMTypeCollection_ORA, 18},
                         {CMTypeObject_ORA, 18},
                         {CMView_ORA, 7},
                         {CMXMLSchema_ORA, 19}});
    add({CMSchema_PGSQL}, {{CMAggregate_PGSQL, 14},
                           {CMBackupFile, 9},
                           {CMConversion_PGSQL, 15},
                           {CMDomain_PGSQL, 16},
                           {CMFunction_PGSQL, 13},
                           {CMIndex_PGSQL, 17},
                           {CMMaterializedView_PGSQL, 18},
                           {CMOperator_PGSQL, 19},
                           {CMOperatorClass_PGSQL, 20},
                           {CMBackupProfile, 29},
                           {CMDataPumpExportProfile_ORA, 25},
                           {CMMaterializedViewExportProfile, 27},
                           {CMQueryExportProfile, 28},
                           {CMTableExportProfile, 25},
                           {CMTableImportProfile, 24},
                           {CMViewExportProfile, 26},
                           {CMQuery, 8},
                           {CMReport, 10},
                           {CMSequence_PGSQL, 21},
                           {CMTable_PGSQL, 11},
                           {CMTableNormal_PGSQL, 11},
                           {CMTableForeign_PGSQL, 11},
                           {CMTablePartitioned_PGSQL, 11},
                           {CMTableRedshiftExternal_PGSQL, 11},
                           {CMTrigger_PGSQL, 22},
                           {CMType_PGSQL, 23},
                           {CMTypeBase_PGSQL, 23},
                           {CMTypeComposite_PGSQL, 23},
                           {CMTypeEnum_PGSQL, 23},
                           {TypePseudo_PGSQL, 23},
                           {CMTypeRange_PGSQL, 23},
                           {CMView_PGSQL, 12}});
    add({CMSchema_SQLITE}, {{CMBackupFile, 8},
                            {CMIndex_SQLITE, 11},
                            {CMBackupProfile, 17},
                            {CMDataPumpExportProfile_ORA, 14},
                            {CMQueryExportProfile, 16},
                            {CMTableExportProfile, 14},
                            {CMTableImportProfile, 13},
                            {CMViewExportProfile, 15},
                            {CMQuery, 6},
                            {CMReport, 7},
                            {CMTable_SQLITE, 9},
                            {CMTrigger_SQLITE, 12},
                            {CMView_SQLITE, 10}});
    add({CMSchema_MSSQL}, {{CMFunction_MSSQL, 10},
                           {CMIndex_MSSQL, 11},
                           {CMBackupProfile, 15},
                           {CMDataPumpExportProfile_ORA, 15},
                           {CMQueryExportProfile, 17},
                           {CMTableExportProfile, 15},
                           {CMTableImportProfile, 14},
                           {CMViewExportProfile, 16},
                           {CMQuery, 6},
                           {CMReport, 7},
                           {CMSynonym_MSSQL, 13},
                           {CMTable_MSSQL, 8},
                           {CMTrigger_MSSQL, 12},
                           {CMView_MSSQL, 9}});
    add({CMServer_MARIADB}, {{CMPrivilegeCollection_MARIADB, 0},
                             {CMQueryExportProfile, 17},
                             {CMQuery, 10},
                             {CMRole_MARIADB, 12},
                             {CMSchema_MARIADB, 13},
                             {CMUser_MARIADB, 11}});
    add({CMServer_MONGODB},
        {{CMPrivilegeCollection_MONGODB, 10}, {CMQueryExportProfile, 12}, {CMQuery, 8}, {CMSchema_MONGODB, 9}});
    add({CMServer_MYSQL}, {{CMPrivilegeCollection_MYSQL, 0},
                           {CMQueryExportProfile, 16},
                           {CMQuery, 10},
                           {CMSchema_MYSQL, 12},
                           {CMUser_MYSQL, 11}});
    add({CMServer_ORA}, {{CMDirectory_ORA, 14},
                         {CMPrivilegeCollection_ORA, 15},
                         {CMBackupProfile, 22},
                         {CMDataPumpExportProfile_ORA, 22},
                         {CMQueryExportProfile, 21},
                         {CMPublicDatabaseLink_ORA, 16},
                         {CMPublicSynonym_ORA, 17},
                         {CMQuery, 11},
                         {CMRole_ORA, 13},
                         {CMSchema_ORA, 19},
                         {CMTablespace_ORA, 18},
                         {CMUser_ORA, 12}});
    add({CMServer_PGSQL}, {{CMCatalog_PGSQL, 14},
                           {CMGroup_PGSQL, 12},
                           {CMPrivilegeCollection_PGSQL, 15},
                           {CMQueryExportProfile, 17},
                           {CMQuery, 9},
                           {CMRole_PGSQL, 11},
                           {CMTablespace_PGSQL, 13},
                           {CMUser_PGSQL, 10}});
    add({CMServer_SQLITE}, {{CMQueryExportProfile, 13}, {CMQuery, 9}, {CMSchema_SQLITE, 11}, {CMUser_SQLITE, 10}});
    add({CMServer_MSSQL}, {{CMBackupDevice_MSSQL, 18},
                           {CMCatalog_MSSQL, 19},
                           {CMLinkedServer_MSSQL, 14},
                           {CMLogin_MSSQL, 15},
                           {CMPrivilegeCollection_MSSQL, 20},
                           {CMQueryExportProfile, 22},
                           {CMQuery, 11},
                           {CMRole_MSSQL, 16},
                           {CMServerTrigger_MSSQL, 17}});
    add({CMTable_MARIADB}, {{CMForeignKey_MARIADB, 6}, {CMTableField_MARIADB, 4}});
    add({CMTable_MYSQL}, {{CMForeignKey_MYSQL, 6}, {CMTableField_MYSQL, 4}});
    add({CMTable_ORA, CMTableNormal_ORA, CMTableExternal_ORA, CMTableIndexOrganized_ORA},
        {{CMForeignKey_ORA, 7}, {CMTableField_ORA, 4}});
    add({CMTable_PGSQL, CMTableNormal_PGSQL, CMTableForeign_PGSQL, CMTablePartitioned_PGSQL,
         CMTableRedshiftExternal_PGSQL},
        {{CMCheck_PGSQL, 20},
         {CMExclude_PGSQL, 21},
         {CMForeignKey_PGSQL, 18},
         {CMIndex_PGSQL, 22},
         {CMRule_PGSQL, 24},
         {CMTableField_PGSQL, 16},
         {CMTrigger_PGSQL, 23},
         {CMUnique_PGSQL, 19}});
    add({CMTable_SQLITE}, {{CMForeignKey_SQLITE, 8}, {CMTableField_SQLITE, 5}});
    add({CMTable_MSSQL}, {{CMForeignKey_MSSQL, 7}, {CMTableField_MSSQL, 4}});
    return map;
}

// Fetch-list codes by name-list kind (rows) and database kind 0..8 (columns); -1: no such list.
// clang-format off
constexpr int kNameLists[][9] = {
    { -1,  -1, 152,  -1,  -1, 340,  -1,  -1,  -1},  // 0 databases
    { -1,  14,  -1,  -1,  -1,  -1,  59,  -1,  -1},  // 1 events
    { -1,  18, 164, 249,  -1, 370,  63,  -1, 112},  // 2 functions
    { -1, 422, 424, 423, 425, 421, 419,  -1, 420},  // 3 data types of fields
    { -1,  -1, 175, 268,  -1,  -1,  -1,  -1,  -1},  // 4 materialized views
    { -1,  -1, 176, 269,  -1,  -1,  -1,  -1,  -1},  // 5
    { -1,  24, 191, 278, 323, 388,  70,  -1, 131},  // 6 schemas
    { -1,  -1, 192, 279,  -1,  -1,  -1,  -1,  -1},  // 7 sequences
    { -1,  26, 193, 284, 324, 400,  72,  -1, 134},  // 8 tables
    { -1,  27, 194, 289, 325, 401,  73,  -1, 135},  // 9 table fields
    { -1,  46, 199,   6,   6,   6,  92,  -1,   6},  // 10 enumeration values of a field
    { -1,   8, 200,   8,   8,   8,   8,  -1, 143},  // 11 filter criteria
    { -1,   9,   9,   9,   9,   9,   9,  -1, 144},  // 12 filter field types
    { -1,  10,  10,  10,  10,  10,  10,  -1,  10},  // 13 filter operators
    { -1,  -1, 204,  -1,  -1,  -1,  -1,  -1,  -1},  // 14 types
    { -1,  50, 209, 314, 333, 412,  95,  -1, 146},  // 15 views
    { -1,  53, 211, 316, 334, 413,  98,  -1, 147},  // 16 view fields
};
// clang-format on

}  // namespace

int relatedObjectType(int childObjectType, int holderObjectType) {
    static const ChildListMap map = makeChildListMap();
    const auto found = map.find(std::make_pair(holderObjectType, childObjectType));
    return found == map.end() ? -1 : found->second;
}

int databaseListKind(int nameListKind, int databaseType) {
    if (nameListKind < 0 || nameListKind >= static_cast<int>(std::size(kNameLists)) || databaseType < 0 ||
        databaseType >= static_cast<int>(std::size(kNameLists[0]))) {
        return -1;
    }
    return kNameLists[nameListKind][databaseType];
}
