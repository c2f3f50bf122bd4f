// The deployment statement.
#include "tools/structuresync/CMDeploymentSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMDeploymentSQL::CMDeploymentSQL() : CMObject(ObjectType::CMDeploymentSQL) {}

CMDeploymentSQL* CMDeploymentSQL::copy() const { return new CMDeploymentSQL(*this); }
