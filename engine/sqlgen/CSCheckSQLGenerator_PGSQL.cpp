// The check constraint generator.
#include "engine/sqlgen/CSCheckSQLGenerator_PGSQL.h"

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSCheckSQLGenerator_PGSQL::CSCheckSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSNestedSQLGenerator(appFactory, param) {}

std::string CSCheckSQLGenerator_PGSQL::checkBody(const CMCheck_PGSQL& check, const CSPropertySet& properties) const {
    if (!has(properties, 3) || check.expression.empty()) {
        return {};
    }
    return "CHECK (" + check.expression + ")" + (has(properties, 5) && check.noInherit ? " NO INHERIT" : "");
}

void CSCheckSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* check = asKind<CMCheck_PGSQL>(object);
    const std::string body = check != nullptr ? checkBody(*check, properties) : std::string();
    if (body.empty()) {
        return;
    }
    const bool named = (m_param == nullptr || m_param->nameConstraints) && has(properties, 0);
    output.addCreateSQLWithTag((named ? "CONSTRAINT " + quote(check->name) + " " : std::string()) + body,
                               CMSQLs::kAdd);
}

void CSCheckSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                             const CSNestedResults&, CMSQLs& output) {
    const auto* check = asKind<CMCheck_PGSQL>(object);
    const std::string body = check != nullptr ? checkBody(*check, properties) : std::string();
    if (body.empty()) {
        return;
    }
    // ADD CONSTRAINT needs a name; an unnamed check is added as ADD CHECK.
    output.addAlterSQLWithTag(has(properties, 0) ? "ADD CONSTRAINT " + quote(check->name) + " " + body : "ADD " + body,
                              CMSQLs::kAdd);
}

void CSCheckSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                const CSNestedResults&, CMSQLs& output) {
    if (asKind<CMCheck_PGSQL>(newObject) != nullptr && has(changed, 4) &&
        (m_param == nullptr || m_param->nameConstraints)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSCheckSQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                const CSNestedResults& nested, CMSQLs& output) {
    const auto* check = asKind<CMCheck_PGSQL>(newObject);
    if (check == nullptr) {
        return;
    }
    writeConstraintRename(*check, output);
    obtainAlterSQLs(newObject, oldObject, changed, nested, output);
}

void CSCheckSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* check = asKind<CMCheck_PGSQL>(object);
    if (check != nullptr) {
        writeConstraintDrop(*check, output);
    }
}
