// The generators of schemas, databases, tablespaces, casts, languages and groups.
#include "engine/sqlgen/CSServerObjectSQLGenerators_PGSQL.h"

#include <algorithm>

#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

const char* trueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

// The options of a WITH list, each on a line of its own led by two blanks.
std::string withLines(const std::vector<std::string>& options) {
    std::string text = "WITH\n";
    for (const std::string& option : options) {
        text += "  " + option + "\n";
    }
    return text;
}

}  // namespace

// ---- schema

CSSchemaSQLGenerator_PGSQL::CSSchemaSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

void CSSchemaSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                  const CSNestedResults&, CMSQLs& output) {
    const auto* schema = asKind<CMSchema_PGSQL>(object);
    if (schema == nullptr) {
        return;
    }
    std::string sql = "CREATE SCHEMA " + quote(schema->name);
    if (has(properties, CMSchema_PGSQL::PropOwner)) {
        sql += " AUTHORIZATION " + quote(schema->owner);
    }
    output.addCreateSQL(sql);
}

void CSSchemaSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                 const CSNestedResults&, CMSQLs& output) {
    auto* schema = asKind<CMSchema_PGSQL>(newObject);
    if (schema == nullptr) {
        return;
    }
    if (has(changed, CMSchema_PGSQL::PropName)) {
        output.addAlterSQL(renameStatement("SCHEMA", *schema));
    }
    if (has(changed, CMSchema_PGSQL::PropOwner)) {
        output.addAlterSQL(ownerStatement("SCHEMA", quote(schema->name), schema->owner));
    }
    if (has(changed, CMSchema_PGSQL::PropComment)) {
        writeComment(schema, asKind<CMSchema_PGSQL>(oldObject), output);
    }
}

void CSSchemaSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP SCHEMA " + quote(object->name));
    }
}

// ---- database

CSCatalogSQLGenerator_PGSQL::CSCatalogSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

void CSCatalogSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                   const CSNestedResults&, CMSQLs& output) {
    const auto* database = asKind<CMCatalog_PGSQL>(object);
    if (database == nullptr) {
        return;
    }
    using C = CMCatalog_PGSQL;
    std::vector<std::string> options;
    auto option = [&](std::int32_t id, const std::string& text) {
        if (has(properties, id)) {
            options.push_back(text);
        }
    };
    option(C::PropOwner, "OWNER = " + quote(database->owner));
    option(C::PropPath, "LOCATION = " + literal(database->path));
    option(C::PropTemplate, "TEMPLATE = " + quote(database->templateName));
    option(C::PropEncodingName, "ENCODING = " + literal(database->encodingName));
    option(C::PropCollation, "LC_COLLATE = " + literal(database->collation));
    option(C::PropCharacterClassification, "LC_CTYPE = " + literal(database->characterClassification));
    option(C::PropTablespace, "TABLESPACE = " + quote(database->tablespace));
    option(C::PropAllowsConnections, std::string("ALLOW_CONNECTIONS = ") + trueFalse(database->allowsConnections));
    option(C::PropConnectionLimit, "CONNECTION LIMIT = " + std::to_string(database->connectionLimit));
    option(C::PropIsTemplate, std::string("IS_TEMPLATE = ") + trueFalse(database->isTemplate));
    std::string sql = "CREATE DATABASE " + quote(database->name) + "\n";
    if (!options.empty()) {
        sql += withLines(options);
    }
    output.addCreateSQL(sql);
}

void CSCatalogSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                  const CSNestedResults&, CMSQLs& output) {
    auto* database = asKind<CMCatalog_PGSQL>(newObject);
    if (database == nullptr) {
        return;
    }
    using C = CMCatalog_PGSQL;
    if (has(changed, C::PropName)) {
        obtainRenameSQL(database, output);
    }
    const std::string head = "ALTER DATABASE " + quote(database->name);
    if (has(changed, C::PropOwner)) {
        output.addAlterSQL(ownerStatement("DATABASE", quote(database->name), database->owner));
    }
    if (has(changed, C::PropTablespace)) {
        output.addAlterSQL(head + " SET TABLESPACE " + quote(database->tablespace));
    }
    std::vector<std::string> options;
    if (has(changed, C::PropAllowsConnections)) {
        options.push_back(std::string("ALLOW_CONNECTIONS = ") + trueFalse(database->allowsConnections));
    }
    if (has(changed, C::PropConnectionLimit)) {
        options.push_back("CONNECTION LIMIT = " + std::to_string(database->connectionLimit));
    }
    if (has(changed, C::PropIsTemplate)) {
        options.push_back(std::string("IS_TEMPLATE = ") + trueFalse(database->isTemplate));
    }
    if (!options.empty()) {
        output.addAlterSQL(head + "\n" + withLines(options));
    }
    if (has(changed, C::PropComment)) {
        writeComment(database, oldObject, output);
    }
}

void CSCatalogSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addCreateSQL(renameStatement("DATABASE", *object));
    }
}

void CSCatalogSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP DATABASE " + quote(object->name));
    }
}

// ---- tablespace

CSTablespaceSQLGenerator_PGSQL::CSTablespaceSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

void CSTablespaceSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                      const CSNestedResults&, CMSQLs& output) {
    const auto* tablespace = asKind<CMTablespace_PGSQL>(object);
    if (tablespace == nullptr) {
        return;
    }
    using T = CMTablespace_PGSQL;
    std::string sql = "CREATE TABLESPACE ";
    if (has(properties, T::PropName)) {
        sql += quote(tablespace->name);
    }
    if (has(properties, T::PropOwner)) {
        sql += " OWNER " + quote(tablespace->owner);
    }
    if (has(properties, T::PropLocation)) {
        sql += " LOCATION " + literal(tablespace->location);
    }
    output.addCreateSQL(sql);
}

void CSTablespaceSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                     const CSPropertySet& changed, const CSNestedResults&,
                                                     CMSQLs& output) {
    auto* tablespace = asKind<CMTablespace_PGSQL>(newObject);
    if (tablespace == nullptr) {
        return;
    }
    if (has(changed, CMTablespace_PGSQL::PropOwner)) {
        output.addAlterSQL(ownerStatement("TABLESPACE", quote(tablespace->name), tablespace->owner));
    }
    if (has(changed, CMTablespace_PGSQL::PropComment)) {
        writeComment(tablespace, oldObject, output);
    }
}

void CSTablespaceSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL(renameStatement("TABLESPACE", *object));
    }
}

void CSTablespaceSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP TABLESPACE " + quote(object->name));
    }
}

// ---- cast

CSCastSQLGenerator_PGSQL::CSCastSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

void CSCastSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* cast = asKind<CMCast_PGSQL>(object);
    if (cast == nullptr) {
        return;
    }
    using C = CMCast_PGSQL;
    // A type or function name with its schema, each part only when its id is in the set.
    auto part = [&](std::int32_t schemaId, const std::string& schema, std::int32_t nameId, const std::string& name,
                    bool quoteName) {
        std::string text;
        if (has(properties, schemaId) && !schema.empty()) {
            text += quote(schema) + ".";
        }
        if (has(properties, nameId)) {
            text += quoteName ? quote(name) : name;
        }
        return text;
    };
    std::string sql = "CREATE CAST (" + part(C::PropSourceTypeSchema, cast->sourceTypeSchema, C::PropSourceType,
                                             cast->sourceType, true) +
                      " AS " +
                      part(C::PropTargetTypeSchema, cast->targetTypeSchema, C::PropTargetType, cast->targetType, true) +
                      ")\n";
    if (has(properties, C::PropMethod)) {
        switch (cast->method) {
            case 0:
                // The signature is kept quoted as the catalog gave it.
                sql += "WITH FUNCTION " +
                       part(C::PropFunctionSchema, cast->functionSchema, C::PropFunction, cast->function, false) +
                       "\n";
                break;
            case 1: sql += "WITHOUT FUNCTION\n"; break;
            case 2: sql += "WITH INOUT\n"; break;
            default: break;
        }
    }
    if (has(properties, C::PropContext)) {
        if (cast->context == 1) {
            sql += "AS IMPLICIT\n";
        } else if (cast->context == 2) {
            sql += "AS ASSIGNMENT\n";
        }
    }
    output.addCreateSQL(sql);
}

void CSCastSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                               const CSNestedResults&, CMSQLs& output) {
    if (asKind<CMCast_PGSQL>(newObject) != nullptr && has(changed, CMCast_PGSQL::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSCastSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* cast = asKind<CMCast_PGSQL>(object);
    if (cast != nullptr) {
        output.addDropSQL("DROP " + cast->castReference(*m_helper, static_cast<int>(m_serverVersion)) +
                          (cascades() ? " CASCADE" : ""));
    }
}

// ---- language

CSLanguageSQLGenerator_PGSQL::CSLanguageSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

void CSLanguageSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* language = asKind<CMLanguage_PGSQL>(object);
    if (language == nullptr) {
        return;
    }
    using L = CMLanguage_PGSQL;
    std::string sql = "CREATE ";
    if (has(properties, L::PropIsTrusted) && language->isTrusted) {
        sql += "TRUSTED ";
    }
    sql += "LANGUAGE ";
    if (has(properties, L::PropName)) {
        sql += quote(language->name) + " ";
    }
    // A handler or validator without a schema is written by its name alone.
    if (has(properties, L::PropHandler)) {
        sql += "HANDLER " + qualify(language->handlerSchema, language->handler) + " ";
        if (has(properties, L::PropValidator)) {
            sql += "VALIDATOR " + qualify(language->validatorSchema, language->validator);
        }
    }
    output.addCreateSQL(sql);
}

void CSLanguageSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                   const CSPropertySet& changed, const CSNestedResults&,
                                                   CMSQLs& output) {
    auto* language = asKind<CMLanguage_PGSQL>(newObject);
    if (language == nullptr) {
        return;
    }
    if (has(changed, CMLanguage_PGSQL::PropOwner)) {
        output.addAlterSQL(ownerStatement("LANGUAGE", quote(language->name), language->owner));
    }
    if (has(changed, CMLanguage_PGSQL::PropComment)) {
        writeComment(language, oldObject, output);
    }
}

void CSLanguageSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL(renameStatement("LANGUAGE", *object));
    }
}

void CSLanguageSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP LANGUAGE " + quote(object->name) + (cascades() ? " CASCADE" : ""));
    }
}

// ---- group

CSGroupSQLGenerator_PGSQL::CSGroupSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

std::vector<std::string> CSGroupSQLGenerator_PGSQL::memberDifference(const std::vector<std::string>& from,
                                                                     const std::vector<std::string>& without) {
    std::vector<std::string> left(from);
    std::vector<std::string> right(without);
    for (std::vector<std::string>* list : {&left, &right}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    std::vector<std::string> difference;
    std::set_difference(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(difference));
    return difference;
}

std::string CSGroupSQLGenerator_PGSQL::memberList(const std::vector<std::string>& names) const {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + quote(name);
    }
    return text;
}

void CSGroupSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                 const CSNestedResults&, CMSQLs& output) {
    const auto* group = asKind<CMGroup_PGSQL>(object);
    if (group == nullptr) {
        return;
    }
    std::string sql = "CREATE GROUP ";
    if (has(properties, CMGroup_PGSQL::PropName)) {
        sql += quote(group->name);
    }
    if (has(properties, CMGroup_PGSQL::PropMembers) && !group->members.empty()) {
        sql += " WITH USER " + memberList(group->members.values());
    }
    output.addCreateSQL(trimString(sql));
}

void CSGroupSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* group = asKind<CMGroup_PGSQL>(newObject);
    if (group == nullptr) {
        return;
    }
    const auto* old = asKind<CMGroup_PGSQL>(oldObject);
    if (has(changed, CMGroup_PGSQL::PropName) && old != nullptr && old->name != group->name) {
        output.addCreateSQL("ALTER GROUP " + quote(old->name) + " RENAME TO " + quote(group->name));
    }
    if (has(changed, CMGroup_PGSQL::PropMembers)) {
        // Without the stored group every member of the new one is added.
        const std::vector<std::string> before = old != nullptr ? old->members.values() : std::vector<std::string>{};
        const std::vector<std::string> added = memberDifference(group->members.values(), before);
        const std::vector<std::string> removed = memberDifference(before, group->members.values());
        if (!added.empty()) {
            output.addAlterSQL("ALTER GROUP " + quote(group->name) + " ADD USER " + memberList(added));
        }
        if (!removed.empty()) {
            output.addAlterSQL("ALTER GROUP " + quote(group->name) + " DROP USER " + memberList(removed));
        }
    }
}

void CSGroupSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL(renameStatement("GROUP", *object));
    }
}

void CSGroupSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP GROUP " + quote(object->name));
    }
}

void CSGroupSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    // Groups stand above every schema, so their names come unqualified.
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP GROUP " + names);
    }
}
