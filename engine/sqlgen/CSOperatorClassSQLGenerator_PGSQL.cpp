// The operator-class generator.
#include "engine/sqlgen/CSOperatorClassSQLGenerator_PGSQL.h"

#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSOperatorClassSQLGenerator_PGSQL::CSOperatorClassSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

std::string CSOperatorClassSQLGenerator_PGSQL::target(const CMOperatorClass_PGSQL& opclass,
                                                      const std::string& name) const {
    return qualify(schemaAbove(&opclass), name) + " USING " + indexMethodName(opclass.indexMethod);
}

void CSOperatorClassSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& set,
                                                         const CSNestedResults& nested, CMSQLs& output) {
    const auto* opclass = asKind<CMOperatorClass_PGSQL>(object);
    if (opclass == nullptr) {
        return;
    }
    std::string sql = "CREATE OPERATOR CLASS ";
    if (has(set, 0)) {
        sql += qualify(schemaAbove(opclass), opclass->name) + " ";
    }
    if (has(set, 13) && opclass->isDefault) {
        sql += "DEFAULT ";
    }
    sql += "FOR TYPE ";
    if (has(set, 7)) {
        sql += (has(set, 8) ? schemaPrefix(opclass->dataTypeSchema) : std::string()) + quote(opclass->dataType) + " ";
    }
    sql += "\nUSING ";
    if (has(set, 9)) {
        sql += indexMethodName(opclass->indexMethod) + " ";
    }
    if (has(set, 12) && !opclass->operatorFamily.empty()) {
        sql += "FAMILY " + quote(opclass->operatorFamily) + " ";
    }
    sql += "AS\n";
    std::string items;
    for (const std::int32_t list : {CMOperatorClass_PGSQL::PropOperators, CMOperatorClass_PGSQL::PropFunctions}) {
        const auto entry = nested.find(list);
        if (!has(set, list) || entry == nested.end() || entry->second == nullptr) {
            continue;
        }
        for (const auto* statements :
             {&entry->second->dropSQLs(), &entry->second->createSQLs(), &entry->second->alterSQLs()}) {
            for (const std::string& item : *statements) {
                items += item + ",\n";
            }
        }
    }
    if (has(set, 10) && !opclass->storageType.empty()) {
        items += "STORAGE " + (has(set, 11) ? schemaPrefix(opclass->storageTypeSchema) : std::string()) +
                 quote(opclass->storageType) + ",\n";
    }
    if (!items.empty()) {
        items.resize(items.size() - 2);
    }
    output.addCreateSQL(sql + items);
}

void CSOperatorClassSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                        const CSPropertySet& changed, const CSNestedResults&,
                                                        CMSQLs& output) {
    const auto* opclass = asKind<CMOperatorClass_PGSQL>(newObject);
    if (opclass == nullptr) {
        return;
    }
    if (has(changed, 5)) {
        output.addAlterSQL("ALTER OPERATOR CLASS " + target(*opclass, opclass->name) + "\nOWNER TO " +
                           quote(opclass->owner));
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSOperatorClassSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    const auto* opclass = asKind<CMOperatorClass_PGSQL>(object);
    if (opclass != nullptr) {
        output.addAlterSQL("ALTER OPERATOR CLASS " + target(*opclass, opclass->oldName) + "\nRENAME TO " +
                           quote(opclass->name));
    }
}

void CSOperatorClassSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* opclass = asKind<CMOperatorClass_PGSQL>(object);
    if (opclass != nullptr) {
        output.addDropSQL("DROP OPERATOR CLASS " + target(*opclass, opclass->name) + (cascades() ? " CASCADE" : ""));
    }
}
