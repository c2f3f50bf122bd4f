// The maintenance tab's form model.
#include "engine/model/CMMaintainForm.h"

#include "engine/model/CMSQLResult.h"

CMMaintainForm::~CMMaintainForm() { delete result; }

void CMMaintainForm::replaceResult(CMSQLResult* newResult) {
    if (newResult == result) return;
    delete result;
    result = newResult;
}
