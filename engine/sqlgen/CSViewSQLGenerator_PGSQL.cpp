// The view and materialized-view generators.
#include "engine/sqlgen/CSViewSQLGenerator_PGSQL.h"

#include <cerrno>
#include <cstdlib>

#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;
using V = CMView_PGSQL;
using M = CMMaterializedView_PGSQL;

}  // namespace

// ---- view

CSViewSQLGenerator_PGSQL::CSViewSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

std::optional<std::string> CSViewSQLGenerator_PGSQL::checkedCheckOption(const CMView_PGSQL& view) {
    if (view.checkOption.empty() || isEqualStringIgnoreCase(view.checkOption, "LOCAL") ||
        isEqualStringIgnoreCase(view.checkOption, "CASCADED")) {
        return view.checkOption;
    }
    refuse("The check option \"" + view.checkOption + "\" of the view \"" + view.name +
           "\" is neither LOCAL nor CASCADED.");
    return std::nullopt;
}

void CSViewSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                                const CSNestedResults&, CMSQLs& output) {
    const auto* view = asKind<CMView_PGSQL>(object);
    if (view == nullptr) {
        return;
    }
    const std::optional<std::string> checkOption = checkedCheckOption(*view);
    if (!checkOption) {
        return;
    }
    std::string sql = "CREATE VIEW ";
    if (has(properties, V::PropName)) {
        sql += qualify(obtainSchemaName(holder), view->name);
    }
    if (has(properties, V::PropIsSecurityBarrier) && view->isSecurityBarrier) {
        sql += " WITH(security_barrier)";
    }
    sql += " AS ";
    if (has(properties, V::PropDefinition)) {
        sql += view->definition;
    }
    if (has(properties, V::PropCheckOption)) {
        sql += " WITH " + *checkOption + " CHECK OPTION";
    }
    output.addCreateSQL(sql);
}

void CSViewSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                               const CSNestedResults&, CMSQLs& output) {
    auto* view = asKind<CMView_PGSQL>(newObject);
    if (view == nullptr) {
        return;
    }
    const std::optional<std::string> checkOption = checkedCheckOption(*view);
    if (!checkOption) {
        return;
    }
    const std::string name = qualify(obtainSchemaName(oldObject), view->name);
    if (has(changed, V::PropDefinition)) {
        std::string sql = "CREATE OR REPLACE VIEW " + name;
        if (has(changed, V::PropIsSecurityBarrier) && view->isSecurityBarrier) {
            sql += " WITH(security_barrier)";
        }
        sql += " AS " + view->definition;
        if (has(changed, V::PropCheckOption) && !checkOption->empty()) {
            sql += " WITH " + *checkOption + " CHECK OPTION";
        }
        output.addAlterSQL(sql);
    } else {
        // Without a new definition the two view options are set on the view as it stands. They come together in
        // the changed set, so each is written only when it differs from the stored view.
        const auto* old = asKind<CMView_PGSQL>(oldObject);
        if (has(changed, V::PropIsSecurityBarrier) &&
            (old == nullptr || old->isSecurityBarrier != view->isSecurityBarrier)) {
            output.addAlterSQL("ALTER VIEW " + name + " SET (security_barrier = " +
                               (view->isSecurityBarrier ? "true" : "false") + ")");
        }
        if (has(changed, V::PropCheckOption) &&
            (old == nullptr || !isEqualStringIgnoreCase(old->checkOption, view->checkOption))) {
            output.addAlterSQL(checkOption->empty()
                                   ? "ALTER VIEW " + name + " RESET (check_option)"
                                   : "ALTER VIEW " + name + " SET (check_option = " + *checkOption + ")");
        }
    }
    if (has(changed, V::PropOwner)) {
        output.addAlterSQL(ownerStatement("TABLE", name, view->owner));
    }
    if (has(changed, V::PropComment)) {
        writeComment(view, oldObject, output);
    }
}

void CSViewSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL("ALTER TABLE " + qualify(schemaAbove(object), object->oldName) + " RENAME TO " +
                           quote(object->name));
    }
}

void CSViewSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP VIEW " + qualify(schemaAbove(object), object->name) +
                          (cascades() ? " CASCADE" : ""));
    }
}

void CSViewSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP VIEW " + names + (cascades() ? " CASCADE" : ""));
    }
}

// ---- materialized view

CSMaterializedViewSQLGenerator_PGSQL::CSMaterializedViewSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                           CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

std::optional<int> CSMaterializedViewSQLGenerator_PGSQL::fillFactorOf(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0 || value < 1 || value > 99) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void CSMaterializedViewSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder,
                                                            const CSPropertySet& properties, const CSNestedResults&,
                                                            CMSQLs& output) {
    const auto* view = asKind<CMMaterializedView_PGSQL>(object);
    if (view == nullptr) {
        return;
    }
    std::string sql = "CREATE MATERIALIZED VIEW ";
    if (has(properties, M::PropName)) {
        sql += qualify(obtainSchemaName(holder), view->name) + "\n";
    }
    // The number as read, never the stored text: what follows its digits stays out of the statement.
    const std::optional<int> fillFactor = fillFactorOf(view->fillFactor);
    if (has(properties, M::PropFillFactor) && fillFactor) {
        sql += "  WITH(fillfactor = " + std::to_string(*fillFactor) + ")\n";
    }
    if (has(properties, M::PropTablespace) && !view->tablespace.empty()) {
        sql += "  TABLESPACE " + quote(view->tablespace) + "\n";
    }
    sql += "AS";
    if (has(properties, M::PropDefinition)) {
        sql += "\n" + view->definition;
    }
    if (has(properties, M::PropIsWithData)) {
        sql += view->isWithData ? "\n  WITH DATA" : "\n  WITH NO DATA";
    }
    output.addCreateSQL(sql);
}

void CSMaterializedViewSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                           const CSPropertySet& changed, const CSNestedResults&,
                                                           CMSQLs& output) {
    auto* view = asKind<CMMaterializedView_PGSQL>(newObject);
    if (view == nullptr) {
        return;
    }
    std::string actions;
    if (has(changed, M::PropOwner)) {
        actions += ", OWNER TO " + quote(view->owner);
    }
    if (has(changed, M::PropTablespace)) {
        // A cleared tablespace moves the view back to the database's default one.
        actions += ", SET TABLESPACE " + quote(view->tablespace.empty() ? std::string("pg_default") : view->tablespace);
    }
    const std::optional<int> fillFactor = fillFactorOf(view->fillFactor);
    if (has(changed, M::PropFillFactor) && fillFactor) {
        actions += ", SET(fillfactor = " + quote(std::to_string(*fillFactor)) + ")";
    }
    if (!actions.empty()) {
        output.addAlterSQL("ALTER MATERIALIZED VIEW " + qualify(obtainSchemaName(oldObject), view->name) + " " +
                           actions.substr(2));
    }
    if (has(changed, M::PropComment)) {
        writeComment(view, oldObject, output);
    }
}

void CSMaterializedViewSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addAlterSQL("ALTER MATERIALIZED VIEW " + qualify(schemaAbove(object), object->oldName) +
                           " RENAME TO " + quote(object->name));
    }
}

void CSMaterializedViewSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object != nullptr) {
        output.addDropSQL("DROP MATERIALIZED VIEW " + qualify(schemaAbove(object), object->name) +
                          (cascades() ? " CASCADE" : ""));
    }
}

void CSMaterializedViewSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = joinedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP MATERIALIZED VIEW " + names);
    }
}
