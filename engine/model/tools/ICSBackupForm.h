// The engine forms of the backup and restore windows and the restore service that reads a backup's description,
// as the controller reaches them. The backup tool implements them.
#pragma once

#include <cstdint>
#include <set>

#include "engine/model/ICSForm.h"

class CMBackup;
class CMBackupFile;
class CMRestoreMeta;
class CMSchema;
class ICSFlowController;

class ICSBackupForm : public virtual ICSForm {
public:
    // Both stay the form's.
    virtual ICSFlowController* getFlowController() = 0;
    virtual CMBackup* getBackup() = 0;
    // Makes the schema the backup's source and writes its server, database and schema names into the model, under
    // the locks that needs.
    virtual void setSchema(CMSchema* schema) = 0;
    virtual std::set<std::int32_t> supportedObjectKindIds() = 0;
    virtual std::set<std::int32_t> supportedOptionIds() = 0;
};

class ICSRestoreForm : public virtual ICSForm {
public:
    // Stays the form's.
    virtual ICSFlowController* getFlowController() = 0;
    // Resets the restore's four progress counters and sets the flow controller's start job and stop hook.
    virtual void prepare() = 0;
};

// Reads the backup files of the system's own format. Deleted by its owner through this interface.
class ICSRestore {
public:
    virtual ~ICSRestore() = default;
    // Reads the backup's "meta.json" into the description; with headerOnly the "Objects" list is passed over. A
    // missing key leaves its field as it was. 0, or an error code the error centre holds.
    virtual std::int32_t readMeta(CMBackupFile* backupFile, CMRestoreMeta* meta, bool headerOnly) = 0;
};
