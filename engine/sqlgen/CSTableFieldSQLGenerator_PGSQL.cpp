// The nested generator of table columns.
#include "engine/sqlgen/CSTableFieldSQLGenerator_PGSQL.h"

#include <map>

#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool isPlaceholderType(const std::string& typeName) {
    const std::string lower = lowered(typeName);
    return lower == "(type)" || lower == "(domain)";
}

bool parentIsForeignTable(const CMBase& field) {
    return field.getParent() != nullptr && field.getParent()->getObjectType() == 478;
}

}  // namespace

CSTableFieldSQLGenerator_PGSQL::CSTableFieldSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSNestedSQLGenerator(appFactory, param) {}

std::string CSTableFieldSQLGenerator_PGSQL::columnClause(CMBase* object, CMBase* target,
                                                         const CSPropertySet& properties,
                                                         const std::string& prefix) const {
    const auto* field = asKind<CMTableField_PGSQL>(object);
    const std::string body = field != nullptr ? buildFieldDefinitionBody(*field, target, properties) : std::string();
    if (body.empty()) {
        return body;
    }
    return has(properties, 0) ? prefix + quote(field->name) + " " + body : body;
}

void CSTableFieldSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase* target,
                                                         const CSPropertySet& properties, const CSNestedResults&,
                                                         CMSQLs& output) {
    const std::string clause = columnClause(object, target, properties, "");
    if (!clause.empty()) {
        output.addCreateSQLWithTag(clause, CMSQLs::kAdd);
    }
}

void CSTableFieldSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                                                  const CSNestedResults&, CMSQLs& output) {
    const std::string clause = columnClause(object, target, properties, "ADD COLUMN ");
    if (!clause.empty()) {
        output.addAlterSQLWithTag(clause, CMSQLs::kAdd);
    }
}

std::string CSTableFieldSQLGenerator_PGSQL::collationText(const CMTableField_PGSQL& field,
                                                          const CSPropertySet& properties) const {
    if (!has(properties, 11)) {
        return {};
    }
    return " COLLATE " + (has(properties, 12) ? quote(field.collationSchema) + "." : std::string()) +
           quote(field.collation);
}

std::string CSTableFieldSQLGenerator_PGSQL::buildFieldDefinitionBody(const CMTableField_PGSQL& field, CMBase* target,
                                                                     const CSPropertySet& properties) const {
    std::string body = buildFieldTypeText(field, properties);
    if (parentIsForeignTable(field) && has(properties, 18) && field.getForeignOptions()->count() > 0) {
        std::string options;
        for (CMKeyValuePair* option : *field.getForeignOptions()) {
            options += quote(option->key) + " " + literal(option->value) + ", ";
        }
        options.resize(options.size() - 2);
        body += " OPTIONS (" + options + ")";
    }
    body += collationText(field, properties);
    if (has(properties, 13)) {
        body += field.isNullable ? " NULL" : " NOT NULL";
    }
    if (has(properties, 14) || has(properties, 15)) {
        switch (field.defaultKind) {
            case 1:
                body += " DEFAULT NULL";
                break;
            case 2:
                body += " DEFAULT ''";
                break;
            case 3:
                // An empty expression is no default at all.
                if (has(properties, 15) && !field.defaultValue.empty()) {
                    std::string schema = schemaAbove(target);
                    if (schema.empty()) {
                        schema = schemaAbove(&field);
                    }
                    body += " DEFAULT " + rewriteSequenceDefault(field, schema);
                }
                break;
            default:
                break;
        }
    }
    body += buildIdentityClause(field, properties);
    return body;
}

std::string CSTableFieldSQLGenerator_PGSQL::buildFieldTypeText(const CMTableField_PGSQL& field,
                                                               const CSPropertySet& properties) const {
    std::string working = field.typeName;
    const auto* server = findAncestorOfType<CMServer_PGSQL>(&field);
    if (server != nullptr && field.typeOid > 0 && field.typeOid <= static_cast<std::int64_t>(server->lastSystemOID) &&
        isPlaceholderType(working)) {
        working = field.userTypeName;
    }
    working = lowered(working);
    std::string text;
    if (has(properties, 4)) {
        const std::string length = std::to_string(field.length);
        static const std::map<std::string, std::pair<std::string, std::string>> oldForms = {
            {"timetz", {"time(", ") with time zone"}},
            {"timestamptz", {"timestamp(", ") with time zone"}},
            {"bpchar", {"char(", ")"}},
            {"varbit", {"bit varying(", ")"}}};
        static const std::map<std::string, std::pair<std::string, std::string>> spelledForms = {
            {"time with time zone", {"time(", ") with time zone"}},
            {"time without time zone", {"time(", ") without time zone"}},
            {"timestamp with time zone", {"timestamp(", ") with time zone"}},
            {"timestamp without time zone", {"timestamp(", ") without time zone"}}};
        const auto old = oldForms.find(working);
        const auto spelled = spelledForms.find(working);
        if (m_serverVersion <= 80299 && has(properties, 8) && old != oldForms.end()) {
            text = old->second.first + length + old->second.second;
        } else if (has(properties, 8) && spelled != spelledForms.end()) {
            text = spelled->second.first + length + spelled->second.second;
        } else {
            std::string arguments = has(properties, 8) ? length : std::string();
            if (has(properties, 9)) {
                arguments += (arguments.empty() ? "" : ",") + std::to_string(field.scale);
            }
            text = arguments.empty() ? working : working + "(" + arguments + ")";
        }
    } else if (has(properties, 5)) {
        text = (has(properties, 6) ? quote(field.userTypeSchema) + "." : std::string()) + quote(field.userTypeName);
    }
    if (has(properties, 10)) {
        for (int i = 0; i < field.dimensions; ++i) {
            text += "[]";
        }
    }
    return text;
}

std::string CSTableFieldSQLGenerator_PGSQL::buildIdentityClause(const CMTableField_PGSQL& field,
                                                                const CSPropertySet& properties) const {
    std::string text;
    if (has(properties, 19) && field.isIdentity) {
        text += " GENERATED";
        if (has(properties, 20)) {
            text += field.identityGeneration == 1 ? " ALWAYS" : field.identityGeneration == 2 ? " BY DEFAULT" : "";
        }
        text += " AS IDENTITY";
    }
    std::string options;
    if (has(properties, 22)) {
        options += "\nINCREMENT " + std::to_string(field.identityIncrement);
    }
    if (has(properties, 24) && field.identityNoMinimum) {
        options += "\nNO MINVALUE";
    } else if (has(properties, 23)) {
        options += "\nMINVALUE  " + std::to_string(field.identityMinimum);
    }
    if (has(properties, 26) && field.identityNoMaximum) {
        options += "\nNO MAXVALUE";
    } else if (has(properties, 25)) {
        options += "\nMAXVALUE " + std::to_string(field.identityMaximum);
    }
    if (has(properties, 21)) {
        options += "\nSTART " + std::to_string(field.identityStart);
    }
    if (has(properties, 27)) {
        options += field.identityCycle ? "\nCYCLE" : "\nNO CYCLE";
    }
    if (!options.empty()) {
        text += " (" + options + "\n)";
    }
    return text;
}

std::string CSTableFieldSQLGenerator_PGSQL::rewriteSequenceDefault(const CMTableField_PGSQL& field,
                                                                   const std::string& targetSchema) const {
    const std::string& text = field.defaultValue;
    if (findAncestorOfType<CMSchema>(&field) == nullptr) {
        return text;
    }
    const std::string own = schemaAbove(&field);
    std::string marker = "nextval('" + own + ".";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        marker = "nextval('" + quote(own) + ".";
        at = text.find(marker);
    }
    if (at == std::string::npos) {
        return text;
    }
    return text.substr(0, at) + "nextval('" + (targetSchema.empty() ? std::string() : quote(targetSchema) + ".") +
           text.substr(at + marker.size());
}

void CSTableFieldSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults&,
                                                     CMSQLs& output) {
    const auto* field = asKind<CMTableField_PGSQL>(newObject);
    if (field == nullptr) {
        return;
    }
    const auto* old = asKind<CMTableField_PGSQL>(oldObject);
    const std::string head = "ALTER COLUMN " + quote(field->name);
    auto add = [&output](const std::string& clause) { output.addAlterSQLWithTag(clause, CMSQLs::kAlter); };

    const std::string type = buildFieldTypeText(*field, changed);
    if (!type.empty()) {
        std::string clause = head + " TYPE " + type + collationText(*field, changed);
        if (m_serverVersion >= 80000 && old != nullptr) {
            const bool differs = lowered(field->typeName) != lowered(old->typeName);
            if (differs || isPlaceholderType(field->typeName)) {
                clause += " USING " + quote(field->name) + "::" + type;
            }
        }
        add(clause);
    }
    if (has(changed, 13)) {
        add(head + (field->isNullable ? " DROP NOT NULL" : " SET NOT NULL"));
    }
    if (has(changed, 14) || has(changed, 15)) {
        std::string result;
        switch (field->defaultKind) {
            case 0: result = "DROP DEFAULT"; break;
            case 1: result = "SET DEFAULT NULL"; break;
            case 2: result = "SET DEFAULT ''"; break;
            case 3:
                if (has(changed, 15)) {
                    std::string schema = old != nullptr ? schemaAbove(old) : std::string();
                    if (schema.empty()) {
                        schema = schemaAbove(field);
                    }
                    result = field->defaultValue.empty() ? "DROP DEFAULT"
                                                         : "SET DEFAULT " + rewriteSequenceDefault(*field, schema);
                }
                break;
            default: break;
        }
        if (!result.empty()) {
            add(head + " " + result);
        }
    }
    if (parentIsForeignTable(*field) && has(changed, 18)) {
        const bool caseSensitive = m_param == nullptr || m_param->isObjectTypeEnabled(field->getObjectType());
        const std::string gathered = optionListChanges(old != nullptr ? old->getForeignOptions() : nullptr,
                                                       *field->getForeignOptions(), caseSensitive);
        if (!gathered.empty()) {
            add(head + " OPTIONS (\n" + gathered + "\n)");
        }
    }
    if (old != nullptr) {
        std::string text;
        if (!has(changed, 19)) {
            if (has(changed, 20)) {
                text += std::string("\nSET GENERATED ") + (field->identityGeneration == 1 ? "ALWAYS" : "BY DEFAULT");
            }
            if (has(changed, 22)) {
                text += "\nSET INCREMENT " + std::to_string(field->identityIncrement);
            }
            if (has(changed, 24) && field->identityNoMinimum) {
                text += "\nSET NO MINVALUE";
            } else if (has(changed, 23)) {
                text += "\nSET MINVALUE " + std::to_string(field->identityMinimum);
            }
            if (has(changed, 26) && field->identityNoMaximum) {
                text += "\nSET NO MAXVALUE";
            } else if (has(changed, 25)) {
                text += "\nSET MAXVALUE " + std::to_string(field->identityMaximum);
            }
            if (has(changed, 21)) {
                text += "\nSET START " + std::to_string(field->identityStart);
            }
            if (has(changed, 27)) {
                text += field->identityCycle ? "\nSET CYCLE" : "\nSET NO CYCLE";
            }
        } else {
            text = field->isIdentity ? " ADD" + buildIdentityClause(*field, changed) : " DROP IDENTITY";
        }
        if (!text.empty()) {
            add(head + text);
        }
    }
    if (has(changed, 16)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSTableFieldSQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults& nested,
                                                     CMSQLs& output) {
    const auto* field = asKind<CMTableField_PGSQL>(newObject);
    if (field == nullptr) {
        return;
    }
    output.addAlterSQLWithTag("RENAME COLUMN " + quote(field->oldName) + " TO " + quote(field->name), CMSQLs::kRename);
    for (int id : changed) {
        if (id != 0) {
            obtainAlterSQLs(newObject, oldObject, changed, nested, output);
            break;
        }
    }
}

void CSTableFieldSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* field = asKind<CMTableField_PGSQL>(object);
    if (field == nullptr) {
        return;
    }
    output.addDropSQLWithTag("DROP COLUMN " + quote(field->name) + (cascades() ? " CASCADE" : ""), CMSQLs::kDrop);
}
