// The deployment form model.
#include "tools/structuresync/CMDeploymentForm.h"

#include "engine/runtime/ObjectTypes.h"

CMDeploymentForm::CMDeploymentForm() : CMForm(ObjectType::CMDeploymentForm) {}

CMDeploymentForm::~CMDeploymentForm() {
    for (CMDeploymentSQL* statement : statements_.items()) delete statement;
}
