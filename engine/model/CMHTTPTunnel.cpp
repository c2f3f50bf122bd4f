// HTTP tunnel settings: defaults and copies.
#include "engine/model/CMHTTPTunnel.h"

#include "engine/runtime/ObjectTypes.h"

CMHTTPTunnel::CMHTTPTunnel() : CMObject(ObjectType::CMHTTPTunnel) {}

CMHTTPTunnel* CMHTTPTunnel::copy() const { return new CMHTTPTunnel(*this); }
