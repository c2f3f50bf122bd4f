// The sequence generator.
#include "engine/sqlgen/CSSequenceSQLGenerator_PGSQL.h"

#include "engine/model/CMSequence_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;
using S = CMSequence_PGSQL;

}  // namespace

CSSequenceSQLGenerator_PGSQL::CSSequenceSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

std::string CSSequenceSQLGenerator_PGSQL::setValue(const CMSequence_PGSQL& sequence,
                                                   const std::string& qualifiedName) const {
    return "SELECT setval(" + literal(qualifiedName) + ", " + std::to_string(sequence.lastValue) + ", " +
           (sequence.isCalled ? "true" : "false") + ")";
}

std::string CSSequenceSQLGenerator_PGSQL::optionLines(const CMSequence_PGSQL& sequence,
                                                      const CSPropertySet& properties, bool create) {
    // CREATE ends its words with a blank and writes MINVALUE with two.
    const char* end = create ? " " : "";
    std::string lines;
    if (has(properties, S::PropIncrement)) {
        lines += "\nINCREMENT " + std::to_string(sequence.increment);
    }
    if (has(properties, S::PropNoMinimum) && sequence.noMinimum) {
        lines += std::string("\nNO MINVALUE") + end;
    } else if (has(properties, S::PropMinimumValue)) {
        lines += std::string("\nMINVALUE ") + end + std::to_string(sequence.minimumValue);
    }
    if (has(properties, S::PropNoMaximum) && sequence.noMaximum) {
        lines += std::string("\nNO MAXVALUE") + end;
    } else if (has(properties, S::PropMaximumValue)) {
        lines += "\nMAXVALUE " + std::to_string(sequence.maximumValue);
    }
    if (has(properties, S::PropStartValue)) {
        lines += "\nSTART " + std::to_string(sequence.startValue);
    }
    if (has(properties, S::PropCache)) {
        lines += "\nCACHE " + std::to_string(sequence.cache);
    }
    if (has(properties, S::PropIsCycled)) {
        lines += std::string(sequence.isCycled ? "\nCYCLE" : "\nNO CYCLE") + end;
    }
    return lines;
}

void CSSequenceSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* sequence = asKind<CMSequence_PGSQL>(object);
    if (sequence == nullptr) {
        return;
    }
    const std::string name = qualify(obtainSchemaName(holder), sequence->name);
    std::string sql = "CREATE SEQUENCE ";
    if (has(properties, S::PropName)) {
        sql += name + " ";
    }
    sql += optionLines(*sequence, properties, true);
    output.addCreateSQL(sql);
    if (has(properties, S::PropLastValue)) {
        output.addAlterSQL(setValue(*sequence, name));
    }
}

void CSSequenceSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                   const CSNestedResults&, CMSQLs& output) {
    auto* sequence = asKind<CMSequence_PGSQL>(newObject);
    if (sequence == nullptr) {
        return;
    }
    const std::string schema = obtainSchemaName(oldObject);
    const std::string name = qualify(schema, sequence->name);
    std::string options = optionLines(*sequence, changed, false);
    if (has(changed, S::PropOwnedByTable) && has(changed, S::PropOwnedByColumn)) {
        if (sequence->ownedByTable.empty() && sequence->ownedByColumn.empty()) {
            options += "\nOWNED BY NONE";
        } else {
            options += "\nOWNED BY " + qualify(schema, sequence->ownedByTable) + "." + quote(sequence->ownedByColumn);
        }
    }
    if (!options.empty()) {
        output.addAlterSQL("ALTER SEQUENCE " + name + options);
    }
    if (has(changed, S::PropLastValue) || has(changed, S::PropIsCalled)) {
        output.addAlterSQL(setValue(*sequence, name));
    }
    if (has(changed, S::PropOwner)) {
        output.addAlterSQL(ownerStatement("SEQUENCE", name, sequence->owner));
    }
    if (has(changed, S::PropComment)) {
        writeComment(sequence, oldObject, output);
    }
}

void CSSequenceSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object == nullptr) {
        return;
    }
    const CMBase* parent = object->getParent();
    output.addAlterSQL("ALTER SEQUENCE " + schemaPrefix(parent != nullptr ? parent->name : std::string()) +
                       quote(object->oldName) + " RENAME TO " + quote(object->name));
}

void CSSequenceSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object == nullptr) {
        return;
    }
    const CMBase* parent = object->getParent();
    output.addDropSQL("DROP SEQUENCE " + schemaPrefix(parent != nullptr ? parent->name : std::string()) +
                      quote(object->name) + (cascades() ? " CASCADE" : ""));
}

void CSSequenceSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP SEQUENCE " + names + (cascades() ? " CASCADE" : ""));
    }
}
