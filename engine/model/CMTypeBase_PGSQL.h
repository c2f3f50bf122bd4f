// CMTypeBase_PGSQL: a base type (code 516), or, with the code handed to it, a pseudo type (520) or a range type
// (521).
#pragma once

#include <cstdint>

#include "engine/model/CMType_PGSQL.h"

class CMTypeBase_PGSQL : public CMType_PGSQL {
public:
    CMTypeBase_PGSQL();
    explicit CMTypeBase_PGSQL(std::int32_t objectType);
    // Code, names, parent link, virtual group and every member.
    CMTypeBase_PGSQL* copy() const override;

protected:
    CMTypeBase_PGSQL(const CMTypeBase_PGSQL& other) = default;
};
