// CMStringList: a list of names or values that a model object keeps by value (key columns, update columns,
// partition bounds, inherited tables ...). Every position is checked: nothing reads or writes outside the list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CMStringList {
public:
    CMStringList() = default;
    CMStringList(std::initializer_list<std::string> values) : values_(values) {}

    std::uint64_t count() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // The entry at the position, or null for a position outside the list.
    const std::string* valueAt(std::int64_t index) const;
    const std::vector<std::string>& values() const { return values_; }
    // The entries themselves, for the property accessors' list edits.
    std::vector<std::string>& mutableValues() { return values_; }
    std::vector<std::string>::const_iterator begin() const { return values_.begin(); }
    std::vector<std::string>::const_iterator end() const { return values_.end(); }

    void addValue(const std::string& value) { values_.push_back(value); }
    // At the end for a negative position or one at or beyond the count, otherwise before that position.
    void insertValue(const std::string& value, std::int64_t index);
    // Replaces the entry at the position; false, and no change, for a position outside the list.
    bool setValue(const std::string& value, std::int64_t index);
    // Removes the first entry equal to the value byte for byte; no equal entry changes nothing.
    void removeValue(const std::string& value);
    // Removes the entry at the position; false, and no change, for a position outside the list.
    bool removeValueAt(std::int64_t index);
    void clearValues() { values_.clear(); }

    bool operator==(const CMStringList& other) const = default;

private:
    bool isInside(std::int64_t index) const;

    std::vector<std::string> values_;
};
