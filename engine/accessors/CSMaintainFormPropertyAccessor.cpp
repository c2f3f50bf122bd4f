// The maintenance tab's form model by property id.
#include "engine/accessors/CSMaintainFormPropertyAccessor.h"

#include <stdexcept>

#include "engine/model/CMMaintainForm.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"

namespace {

CMMaintainForm& model(ICSPropertyAccessor* accessor) {
    return *static_cast<CMMaintainForm*>(accessor->getAccessedObject());
}

}  // namespace

std::int32_t CSMaintainFormPropertyAccessor::getInt(std::int32_t id, std::int32_t) {
    return id == CMMaintainForm::PropAction ? model(this).action : 0;
}

void CSMaintainFormPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (id == CMMaintainForm::PropAction) model(this).action = value;
}

std::int32_t CSMaintainFormPropertyAccessor::getCount(std::int32_t id) {
    return id == CMMaintainForm::PropObjects ? static_cast<std::int32_t>(model(this).objects.size()) : 0;
}

CMObject* CSMaintainFormPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    CMMaintainForm& form = model(this);
    if (id == CMMaintainForm::PropObjects) {
        if (index < 0 || static_cast<std::size_t>(index) >= form.objects.size()) {
            throw std::out_of_range("object list index");
        }
        return form.objects[static_cast<std::size_t>(index)];
    }
    if (id == CMMaintainForm::PropResult) {
        CMSQLResult* result = form.getResult();
        return result != nullptr ? result->dataset : nullptr;
    }
    return nullptr;
}

bool CSMaintainFormPropertyAccessor::_ownsObject(std::int32_t id, CMObject*) {
    return id == CMMaintainForm::PropResult;
}

void CSMaintainFormPropertyAccessor::_setObject(std::int32_t id, CMObject* object, std::int32_t) {
    if (id != CMMaintainForm::PropResult) return;
    if (auto* result = dynamic_cast<CMSQLResult*>(object)) model(this).replaceResult(result);
}

void CSMaintainFormPropertyAccessor::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != CMMaintainForm::PropObjects) return;
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return;  // the list holds named model objects only
    std::vector<CMBase*>& objects = model(this).objects;
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
        objects.push_back(base);
    } else {
        objects.insert(objects.begin() + index, base);
    }
}
