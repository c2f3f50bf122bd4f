// The property accessors of PostgreSQL conversions, casts and operators: objects defined by references to other
// objects, each reference a schema and a name.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMConversion_PGSQL by property id: 0 name, 2 display name, 3 OID, 4 system flag, 5 owner, 6 comment, 7 and 8 the
// source and target encodings, 9 and 10 the function's schema and name, 11 the default flag. No name on the server.
class CSConversionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMCast_PGSQL by property id: 0 name, 2 display name, 3 OID, 4 system flag, 5 comment, 6 to 11 the source type,
// target type and function (schema, then name), 12 the context and 13 the method, each stored as given.
class CSCastPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMOperator_PGSQL by property id: 0 the symbol, 1 name on the server, 2 the signature (the model's display name),
// 3 OID, 4 system flag, 5 owner, 6 comment, 7 to 30 the operand types, functions and related operators (name,
// then schema, unlike the other kinds) with the hashes and merges flags at 21 and 22.
class CSOperatorPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
