#include "engine/model/CMSQLFileExecutorForm.h"

#include "engine/runtime/ObjectTypes.h"

CMSQLFileExecutorForm::CMSQLFileExecutorForm() : CMForm(ObjectType::CMSQLFileExecutorForm) {}
