// The history window's model by property id.
#include "engine/accessors/CSHistoryLogFormPropertyAccessor.h"

#include "engine/model/CMHistoryLogForm.h"

namespace {

CMHistoryLogForm& model(ICSPropertyAccessor* accessor) {
    return *static_cast<CMHistoryLogForm*>(accessor->getAccessedObject());
}

bool* flag(CMHistoryLogForm& form, std::int32_t id) {
    switch (id) {
        case CMHistoryLogForm::PropErrorsOnly: return &form.errorsOnly;
        case CMHistoryLogForm::PropShowDate: return &form.showDate;
        case CMHistoryLogForm::PropShowTime: return &form.showTime;
        case CMHistoryLogForm::PropShowServerName: return &form.showServerName;
        case CMHistoryLogForm::PropShowSessionId: return &form.showSessionId;
        case CMHistoryLogForm::PropShowConnectionType: return &form.showConnectionType;
        case CMHistoryLogForm::PropShowExtra: return &form.showExtra;
        case CMHistoryLogForm::PropShowExecuteTime: return &form.showExecuteTime;
        default: return nullptr;
    }
}

bool inLines(const CMHistoryLogForm& form, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < form.lines.size();
}

}  // namespace

bool CSHistoryLogFormPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    const bool* value = flag(model(this), id);
    return value != nullptr && *value;
}

void CSHistoryLogFormPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t) {
    if (bool* target = flag(model(this), id)) *target = value;
}

std::string CSHistoryLogFormPropertyAccessor::getString(std::int32_t id, std::int32_t index) {
    CMHistoryLogForm& form = model(this);
    if (id == CMHistoryLogForm::PropFilterText) return form.filterText;
    if (id == CMHistoryLogForm::PropLines && inLines(form, index)) return form.lines[static_cast<std::size_t>(index)];
    return {};
}

void CSHistoryLogFormPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t index) {
    CMHistoryLogForm& form = model(this);
    if (id == CMHistoryLogForm::PropFilterText) form.filterText = value;
    if (id == CMHistoryLogForm::PropLines && inLines(form, index)) form.lines[static_cast<std::size_t>(index)] = value;
}

std::int32_t CSHistoryLogFormPropertyAccessor::getCount(std::int32_t id) {
    return id == CMHistoryLogForm::PropLines ? static_cast<std::int32_t>(model(this).lines.size()) : 0;
}

void CSHistoryLogFormPropertyAccessor::removeAllStrings(std::int32_t id) {
    if (id == CMHistoryLogForm::PropLines) model(this).lines.clear();
}

void CSHistoryLogFormPropertyAccessor::removeStringAt(std::int32_t id, std::int32_t index) {
    CMHistoryLogForm& form = model(this);
    if (id == CMHistoryLogForm::PropLines && inLines(form, index)) form.lines.erase(form.lines.begin() + index);
}
