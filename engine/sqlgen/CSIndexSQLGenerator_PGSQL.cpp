// The index generator.
#include "engine/sqlgen/CSIndexSQLGenerator_PGSQL.h"

#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/sqlgen/CSElementSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

// Appends ", " and the item; the first item comes without the separator.
void appendItem(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

}  // namespace

CSIndexSQLGenerator_PGSQL::CSIndexSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

bool CSIndexSQLGenerator_PGSQL::checkStorageWords(const CMIndex_PGSQL& index, const CSPropertySet& properties) {
    if (has(properties, 14) && !bufferingWord(index.buffering)) {
        refuse("The index \"" + index.name + "\" has an unknown buffering value: " + index.buffering);
        return false;
    }
    if (has(properties, 13) && !fastUpdateWord(index.fastUpdate)) {
        refuse("The index \"" + index.name + "\" has an unknown fastupdate value: " + index.fastUpdate);
        return false;
    }
    return true;
}

std::string CSIndexSQLGenerator_PGSQL::buildIndexStorageParameters(const CMIndex_PGSQL& index,
                                                                   const CSPropertySet& properties) const {
    std::string parameters;
    if (has(properties, 12) && index.fillFactor > 0) {
        appendItem(parameters, "FILLFACTOR = " + std::to_string(index.fillFactor));
    }
    if (has(properties, 14) && !index.buffering.empty()) {
        appendItem(parameters, "BUFFERING = " + bufferingWord(index.buffering).value_or(std::string()));
    }
    if (has(properties, 13) && !index.fastUpdate.empty()) {
        appendItem(parameters, "FASTUPDATE = " + fastUpdateWord(index.fastUpdate).value_or(std::string()));
    }
    if (has(properties, 15) && index.ginPendingListLimit >= 0) {
        appendItem(parameters, "GIN_PENDING_LIST_LIMIT = " + std::to_string(index.ginPendingListLimit));
    }
    if (has(properties, 16) && index.pagesPerRange > 0) {
        appendItem(parameters, "PAGES_PER_RANGE = " + std::to_string(index.pagesPerRange));
    }
    return parameters;
}

std::string CSIndexSQLGenerator_PGSQL::buildIndexResetParameters(const CMIndex_PGSQL& index,
                                                                 const CSPropertySet& properties) const {
    std::string parameters;
    if (has(properties, 12) && index.fillFactor == -1) {
        appendItem(parameters, "FILLFACTOR");
    }
    if (has(properties, 15) && index.ginPendingListLimit == -1) {
        appendItem(parameters, "GIN_PENDING_LIST_LIMIT");
    }
    if (has(properties, 16) && index.pagesPerRange == -1) {
        appendItem(parameters, "PAGES_PER_RANGE");
    }
    if (has(properties, 13) && index.fastUpdate.empty()) {
        appendItem(parameters, "FASTUPDATE");
    }
    if (has(properties, 14) && index.buffering.empty()) {
        appendItem(parameters, "BUFFERING");
    }
    return parameters;
}

void CSIndexSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                 const CSNestedResults& nested, CMSQLs& output) {
    const auto* index = asKind<CMIndex_PGSQL>(object);
    if (index == nullptr || !checkStorageWords(*index, properties)) {
        return;
    }
    const std::string schema = obtainSchemaName(holder);
    std::string sql = "CREATE";
    if (has(properties, 8) && index->isUnique) {
        sql += " UNIQUE";
    }
    sql += " INDEX";
    if (has(properties, 9) && index->isConcurrently) {
        sql += " CONCURRENTLY";
    }
    if (has(properties, 0)) {
        sql += " " + quote(index->name);
    }
    sql += " ON";
    if (has(properties, 18)) {
        sql += " " + schemaPrefix(schema) + quote(index->tableName);
    }
    const std::string method = indexMethodName(index->indexMethod);
    if (has(properties, 11) && !method.empty()) {
        sql += " USING " + method;
    }
    sql += " (\n";
    const auto columns = nested.find(20);
    if (has(properties, 20) && columns != nested.end() && columns->second != nullptr) {
        const CMSQLs::Statements& lines = columns->second->createSQLs();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            sql += (i == 0 ? "  " : ",\n  ") + lines[i];
        }
        if (!lines.empty()) {
            sql += "\n";
        }
    }
    sql += ")";
    const std::string parameters = buildIndexStorageParameters(*index, properties);
    if (!parameters.empty()) {
        sql += " WITH (" + parameters + ")";
    }
    if (has(properties, 17)) {
        sql += " TABLESPACE " + quote(index->tablespace);
    }
    if (has(properties, 19)) {
        sql += " WHERE " + index->constraint;
    }
    output.addCreateSQL(sql);
}

void CSIndexSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* index = asKind<CMIndex_PGSQL>(newObject);
    if (index == nullptr || !checkStorageWords(*index, changed)) {
        return;
    }
    const std::string schema = obtainSchemaName(oldObject);
    const std::string prefix = "ALTER INDEX " + schemaPrefix(schema) + quote(index->name);
    if (has(changed, 17)) {
        output.addAlterSQL(prefix + " SET TABLESPACE " + quote(index->tablespace));
    }
    const std::string parameters = buildIndexStorageParameters(*index, changed);
    if (!parameters.empty()) {
        output.addAlterSQL(prefix + " SET (" + parameters + ")");
    }
    const std::string resets = buildIndexResetParameters(*index, changed);
    if (!resets.empty()) {
        output.addAlterSQL(prefix + " RESET (" + resets + ")");
    }
    if (has(changed, 10)) {
        const std::string table = "ALTER TABLE " + schemaPrefix(schema) + quote(index->tableName);
        if (index->isClustered) {
            output.addAlterSQL(table + " CLUSTER ON " + quote(index->name));
        } else {
            output.addCreateSQL(table + " SET WITHOUT CLUSTER");
        }
    }
    if (has(changed, 7)) {
        writeComment(newObject, oldObject, output);
    }
}

std::string CSIndexSQLGenerator_PGSQL::qualifiedName(const CMIndex_PGSQL& index) const {
    const CMSchema_PGSQL* schema = findAncestorOfType<CMSchema_PGSQL>(&index);
    return schemaPrefix(schema != nullptr ? schema->name : std::string()) + quote(index.name);
}

void CSIndexSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const auto* index = asKind<CMIndex_PGSQL>(object);
    if (index == nullptr) {
        return;
    }
    const CMSchema_PGSQL* schema = findAncestorOfType<CMSchema_PGSQL>(index);
    output.addCreateSQL("ALTER INDEX " + schemaPrefix(schema != nullptr ? schema->name : std::string()) +
                        quote(index->oldName) + " RENAME TO " + quote(index->name));
}

void CSIndexSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* index = asKind<CMIndex_PGSQL>(object);
    if (index != nullptr) {
        output.addDropSQL("DROP INDEX " + qualifiedName(*index) + (cascades() ? " CASCADE" : ""));
    }
}

void CSIndexSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    std::string names;
    for (CMBase* object : objects) {
        if (const auto* index = asKind<CMIndex_PGSQL>(object)) {
            appendItem(names, qualifiedName(*index));
        }
    }
    if (!names.empty()) {
        output.addDropSQL("DROP INDEX " + names + (cascades() ? " CASCADE" : ""));
    }
}
