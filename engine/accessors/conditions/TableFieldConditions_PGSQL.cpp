// Conditions of table columns: a length only for types that take one and within the type's range, a scale only
// for numeric, a collation only for character types, identity only for integer columns of tables that are not
// foreign, column options only for foreign tables.
#include <array>
#include <string_view>

#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

using conditions::as;
using conditions::isOneOfIgnoringCase;
using conditions::signedVersion;

namespace {

using Field = CMTableField_PGSQL;

constexpr std::array<std::string_view, 61> kBuiltinTypeNames{
    "bigserial", "serial8", "bigint", "int8", "serial", "serial4", "int", "int4", "integer", "smallserial",
    "serial2", "smallint", "int2", "float", "double precision", "float8", "real", "float4", "numeric", "decimal",
    "bit", "bit varying", "varbit", "boolean", "bool", "box", "bytea", "character", "char", "character varying",
    "char varying", "varchar", "cidr", "circle", "date", "inet", "interval", "json", "jsonb", "line", "lseg",
    "macaddr", "money", "path", "pg_lsn", "point", "polygon", "text", "time", "time without time zone", "timetz",
    "time with time zone", "timestamp", "timestamp without time zone", "timestamptz", "timestamp with time zone",
    "tsquery", "tsvector", "txid_snapshot", "uuid", "xml"};

bool isBuiltinTypeName(const std::string& typeName) {
    for (std::string_view name : kBuiltinTypeNames) {
        if (conditions::equalsIgnoringCase(typeName, name)) {
            return true;
        }
    }
    return false;
}

bool isFloatName(const std::string& t) { return isOneOfIgnoringCase(t, {"float"}); }
bool isNumericName(const std::string& t) { return isOneOfIgnoringCase(t, {"numeric", "decimal"}); }
bool isBitOrCharacterName(const std::string& t) {
    return isOneOfIgnoringCase(t, {"bit", "bit varying", "varbit", "character", "char", "character varying",
                                   "char varying", "varchar"});
}
bool isTimeName(const std::string& t) {
    return isOneOfIgnoringCase(t, {"interval", "time", "time without time zone", "timetz", "time with time zone",
                                   "timestamp", "timestamp without time zone", "timestamptz",
                                   "timestamp with time zone"});
}
bool isLengthTypeName(const std::string& t) {
    return isFloatName(t) || isNumericName(t) || isBitOrCharacterName(t) || isTimeName(t);
}
bool isSerialName(const std::string& t) {
    return isOneOfIgnoringCase(t, {"smallserial", "serial2", "serial", "serial4", "bigserial", "serial8"});
}
bool isCharacterTypeName(const std::string& t) {
    return isOneOfIgnoringCase(t, {"character", "char", "character varying", "char varying", "varchar", "text"});
}
bool isIdentityTypeName(const std::string& t) {
    return isOneOfIgnoringCase(t, {"bigint", "int8", "int", "int4", "integer", "smallint", "int2"});
}
bool isUserTypeMarker(const std::string& t) { return isOneOfIgnoringCase(t, {"(domain)", "(type)"}); }

// A built-in type: no server above the column to ask, or a type OID among the server's own.
bool isBuiltinFieldType(const Field& field) {
    const CMServer_PGSQL* server = findServer_PGSQL(&field);
    if (server == nullptr) {
        return true;
    }
    return field.typeOid > 0 && field.typeOid <= static_cast<std::int64_t>(server->lastSystemOID);
}

const CMTable_PGSQL* tableOf(const Field& field) { return dynamic_cast<const CMTable_PGSQL*>(field.getParent()); }

bool isForeignTableColumn(const Field& field) {
    const CMTable_PGSQL* table = tableOf(field);
    return table != nullptr && table->getObjectType() == ObjectType::CMTableForeign_PGSQL;
}

// Foreign tables before 9.3 knew no column defaults and no collations.
bool isOldForeignColumn(const Field& field, std::uint64_t serverVersion) {
    return isForeignTableColumn(field) && signedVersion(serverVersion) <= 90299;
}

bool hasBuiltinTypeName(const Field& field) {
    return isBuiltinFieldType(field) && isBuiltinTypeName(field.typeName);
}

bool lengthApplies(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    if (field == nullptr) {
        return false;
    }
    const std::string& t = field->typeName;
    const std::int32_t length = field->length;
    if (hasBuiltinTypeName(*field)) {
        if (!isLengthTypeName(t)) {
            return false;
        }
        if (isFloatName(t) && !(length >= 1 && length <= 53)) {
            return false;
        }
        if (isNumericName(t) && !(length >= 1 && length <= 1000)) {
            return false;
        }
        if (isBitOrCharacterName(t) && length < 1) {
            return false;
        }
    }
    return length >= 0 && isBuiltinTypeName(t);
}

bool scaleApplies(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    if (field == nullptr) {
        return false;
    }
    if (hasBuiltinTypeName(*field)) {
        return isNumericName(field->typeName) && field->scale >= 0 && field->length >= 1 && field->length <= 1000;
    }
    return field->scale >= 0 && isBuiltinTypeName(field->typeName);
}

// Serial columns are NOT NULL with a sequence default of their own.
bool isNotSerialWhereBuiltin(const Field& field) { return !isBuiltinFieldType(field) || !isSerialName(field.typeName); }

bool nullableApplies(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && isNotSerialWhereBuiltin(*field);
}

bool defaultKindApplies(CMBase* object, std::uint64_t serverVersion) {
    const Field* field = as<Field>(object);
    return field != nullptr && !isOldForeignColumn(*field, serverVersion);
}

bool defaultValueApplies(CMBase* object, std::uint64_t serverVersion) {
    const Field* field = as<Field>(object);
    return field != nullptr && !isOldForeignColumn(*field, serverVersion) && isNotSerialWhereBuiltin(*field);
}

bool collationApplies(CMBase* object, std::uint64_t serverVersion) {
    const Field* field = as<Field>(object);
    if (field == nullptr || isOldForeignColumn(*field, serverVersion)) {
        return false;
    }
    return !(hasBuiltinTypeName(*field) && !isCharacterTypeName(field->typeName));
}

bool dimensionsApply(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && !isOneOfIgnoringCase(field->typeName, {"(domain)"}) && field->dimensions >= 0;
}

bool isUserTypeColumn(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && isUserTypeMarker(field->typeName);
}

bool foreignOptionsApply(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && isForeignTableColumn(*field);
}

bool identityApplies(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    if (field == nullptr) {
        return false;
    }
    const CMTable_PGSQL* table = tableOf(*field);
    return table != nullptr && table->getObjectType() != ObjectType::CMTableForeign_PGSQL &&
           isIdentityTypeName(field->typeName);
}

bool isIdentityColumn(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && field->isIdentity;
}

// For a domain or user type the data type text is only the marker; the type is named by ids 5 and 6.
bool typeTextNamesTheType(CMBase* object, std::uint64_t) {
    const Field* field = as<Field>(object);
    return field != nullptr && !isUserTypeMarker(field->typeName);
}

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

constexpr PropertyConditionRow kTableFieldRows[] = {
    {Supported, Field::PropLength, &lengthApplies},
    {Supported, Field::PropScale, &scaleApplies},
    {Supported, Field::PropIsNullable, &nullableApplies},
    {Supported, Field::PropDefaultKind, &defaultKindApplies},
    {Supported, Field::PropDefaultValue, &defaultValueApplies},
    {Supported, Field::PropCollation, &collationApplies},
    {Supported, Field::PropCollationSchema, &collationApplies},
    {Supported, Field::PropDimensions, &dimensionsApply},
    {Supported, Field::PropUserTypeName, &isUserTypeColumn},
    {Supported, Field::PropUserTypeSchema, &isUserTypeColumn},
    {Supported, Field::PropForeignOptions, &foreignOptionsApply},
    {Supported, Field::PropIsIdentity, &identityApplies},
    {Supported, Field::PropIdentityGeneration, &isIdentityColumn},
    {Supported, Field::PropIdentityStart, &isIdentityColumn},
    {Supported, Field::PropIdentityIncrement, &isIdentityColumn},
    {Supported, Field::PropIdentityMinimum, &isIdentityColumn},
    {Supported, Field::PropIdentityNoMinimum, &isIdentityColumn},
    {Supported, Field::PropIdentityMaximum, &isIdentityColumn},
    {Supported, Field::PropIdentityNoMaximum, &isIdentityColumn},
    {Supported, Field::PropIdentityCycle, &isIdentityColumn},
    {ConditionTable::ValuesSupport, Field::PropTypeName, &typeTextNamesTheType},
};

}  // namespace

CSTableFieldPropertyConditionalMappingsProvider_PGSQL::CSTableFieldPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kTableFieldRows) {}

std::set<std::int32_t> CSTableFieldPropertyConditionalMappingsProvider_PGSQL::obtainAlterExcludedProperties() {
    return {Field::PropCollation, Field::PropCollationSchema};
}
