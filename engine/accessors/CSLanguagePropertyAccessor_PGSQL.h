// The property accessor of PostgreSQL procedural languages.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMLanguage_PGSQL by property id: names, OID (3), system object (4: never for a language outside a database),
// owner, ACL text, comment, call handler and validator with their schemas, trusted flag (12).
class CSLanguagePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
