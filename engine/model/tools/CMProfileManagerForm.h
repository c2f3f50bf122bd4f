// CMProfileManagerForm: the model of the window in which the user manages a tool's saved profiles: one record of
// 25 values per profile, each value reached by its position as property id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"

// One saved profile. Ids by kind: strings 0, 1, 3, 5 to 9, 11 to 14, 19, 21, 22, 24; 32-bit integers 2, 4, 10, 17,
// 20, 23 (23 starts at 7); flags 15 and 16 (16 starts true); 18 a time value. What each value means belongs to the
// profile manager form that fills the records.
class CMProfileManagerItem {
public:
    static constexpr std::int32_t kValueCount = 25;
    static constexpr std::int32_t kTimeId = 18;

    CMProfileManagerItem();

    // The kind of a property id.
    static bool isStringId(std::int32_t id);
    static bool isIntId(std::int32_t id);
    static bool isFlagId(std::int32_t id);

    // The member of the id when it has that kind; null otherwise.
    std::string* stringRef(std::int32_t id);
    std::int32_t* intRef(std::int32_t id);
    bool* boolRef(std::int32_t id);

    double time = 0;  // id 18

private:
    std::array<std::string, kValueCount> m_strings;  // by id; only the string ids are served
    std::array<std::int32_t, kValueCount> m_ints{};  // by id; only the integer ids are served
    std::array<bool, kValueCount> m_flags{};         // by id; only the flag ids are served
};

class CMProfileManagerForm : public CMForm {
public:
    CMProfileManagerForm();

    std::vector<CMProfileManagerItem>& items() { return m_items; }
    const std::vector<CMProfileManagerItem>& items() const { return m_items; }

    void addItem(const CMProfileManagerItem& item) { m_items.push_back(item); }
    // An index outside the list changes nothing.
    void removeItemAt(std::int32_t index);
    void clearItems() { m_items.clear(); }

private:
    std::vector<CMProfileManagerItem> m_items;
};
