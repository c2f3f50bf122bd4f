// A snippet by property id: 0 name, 1 preset flag (read only: a preset id and no path), 2 kind, 3 label, 4 comment,
// 5 text, 6 the placeholder ranges (CMRange; an index outside the list raises std::out_of_range on reading; insert
// takes only a CMRange, a negative index appends; removing all takes the ranges out without deleting them: the
// caller frees them).
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CSSnippetPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    void removeAllObjects(std::int32_t id) override;

protected:
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
};
