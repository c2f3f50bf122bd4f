// The backup and data-transfer job models.
#include "engine/model/tools/CMToolJobs.h"

#include "engine/runtime/ObjectTypes.h"

CMBackup::CMBackup() : CMObject(ObjectType::CMBackup) {}

CMDataTransfer::CMDataTransfer() : CMObject(ObjectType::CMDataTransfer) {}
