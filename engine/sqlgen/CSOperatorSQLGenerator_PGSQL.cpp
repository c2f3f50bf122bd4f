// The operator generator.
#include "engine/sqlgen/CSOperatorSQLGenerator_PGSQL.h"

#include <vector>

#include "engine/model/CMOperator_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSOperatorSQLGenerator_PGSQL::CSOperatorSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSSQLGenerator(appFactory, param) {}

std::string CSOperatorSQLGenerator_PGSQL::signature(const CMOperator_PGSQL& op) const {
    auto operand = [this](const std::string& schema, const std::string& type) {
        return type.empty() ? std::string("None") : qualify(schema, type);
    };
    return schemaPrefix(schemaAbove(&op)) + op.name + "(" + operand(op.leftTypeSchema, op.leftType) + "," +
           operand(op.rightTypeSchema, op.rightType) + ")";
}

void CSOperatorSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase*, const CSPropertySet& set,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* op = asKind<CMOperator_PGSQL>(object);
    if (op == nullptr) {
        return;
    }
    // An operator symbol cannot stand after a quoted schema and a dot; a qualified one takes the OPERATOR() form.
    auto operatorReference = [&](std::int32_t schemaId, const std::string& schema, const std::string& name) {
        return has(set, schemaId) && !schema.empty() ? "OPERATOR(" + quote(schema) + "." + name + ")" : name;
    };
    std::vector<std::string> items;
    if (has(set, 11)) {
        items.push_back("PROCEDURE = " + reference(set, 12, op->operatorFunctionSchema, op->operatorFunction));
    }
    if (has(set, 7)) {
        items.push_back("LEFTARG = " + reference(set, 8, op->leftTypeSchema, op->leftType));
    }
    if (has(set, 9)) {
        items.push_back("RIGHTARG = " + reference(set, 10, op->rightTypeSchema, op->rightType));
    }
    if (has(set, 17)) {
        items.push_back("COMMUTATOR = " + operatorReference(18, op->commutatorSchema, op->commutator));
    }
    if (has(set, 19)) {
        items.push_back("NEGATOR = " + operatorReference(20, op->negatorSchema, op->negator));
    }
    if (has(set, 13)) {
        items.push_back("RESTRICT = " + reference(set, 14, op->restrictFunctionSchema, op->restrictFunction));
    }
    if (has(set, 15)) {
        items.push_back("JOIN = " + reference(set, 16, op->joinFunctionSchema, op->joinFunction));
    }
    if (has(set, 21) && op->hashes) {
        items.emplace_back("HASHES");
    }
    if (has(set, 22) && op->merges) {
        items.emplace_back("MERGES");
    }
    if (has(set, 23)) {
        items.push_back("SORT1 = " + operatorReference(24, op->leftSortOperatorSchema, op->leftSortOperator));
    }
    if (has(set, 25)) {
        items.push_back("SORT2 = " + operatorReference(26, op->rightSortOperatorSchema, op->rightSortOperator));
    }
    if (has(set, 27)) {
        items.push_back("LTCMP = " + operatorReference(28, op->lessThanOperatorSchema, op->lessThanOperator));
    }
    if (has(set, 29)) {
        items.push_back("GTCMP = " + operatorReference(30, op->greaterThanOperatorSchema, op->greaterThanOperator));
    }
    std::string sql = "CREATE OPERATOR ";
    if (has(set, 0)) {
        sql += schemaPrefix(schemaAbove(op)) + op->name;
    }
    sql += " (";
    for (std::size_t i = 0; i < items.size(); ++i) {
        sql += (i > 0 ? ", " : "") + items[i];
    }
    output.addCreateSQL(sql + ")");
}

void CSOperatorSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                   const CSNestedResults&, CMSQLs& output) {
    const auto* op = asKind<CMOperator_PGSQL>(newObject);
    if (op == nullptr) {
        return;
    }
    const std::string head = "ALTER OPERATOR " + signature(*op);
    if (has(changed, 5)) {
        output.addAlterSQL(head + " OWNER TO " + quote(op->owner));
    }
    auto estimator = [&](std::int32_t schemaId, const std::string& schema, const std::string& name) {
        return name.empty() ? std::string("NONE") : reference(changed, schemaId, schema, name);
    };
    std::string items;
    if (has(changed, 13)) {
        items = "RESTRICT = " + estimator(14, op->restrictFunctionSchema, op->restrictFunction);
    }
    if (has(changed, 15)) {
        items += (items.empty() ? "" : ", ") + std::string("JOIN = ") +
                 estimator(16, op->joinFunctionSchema, op->joinFunction);
    }
    if (!items.empty()) {
        output.addAlterSQL(head + " SET (" + items + ")");
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSOperatorSQLGenerator_PGSQL::obtainRenameSQL(CMBase*, CMSQLs&) {}

void CSOperatorSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* op = asKind<CMOperator_PGSQL>(object);
    if (op != nullptr) {
        output.addDropSQL("DROP OPERATOR " + signature(*op) + (cascades() ? " CASCADE" : ""));
    }
}
