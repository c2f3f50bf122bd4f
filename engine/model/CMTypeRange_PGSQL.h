// CMTypeRange_PGSQL: a range type (code 521); it adds nothing to the base type with that code.
#pragma once

#include "engine/model/CMTypeBase_PGSQL.h"

class CMTypeRange_PGSQL : public CMTypeBase_PGSQL {
public:
    CMTypeRange_PGSQL();
    // Code, names, parent link, virtual group and every member.
    CMTypeRange_PGSQL* copy() const override;

protected:
    CMTypeRange_PGSQL(const CMTypeRange_PGSQL& other) = default;
};
