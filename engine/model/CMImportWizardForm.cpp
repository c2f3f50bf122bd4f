// The import wizard's model, its job and its progress record.
#include "engine/model/CMImportWizardForm.h"

#include "engine/runtime/ObjectTypes.h"

CMImport::CMImport() : CMObject(ObjectType::CMImport) {}

CMImportProgressInfo::CMImportProgressInfo() : CMBase(ObjectType::CMImportProgressInfo) {}

CMImportProgressInfo* CMImportProgressInfo::copy() const { return new CMImportProgressInfo(*this); }

void CMImportProgressInfo::reset() {
    counters.fill(0);
    messages.clear();
    lastValue = -1;
}

CMImportWizardForm::CMImportWizardForm()
    : CMForm(ObjectType::CMImportWizardForm), import_(new CMImport), progress_(new CMImportProgressInfo) {}

CMImportWizardForm::~CMImportWizardForm() {
    delete import_;
    delete progress_;
}

std::vector<CMObject*> CMImportWizardForm::getSubObjects() const { return {import_, progress_}; }
