// CMSchema: the database-kind-independent layer of a schema. Besides the saved queries and query-export profiles
// it keeps the schema's backup files and reports, and the virtual groups of each. Each kind derives its own class.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/CMQueryHolder.h"

class CMBackupFile;
class CMCatalog;
class CMReport;
class CMServer;

class CMSchema : public CMQueryHolder {
public:
    // Property ids of the schema level (the kinds' schema accessors serve them under these ids).
    enum Property : int {
        PropName = 0,                  // string
        PropOldName = 1,               // string
        PropDisplayName = 2,           // string, read only
        PropQueries = 8,               // object list
        PropBackupFiles = 9,           // object list
        PropReports = 10,              // object list
        PropQueryExportProfiles = 28,  // object list
        PropQueryGroups = 35,          // object list
        PropReportGroups = 36,         // object list
        PropBackupGroups = 37,         // object list
    };

    // Schemas are not copied through this operation: the kind's class copies.
    CMSchema* copy() const override;
    CMServer* getServer();
    CMCatalog* getCatalog();

    // Attach the element and append it; the schema owns it.
    void addBackupFile(CMBackupFile* file);
    void addReport(CMReport* report);
    void removeBackupFile(CMBackupFile* file);
    void removeReport(CMReport* report);
    // Attach the group and insert it (negative index: append); the schema owns it.
    void insertReportGroup(CMVirtualGroup* group, int index);
    void insertBackupGroup(CMVirtualGroup* group, int index);
    void removeReportGroup(CMVirtualGroup* group);
    void removeBackupGroup(CMVirtualGroup* group);

    COList<CMBackupFile*>* getBackupFiles() const;
    COList<CMReport*>* getReports() const;
    COList<CMVirtualGroup*>* getReportGroups() const;
    COList<CMVirtualGroup*>* getBackupGroups() const;

protected:
    explicit CMSchema(std::int32_t objectType);
    // Deletes the backup files, reports and their groups, then the query lists go with the base.
    ~CMSchema() override;

    // For the kinds' getObjectList.
    COObjectListView* backupFileListView() const;
    COObjectListView* reportListView() const;

private:
    std::unique_ptr<COObjectList<CMBackupFile>> backupFiles_;
    std::unique_ptr<COObjectList<CMReport>> reports_;
    std::unique_ptr<COObjectList<CMVirtualGroup>> reportGroups_;
    std::unique_ptr<COObjectList<CMVirtualGroup>> backupGroups_;
};
