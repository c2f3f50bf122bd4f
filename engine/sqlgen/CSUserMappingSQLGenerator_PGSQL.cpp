// The user-mapping and user-mapping option generators.
#include "engine/sqlgen/CSUserMappingSQLGenerator_PGSQL.h"

#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;
const char kRenameRefusal[] = "RENAME FOR USER MAPPING NOT SUPPORTED";

}  // namespace

// ---- user mapping

CSForeignServerUserMappingSQLGenerator_PGSQL::CSForeignServerUserMappingSQLGenerator_PGSQL(
    ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

std::string CSForeignServerUserMappingSQLGenerator_PGSQL::target(
    const CMForeignServerUserMapping_PGSQL& mapping) const {
    const std::string& user = mapping.name;
    const bool word = user == "PUBLIC" || user == "USER" || user == "CURRENT_USER";
    std::string text = " FOR " + (word ? user : quote(user));
    if (const CMBase* server = mapping.getParent()) {
        text += " SERVER " + quote(server->name);
    }
    return text;
}

bool CSForeignServerUserMappingSQLGenerator_PGSQL::appendOptions(const CSNestedResults& nested, std::int32_t key,
                                                                 std::string& statement, std::string& display) {
    const auto entry = nested.find(key);
    if (entry == nested.end() || entry->second == nullptr) {
        return false;
    }
    const CMSQLs& clauses = *entry->second;
    // Removed options first, then added and changed ones.
    CMSQLs::Statements sent = clauses.dropSQLs();
    CMSQLs::Statements shown = clauses.dropDisplaySQLs();
    for (const CMSQLs::Statements* list : {&clauses.createSQLs(), &clauses.alterSQLs()}) {
        sent.insert(sent.end(), list->begin(), list->end());
    }
    for (const CMSQLs::Statements& list : {clauses.createDisplaySQLs(), clauses.alterDisplaySQLs()}) {
        shown.insert(shown.end(), list.begin(), list.end());
    }
    if (sent.empty()) {
        return false;
    }
    auto joined = [](const CMSQLs::Statements& list) {
        std::string text;
        for (const std::string& clause : list) {
            text += (text.empty() ? " " : ",\n ") + clause;
        }
        return " OPTIONS (" + text + ")";
    };
    statement += joined(sent);
    display += joined(shown);
    return true;
}

void CSForeignServerUserMappingSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*,
                                                                    const CSPropertySet& properties,
                                                                    const CSNestedResults& nested, CMSQLs& output) {
    const auto* mapping = asKind<CMForeignServerUserMapping_PGSQL>(object);
    if (mapping == nullptr) {
        return;
    }
    std::string sql = "CREATE";
    if (has(properties, CMForeignServerUserMapping_PGSQL::PropName)) {
        sql += " USER MAPPING" + target(*mapping);
    }
    std::string display = sql;
    if (has(properties, CMForeignServerUserMapping_PGSQL::PropOptions)) {
        appendOptions(nested, CMForeignServerUserMapping_PGSQL::PropOptions, sql, display);
    }
    if (display != sql) {
        output.addCreateSQLMasked(sql, display);
    } else {
        output.addCreateSQL(sql);
    }
}

void CSForeignServerUserMappingSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase*,
                                                                   const CSPropertySet& changed,
                                                                   const CSNestedResults& nested, CMSQLs& output) {
    const auto* mapping = asKind<CMForeignServerUserMapping_PGSQL>(newObject);
    if (mapping == nullptr || !has(changed, CMForeignServerUserMapping_PGSQL::PropOptions)) {
        return;
    }
    std::string sql = "ALTER USER MAPPING" + target(*mapping);
    std::string display = sql;
    if (!appendOptions(nested, CMForeignServerUserMapping_PGSQL::PropOptions, sql, display)) {
        return;
    }
    if (display != sql) {
        output.addAlterSQLMasked(sql, display);
    } else {
        output.addAlterSQL(sql);
    }
}

void CSForeignServerUserMappingSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs&) {
    if (object != nullptr) {
        refuse(kRenameRefusal);
    }
}

void CSForeignServerUserMappingSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* mapping = asKind<CMForeignServerUserMapping_PGSQL>(object);
    if (mapping != nullptr) {
        output.addDropSQL("DROP USER MAPPING IF EXISTS" + target(*mapping));
    }
}

// ---- user-mapping option

CSForeignServerUserMappingOptionSQLGenerator_PGSQL::CSForeignServerUserMappingOptionSQLGenerator_PGSQL(
    ICSAppFactory* appFactory, std::int64_t serverVersion)
    : CSNestedSQLGenerator(appFactory, serverVersion) {}

bool CSForeignServerUserMappingOptionSQLGenerator_PGSQL::isSecretOption(const std::string& name) {
    return isEqualStringIgnoreCase(name, "password");
}

void CSForeignServerUserMappingOptionSQLGenerator_PGSQL::writeOption(CMBase* object, const std::string& keyword,
                                                                     CMSQLs& output) const {
    const auto* option = asKind<CMForeignServerUserMappingOption_PGSQL>(object);
    if (option == nullptr) {
        return;
    }
    const std::string head = keyword + quote(option->name) + " ";
    const std::string clause = head + literal(option->value);
    if (isSecretOption(option->name)) {
        output.addCreateSQLMasked(clause, head + literal(CMSQLs::kMaskedValue));
    } else {
        output.addCreateSQL(clause);
    }
}

void CSForeignServerUserMappingOptionSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*,
                                                                             const CSPropertySet&,
                                                                             const CSNestedResults&, CMSQLs& output) {
    writeOption(object, "", output);
}

void CSForeignServerUserMappingOptionSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet&,
                                                                      const CSNestedResults&, CMSQLs& output) {
    writeOption(object, "ADD ", output);
}

void CSForeignServerUserMappingOptionSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase*,
                                                                         const CSPropertySet&,
                                                                         const CSNestedResults&, CMSQLs& output) {
    writeOption(newObject, "SET ", output);
}

void CSForeignServerUserMappingOptionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMForeignServerUserMappingOption_PGSQL>(object) != nullptr) {
        output.addDropSQL("DROP " + quote(object->name));
    }
}
