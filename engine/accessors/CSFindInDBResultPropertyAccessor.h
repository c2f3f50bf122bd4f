// The property accessors of find-in-database results and their matched contents.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMFindInDBResult by property id: 0 name, 1 match count, 2 the object found (read only), 3 property kind, 4 the
// find form's second text, 5 the matched contents (read only; an index outside them raises std::out_of_range).
class CSFindInDBResultPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMFindInDBResultContent by property id: 0 name of the place, 1 the text, 2 start and 3 length of the match in
// bytes, 4 the find form's object (read only), 5 the find form's number.
class CSFindInDBResultContentPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
