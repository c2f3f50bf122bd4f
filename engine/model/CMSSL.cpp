// SSL settings: defaults and copies.
#include "engine/model/CMSSL.h"

#include "engine/runtime/ObjectTypes.h"

CMSSL::CMSSL() : CMObject(ObjectType::CMSSL) {}

CMSSL* CMSSL::clone() const { return new CMSSL(*this); }
