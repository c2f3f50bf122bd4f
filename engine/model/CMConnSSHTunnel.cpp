// SSH tunnel settings: defaults and copies.
#include "engine/model/CMConnSSHTunnel.h"

#include "engine/runtime/ObjectTypes.h"

CMConnSSHTunnel::CMConnSSHTunnel() : CMObject(ObjectType::CMConnSSHTunnel) {}

CMConnSSHTunnel* CMConnSSHTunnel::copy() const { return new CMConnSSHTunnel(*this); }
