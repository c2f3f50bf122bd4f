// The find-in-database models.
#include "engine/model/tools/CMFindInDBForm.h"

#include "engine/runtime/ObjectTypes.h"

CMFindInDBResultContent::CMFindInDBResultContent() : CMObject(ObjectType::CMFindInDBResultContent) {}

CMFindInDBResult::CMFindInDBResult() : CMObject(ObjectType::CMFindInDBResult) {}

CMFindInDBResult::~CMFindInDBResult() = default;

CMFindInDBForm::CMFindInDBForm() : CMForm(ObjectType::CMFindInDBForm) {}

CMFindInDBForm::~CMFindInDBForm() { deleteResults(); }

void CMFindInDBForm::addResult(CMFindInDBResult* result) {
    if (result != nullptr) {
        results_.push_back(result);
    }
}

void CMFindInDBForm::deleteResults() {
    for (CMFindInDBResult* result : results_) {
        delete result;
    }
    results_.clear();
}
