// Where holders keep their children, and which name list serves a generic request of the windows for a database
// kind: the fixed maps that let generic code reach a holder's child list through its property accessor without
// knowing the holder's class.
#pragma once

// Generic kinds of name lists that the windows ask for.
namespace NameListKind {
inline constexpr int Databases = 0;
inline constexpr int Events = 1;
inline constexpr int Functions = 2;
inline constexpr int FieldDataTypes = 3;
inline constexpr int MaterializedViews = 4;
inline constexpr int MaterializedViewsOther = 5;  // served for PostgreSQL and Oracle only; no window asks by name
inline constexpr int Schemas = 6;
inline constexpr int Sequences = 7;
inline constexpr int Tables = 8;
inline constexpr int TableFields = 9;
inline constexpr int FieldEnumValues = 10;
inline constexpr int FilterCriteria = 11;
inline constexpr int FilterFieldTypes = 12;
inline constexpr int FilterOperators = 13;
inline constexpr int Types = 14;
inline constexpr int Views = 15;
inline constexpr int ViewFields = 16;
}  // namespace NameListKind

// The property id under which a holder of the given object type keeps its list of children of the given object type,
// or -1 when that holder kind keeps no such list (an invalid holder for that child).
int relatedObjectType(int childObjectType, int holderObjectType);

// The code of the name list that the miscellaneous fetcher serves for a name-list kind and a database kind, or -1
// when the database kind has no such list or the name-list kind lies outside 0..16.
int databaseListKind(int nameListKind, int databaseType);
