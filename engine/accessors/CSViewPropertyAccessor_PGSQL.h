// The property accessors of PostgreSQL views, domains and databases.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMView_PGSQL by property id. Rules (9) name the view while they are in its list; the list has no clear. The OID
// (10) is one 32-bit field that is also read and written as int64 (a write keeps the low 32 bits).
class CSViewPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDomain_PGSQL by property id: the domain's fields and its owned check constraints (18).
class CSDomainPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMCatalog_PGSQL by property id: the database's settings and its child lists (19 to 25), which append or insert
// and take out one element at a time but have no clear.
class CSCatalogPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
