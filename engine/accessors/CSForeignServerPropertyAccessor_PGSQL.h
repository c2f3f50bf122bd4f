// The property accessors of a PostgreSQL foreign server and its parts: its options, its user mappings and their
// options.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMForeignServer_PGSQL by property id: 0 name, 1 name on the server (written, never read), 2 display name, 3 OID,
// 4 system flag, 5 owner, 6 access privileges, 7 comment, 8 wrapper, 9 to 11 host, port and database name (each
// also written into its option), 12 the options, 13 the options text, 14 type, 15 version, 16 the user mappings.
// An option inserted with index -1 is merged by name into the list; any other index places it.
class CSForeignServerPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMForeignServerUserMapping_PGSQL by property id: 0 the local role, 1 name on the server (read only), 2 display
// name, 3 and 4 remote user and password (each also written into its option), 5 the options, merged by name as
// the server's are.
class CSForeignServerUserMappingPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMForeignServerOption_PGSQL by property id: 0 option name, 1 name on the server, 2 display name, 3 value.
class CSForeignServerOptionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMForeignServerUserMappingOption_PGSQL by property id, as a server option.
class CSForeignServerUserMappingOptionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
