// The SQL service's helpers that judge changes: which properties of two versions of an object differ, which
// changes must be preceded by a warning, and how an object's values look once prepared for a server. The service
// makes them per object kind through the makers of a CSSQLServiceCollaborators; the defaults below serve every kind
// until a kind brings its own.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/model/CMSQLGenParam.h"
#include "engine/sqlgen/ICSSQLGenerator.h"

class CMBase;
class CMSQLs;
class ICSPropertyAccessor;

// Compares two versions of one kind property by property.
class ICSDBWiseComparator {
public:
    virtual ~ICSDBWiseComparator() = default;
    // The ids of `properties` whose values differ between the two objects (both read-locked).
    virtual CSPropertySet differingProperties(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored,
                                              const CSPropertySet& properties) = 0;
};

// Writes the notes that must stand before a change that a plain alteration would not carry out as the user means.
class ICSSQLWarningProvider {
public:
    virtual ~ICSSQLWarningProvider() = default;
    // Appends the warnings of one changed property to the output's notes and answers the ids they cover (empty
    // when nothing was written).
    virtual CSPropertySet warnings(CMBase* edited, CMBase* stored, std::int32_t propertyId, CMSQLs& output) = 0;
};

// Gives a copy of an object the values the server would give it (defaults, normalised spellings).
class ICSValuePreparator {
public:
    virtual ~ICSValuePreparator() = default;
    // Prepares the copy for the server version; with a value map, the full preparation of a comparison.
    virtual void prepareValues(CMBase* copy, std::uint64_t serverVersion,
                               const CMSQLGenParam::NameMappings* valueMap) = 0;
};

// Compares by reading each property through the accessors in every typed form (a list element by element): a
// property differs when any reading differs. Texts compare with regard to case when `caseSensitive` is set.
class CSDBWiseComparator final : public ICSDBWiseComparator {
public:
    explicit CSDBWiseComparator(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
    CSPropertySet differingProperties(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored,
                                      const CSPropertySet& properties) override;

private:
    std::vector<std::string> readings(ICSPropertyAccessor* accessor, std::int32_t id) const;

    bool m_caseSensitive;
};

// The PostgreSQL table kinds: a change of the table type (property 2) between plain, foreign and partitioned
// tables can only be carried out by a drop and a new CREATE, which the note says.
class CSSQLWarningProvider_PGSQL final : public ICSSQLWarningProvider {
public:
    CSPropertySet warnings(CMBase* edited, CMBase* stored, std::int32_t propertyId, CMSQLs& output) override;
};

// Makers of the helpers by object-type code; each returns a new helper owned by the caller, or null for a kind
// without one. A kind without a comparator is compared by CSDBWiseComparator; without a preparator, nothing is
// judged against prepared values.
struct CSSQLServiceCollaborators {
    std::function<ICSDBWiseComparator*(std::int32_t objectType, const CMSQLGenParam& param)> comparator;
    std::function<ICSSQLWarningProvider*(std::int32_t objectType)> warningProvider;
    std::function<ICSValuePreparator*(std::int32_t objectType)> valuePreparator;

    // The engine's own: the generic comparator, the table-type warning of the PostgreSQL tables, no preparator.
    static CSSQLServiceCollaborators defaults();
};
