// Value lists of model objects.
#include "engine/model/CMStringList.h"

#include <algorithm>

bool CMStringList::isInside(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index) < values_.size();
}

const std::string* CMStringList::valueAt(std::int64_t index) const {
    return isInside(index) ? &values_[static_cast<std::size_t>(index)] : nullptr;
}

void CMStringList::insertValue(const std::string& value, std::int64_t index) {
    if (isInside(index)) {
        values_.insert(values_.begin() + index, value);
    } else {
        values_.push_back(value);
    }
}

bool CMStringList::setValue(const std::string& value, std::int64_t index) {
    if (!isInside(index)) {
        return false;
    }
    values_[static_cast<std::size_t>(index)] = value;
    return true;
}

void CMStringList::removeValue(const std::string& value) {
    auto found = std::find(values_.begin(), values_.end(), value);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

bool CMStringList::removeValueAt(std::int64_t index) {
    if (!isInside(index)) {
        return false;
    }
    values_.erase(values_.begin() + index);
    return true;
}
