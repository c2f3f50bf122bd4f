// The property accessor of saved PostgreSQL connections.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMServer_PGSQL by property id: names, sessions in use (3, read only), server version (4), connection texts, flags
// and numbers, the virtual group (6: only a CMVirtualGroup is taken, so it cannot be cleared; the group keeps its own
// tree), the database kind (7, read only), the settings (8, read only), the lists of saved queries (9), users (10),
// roles (11), groups (12), tablespaces (13), databases (14), query groups (16) and query-export profiles (17), the
// PUBLIC privilege collection (15: one element whatever the index), and the last system OID (18). Inserts into 9 to
// 13 append whatever the index; 14, 16 and 17 honour it. removeAllObjects changes no list.
class CSServerPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    // 15: the PUBLIC collection, whatever the index.
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    // 15: always 1.
    std::int32_t getCount(std::int32_t id) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
