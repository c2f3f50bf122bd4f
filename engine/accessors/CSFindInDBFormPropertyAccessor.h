// The property accessor of the find-in-database form's model.
#pragma once

#include <cstdint>
#include <string>

#include "engine/accessors/CSPropertyAccessor.h"

class CMFindInDBForm;

// Serves a CMFindInDBForm by these ids: 0 the scope (object), 1 the search text, 2 look in, 3 search mode,
// 4 object count, 5 match count (integers), 6 case sensitive, 7 to 14 the include options for tables, views,
// functions, queries, indexes, triggers, events and materialized views (flags), 15 the results (count and element
// at an index). Values are stored as given, without checks. The results are read only: the search fills them.
class CSFindInDBFormPropertyAccessor final : public CSPropertyAccessorBase {
public:
    enum Property : std::int32_t {
        PropScope = 0,
        PropSearchText = 1,
        PropLookIn = 2,
        PropSearchMode = 3,
        PropObjectCount = 4,
        PropMatchedCount = 5,
        PropCaseSensitive = 6,
        PropIncludeTable = 7,
        PropIncludeView = 8,
        PropIncludeFunction = 9,
        PropIncludeQuery = 10,
        PropIncludeIndex = 11,
        PropIncludeTrigger = 12,
        PropIncludeEvent = 13,
        PropIncludeMaterializedView = 14,
        PropResults = 15,
    };

    // The model must be a CMFindInDBForm.
    CSFindInDBFormPropertyAccessor(ICSAppFactory* appFactory, CMObject* model);

    // Stores any object as the scope. The scope belongs to the model tree, so it is not placed under the form's
    // lock (the tree it lives in keeps its own).
    void setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    // Stores the object as the scope when it is a holder, else no scope.
    void setObjectProperty(std::int32_t id, CMObject* object) override;

protected:
    std::span<const CSPropertyRow> properties() const override;

private:
    CMFindInDBForm* m_form;
};
