// The property accessors of PostgreSQL schemas, tablespaces and sequences.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMSchema_PGSQL by property id: names, owner, comment, OID, the system flag (7, from the name), and the schema's
// children by kind (8 to 38). Lists 8 to 23 hold saved files and database objects and always append; lists 24
// to 38 hold profiles and virtual groups and insert at the index given. Every inserted child gets the schema as
// its parent and joins its lock; removal hands the child back undeleted, and removing all changes nothing.
class CSSchemaPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMTablespace_PGSQL by property id: 0 name, 2 display name, 3 owner, 4 location, 5 OID, 6 system flag, 7 access
// privileges, 8 comment.
class CSTablespacePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMSequence_PGSQL by property id: names, OID, system flag, owner, access privileges, comment, the 64-bit values
// and flags of the sequence (8 to 17) and the column that owns it (18, 19). No value is checked against another.
class CSSequencePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
