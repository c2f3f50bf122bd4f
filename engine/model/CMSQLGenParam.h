// CMSQLGenParam: the parameter block that every producer of DDL hands to the SQL generators, the SQL service and
// the structure comparators: the database kind and versions the statements are for, the switches of the
// generators, the properties to write per object kind, and the name mappings and kind choice of a comparison.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class CMSQLGenParam {
public:
    using ObjectTypeProperties = std::map<std::int32_t, std::set<std::int32_t>>;
    using NameMappings = std::map<std::string, std::map<std::int32_t, std::string>>;
    using ObjectTypeEnablement = std::map<std::int32_t, bool>;

    CMSQLGenParam() = default;
    // The copy owns maps of its own: changing either block never shows in the other.
    CMSQLGenParam(const CMSQLGenParam& other) = default;
    CMSQLGenParam& operator=(const CMSQLGenParam& other) = default;
    virtual ~CMSQLGenParam();

    // Both the target and the source version; a comparison of two servers then sets sourceVersion itself.
    void setServerVersion(int version);

    // Per object-type code, the property ids that must NOT be written for objects of that kind: the SQL service
    // takes them out of every set of the DDL plan before it calls the generators.
    ObjectTypeProperties& objectTypeProperties() { return objectTypeProperties_; }
    const ObjectTypeProperties& objectTypeProperties() const { return objectTypeProperties_; }

    // Handed to the object mappers of the SQL service and the structure comparison.
    NameMappings& nameMappings() { return nameMappings_; }
    const NameMappings& nameMappings() const { return nameMappings_; }
    void setNameMappings(const NameMappings& mappings);

    // Per object-type code, whether that kind compares case-sensitively; overrides isObjectTypeEnabledByDefault.
    ObjectTypeEnablement& objectTypeEnablement() { return objectTypeEnablement_; }
    const ObjectTypeEnablement& objectTypeEnablement() const { return objectTypeEnablement_; }
    void setObjectTypeEnablement(const ObjectTypeEnablement& enablement);

    // The stored answer for the code, or isObjectTypeEnabledByDefault when the map has none.
    bool isObjectTypeEnabled(int objectType) const;

    // Database-kind code and version number (server_version_num form) of the server the statements are for.
    std::int32_t serverType = 0;
    std::uint64_t serverVersionNumber = 0;
    std::int32_t targetVersion = 0;
    // The version of the server the objects come from; differs from targetVersion only in a comparison.
    std::int32_t sourceVersion = 0;
    // Joined alterations: the table generator writes the clauses of one table's change as one ALTER TABLE when
    // set, each clause as a statement of its own when clear (comparison and transfer clear it).
    bool optionFlag0 = true;
    // Names and values compare case-sensitively; the answer of isObjectTypeEnabled for kinds without an entry.
    bool isObjectTypeEnabledByDefault = true;
    // Generate from a copy that the kind's object mapper first rewrote with nameMappings.
    bool mapObjectsForTarget = false;
    // Every DROP ends with " CASCADE".
    bool dropCascade = false;
    // Routines are written from their whole stored definition rather than property by property: the generator
    // factory picks the routine generator by it.
    bool fullDefinition = true;
    // No generator reads it.
    bool optionFlag5 = false;
    // Constraint generators write "CONSTRAINT <name>" in definitions, and the unique and check generators write
    // comments in alterations, only when set; the copy actions clear it.
    bool nameConstraints = true;

private:
    ObjectTypeProperties objectTypeProperties_;
    NameMappings nameMappings_;
    ObjectTypeEnablement objectTypeEnablement_;
};
