// MS Access platform variants: each passes its own object-type code to its base.
#include "engine/model/CMMSDataAccess_MAC.h"

#include "engine/runtime/ObjectTypes.h"

CMMSDataAccessDatabase_MAC::CMMSDataAccessDatabase_MAC()
    : CMMSDataAccessDatabase(ObjectType::CMMSDataAccessDatabase_MAC) {}
CMMSDataAccessField_MAC::CMMSDataAccessField_MAC() : CMMSDataAccessField(ObjectType::CMMSDataAccessField_MAC) {}
CMMSDataAccessForeignKey_MAC::CMMSDataAccessForeignKey_MAC()
    : CMMSDataAccessForeignKey(ObjectType::CMMSDataAccessForeignKey_MAC) {}
CMMSDataAccessIndex_MAC::CMMSDataAccessIndex_MAC() : CMMSDataAccessIndex(ObjectType::CMMSDataAccessIndex_MAC) {}
CMMSDataAccessQuery_MAC::CMMSDataAccessQuery_MAC() : CMMSDataAccessQuery(ObjectType::CMMSDataAccessQuery_MAC) {}
CMMSDataAccessRecordset_MAC::CMMSDataAccessRecordset_MAC()
    : CMMSDataAccessRecordset(ObjectType::CMMSDataAccessRecordset_MAC) {}
CMMSDataAccessTable_MAC::CMMSDataAccessTable_MAC() : CMMSDataAccessTable(ObjectType::CMMSDataAccessTable_MAC) {}
CMMSDataAccessUnique_MAC::CMMSDataAccessUnique_MAC() : CMMSDataAccessUnique(ObjectType::CMMSDataAccessUnique_MAC) {}
