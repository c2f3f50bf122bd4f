// The deployment statement.
#include "engine/model/tools/CMDeploymentSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMDeploymentSQL::CMDeploymentSQL() : CMObject(ObjectType::CMDeploymentSQL) {}

CMDeploymentSQL* CMDeploymentSQL::copy() const { return new CMDeploymentSQL(*this); }
