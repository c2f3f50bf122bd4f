// The controller's operations of the tool windows: data and structure synchronization, data transfer and SQL
// dump, the deployment script, profile lists, find in database, backup and restore, and the opening of a backup
// file for a restore.
#include <memory>
#include <type_traits>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/model/CMDataSyncCompareResult.h"
#include "engine/model/CMDataSyncForm.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMStructureSyncForm.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/model/tools/CMRestoreMeta.h"
#include "engine/model/tools/CMToolJobs.h"
#include "engine/model/tools/ICSBackupForm.h"
#include "engine/model/tools/ICSDataSyncForm.h"
#include "engine/model/tools/ICSDataTransferForm.h"
#include "engine/model/tools/ICSDeploymentForm.h"
#include "engine/model/tools/ICSFindInDBForm.h"
#include "engine/model/tools/ICSStructureSyncForm.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

// Calls the operation on the form as the tool's form interface; a null form or one without it answers the
// operation's empty value.
template <class Form, class Operation>
auto onForm(ICSForm* form, Operation operation) -> decltype(operation(std::declval<Form&>())) {
    using Answer = decltype(operation(std::declval<Form&>()));
    Form* toolForm = dynamic_cast<Form*>(form);
    if (toolForm == nullptr) {
        if constexpr (std::is_void_v<Answer>) {
            return;
        } else {
            return Answer{};
        }
    }
    return operation(*toolForm);
}

}  // namespace

// ---- Data synchronization

ICSInterface* CCDivurur::dataSyncFormFlowController(ICSForm* form) {
    return onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) -> ICSInterface* { return f.getFlowController(); });
}

ICSForm* CCDivurur::dataSyncFormDeploymentForm(ICSForm* form) {
    return onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) -> ICSForm* { return f.getDeploymentForm(); });
}

void CCDivurur::dataSyncFormPrepareMapping(ICSForm* form) {
    onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) { f.prepareMapping(); });
}

void CCDivurur::dataSyncFormCompare(ICSForm* form) {
    onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) { f.compare(); });
}

void CCDivurur::dataSyncFormPrepareDeployment(ICSForm* form) {
    onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) { f.prepareDeployment(); });
}

std::set<std::int32_t> CCDivurur::dataSyncFormAvailableOptions(ICSForm* form) {
    return onForm<ICSDataSyncForm>(form, [](ICSDataSyncForm& f) { return f.supportedOptionIds(); });
}

void CCDivurur::dataSyncFormSetMappingTarget(ICSForm* form, CMObject* tableMapping, const std::string& targetTable) {
    auto* mapping = dynamic_cast<CMDataSyncTableMapping*>(tableMapping);
    if (mapping == nullptr) return;
    onForm<ICSDataSyncForm>(form, [&](ICSDataSyncForm& f) { f.setMappingTarget(mapping, targetTable); });
}

void CCDivurur::dataSyncFormPrepareTableMapping(ICSForm* form, CMObject* tableMapping, bool fields, bool keys) {
    auto* mapping = dynamic_cast<CMDataSyncTableMapping*>(tableMapping);
    if (mapping == nullptr) return;
    onForm<ICSDataSyncForm>(form, [&](ICSDataSyncForm& f) { f.prepareTableMapping(mapping, fields, keys); });
}

void CCDivurur::dataSyncFormSelectRowsOfKind(ICSForm* form, CMObject* compareResult, std::int32_t kind,
                                             bool selected) {
    auto* result = dynamic_cast<CMDataSyncCompareResult*>(compareResult);
    if (result == nullptr || kind < 1 || kind > 3) return;
    onForm<ICSDataSyncForm>(form, [&](ICSDataSyncForm& f) { f.setRowsSelected(result, kind, selected); });
}

// ---- Structure synchronization

ICSInterface* CCDivurur::structureSyncFormFlowController(ICSForm* form) {
    return onForm<ICSStructureSyncForm>(form,
                                        [](ICSStructureSyncForm& f) -> ICSInterface* { return f.getFlowController(); });
}

ICSForm* CCDivurur::structureSyncFormDeploymentForm(ICSForm* form) {
    return onForm<ICSStructureSyncForm>(form, [](ICSStructureSyncForm& f) -> ICSForm* { return f.getDeploymentForm(); });
}

std::set<std::int32_t> CCDivurur::structureSyncFormAvailableOptions(ICSForm* form, std::int32_t connectionKind) {
    return onForm<ICSStructureSyncForm>(form,
                                        [&](ICSStructureSyncForm& f) { return f.supportedOptionIds(connectionKind); });
}

void CCDivurur::structureSyncFormCompare(ICSForm* form) {
    onForm<ICSStructureSyncForm>(form, [](ICSStructureSyncForm& f) { f.compare(); });
}

void CCDivurur::structureSyncFormSetGrouping(ICSForm* form, bool grouped) {
    onForm<ICSStructureSyncForm>(form, [&](ICSStructureSyncForm& f) { f.setGrouping(grouped); });
}

void CCDivurur::structureSyncFormSetItemSelected(ICSForm* form, CMObject* displayItem, bool selected) {
    auto* item = dynamic_cast<CMStructureSyncDisplayInfo*>(displayItem);
    if (item == nullptr) return;
    onForm<ICSStructureSyncForm>(form, [&](ICSStructureSyncForm& f) { f.setItemSelected(item, selected); });
}

void CCDivurur::structureSyncFormPrepareDeployment(ICSForm* form) {
    onForm<ICSStructureSyncForm>(form, [](ICSStructureSyncForm& f) { f.prepareDeployment(); });
}

// ---- Data transfer and SQL dump

ICSInterface* CCDivurur::dataTransferFormFlowController(ICSForm* form) {
    return onForm<ICSDataTransferForm>(form,
                                       [](ICSDataTransferForm& f) -> ICSInterface* { return f.getFlowController(); });
}

CMObject* CCDivurur::dataTransferFormModel(ICSForm* form) {
    return onForm<ICSDataTransferForm>(form, [](ICSDataTransferForm& f) -> CMObject* { return f.getDataTransfer(); });
}

std::set<std::int32_t> CCDivurur::dataTransferFormAvailableObjectKinds(ICSForm* form) {
    return onForm<ICSDataTransferForm>(form, [](ICSDataTransferForm& f) { return f.supportedObjectKindIds(); });
}

std::set<std::int32_t> CCDivurur::dataTransferFormAvailableOptions(ICSForm* form) {
    return onForm<ICSDataTransferForm>(form, [](ICSDataTransferForm& f) { return f.supportedOptionIds(); });
}

void CCDivurur::dataTransferFormClearObjects(ICSForm* form) {
    onForm<ICSDataTransferForm>(form, [](ICSDataTransferForm& f) { f.clearObjects(); });
}

void CCDivurur::dataTransferFormResolveObjects(ICSForm* form) {
    onForm<ICSDataTransferForm>(form, [](ICSDataTransferForm& f) { f.resolveObjects(); });
}

// ---- The deployment script of both synchronizations

ICSInterface* CCDivurur::deploymentFormObject(ICSForm* deploymentForm) {
    return onForm<ICSDeploymentForm>(deploymentForm,
                                     [](ICSDeploymentForm& f) -> ICSInterface* { return f.getFlowController(); });
}

std::string CCDivurur::deploymentFormScript(ICSForm* deploymentForm) {
    return onForm<ICSDeploymentForm>(deploymentForm, [](ICSDeploymentForm& f) { return f.scriptText(); });
}

void CCDivurur::deploymentFormBeginEdit(ICSForm* deploymentForm) {
    onForm<ICSDeploymentForm>(deploymentForm, [](ICSDeploymentForm& f) { f.beginEdit(); });
}

void CCDivurur::deploymentFormAcceptEdit(ICSForm* deploymentForm) {
    onForm<ICSDeploymentForm>(deploymentForm, [](ICSDeploymentForm& f) { f.endEdit(true); });
}

void CCDivurur::deploymentFormCancelEdit(ICSForm* deploymentForm) {
    onForm<ICSDeploymentForm>(deploymentForm, [](ICSDeploymentForm& f) { f.endEdit(false); });
}

void CCDivurur::deploymentFormOpenInQuery(ICSForm* deploymentForm) {
    onForm<ICSDeploymentForm>(deploymentForm, [](ICSDeploymentForm& f) { f.openInQuery(); });
}

// ---- Profile lists: a failure the user must see is reported with the window's form; a negative code stays silent.

bool CCDivurur::profileManagerFormLoad(ICSForm* form) {
    auto* profiles = dynamic_cast<ICSProfileManagerForm*>(form);
    if (profiles == nullptr) return false;
    const std::int32_t code = profiles->fetchProfiles();
    notifyFormError(code, form);
    return code == 0;
}

bool CCDivurur::profileManagerFormDeleteAt(ICSForm* form, std::int32_t row) {
    auto* profiles = dynamic_cast<ICSProfileManagerForm*>(form);
    if (profiles == nullptr) return false;
    const std::int32_t code = profiles->deleteProfileAt(row);
    notifyFormError(code, form);
    return code == 0;
}

// ---- Find in database

ICSInterface* CCDivurur::findInDBFormFlowController(ICSForm* form) {
    return onForm<ICSFindInDBForm>(form, [](ICSFindInDBForm& f) -> ICSInterface* { return f.getFlowController(); });
}

std::set<std::int32_t> CCDivurur::findInDBFormAvailableOptions(ICSForm* form, std::int32_t databaseKind) {
    return onForm<ICSFindInDBForm>(form, [&](ICSFindInDBForm& f) { return f.supportedOptionIds(databaseKind); });
}

void CCDivurur::findInDBFormOpenResult(ICSForm* form, std::int32_t groupIndex, std::int32_t itemIndex) {
    onForm<ICSFindInDBForm>(form, [&](ICSFindInDBForm& f) { f.openResult(groupIndex, itemIndex); });
}

// ---- Backup and restore

ICSInterface* CCDivurur::backupFormFlowController(ICSForm* form) {
    return onForm<ICSBackupForm>(form, [](ICSBackupForm& f) -> ICSInterface* { return f.getFlowController(); });
}

CMObject* CCDivurur::backupFormModel(ICSForm* form) {
    return onForm<ICSBackupForm>(form, [](ICSBackupForm& f) -> CMObject* { return f.getBackup(); });
}

void CCDivurur::backupFormSetSchema(ICSForm* form, CMObject* schema) {
    auto* source = dynamic_cast<CMSchema*>(schema);
    if (source == nullptr) return;
    onForm<ICSBackupForm>(form, [&](ICSBackupForm& f) { f.setSchema(source); });
}

std::set<std::int32_t> CCDivurur::backupFormAvailableObjectKinds(ICSForm* form) {
    return onForm<ICSBackupForm>(form, [](ICSBackupForm& f) { return f.supportedObjectKindIds(); });
}

std::set<std::int32_t> CCDivurur::backupFormAvailableOptions(ICSForm* form) {
    return onForm<ICSBackupForm>(form, [](ICSBackupForm& f) { return f.supportedOptionIds(); });
}

ICSInterface* CCDivurur::restoreFormFlowController(ICSForm* form) {
    return onForm<ICSRestoreForm>(form, [](ICSRestoreForm& f) -> ICSInterface* { return f.getFlowController(); });
}

void CCDivurur::restoreFormPrepare(ICSForm* form) {
    onForm<ICSRestoreForm>(form, [](ICSRestoreForm& f) { f.prepare(); });
}

CMObject* CCDivurur::backupFileOpen(CMObject*, const std::string& path) {
    if (m_appFactory == nullptr) return nullptr;
    std::unique_ptr<CMObject> made(m_appFactory->getObjectFactory()->createObject(ObjectType::CMBackupFile));
    auto* backupFile = dynamic_cast<CMBackupFile*>(made.get());
    if (backupFile == nullptr) return nullptr;
    // Every opened file keeps its path: the restore window hands the object on, and a restore needs the file.
    backupFile->setPath(path);
    std::string extension;
    if (std::unique_ptr<ICSFileService> files{m_appFactory->getFileServiceFactory()->create()}) {
        extension = files->pathExtension(path);
    }
    static const char* const kExtensions[] = {"pmb", "psb", "psc", "kb3"};
    for (std::int32_t kind = 0; kind < 4; ++kind) {
        if (!isEqualStringIgnoreCase(extension, kExtensions[kind])) continue;
        backupFile->kind = kind;
        break;
    }
    if (backupFile->kind != 3) return made.release();

    // Only the system's own format carries a description; one that cannot be read leaves no backup file.
    std::unique_ptr<ICSRestore> restore(m_appFactory->getRestoreFactory()->create(0));
    if (restore == nullptr) return nullptr;
    CMRestoreMeta meta;
    const std::int32_t code = restore->readMeta(backupFile, &meta, true);
    if (code != 0) {
        errorDiscard(code);
        return nullptr;
    }
    backupFile->metaVersion = meta.metaVersion;
    backupFile->databaseType = meta.databaseType;
    backupFile->catalogName = meta.catalog;
    backupFile->schemaName = meta.schema;
    backupFile->startTime = meta.startTime;
    backupFile->endTime = meta.endTime;
    backupFile->encryption = meta.encryption;
    backupFile->comment = meta.comment;
    return made.release();
}

void CCDivurur::backupFileRelease(CMObject* object) { delete dynamic_cast<CMBackupFile*>(object); }
