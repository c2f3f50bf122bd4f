// Sequences.
#include "engine/model/CMSequence_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMSequence_PGSQL::CMSequence_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMSequence_PGSQL) {}

CMSequence_PGSQL* CMSequence_PGSQL::copy() const { return new CMSequence_PGSQL(*this); }

bool CMSequence_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }
