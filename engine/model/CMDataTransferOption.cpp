// The data transfer's option flags.
#include "engine/model/CMDataTransferOption.h"

#include "engine/runtime/ObjectTypes.h"

CMDataTransferOption::CMDataTransferOption() : CMObject(ObjectType::CMDataTransferOption) {}
