// The rule and trigger generators.
#include "engine/sqlgen/CSRuleTriggerSQLGenerators_PGSQL.h"

#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;
using R = CMRule_PGSQL;
using T = CMTrigger_PGSQL;

bool isOneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* known : words) {
        if (isEqualStringIgnoreCase(word, known)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- rule

CSRuleSQLGenerator_PGSQL::CSRuleSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

bool CSRuleSQLGenerator_PGSQL::checkEvent(const CMRule_PGSQL& rule) {
    if (isOneOf(rule.event, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
        return true;
    }
    refuse("The event \"" + rule.event + "\" of the rule \"" + rule.name + "\" is none of SELECT, INSERT, UPDATE "
           "and DELETE.");
    return false;
}

std::string CSRuleSQLGenerator_PGSQL::ruleBody(const CMRule_PGSQL& rule, const std::string& schema,
                                               const CSPropertySet& properties, bool readInstead) const {
    std::string body;
    if (has(properties, R::PropName)) {
        body += quote(rule.name);
    }
    body += " AS ON " + rule.event + " TO " + qualify(schema, rule.tableName);
    // The condition comes with every changed rule; a rule without one has no WHERE.
    if (has(properties, R::PropCondition) && !rule.condition.empty()) {
        body += " WHERE " + rule.condition;
    }
    body += " DO ";
    if (has(properties, R::PropIsInstead) && (!readInstead || rule.isInstead)) {
        body += "INSTEAD ";
    }
    return body + (rule.actions.empty() ? std::string("NOTHING") : rule.actions);
}

void CSRuleSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* rule = asKind<CMRule_PGSQL>(object);
    if (rule != nullptr && checkEvent(*rule)) {
        output.addCreateSQL("CREATE RULE " + ruleBody(*rule, obtainSchemaName(holder), properties, false));
    }
}

void CSRuleSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                               const CSNestedResults&, CMSQLs& output) {
    auto* rule = asKind<CMRule_PGSQL>(newObject);
    if (rule == nullptr || !checkEvent(*rule)) {
        return;
    }
    const std::string schema = obtainSchemaName(oldObject);
    if (has(changed, R::PropEvent)) {
        // CREATE OR REPLACE finds the rule by its name and table: the stored rule must carry both first.
        if (const auto* old = asKind<CMRule_PGSQL>(oldObject)) {
            const std::string storedTable = qualify(schemaAbove(old), old->tableName);
            if (old->tableName != rule->tableName) {
                output.addDropSQL("DROP RULE " + quote(old->name) + " ON " + storedTable);
            } else if (old->name != rule->name) {
                output.addAlterSQL("ALTER RULE " + quote(old->name) + " ON " + storedTable + " RENAME TO " +
                                   quote(rule->name));
            }
        }
        output.addAlterSQL("CREATE OR REPLACE RULE " + ruleBody(*rule, schema, changed, true));
    }
    if (has(changed, R::PropIsEnabled)) {
        output.addAlterSQL("ALTER TABLE " + qualify(schema, rule->tableName) +
                           (rule->isEnabled ? " ENABLE " : " DISABLE ") + "RULE " + quote(rule->name));
    }
    if (has(changed, R::PropComment)) {
        writeComment(rule, oldObject, output);
    }
}

void CSRuleSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const auto* rule = asKind<CMRule_PGSQL>(object);
    if (rule != nullptr) {
        output.addAlterSQL("ALTER RULE " + quote(rule->oldName) + " ON " + qualify(schemaAbove(rule), rule->tableName) +
                           " RENAME TO " + quote(rule->name));
    }
}

void CSRuleSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* rule = asKind<CMRule_PGSQL>(object);
    if (rule != nullptr) {
        output.addDropSQL("DROP RULE " + quote(rule->name) + " ON " + qualify(schemaAbove(rule), rule->tableName) +
                          (cascades() ? " CASCADE" : ""));
    }
}

// ---- trigger

CSTriggerSQLGenerator_PGSQL::CSTriggerSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

bool CSTriggerSQLGenerator_PGSQL::checkWords(const CMTrigger_PGSQL& trigger, const CSPropertySet& properties) {
    if (has(properties, T::PropFireTime) && !isOneOf(trigger.fireTime, {"BEFORE", "AFTER", "INSTEAD OF"})) {
        refuse("The timing \"" + trigger.fireTime + "\" of the trigger \"" + trigger.name +
               "\" is none of BEFORE, AFTER and INSTEAD OF.");
        return false;
    }
    if (has(properties, T::PropForEach) && !isOneOf(trigger.forEach, {"ROW", "STATEMENT"})) {
        refuse("The level \"" + trigger.forEach + "\" of the trigger \"" + trigger.name +
               "\" is neither ROW nor STATEMENT.");
        return false;
    }
    return true;
}

void CSTriggerSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                   const CSNestedResults&, CMSQLs& output) {
    const auto* trigger = asKind<CMTrigger_PGSQL>(object);
    if (trigger == nullptr || !checkWords(*trigger, properties)) {
        return;
    }
    std::string sql = "CREATE";
    if (has(properties, T::PropIsConstraint) && trigger->isConstraint) {
        sql += " CONSTRAINT";
    }
    sql += " TRIGGER";
    if (has(properties, T::PropName)) {
        sql += " " + quote(trigger->name);
    }
    if (has(properties, T::PropFireTime)) {
        sql += " " + trigger->fireTime;
    }
    std::string events;
    auto event = [&](std::int32_t id, bool fires, const std::string& text) {
        if (has(properties, id) && fires) {
            events += (events.empty() ? "" : " OR ") + text;
        }
    };
    event(T::PropIsEventInsert, trigger->isEventInsert, "INSERT");
    std::string columns;
    if (has(properties, T::PropUpdateColumns)) {
        for (const std::string& column : trigger->updateColumns.values()) {
            columns += (columns.empty() ? " OF " : ", ") + quote(column);
        }
    }
    event(T::PropIsEventUpdate, trigger->isEventUpdate, "UPDATE" + columns);
    event(T::PropIsEventDelete, trigger->isEventDelete, "DELETE");
    event(T::PropIsEventTruncate, trigger->isEventTruncate, "TRUNCATE");
    if (!events.empty()) {
        sql += " " + events;
    }
    sql += " ON";
    if (has(properties, T::PropTableName)) {
        sql += " " + qualify(obtainSchemaName(holder), trigger->tableName);
    }
    std::string from;
    if (has(properties, T::PropReferencedTableSchema)) {
        from += schemaPrefix(trigger->referencedTableSchema);
    }
    if (has(properties, T::PropReferencedTable)) {
        from += quote(trigger->referencedTable);
    }
    if (!from.empty()) {
        sql += "\nFROM " + from;
    }
    std::string deferral;
    if (has(properties, T::PropIsDeferrable)) {
        deferral += trigger->isDeferrable ? "DEFERRABLE" : "NOT DEFERRABLE";
    }
    if (has(properties, T::PropIsDeferred)) {
        deferral += trigger->isDeferred ? " INITIALLY DEFERRED" : " INITIALLY IMMEDIATE";
    }
    if (!deferral.empty()) {
        sql += (from.empty() ? "\n" : " ") + deferral;
    }
    if (has(properties, T::PropForEach)) {
        sql += "\nFOR EACH " + trigger->forEach;
    }
    if (has(properties, T::PropCondition)) {
        sql += "\nWHEN " + trigger->condition;
    }
    sql += "\nEXECUTE PROCEDURE ";
    if (has(properties, T::PropFunctionSchema)) {
        sql += schemaPrefix(trigger->functionSchema);
    }
    if (has(properties, T::PropFunctionName)) {
        sql += quote(trigger->functionName) +
               (has(properties, T::PropArguments) ? "(" + trigger->arguments + ")" : std::string("()"));
    }
    output.addCreateSQL(sql);
}

void CSTriggerSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                  const CSNestedResults&, CMSQLs& output) {
    auto* trigger = asKind<CMTrigger_PGSQL>(newObject);
    if (trigger == nullptr) {
        return;
    }
    if (has(changed, T::PropComment)) {
        writeComment(trigger, oldObject, output);
    }
    if (has(changed, T::PropIsEnabled)) {
        const CMTable_PGSQL* table = findAncestorOfType<CMTable_PGSQL>(trigger);
        const bool foreign = table != nullptr ? table->getObjectType() == ObjectType::CMTableForeign_PGSQL
                                              : trigger->tableType == CMTrigger_PGSQL::TableTypeForeignTable;
        output.addAlterSQL(std::string("ALTER ") + (foreign ? "FOREIGN " : "") + "TABLE " +
                           qualify(obtainSchemaName(oldObject), trigger->tableName) +
                           (trigger->isEnabled ? " ENABLE " : " DISABLE ") + "TRIGGER " + quote(trigger->name));
    }
}

void CSTriggerSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const auto* trigger = asKind<CMTrigger_PGSQL>(object);
    if (trigger != nullptr) {
        output.addAlterSQL("ALTER TRIGGER " + quote(trigger->oldName) + " ON " +
                           qualify(schemaAbove(trigger), trigger->tableName) + " RENAME TO " + quote(trigger->name));
    }
}

void CSTriggerSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* trigger = asKind<CMTrigger_PGSQL>(object);
    if (trigger != nullptr) {
        output.addDropSQL("DROP TRIGGER " + quote(trigger->name) + " ON " +
                          qualify(schemaAbove(trigger), trigger->tableName) + (cascades() ? " CASCADE" : ""));
    }
}
