// The deployment form's and the dynamic column list's property accessors.
#include "engine/accessors/CSDeploymentFormPropertyAccessor.h"

#include "engine/model/CMDynamicColumn.h"
#include "engine/model/tools/CMDeploymentForm.h"

namespace {

enum DeploymentProperty : std::int32_t {
    kStatements = 0,
    kContinueOnError = 1,
    kTargetObject = 2,
    kProgress = 3,
    kProcessedCount = 4,
    kTotalCount = 5,
    kErrorCount = 6,
    kSuccessCount = 7,
};

constexpr std::int32_t kColumns = 0;

std::int32_t* counter(CMDeploymentForm& form, std::int32_t id) {
    switch (id) {
        case kProcessedCount:
            return &form.processedCount;
        case kTotalCount:
            return &form.totalCount;
        case kErrorCount:
            return &form.errorCount;
        case kSuccessCount:
            return &form.successCount;
        default:
            return nullptr;
    }
}

// A list position from a property index; a negative index stands for no element and is refused like one past
// the end.
std::uint64_t position(std::int32_t index) { return index < 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(index); }

}  // namespace

CMDeploymentForm& CSDeploymentFormPropertyAccessor::form() const {
    return static_cast<CMDeploymentForm&>(*m_accessedObject);
}

bool CSDeploymentFormPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    return id == kContinueOnError && form().continueOnError;
}

void CSDeploymentFormPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t) {
    if (id == kContinueOnError) form().continueOnError = value;
}

std::int32_t CSDeploymentFormPropertyAccessor::getInt(std::int32_t id, std::int32_t) {
    const std::int32_t* value = counter(form(), id);
    return value != nullptr ? *value : 0;
}

void CSDeploymentFormPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (std::int32_t* stored = counter(form(), id)) *stored = value;
}

double CSDeploymentFormPropertyAccessor::getDouble(std::int32_t id, std::int32_t) {
    return id == kProgress ? form().progressPercent : 0.0;
}

void CSDeploymentFormPropertyAccessor::setDouble(std::int32_t id, double value, std::int32_t) {
    if (id == kProgress) form().progressPercent = value;
}

CMObject* CSDeploymentFormPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    if (id == kStatements) return form().statements().at(position(index));
    if (id == kTargetObject) return form().targetObject;
    return nullptr;
}

std::int32_t CSDeploymentFormPropertyAccessor::getCount(std::int32_t id) {
    return id == kStatements ? static_cast<std::int32_t>(form().statements().count()) : 0;
}

void CSDeploymentFormPropertyAccessor::setObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id == kTargetObject) _setObject(id, object, index);
}

void CSDeploymentFormPropertyAccessor::_setObject(std::int32_t id, CMObject* object, std::int32_t) {
    if (id == kTargetObject) form().targetObject = dynamic_cast<CMBase*>(object);
}

void CSDeploymentFormPropertyAccessor::insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != kStatements || dynamic_cast<CMDeploymentSQL*>(object) == nullptr) return;
    const CMDeploymentForm::StatementList& statements = form().statements();
    if (index > 0 && static_cast<std::uint64_t>(index) > statements.count()) statements.at(position(index));
    CSPropertyAccessorBase::insertObject(id, object, index);
}

void CSDeploymentFormPropertyAccessor::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    auto* statement = dynamic_cast<CMDeploymentSQL*>(object);
    if (id != kStatements || statement == nullptr) return;
    if (index < 0) {
        form().statements().add(statement);
    } else {
        form().statements().insert(static_cast<std::uint64_t>(index), statement);
    }
}

void CSDeploymentFormPropertyAccessor::_removeObjectAt(std::int32_t id, std::int32_t index) {
    if (id == kStatements) form().statements().removeAt(position(index));
}

CMDynamicColumnList& CSDynamicColumnListPropertyAccessor::list() const {
    return static_cast<CMDynamicColumnList&>(*m_accessedObject);
}

std::int32_t CSDynamicColumnListPropertyAccessor::getCount(std::int32_t id) {
    return id == kColumns ? static_cast<std::int32_t>(list().columns().count()) : 0;
}

CMObject* CSDynamicColumnListPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    return id == kColumns ? list().columns().at(position(index)) : nullptr;
}

void CSDynamicColumnListPropertyAccessor::insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != kColumns || dynamic_cast<CMDynamicColumn*>(object) == nullptr) return;
    const CMDynamicColumnList::ColumnList& columns = list().columns();
    if (index != -1 && (index < 0 || static_cast<std::uint64_t>(index) > columns.count()))
        columns.at(position(index));  // refused by the list's range check
    CSPropertyAccessorBase::insertObject(id, object, index);
}

void CSDynamicColumnListPropertyAccessor::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    auto* column = dynamic_cast<CMDynamicColumn*>(object);
    if (id != kColumns || column == nullptr) return;
    if (index == -1) {
        list().append(column);
    } else {
        list().insertAt(column, static_cast<std::uint64_t>(index));
    }
}

void CSDynamicColumnListPropertyAccessor::_removeObject(std::int32_t id, CMObject* object) {
    if (id == kColumns) list().remove(dynamic_cast<CMDynamicColumn*>(object));
}

void CSDynamicColumnListPropertyAccessor::_removeAllObjects(std::int32_t id) {
    if (id == kColumns) list().removeAll();
}
