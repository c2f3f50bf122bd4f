// The property accessor of a data tab's form model.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTableViewForm by property id: 0 page, 1 records per page, 2 row within the page, 3 paging on, 4 the object shown
// (a CMBase; anything else clears it), 5 the foreign-key path, 6 the current dataset, 7 stop requested, 8 sorts,
// 9 filter active, 10 filter profile names, 11 profile name, 12 filters, 13 the session's auto-commit flag (true
// without a session), 14 its in-transaction flag, 15 transactions available, 16 has a primary key, 17 (index: a
// column) the column has a foreign-key lookup, 18 SQL-text mode, 19 rows received, 20 the page's SELECT.
class CSTableViewFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;
    bool getBool(std::int32_t id, std::int32_t index) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
