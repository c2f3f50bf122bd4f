// The property accessors of PostgreSQL types of the base, pseudo and range kinds, and of types of no particular
// kind.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/accessors/CSPropertyAccessor.h"

// The rows of the layout every kind of type shares (CMType_PGSQL): ids 0 to 36 as every kind numbers them, then the
// ten range fields from rangeFirst on (37 for base, pseudo and range types; 38 for composite and enum types, whose
// own list is 37). The type kind (7) is written only where the kind's accessor says so.
std::vector<CSPropertyRow> typeLayoutRows(bool kindWritable, std::int32_t rangeFirst);

// CMType_PGSQL by property id, for an object that carries no kind of its own (object type 515): 0 name, 2 display
// name, 3 owner, 4 OID, 6 comment, 7 type kind. No name on the server, no system flag, no kind-specific field.
class CSTypePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMTypeBase_PGSQL by property id, for base, pseudo and range types (object types 516, 520, 521): the ids of the
// plain type, the name on the server (1), the system flag (5), then every clause of a base type (8 to 36) and of a
// range type (37 to 46). Each referenced function, type, operator class or collation is a pair of ids: its schema,
// then its name. No id is range-checked or kept in step with another.
class CSTypeBasePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
