// The table generator.
#include "engine/sqlgen/CSTableSQLGenerator_PGSQL.h"

#include <cctype>

#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMStringList.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

bool isForeign(const CMBase& table) { return table.getObjectType() == ObjectType::CMTableForeign_PGSQL; }
bool isPartitioned(const CMBase& table) { return table.getObjectType() == ObjectType::CMTablePartitioned_PGSQL; }

// Child lists of a table whose children the nested generators write: columns first, then the constraints.
constexpr std::int32_t kFieldList = CMTable_PGSQL::PropFields;
constexpr std::int32_t kConstraintLists[] = {CMTable_PGSQL::PropPrimaryKey, CMTable_PGSQL::PropForeignKeys,
                                             CMTable_PGSQL::PropUniques, CMTable_PGSQL::PropChecks,
                                             CMTable_PGSQL::PropExcludes};

// One identifier as PostgreSQL reads it: a double-quoted name (inner quotes doubled, not empty) or a plain one.
// Answers the position after it, or npos when none starts at `at`.
std::size_t skipIdentifier(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return std::string::npos;
    }
    if (text[at] == '"') {
        std::size_t end = at + 1;
        while (end < text.size()) {
            if (text[end] == '"') {
                if (end + 1 < text.size() && text[end + 1] == '"') {
                    end += 2;
                    continue;
                }
                return end == at + 1 ? std::string::npos : end + 1;
            }
            ++end;
        }
        return std::string::npos;
    }
    auto letter = [](unsigned char c) { return std::isalpha(c) != 0 || c == '_' || c >= 0x80; };
    if (!letter(static_cast<unsigned char>(text[at]))) {
        return std::string::npos;
    }
    std::size_t end = at + 1;
    while (end < text.size()) {
        const auto c = static_cast<unsigned char>(text[end]);
        if (!letter(c) && std::isdigit(c) == 0 && c != '$') {
            break;
        }
        ++end;
    }
    return end;
}

// Whether the text is a table name, optionally schema-qualified, and nothing else.
bool isTableNameText(const std::string& text) {
    std::size_t end = skipIdentifier(text, 0);
    if (end != std::string::npos && end < text.size() && text[end] == '.') {
        end = skipIdentifier(text, end + 1);
    }
    return end == text.size();
}

bool contains(const CMStringList& list, const std::string& entry) {
    for (const std::string& value : list) {
        if (value == entry) {
            return true;
        }
    }
    return false;
}

}  // namespace

CSTableSQLGenerator_PGSQL::CSTableSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

CMTable_PGSQL* CSTableSQLGenerator_PGSQL::tableOf(CMBase* object) { return asKind<CMTable_PGSQL>(object); }

std::string CSTableSQLGenerator_PGSQL::tableKeyword(const CMTable_PGSQL& table) {
    return isForeign(table) ? "FOREIGN TABLE " : "TABLE ";
}

std::string CSTableSQLGenerator_PGSQL::buildQualifiedName(const CMBase& object, const std::string& schemaName) const {
    std::string schema = schemaName;
    if (schema.empty() && object.getParent() != nullptr) {
        schema = object.getParent()->name;
    }
    return qualify(schema, object.name);
}

std::string CSTableSQLGenerator_PGSQL::collectNestedDefinitions(const CSNestedResults& nested, std::int32_t listId,
                                                                CMSQLs& output) {
    const auto entry = nested.find(listId);
    if (entry == nested.end() || entry->second == nullptr || !entry->second->hasSQL()) {
        return {};
    }
    const CMSQLs& list = *entry->second;
    std::string text;
    for (const CMSQLs::Statements* statements : {&list.dropSQLs(), &list.createSQLs(), &list.alterSQLs()}) {
        for (const std::string& statement : *statements) {
            text += "  " + statement + ",\n";
        }
    }
    output.appendComments(list.comments());
    if (text.size() > 1) {
        text.resize(text.size() - 2);
    }
    return text;
}

bool CSTableSQLGenerator_PGSQL::checkInherits(const CMTable_PGSQL& table, const CMStringList& entries) {
    for (const std::string& entry : entries) {
        if (!isTableNameText(entry)) {
            refuse("The table \"" + table.name + "\" names a parent table that is not a table name: " + entry);
            return false;
        }
    }
    return true;
}

void CSTableSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                 const CSNestedResults& nested, CMSQLs& output) {
    const CMTable_PGSQL* table = tableOf(object);
    if (table == nullptr) {
        return;
    }
    const bool inherits = !isPartitioned(*table) && has(properties, 11) && !table->inherits.empty();
    if (inherits && !checkInherits(*table, table->inherits)) {
        return;
    }
    const std::string schema = obtainSchemaName(holder);
    std::string sql = "CREATE ";
    if (isForeign(*table)) {
        sql += "FOREIGN ";
    }
    if (has(properties, 13) && table->isUnlogged) {
        sql += "UNLOGGED ";
    }
    sql += "TABLE ";
    if (has(properties, 0)) {
        sql += buildQualifiedName(*table, schema) + " ";
    }
    sql += "(\n";

    // Nested comments move in list order, columns first, and only for the lists the set holds.
    std::string body;
    if (has(properties, kFieldList)) {
        const std::string fields = collectNestedDefinitions(nested, kFieldList, output);
        if (!fields.empty()) {
            body += fields + ",";
        }
    }
    for (std::int32_t list : kConstraintLists) {
        if (has(properties, list)) {
            const std::string constraints = collectNestedDefinitions(nested, list, output);
            if (!constraints.empty()) {
                body += "\n" + constraints + ",";
            }
        }
    }
    if (!body.empty()) {
        body.pop_back();
        sql += body;
    }
    sql += "\n)\n";

    if (isForeign(*table)) {
        if (has(properties, 25)) {
            sql += "SERVER " + quote(table->foreignServer) + "\n";
        }
        if (has(properties, 26) && table->getForeignOptions()->count() > 0) {
            std::string options;
            for (const CMKeyValuePair* option : *table->getForeignOptions()) {
                options += quote(option->key) + " " + literal(option->value) + ", ";
            }
            options.resize(options.size() - 2);
            sql += "OPTIONS (" + options + ")\n";
        }
    }
    if (inherits) {
        std::string parents;
        for (const std::string& entry : table->inherits) {
            parents += (parents.empty() ? "" : ", ") + entry;
        }
        sql += "INHERITS (" + parents + ")\n";
    }
    if (isPartitioned(*table) && m_serverVersion >= 100000) {
        sql += "PARTITION BY ";
        if (has(properties, 30)) {
            if (table->partitionStrategy == CMTable_PGSQL::PartitionRange) {
                sql += "RANGE";
            } else if (table->partitionStrategy == CMTable_PGSQL::PartitionList) {
                sql += "LIST";
            }
        }
        sql += " (";
        if (has(properties, 33)) {
            const std::string keys = collectNestedDefinitions(nested, 33, output);
            if (!keys.empty()) {
                sql += "\n" + keys;
            }
        }
        sql += "\n)\n";
    }
    if (m_serverVersion > 80199) {
        std::string options;
        if (has(properties, 7)) {
            options += std::string("OIDS=") + (table->hasOids ? "TRUE" : "FALSE");
        }
        if (has(properties, 12)) {
            options += (options.empty() ? "" : ", ") + std::string("fillfactor=") + std::to_string(table->fillFactor);
        }
        if (!options.empty()) {
            sql += "WITH (" + options + ")\n";
        }
    } else if (has(properties, 7)) {
        sql += table->hasOids ? "WITH OIDS\n" : "WITHOUT OIDS\n";
    }
    if (has(properties, 14)) {
        sql += "TABLESPACE " + quote(table->tablespace) + "\n";
    }
    output.addCreateSQL(sql);
}

void CSTableSQLGenerator_PGSQL::sortNestedAlterStatements(const CSNestedResults& nested, std::int32_t listId,
                                                          CMSQLs& output, std::vector<std::string>& renames,
                                                          std::vector<std::string>& drops,
                                                          std::vector<std::string>& adds,
                                                          std::vector<std::string>& alters) {
    const auto entry = nested.find(listId);
    if (entry == nested.end() || entry->second == nullptr) {
        return;
    }
    const CMSQLs& list = *entry->second;
    auto sort = [&](const CMSQLs::Statements& statements, const CMSQLs::Tags& tags) {
        for (std::size_t i = 0; i < statements.size(); ++i) {
            switch (i < tags.size() ? tags[i] : CMSQLs::kUntagged) {
                case CMSQLs::kRename: renames.push_back(statements[i]); break;
                case CMSQLs::kDrop: drops.push_back(statements[i]); break;
                case CMSQLs::kAdd: adds.push_back(statements[i]); break;
                case CMSQLs::kAlter: alters.push_back(statements[i]); break;
                default: break;
            }
        }
    };
    sort(list.dropSQLs(), list.dropTags());
    sort(list.createSQLs(), list.createTags());
    sort(list.alterSQLs(), list.alterTags());
    output.appendComments(list.comments());
}

void CSTableSQLGenerator_PGSQL::collectTableClauses(const CMTable_PGSQL& table, const CMTable_PGSQL* old,
                                                    const CSPropertySet& changed, const CSNestedResults& nested,
                                                    CMSQLs& output, AlterClauses& clauses) {
    std::vector<std::string>& own = clauses.tableClauses;
    if (has(changed, 7)) {
        own.push_back(std::string("SET ") + (table.hasOids ? "WITH OIDS" : "WITHOUT OIDS"));
    }
    if (has(changed, 13)) {
        own.push_back(std::string("SET ") + (table.isUnlogged ? "UNLOGGED" : "LOGGED"));
    }
    if (has(changed, 12)) {
        own.push_back(table.fillFactor == -1 ? std::string("RESET (fillfactor)")
                                             : "SET (fillfactor=" + std::to_string(table.fillFactor) + ")");
    }
    if (has(changed, 11) && old != nullptr) {
        auto joined = [](const CMStringList& from, const CMStringList& without, const std::string& word) {
            std::string text;
            for (const std::string& entry : from) {
                if (!contains(without, entry)) {
                    text += word + entry + ", ";
                }
            }
            if (!text.empty()) {
                text.resize(text.size() - 2);
            }
            return text;
        };
        const std::string removed = joined(old->inherits, table.inherits, "NO INHERIT ");
        const std::string added = joined(table.inherits, old->inherits, "INHERIT ");
        if (!removed.empty()) {
            own.push_back(removed);
        }
        if (!added.empty()) {
            own.push_back(added);
        }
    }
    if (has(changed, 8)) {
        own.push_back("OWNER TO " + quote(table.owner));
    }
    if (has(changed, 14)) {
        own.push_back("SET TABLESPACE " + quote(table.tablespace));
    }
    if (has(changed, kFieldList)) {
        sortNestedAlterStatements(nested, kFieldList, output, clauses.renames, clauses.fieldDrops, clauses.fieldAdds,
                                  clauses.fieldAlters);
    }
    for (std::int32_t list : kConstraintLists) {
        if (has(changed, list)) {
            sortNestedAlterStatements(nested, list, output, clauses.renames, clauses.constraintDrops,
                                      clauses.constraintAdds, clauses.constraintAlters);
        }
    }
    if (has(changed, 15)) {
        own.push_back(table.clusterIndex.empty() ? std::string("SET WITHOUT CLUSTER")
                                                 : "CLUSTER ON " + quote(table.clusterIndex));
    }
    if (isForeign(table) && has(changed, 26) && old != nullptr) {
        const std::string options = optionListChanges(old->getForeignOptions(), *table.getForeignOptions(),
                                                      m_param == nullptr || m_param->isObjectTypeEnabledByDefault);
        if (!options.empty()) {
            own.push_back("OPTIONS (\n" + options + "\n)\n");
        }
    }
}

void CSTableSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                const CSNestedResults& nested, CMSQLs& output) {
    const CMTable_PGSQL* table = tableOf(newObject);
    if (table == nullptr || changed.empty()) {
        return;
    }
    // Clauses that need the stored table (parents, foreign options) are left out right after a CREATE, when the
    // old object is the new table's parent.
    const CMTable_PGSQL* old = tableOf(oldObject);
    if (has(changed, 11) && old != nullptr &&
        (!checkInherits(*table, table->inherits) || !checkInherits(*table, old->inherits))) {
        return;
    }
    const std::string schema = obtainSchemaName(oldObject);
    const std::string prefix = "ALTER " + tableKeyword(*table) + buildQualifiedName(*table, schema) + " ";
    // The other clauses address the table by its new name, so a changed name is written first. Statements that go
    // to the drop list run before every rename of the script and address the table by its stored name.
    const bool renamed = has(changed, 0) && old != nullptr && old->name != table->name;
    const std::string dropPrefix =
        renamed ? "ALTER " + tableKeyword(*table) + buildQualifiedName(*old, schema) + " " : prefix;

    AlterClauses clauses;
    collectTableClauses(*table, old, changed, nested, output, clauses);

    if (renamed) {
        output.addAlterSQL(dropPrefix + "RENAME TO " + quote(table->name));
    }
    for (const std::string& rename : clauses.renames) {
        output.addAlterSQL(prefix + rename);
    }
    const std::vector<std::string>* ordered[] = {&clauses.constraintDrops, &clauses.fieldDrops,
                                                 &clauses.fieldAdds,       &clauses.fieldAlters,
                                                 &clauses.constraintAdds,  &clauses.constraintAlters,
                                                 &clauses.tableClauses};
    if (m_param == nullptr || m_param->optionFlag0) {
        std::string statement;
        for (const std::vector<std::string>* list : ordered) {
            for (const std::string& clause : *list) {
                statement += "  " + clause + ",\n";
            }
        }
        if (!statement.empty()) {
            statement.resize(statement.size() - 2);
            output.addAlterSQL(prefix + "\n" + statement);
        }
    } else {
        for (const std::vector<std::string>* list : ordered) {
            const bool drops = list == &clauses.constraintDrops || list == &clauses.fieldDrops;
            for (const std::string& clause : *list) {
                if (drops) {
                    output.addDropSQL(dropPrefix + clause);
                } else {
                    output.addAlterSQL(prefix + clause);
                }
            }
        }
    }
    if (has(changed, 9)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSTableSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const CMTable_PGSQL* table = tableOf(object);
    if (table == nullptr) {
        return;
    }
    std::string sql = "ALTER " + tableKeyword(*table);
    if (table->getParent() != nullptr && !table->getParent()->name.empty()) {
        sql += quote(table->getParent()->name) + ".";
    }
    output.addAlterSQL(sql + quote(table->oldName) + " RENAME TO " + quote(table->name));
}

void CSTableSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const CMTable_PGSQL* table = tableOf(object);
    if (table == nullptr) {
        return;
    }
    output.addDropSQL("DROP " + tableKeyword(*table) + buildQualifiedName(*table, "") + (cascades() ? " CASCADE" : ""));
}

void CSTableSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    std::string tables;
    std::string foreignTables;
    for (CMBase* object : objects) {
        const CMTable_PGSQL* table = tableOf(object);
        if (table != nullptr) {
            (isForeign(*table) ? foreignTables : tables) += buildQualifiedName(*table, "") + ", ";
        }
    }
    const std::string cascade = cascades() ? " CASCADE" : "";
    if (!tables.empty()) {
        tables.resize(tables.size() - 2);
        output.addDropSQL("DROP TABLE " + tables + cascade);
    }
    if (!foreignTables.empty()) {
        foreignTables.resize(foreignTables.size() - 2);
        output.addDropSQL("DROP FOREIGN TABLE " + foreignTables + cascade);
    }
}
