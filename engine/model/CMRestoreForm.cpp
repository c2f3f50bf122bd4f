// The restore form's model.
#include "engine/model/CMRestoreForm.h"

#include "engine/runtime/ObjectTypes.h"

CMRestore::CMRestore() : CMObject(ObjectType::CMRestore) {}

CMRestoreForm::CMRestoreForm() : CMForm(ObjectType::CMRestoreForm), restore_(new CMRestore) { flags_.fill(true); }

CMRestoreForm::~CMRestoreForm() { delete restore_; }

std::vector<CMObject*> CMRestoreForm::getSubObjects() const { return {restore_}; }

CMRestore* CMRestoreForm::replaceRestore(CMRestore* restore) {
    CMRestore* old = restore_;
    restore_ = restore;
    return old;
}

bool* CMRestoreForm::flag(std::int32_t id) {
    if (id < kFirstFlagId || id > kLastFlagId) return nullptr;
    return &flags_[static_cast<std::size_t>(id - kFirstFlagId)];
}
