#include "engine/model/CMConsoleForm.h"

#include "engine/runtime/ObjectTypes.h"

CMConsoleForm::CMConsoleForm() : CMForm(ObjectType::CMConsoleForm) {}
