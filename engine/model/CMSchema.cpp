// Schema layer shared by every database kind.
#include "engine/model/CMSchema.h"

#include "engine/model/CMCatalog.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMBackupFile.h"

CMSchema::CMSchema(std::int32_t objectType)
    : CMQueryHolder(objectType),
      backupFiles_(std::make_unique<COObjectList<CMBackupFile>>()),
      reports_(std::make_unique<COObjectList<CMReport>>()),
      reportGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()),
      backupGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()) {}

CMSchema::~CMSchema() {
    backupFiles_->deleteAll();
    reports_->deleteAll();
    reportGroups_->deleteAll();
    backupGroups_->deleteAll();
}

CMSchema* CMSchema::copy() const { return nullptr; }

CMServer* CMSchema::getServer() { return findAncestorOfType<CMServer>(this); }
CMCatalog* CMSchema::getCatalog() { return findAncestorOfType<CMCatalog>(this); }

void CMSchema::addBackupFile(CMBackupFile* file) { attachAndInsert<CMBackupFile>(*backupFiles_, this, file, -1); }
void CMSchema::addReport(CMReport* report) { attachAndInsert<CMReport>(*reports_, this, report, -1); }
void CMSchema::removeBackupFile(CMBackupFile* file) { backupFiles_->remove(file); }
void CMSchema::removeReport(CMReport* report) { reports_->remove(report); }

void CMSchema::insertReportGroup(CMVirtualGroup* group, int index) {
    attachAndInsert<CMVirtualGroup>(*reportGroups_, this, group, index);
}

void CMSchema::insertBackupGroup(CMVirtualGroup* group, int index) {
    attachAndInsert<CMVirtualGroup>(*backupGroups_, this, group, index);
}

void CMSchema::removeReportGroup(CMVirtualGroup* group) { reportGroups_->remove(group); }
void CMSchema::removeBackupGroup(CMVirtualGroup* group) { backupGroups_->remove(group); }

COList<CMBackupFile*>* CMSchema::getBackupFiles() const { return backupFiles_.get(); }
COList<CMReport*>* CMSchema::getReports() const { return reports_.get(); }
COList<CMVirtualGroup*>* CMSchema::getReportGroups() const { return reportGroups_.get(); }
COList<CMVirtualGroup*>* CMSchema::getBackupGroups() const { return backupGroups_.get(); }

COObjectListView* CMSchema::backupFileListView() const { return backupFiles_.get(); }
COObjectListView* CMSchema::reportListView() const { return reports_.get(); }
