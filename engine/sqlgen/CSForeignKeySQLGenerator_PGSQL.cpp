// The foreign-key generator.
#include "engine/sqlgen/CSForeignKeySQLGenerator_PGSQL.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The action in its keyword form, or empty when the text is none of PostgreSQL's referential actions.
std::string knownAction(const std::string& stored) {
    static const std::array<const char*, 5> actions = {"NO ACTION", "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT"};
    const std::string wanted = upper(stored);
    for (const char* action : actions) {
        if (wanted == action) {
            return action;
        }
    }
    return {};
}

}  // namespace

CSForeignKeySQLGenerator_PGSQL::CSForeignKeySQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSNestedSQLGenerator(appFactory, param) {}

bool CSForeignKeySQLGenerator_PGSQL::namesEqual(const std::string& a, const std::string& b) const {
    const bool caseSensitive = m_param == nullptr || m_param->isObjectTypeEnabledByDefault;
    return caseSensitive ? a == b : upper(a) == upper(b);
}

std::string CSForeignKeySQLGenerator_PGSQL::buildForeignKeyDefinition(const CMForeignKey_PGSQL& key, CMBase* context,
                                                                      const CSPropertySet& properties) {
    std::string onDelete;
    std::string onUpdate;
    if (has(properties, 7) && (onDelete = knownAction(key.onDelete)).empty()) {
        refuse("The foreign key \"" + key.name + "\" has an unknown ON DELETE action: " + key.onDelete);
        return {};
    }
    if (has(properties, 8) && (onUpdate = knownAction(key.onUpdate)).empty()) {
        refuse("The foreign key \"" + key.name + "\" has an unknown ON UPDATE action: " + key.onUpdate);
        return {};
    }
    auto quotedList = [this](const CMStringList& names) {
        std::string text;
        for (const std::string& name : names) {
            text += (text.empty() ? "" : ", ") + quote(name);
        }
        return text;
    };
    std::string clause;
    if ((m_param == nullptr || m_param->nameConstraints) && has(properties, 0)) {
        clause += "CONSTRAINT " + quote(key.name) + " ";
    }
    if (has(properties, 3)) {
        const std::string fields = quotedList(key.fieldNames);
        if (!fields.empty()) {
            clause += "FOREIGN KEY (" + fields + ")";
        }
    }
    std::string reference;
    if (has(properties, 4)) {
        std::string schema = key.referencedSchema;
        if (context != nullptr) {
            const std::string target = schemaAbove(context);
            const CMSchema_PGSQL* own = findAncestorOfType<CMSchema_PGSQL>(&key);
            if (!target.empty() && own != nullptr && !namesEqual(own->name, target) && namesEqual(own->name, schema)) {
                schema = target;
            }
        }
        reference += quote(schema) + ".";
    }
    if (has(properties, 5)) {
        reference += quote(key.referencedTable) + " ";
    }
    if (has(properties, 6)) {
        const std::string fields = quotedList(key.referencedFieldNames);
        if (!fields.empty()) {
            reference += "(" + fields + ")";
        }
    }
    if (!reference.empty()) {
        clause += " REFERENCES " + reference;
    }
    if (has(properties, 10)) {
        clause += key.isMatchFull ? " MATCH FULL" : " MATCH SIMPLE";
    }
    if (has(properties, 7)) {
        clause += " ON DELETE " + onDelete;
    }
    if (has(properties, 8)) {
        clause += " ON UPDATE " + onUpdate;
    }
    if (has(properties, 11)) {
        clause += key.isDeferrable ? " DEFERRABLE" : " NOT DEFERRABLE";
    }
    if (has(properties, 12)) {
        clause += key.isDeferred ? " INITIALLY DEFERRED" : " INITIALLY IMMEDIATE";
    }
    return clause;
}

void CSForeignKeySQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                         const CSNestedResults&, CMSQLs& output) {
    const auto* key = asKind<CMForeignKey_PGSQL>(object);
    const std::string clause = key != nullptr ? buildForeignKeyDefinition(*key, nullptr, properties) : std::string();
    if (!clause.empty()) {
        output.addCreateSQLWithTag(clause, CMSQLs::kAdd);
    }
}

void CSForeignKeySQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                                                  const CSNestedResults&, CMSQLs& output) {
    const auto* key = asKind<CMForeignKey_PGSQL>(object);
    const std::string clause = key != nullptr ? buildForeignKeyDefinition(*key, target, properties) : std::string();
    if (!clause.empty()) {
        output.addAlterSQLWithTag("ADD " + clause, CMSQLs::kAdd);
    }
}

void CSForeignKeySQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults&,
                                                     CMSQLs& output) {
    const auto* key = asKind<CMForeignKey_PGSQL>(newObject);
    if (key == nullptr) {
        return;
    }
    std::string change;
    if (has(changed, 11)) {
        change += key->isDeferrable ? " DEFERRABLE" : " NOT DEFERRABLE";
    }
    if (has(changed, 12)) {
        change += key->isDeferred ? " INITIALLY DEFERRED" : " INITIALLY IMMEDIATE";
    }
    if (!change.empty()) {
        output.addAlterSQLWithTag("ALTER CONSTRAINT " + quote(key->name) + change, CMSQLs::kAlter);
    }
    if ((m_param == nullptr || m_param->nameConstraints) && has(changed, 9)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSForeignKeySQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults& nested,
                                                     CMSQLs& output) {
    const auto* key = asKind<CMForeignKey_PGSQL>(newObject);
    if (key == nullptr) {
        return;
    }
    writeConstraintRenameThenAlter(*key, newObject, oldObject, changed, nested, output);
}

void CSForeignKeySQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* key = asKind<CMForeignKey_PGSQL>(object);
    if (key != nullptr) {
        writeConstraintDrop(*key, output);
    }
}
