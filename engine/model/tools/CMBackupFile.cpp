// Backup files as file models.
#include "engine/model/tools/CMBackupFile.h"

#include "engine/runtime/ObjectTypes.h"

CMBackupFile::CMBackupFile() : CMFile(ObjectType::CMBackupFile) {}

CMBackupFile* CMBackupFile::copy() const {
    auto* file = new CMBackupFile;
    copyFileInto(*file);
    return file;
}
