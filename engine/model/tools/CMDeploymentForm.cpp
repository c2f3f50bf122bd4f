// The deployment form model.
#include "engine/model/tools/CMDeploymentForm.h"

#include "engine/runtime/ObjectTypes.h"

CMDeploymentForm::CMDeploymentForm() : CMForm(ObjectType::CMDeploymentForm) {}

CMDeploymentForm::~CMDeploymentForm() {
    for (CMDeploymentSQL* statement : statements_.items()) delete statement;
}
