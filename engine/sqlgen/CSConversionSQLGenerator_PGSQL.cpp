// The conversion generator.
#include "engine/sqlgen/CSConversionSQLGenerator_PGSQL.h"

#include "engine/model/CMConversion_PGSQL.h"
#include "engine/runtime/CMObject.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

std::string parentName(const CMBase& object) {
    return object.getParent() != nullptr ? object.getParent()->name : std::string();
}

}  // namespace

CSConversionSQLGenerator_PGSQL::CSConversionSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

void CSConversionSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& set,
                                                      const CSNestedResults&, CMSQLs& output) {
    const auto* conversion = asKind<CMConversion_PGSQL>(object);
    if (conversion == nullptr) {
        return;
    }
    std::string sql = std::string("CREATE ") + (has(set, 11) ? "DEFAULT " : "") + "CONVERSION ";
    if (has(set, 0)) {
        sql += qualify(parentName(*conversion), conversion->name) + " ";
    }
    sql += "\nFOR ";
    if (has(set, 7)) {
        sql += literal(conversion->sourceEncoding) + " ";
    }
    sql += "\nTO ";
    if (has(set, 8)) {
        sql += literal(conversion->targetEncoding) + " ";
    }
    sql += "\nFROM ";
    if (has(set, 10)) {
        sql +=
            (has(set, 9) ? schemaPrefix(conversion->functionSchema) : std::string()) + quote(conversion->functionName);
    }
    output.addCreateSQL(sql);
}

void CSConversionSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                     const CSNestedResults&, CMSQLs& output) {
    const auto* conversion = asKind<CMConversion_PGSQL>(newObject);
    if (conversion == nullptr) {
        return;
    }
    if (has(changed, 5)) {
        output.addAlterSQL("ALTER CONVERSION " + qualify(schemaAbove(conversion), conversion->name) + " OWNER TO " +
                           quote(conversion->owner));
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSConversionSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMConversion_PGSQL>(object) != nullptr) {
        output.addAlterSQL("ALTER CONVERSION " + qualify(parentName(*object), object->oldName) + " RENAME TO " +
                           quote(object->name));
    }
}

void CSConversionSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (asKind<CMConversion_PGSQL>(object) != nullptr) {
        output.addDropSQL("DROP CONVERSION " + qualify(parentName(*object), object->name) +
                          (cascades() ? " CASCADE" : ""));
    }
}

void CSConversionSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = qualifiedNames(objects);
    if (!names.empty()) {
        output.addDropSQL("DROP CONVERSION " + names + (cascades() ? " CASCADE" : ""));
    }
}
