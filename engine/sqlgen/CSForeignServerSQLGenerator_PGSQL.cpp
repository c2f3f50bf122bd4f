// The foreign server generator and its option generator.
#include "engine/sqlgen/CSForeignServerSQLGenerator_PGSQL.h"

#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/sqlgen/CSUserMappingSQLGenerator_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

// Stores the statement, masked when what is shown differs from what is sent.
void storeStatement(const std::string& statement, const std::string& display, CMSQLs& output, bool create) {
    if (statement == display) {
        create ? output.addCreateSQL(statement) : output.addAlterSQL(statement);
    } else if (create) {
        output.addCreateSQLMasked(statement, display);
    } else {
        output.addAlterSQLMasked(statement, display);
    }
}

}  // namespace

CSForeignServerSQLGenerator_PGSQL::CSForeignServerSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                     std::int64_t serverVersion)
    : CSSQLGenerator(appFactory, serverVersion) {}

void CSForeignServerSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                         const CSNestedResults& nested, CMSQLs& output) {
    const auto* server = asKind<CMForeignServer_PGSQL>(object);
    if (server == nullptr) {
        return;
    }
    using S = CMForeignServer_PGSQL;
    std::string sql = "CREATE SERVER " + quote(server->name);
    if (has(properties, S::PropServerType)) {
        sql += " TYPE " + literal(server->serverType);
    }
    if (has(properties, S::PropServerVersion)) {
        sql += " VERSION " + literal(server->serverVersion);
    }
    sql += " FOREIGN DATA WRAPPER " + quote(server->wrapper);
    std::string display = sql;
    if (has(properties, S::PropOptions)) {
        CSForeignServerUserMappingSQLGenerator_PGSQL::appendOptions(nested, S::PropOptions, sql, display);
    }
    storeStatement(sql, display, output, true);
}

void CSForeignServerSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                        const CSPropertySet& changed, const CSNestedResults& nested,
                                                        CMSQLs& output) {
    const auto* server = asKind<CMForeignServer_PGSQL>(newObject);
    if (server == nullptr) {
        return;
    }
    using S = CMForeignServer_PGSQL;
    const std::string head = "ALTER SERVER " + quote(server->name);
    std::string sql = head;
    if (has(changed, S::PropServerVersion)) {
        sql += " VERSION " + literal(server->serverVersion);
    }
    std::string display = sql;
    if (has(changed, S::PropOptions)) {
        CSForeignServerUserMappingSQLGenerator_PGSQL::appendOptions(nested, S::PropOptions, sql, display);
    }
    if (sql != head) {
        storeStatement(sql, display, output, false);
    }
    if (has(changed, S::PropOwner)) {
        output.addAlterSQL(ownerStatement("SERVER", quote(server->name), server->owner));
    }
    if (has(changed, S::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSForeignServerSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMForeignServer_PGSQL>(object) != nullptr) {
        output.addAlterSQL(renameStatement("SERVER", *object));
    }
}

void CSForeignServerSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMForeignServer_PGSQL>(object) != nullptr) {
        output.addDropSQL("DROP SERVER IF EXISTS " + quote(object->name));
    }
}

// ---- options

CSForeignServerOptionSQLGenerator_PGSQL::CSForeignServerOptionSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                                 std::int64_t serverVersion)
    : CSNestedSQLGenerator(appFactory, serverVersion) {}

void CSForeignServerOptionSQLGenerator_PGSQL::writeOption(CMBase* object, const std::string& keyword,
                                                          CMSQLs& output) const {
    const auto* option = asKind<CMForeignServerOption_PGSQL>(object);
    if (option != nullptr) {
        // Option names are identifiers: quoted, so no name can end the OPTIONS list early.
        output.addCreateSQL(keyword + quote(option->name) + " " + literal(option->value));
    }
}

void CSForeignServerOptionSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet&,
                                                                  const CSNestedResults&, CMSQLs& output) {
    writeOption(object, "", output);
}

void CSForeignServerOptionSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet&,
                                                           const CSNestedResults&, CMSQLs& output) {
    writeOption(object, "ADD ", output);
}

void CSForeignServerOptionSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase*, const CSPropertySet&,
                                                              const CSNestedResults&, CMSQLs& output) {
    writeOption(newObject, "SET ", output);
}

void CSForeignServerOptionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMForeignServerOption_PGSQL>(object) != nullptr) {
        output.addDropSQL("DROP " + quote(object->name));
    }
}
