// The connection security records.
#include "engine/model/CMSSL.h"

#include "engine/runtime/ObjectTypes.h"

CMSSL::CMSSL() : CMObject(ObjectType::CMSSL) {}

CMSSL* CMSSL::clone() const { return new CMSSL(*this); }

CMConnSSHTunnel::CMConnSSHTunnel() : CMObject(ObjectType::CMConnSSHTunnel) {}

CMConnSSHTunnel* CMConnSSHTunnel::copy() const { return new CMConnSSHTunnel(*this); }
