// The job models that the backup and data-transfer forms own: the settings of one backup and of one transfer. The
// backup and data-transfer tools fill them.
#pragma once

#include "engine/runtime/CMObject.h"

class CMBackup : public CMObject {
public:
    CMBackup();
};

class CMDataTransfer : public CMObject {
public:
    CMDataTransfer();
};
