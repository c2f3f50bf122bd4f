// The property accessors of the SQL execution core's tool forms.
//
// The SQL file executor's model by property id: 0 the file path; 1 the code page, 5 to 7 the counters, 8 the read
// size and 10 the batch size (int); 2, 3, 4, 12 and 13 the switches (bool); 9 the progress (double). Any other id
// reads as nothing and is ignored on write.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CSSQLFileExecutorFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// The SQL console's model by property id: 0 the session (borrowed; set takes only a CMConnSession), 1 the queued
// statements and 5 the history (string lists), 2 the input line count, 3 the run count and 6 the history position
// (int), 4 the pending text.
class CSConsoleFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
