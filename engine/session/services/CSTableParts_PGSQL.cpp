// The services of table parts: starting values, index matching and the field-type guess.
#include "engine/session/services/CSTableParts_PGSQL.h"


#include "engine/model/CMKeyValuePair.h"
#include "engine/model/tools/CMFindInDBForm.h"

namespace {

void clearTexts(std::initializer_list<std::string*> texts) {
    for (std::string* text : texts) text->clear();
}

void resetKeyConstraint(CMKeyConstraint_PGSQL& key) {
    clearTexts({&key.name, &key.oldName, &key.tablespace, &key.comment});
    key.fieldNames.clearValues();
    key.fillFactor = -1;
    key.isDeferrable = false;
    key.isDeferred = false;
}

std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// An empty part, or one longer than the name, never matches.
bool endsWith(const std::string& name, const char* part) {
    const std::string tail(part);
    return !tail.empty() && tail.size() <= name.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::string& name, const char* part) {
    const std::string inner(part);
    return !inner.empty() && inner.size() <= name.size() && name.find(inner) != std::string::npos;
}

template <class... Parts>
bool endsWithAny(const std::string& name, Parts... parts) {
    return (endsWith(name, parts) || ...);
}

template <class... Parts>
bool containsAny(const std::string& name, Parts... parts) {
    return (contains(name, parts) || ...);
}

}  // namespace

// ---- Fields

void CSTableField_PGSQL::reset(CMTableField_PGSQL& field) {
    clearTexts({&field.name, &field.oldName, &field.typeName, &field.userTypeName, &field.userTypeSchema,
                &field.collation, &field.collationSchema, &field.defaultValue, &field.comment});
    field.typeOid = 0;
    field.isDomain = false;
    field.length = -1;
    field.scale = 0;
    field.dimensions = 0;
    field.isNullable = true;
    field.defaultKind = CMTableField_PGSQL::DefaultNone;
    field.ordinalPosition = -1;
    for (CMKeyValuePair* option : *field.getForeignOptions()) delete option;
    field.clearForeignOptions();
    field.isIdentity = false;
    field.identityGeneration = CMTableField_PGSQL::IdentityNotGiven;
    field.identityStart = 0;
    field.identityIncrement = 0;
    field.identityMinimum = 0;
    field.identityMaximum = 0;
    field.identityNoMinimum = false;
    field.identityNoMaximum = false;
    field.identityCycle = false;
}

std::string CSTableField_PGSQL::guessFieldType(const std::string& fieldName) {
    const std::string name = upper(fieldName);
    if (endsWithAny(name, "ID", "NO", "NUM") || containsAny(name, "NUMBER", "QTY") || name == "AGE" ||
        name == "COUNT") {
        return "int4";
    }
    if (endsWithAny(name, "COST", "PRICE", "SALARY")) return "decimal";
    if (containsAny(name, "DISTANCE", "HEIGHT", "LENGTH", "SIZE", "SPEED", "WEIGHT", "WIDTH")) return "float8";
    if (containsAny(name, "DATE", "TIME")) return "date";
    return "varchar";
}

std::int32_t CSTableField_PGSQL::guessFieldLength(const std::string& typeName) {
    const std::string type = upper(typeName);
    if (type == "VARCHAR") return 255;
    if (type == "DECIMAL") return 10;
    return -1;
}

std::int32_t CSTableField_PGSQL::guessFieldScale(const std::string& typeName) {
    const std::string type = upper(typeName);
    if (type == "VARCHAR") return 0;
    if (type == "DECIMAL") return 2;
    return -1;
}

// ---- Indexes

void CSIndex_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* index = dynamic_cast<CMIndex_PGSQL*>(object);
    if (index == nullptr) return;
    clearTexts({&index->name, &index->oldName, &index->fastUpdate, &index->buffering, &index->comment,
                &index->tableName, &index->tablespace, &index->constraint});
    index->isClustered = false;
    index->isUnique = false;
    index->isConcurrently = false;
    index->indexMethod = IndexMethodNone;
    index->fillFactor = -1;
    index->pagesPerRange = -1;
    index->ginPendingListLimit = -1;
}

CMFindInDBResult* CSIndex_PGSQL::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                              bool caseSensitive) {
    auto* index = dynamic_cast<CMIndex_PGSQL*>(object);
    if (index == nullptr) return nullptr;
    CMFindInDBResult* result = beginResult(index, index->getName(), 39);
    matchOne(index, index->getName(), searchTerm, mode, caseSensitive, false, 40, result);
    matchOne(index, index->comment, searchTerm, mode, caseSensitive, true, 41, result);
    for (auto* field : *index->getFields()) {
        matchOne(field, field->getName(), searchTerm, mode, caseSensitive, false, 42, result);
    }
    return finishResult(result);
}

// ---- Index fields, keys, checks, excludes

void CSIndexField_PGSQL::reset(CMIndexField_PGSQL& field) {
    clearTexts({&field.name, &field.oldName, &field.collation, &field.collationSchema, &field.operatorClass,
                &field.operatorClassSchema, &field.sortOrder, &field.nullsOrder});
}

void CSPrimaryKey_PGSQL::reset(CMPrimaryKey_PGSQL& key) { resetKeyConstraint(key); }

void CSUnique_PGSQL::reset(CMUnique_PGSQL& unique) { resetKeyConstraint(unique); }

void CSForeignKey_PGSQL::reset(CMForeignKey_PGSQL& key) {
    clearTexts({&key.name, &key.oldName, &key.referencedSchema, &key.referencedTable, &key.onUpdate, &key.onDelete,
                &key.comment});
    key.fieldNames.clearValues();
    key.referencedFieldNames.clearValues();
    key.isMatchFull = false;
    key.isDeferrable = false;
    key.isDeferred = false;
}

void CSCheck_PGSQL::reset(CMCheck_PGSQL& check) {
    clearTexts({&check.name, &check.oldName, &check.expression, &check.comment});
    check.noInherit = false;
}

void CSExclude_PGSQL::reset(CMExclude_PGSQL& exclude) {
    clearTexts({&exclude.name, &exclude.oldName, &exclude.buffering, &exclude.tablespace, &exclude.predicate,
                &exclude.comment});
    exclude.indexMethod = IndexMethodNone;
    exclude.fillFactor = -1;
    exclude.isDeferrable = false;
    exclude.isDeferred = false;
    for (auto* element : *exclude.getElements()) delete element;
    exclude.clearElements();
}

void CSExcludeElement_PGSQL::reset(CMExcludeElement_PGSQL& element) {
    clearTexts({&element.name, &element.oldName, &element.operatorSchema, &element.operatorName,
                &element.operatorClassSchema, &element.operatorClass, &element.sortOrder, &element.nullsOrder});
}
