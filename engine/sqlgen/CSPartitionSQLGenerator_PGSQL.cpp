// The partition-key and partition generators.
#include "engine/sqlgen/CSPartitionSQLGenerator_PGSQL.h"

#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSTablePartitionKeySQLGenerator_PGSQL::CSTablePartitionKeySQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                             std::int64_t serverVersion)
    : CSElementSQLGenerator(appFactory, serverVersion) {}

std::string CSTablePartitionKeySQLGenerator_PGSQL::buildPartitionKeyDefinition(const CMTablePartitionKey_PGSQL& key,
                                                                               const CSPropertySet& properties) const {
    std::string text;
    if (has(properties, 0)) {
        text += columnOrExpression(key.name, dynamic_cast<const CMTable_PGSQL*>(key.getParent()));
    }
    return text + collationAndClass(key.collation, key.collationSchema, key.operatorClass, key.operatorClassSchema,
                                    properties);
}

std::optional<std::string> CSTablePartitionKeySQLGenerator_PGSQL::elementText(CMBase* object,
                                                                              const CSPropertySet& properties) {
    const auto* key = asKind<CMTablePartitionKey_PGSQL>(object);
    return key != nullptr ? std::optional(buildPartitionKeyDefinition(*key, properties)) : std::nullopt;
}

CSPartitionSQLGenerator_PGSQL::CSPartitionSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

std::string CSPartitionSQLGenerator_PGSQL::valueLines(const CMStringList& values,
                                                      std::initializer_list<const char*> keywords) const {
    std::string lines;
    for (const std::string& value : values) {
        bool bare = false;
        for (const char* keyword : keywords) {
            bare = bare || isEqualStringIgnoreCase(value, keyword);
        }
        lines += "\n" + (bare ? value : literal(value)) + ",";
    }
    if (!lines.empty()) {
        lines.pop_back();
    }
    return lines;
}

void CSPartitionSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                     const CSNestedResults&, CMSQLs& output) {
    const auto* partition = asKind<CMPartition_PGSQL>(object);
    if (partition == nullptr) {
        return;
    }
    // A partition named like a table already in the schema it goes to is that table, to be attached.
    std::string schema = partition->schemaName;
    bool attach = partition->isAttach;
    if (!attach) {
        const std::string own = obtainSchemaName(partition);
        const std::string target = obtainSchemaName(holder);
        if (!own.empty() && !target.empty() &&
            (schema.empty() || isEqualStringIgnoreCase(schema, own) || isEqualStringIgnoreCase(schema, target))) {
            schema = target;
            const CMSchema_PGSQL* targetSchema = findAncestorOfType<CMSchema_PGSQL>(holder);
            attach = targetSchema != nullptr && targetSchema->findTable(partition->name) != nullptr;
        }
    }
    const CMBase* parent = partition->getParent();
    const std::string parentReference =
        parent != nullptr ? schemaPrefix(obtainSchemaName(partition, holder)) + quote(parent->name) + " "
                          : std::string();
    std::string name;
    if (has(properties, 3)) {
        name += quote(schema) + ".";
    }
    if (has(properties, 0)) {
        name += quote(partition->name) + " ";
    }
    std::string sql = attach ? "ALTER TABLE " + parentReference + "ATTACH PARTITION " + name
                             : "CREATE TABLE " + name + "PARTITION OF " + parentReference;
    sql += "FOR VALUES ";
    if (has(properties, 4) && !partition->listValues.empty()) {
        sql += "IN (" + valueLines(partition->listValues, {"NULL"}) + "\n)\n";
    } else if (has(properties, 5) && has(properties, 6) &&
               (!partition->rangeFromValues.empty() || !partition->rangeToValues.empty())) {
        sql += "FROM (" + valueLines(partition->rangeFromValues, {"MINVALUE", "MAXVALUE"}) + "\n) TO (" +
               valueLines(partition->rangeToValues, {"MINVALUE", "MAXVALUE"}) + "\n)\n";
    }
    output.addCreateSQL(sql);
}

void CSPartitionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* partition = asKind<CMPartition_PGSQL>(object);
    if (partition == nullptr) {
        return;
    }
    std::string sql = "ALTER TABLE ";
    if (const CMBase* parent = partition->getParent()) {
        sql += schemaPrefix(obtainSchemaName(partition)) + quote(parent->name) + " ";
    }
    output.addDropSQL(sql + "DETACH PARTITION " + schemaPrefix(partition->schemaName) + quote(partition->name));
}
