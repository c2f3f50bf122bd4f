// Form kinds, by which the engine controller makes a form and under whose words the recovery files and jump lists
// store a saved form; and the small word tables of routine-parameter modes and storage locations of saved items.
// The words are stored: never change one. Constants are named after their word (FormType::DesignForm is 25).
#pragma once

#include <string>

// X(word, code); codes 1, 7, 34, 36, 47, 49, 58, 59, 67 and 85 have no word.
#define CORELLINE_FORM_TYPES(X)            \
    X(Unknown, 0)                          \
    X(AggregateDesign_PGSQL, 2)            \
    X(AutomationDesignForm, 3)             \
    X(Backup, 4)                           \
    X(ConnForm_MYSQL, 5)                   \
    X(ConnForm_MARIADB, 6)                 \
    X(ConnForm_PGSQL, 8)                   \
    X(ConnForm_MSSQL, 9)                   \
    X(ConnForm_ORA, 10)                    \
    X(ConnForm_SQLITE, 11)                 \
    X(ConsoleForm_MYSQL, 12)               \
    X(ConsoleForm_MARIADB, 13)             \
    X(ConsoleForm_PGSQL, 14)               \
    X(ConsoleForm_MSSQL, 15)               \
    X(ConsoleForm_SQLITE, 16)              \
    X(DataPumpExportForm_ORA, 17)          \
    X(DataPumpImportForm_ORA, 18)          \
    X(DataSync, 19)                        \
    X(DataSyncProfileManagerForm, 20)      \
    X(DataTransfer, 21)                    \
    X(DataTransferProfileManagerForm, 22)  \
    X(Debugger_ORA, 23)                    \
    X(Debugger_PGSQL, 24)                  \
    X(DesignForm, 25)                      \
    X(DumpSQLFile, 26)                     \
    X(ExportWizard, 27)                    \
    X(FunctionDesign_MYSQL, 28)            \
    X(FunctionDesign_PGSQL, 29)            \
    X(FunctionDesign_MSSQL, 30)            \
    X(FunctionDesign_ORA, 31)              \
    X(FunctionDesign_MARIADB, 32)          \
    X(FunctionDesign_MONGODB, 33)          \
    X(FindInDB, 35)                        \
    X(GridFS_MONGODB, 37)                  \
    X(Group_PGSQL, 38)                     \
    X(HistoryLog, 39)                      \
    X(Import, 40)                          \
    X(Maintain_MYSQL, 41)                  \
    X(Maintain_MARIADB, 42)                \
    X(Maintain_PGSQL, 43)                  \
    X(Maintain_MSSQL, 44)                  \
    X(Maintain_ORA, 45)                    \
    X(Maintain_SQLITE, 46)                 \
    X(MapReduceForm_MONGODB, 48)           \
    X(PrivilegeCollection_MSSQL, 50)       \
    X(PrivilegeCollection_ORA, 51)         \
    X(PrivilegeCollection_PGSQL, 52)       \
    X(PartitionFunctionDesign_MSSQL, 53)   \
    X(PartitionSchemeDesign_MSSQL, 54)     \
    X(ModelDesign, 55)                     \
    X(MongoDumpProfileManagerForm, 56)     \
    X(MongoDumpForm_MONGODB, 57)           \
    X(MongoImportProfileManagerForm, 60)   \
    X(MongoImportForm_MONGODB, 61)         \
    X(MongoExportProfileManagerForm, 62)   \
    X(MongoExportForm_MONGODB, 63)         \
    X(DivururCloudProjectMember, 64)       \
    X(PackageDesign_ORA, 65)               \
    X(PackageBodyDesign_ORA, 66)           \
    X(SnippetForm, 68)                     \
    X(SQLFileExecutor, 69)                 \
    X(SQLServerBackup, 70)                 \
    X(SQLServerRestore, 71)                \
    X(StructureSync, 72)                   \
    X(StructureSyncProfileManagerForm, 73) \
    X(TableView, 74)                       \
    X(TypeBodyDesign_ORA, 75)              \
    X(TypeObjectDesign_ORA, 76)            \
    X(QueryView, 77)                       \
    X(ReportView, 78)                      \
    X(ReportDesign, 79)                    \
    X(Restore, 80)                         \
    X(Role_PGSQL, 81)                      \
    X(User_PGSQL, 82)                      \
    X(ExecuteQuery_MYSQL, 83)              \
    X(ExecuteQuery_MARIADB, 84)            \
    X(ExecuteQuery_PGSQL, 86)              \
    X(ExecuteQuery_MSSQL, 87)              \
    X(ExecuteQuery_ORA, 88)                \
    X(ExecuteQuery_SQLITE, 89)             \
    X(RecoverForm, 90)                     \
    X(ServerFileBrowserForm_MSSQL, 91)     \
    X(ServerMonitorForm_MYSQL, 92)         \
    X(ServerMonitorForm_PGSQL, 93)         \
    X(ServerMonitorForm_ORA, 94)           \
    X(ServerMonitorForm_MSSQL, 95)         \
    X(ServerMonitorForm_MARIADB, 96)

namespace FormType {

#define CORELLINE_FORM_TYPE_CONSTANT(word, code) inline constexpr int word = code;
CORELLINE_FORM_TYPES(CORELLINE_FORM_TYPE_CONSTANT)
#undef CORELLINE_FORM_TYPE_CONSTANT

inline constexpr int First = 0;
inline constexpr int Last = 96;
inline constexpr int Fallback = Unknown;

}  // namespace FormType

// Modes of routine parameters.
namespace ParameterMode {
inline constexpr int None = 0;
inline constexpr int In = 1;
inline constexpr int Out = 2;
inline constexpr int InOut = 3;
inline constexpr int Variadic = 4;
inline constexpr int Table = 5;
}  // namespace ParameterMode

// Where a saved item lives.
namespace StorageLocation {
inline constexpr int Local = 0;
inline constexpr int Cloud = 1;
}  // namespace StorageLocation

// Each name function gives the empty text for a code without a word; each parse compares ignoring ASCII case and
// gives 0 for a text that is no word of its table.
std::string formTypeName(int code);
int formTypeFromName(const std::string& name);
std::string parameterModeName(int mode);
int parameterModeFromName(const std::string& name);
std::string storageLocationName(int location);
int storageLocationFromName(const std::string& name);
