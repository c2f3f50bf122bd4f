// CMTableField_PGSQL: one column of a PostgreSQL table: type, collation, nullability, default, comment, position,
// identity settings and, for a column of a foreign table, its options.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMOwnedList.h"

class CMTableField_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,                 // string
        PropOldName = 1,              // string
        PropDisplayName = 2,          // string, read only
        PropTypeOid = 3,              // int64
        PropTypeName = 4,             // string
        PropUserTypeName = 5,         // string
        PropUserTypeSchema = 6,       // string
        PropIsDomain = 7,             // bool
        PropLength = 8,               // int
        PropScale = 9,                // int
        PropDimensions = 10,          // int
        PropCollation = 11,           // string
        PropCollationSchema = 12,     // string
        PropIsNullable = 13,          // bool
        PropDefaultKind = 14,         // int
        PropDefaultValue = 15,        // string
        PropComment = 16,             // string
        PropOrdinalPosition = 17,     // int
        PropForeignOptions = 18,      // object list of CMKeyValuePair
        PropIsIdentity = 19,          // bool
        PropIdentityGeneration = 20,  // int
        PropIdentityStart = 21,       // int64
        PropIdentityIncrement = 22,   // int64
        PropIdentityMinimum = 23,     // int64
        PropIdentityNoMinimum = 24,   // bool
        PropIdentityMaximum = 25,     // int64
        PropIdentityNoMaximum = 26,   // bool
        PropIdentityCycle = 27,       // bool
    };

    // Kinds of default (defaultKind).
    enum DefaultKind : std::int32_t {
        DefaultNone = 0,
        DefaultNull = 1,
        DefaultEmptyString = 2,
        DefaultExpression = 3,
    };

    // Identity generation (identityGeneration).
    enum IdentityGeneration : std::int32_t {
        IdentityNotGiven = 0,
        IdentityAlways = 1,
        IdentityByDefault = 2,
    };

    using OptionList = COList<CMKeyValuePair*>;

    CMTableField_PGSQL();
    ~CMTableField_PGSQL() override;

    // A column with names, parent link, virtual group and every member; its options are new copies.
    CMTableField_PGSQL* copy() const override;

    // The options of a column of a foreign table. The column owns the records; records carry no parent link.
    OptionList* getForeignOptions() const { return foreignOptions_.get(); }
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertForeignOption(CMKeyValuePair* option, int index);
    // Take a record out without deleting it (the caller owns it); an absent record or position changes nothing.
    void removeForeignOption(CMKeyValuePair* option);
    CMKeyValuePair* removeForeignOptionAt(int index);
    void clearForeignOptions();

    // Catalog OID of the column's type (of the element type for an array column).
    std::int64_t typeOid = 0;
    // A built-in type's name, or "(Type)" / "(Domain)" for a user-defined type or a domain.
    std::string typeName;
    std::string userTypeName;
    std::string userTypeSchema;
    bool isDomain = true;
    // Length or precision; -1 when not given.
    std::int32_t length = -1;
    std::int32_t scale = 0;
    std::int32_t dimensions = 0;
    std::string collation;
    std::string collationSchema;
    bool isNullable = true;
    std::int32_t defaultKind = DefaultNone;
    std::string defaultValue;
    std::string comment;
    // Position in the catalog; -1 for a column not yet on the server.
    std::int32_t ordinalPosition = -1;
    bool isIdentity = false;
    std::int32_t identityGeneration = IdentityNotGiven;
    std::int64_t identityStart = 0;
    std::int64_t identityIncrement = 0;
    std::int64_t identityMinimum = 0;
    bool identityNoMinimum = false;
    std::int64_t identityMaximum = 0;
    bool identityNoMaximum = false;
    bool identityCycle = false;

protected:
    CMTableField_PGSQL(const CMTableField_PGSQL& other) = default;

private:
    CMOwnedList<CMKeyValuePair, OptionList> foreignOptions_;
};
