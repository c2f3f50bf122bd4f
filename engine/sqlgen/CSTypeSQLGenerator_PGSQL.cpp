// The type generators.
#include "engine/sqlgen/CSTypeSQLGenerator_PGSQL.h"

#include <cstddef>

#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

// Lines joined by ",\n": every option line but the last ends in a comma.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += "  " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    }
    return text;
}

}  // namespace

CSTypeStatementsSQLGenerator_PGSQL::CSTypeStatementsSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param,
                                                                       const char* keyword)
    : CSSQLGenerator(appFactory, param), m_keyword(keyword) {}

std::string CSTypeStatementsSQLGenerator_PGSQL::ownSchemaPrefix(const CMBase* object) const {
    return schemaPrefix(schemaAbove(object));
}

void CSTypeStatementsSQLGenerator_PGSQL::writeOwner(const CMBase* schemaSource, const std::string& name,
                                                    const std::string& owner, CMSQLs& output) const {
    output.addAlterSQL(std::string("ALTER ") + m_keyword + " " + ownSchemaPrefix(schemaSource) + quote(name) +
                       " OWNER TO " + quote(owner));
}

void CSTypeStatementsSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (object == nullptr) {
        return;
    }
    output.addAlterSQL(std::string("ALTER ") + m_keyword + " " + ownSchemaPrefix(object) + quote(object->oldName) +
                       " RENAME TO " + quote(object->name));
}

void CSTypeStatementsSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (object == nullptr) {
        return;
    }
    output.addDropSQL(std::string("DROP ") + m_keyword + " " + ownSchemaPrefix(object) + quote(object->name) +
                      (cascades() ? " CASCADE" : ""));
}

void CSTypeStatementsSQLGenerator_PGSQL::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    const std::string names = qualifiedNames(objects);
    if (!names.empty()) {
        output.addDropSQL(std::string("DROP ") + m_keyword + " " + names + (cascades() ? " CASCADE" : ""));
    }
}

CSTypeBaseSQLGenerator_PGSQL::CSTypeBaseSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSTypeStatementsSQLGenerator_PGSQL(appFactory, param, "TYPE") {}

void CSTypeBaseSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& set,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMType_PGSQL>(object);
    if (type == nullptr) {
        return;
    }
    std::vector<std::string> lines;
    lines.push_back("INPUT = " + reference(set, 8, type->inputFunctionSchema, type->inputFunction));
    lines.push_back("OUTPUT = " + reference(set, 10, type->outputFunctionSchema, type->outputFunction));
    if (has(set, 27)) {
        lines.push_back("RECEIVE = " + reference(set, 26, type->receiveFunctionSchema, type->receiveFunction));
    }
    if (has(set, 29)) {
        lines.push_back("SEND = " + reference(set, 28, type->sendFunctionSchema, type->sendFunction));
    }
    if (has(set, 33)) {
        lines.push_back("TYPMOD_IN = " + reference(set, 32, type->typmodInFunctionSchema, type->typmodInFunction));
    }
    if (has(set, 35)) {
        lines.push_back("TYPMOD_OUT = " + reference(set, 34, type->typmodOutFunctionSchema, type->typmodOutFunction));
    }
    if (has(set, 31)) {
        lines.push_back("ANALYZE = " + reference(set, 30, type->analyzeFunctionSchema, type->analyzeFunction));
    }
    if (has(set, 12) || has(set, 13)) {
        lines.push_back("INTERNALLENGTH = " +
                        (has(set, 12) ? std::to_string(type->internalLength) : std::string("VARIABLE")));
    }
    if (has(set, 14) && type->isPassedByValue) {
        lines.emplace_back("PASSEDBYVALUE");
    }
    static const char* const alignments[] = {"char", "int2", "int4", "double"};
    if (has(set, 19) && type->alignment >= 0 && type->alignment <= 3) {
        lines.push_back(std::string("ALIGNMENT = ") + alignments[type->alignment]);
    }
    static const char* const storages[] = {"plain", "external", "extended", "main"};
    if (has(set, 20) && type->storage >= 0 && type->storage <= 3) {
        lines.push_back(std::string("STORAGE = ") + storages[type->storage]);
    }
    if (has(set, 25)) {
        lines.push_back("LIKE = " + reference(set, 24, type->likeTypeSchema, type->likeType));
    }
    if (has(set, 23)) {
        lines.push_back("CATEGORY = " + literal(type->category));
    }
    if (has(set, 22) && type->isPreferred) {
        lines.emplace_back("PREFERRED = true");
    }
    if (has(set, 15)) {
        // The catalog keeps the default as the value's text, so it goes back as a literal: a bare text with a
        // blank or a quote in it would not parse, or would say something else.
        lines.push_back("DEFAULT = " + literal(type->defaultValue));
    }
    if (has(set, 17)) {
        lines.push_back("ELEMENT = " + reference(set, 16, type->elementSchema, type->element));
    }
    if (has(set, 18)) {
        lines.push_back("DELIMITER = " + literal(type->delimiter));
    }
    if (has(set, 21) && type->isCollatable) {
        lines.emplace_back("COLLATABLE = true");
    }
    std::string sql = "CREATE TYPE ";
    if (has(set, 0)) {
        sql += schemaPrefix(obtainSchemaName(holder)) + quote(type->name);
    }
    output.addCreateSQL(sql + " (\n" + joinLines(lines) + ")");
}

void CSTypeBaseSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                   const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMType_PGSQL>(newObject);
    if (type == nullptr) {
        return;
    }
    if (has(changed, 3)) {
        writeOwner(oldObject, type->name, type->owner, output);
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSTypeCompositeSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& set,
                                                         const CSNestedResults& nested, CMSQLs& output) {
    const auto* type = asKind<CMTypeComposite_PGSQL>(object);
    if (type == nullptr) {
        return;
    }
    std::vector<std::string> members;
    const auto entry = nested.find(CMTypeComposite_PGSQL::PropMembers);
    if (has(set, CMTypeComposite_PGSQL::PropMembers) && entry != nested.end() && entry->second != nullptr) {
        for (const auto* list :
             {&entry->second->dropSQLs(), &entry->second->createSQLs(), &entry->second->alterSQLs()}) {
            members.insert(members.end(), list->begin(), list->end());
        }
    }
    std::string sql = "CREATE TYPE ";
    if (has(set, 0)) {
        sql += schemaPrefix(obtainSchemaName(holder)) + quote(type->name);
    }
    output.addCreateSQL(sql + " AS (\n" + joinLines(members) + ")");
}

void CSTypeCompositeSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                        const CSPropertySet& changed, const CSNestedResults& nested,
                                                        CMSQLs& output) {
    const auto* type = asKind<CMTypeComposite_PGSQL>(newObject);
    if (type == nullptr) {
        return;
    }
    const auto entry = nested.find(CMTypeComposite_PGSQL::PropMembers);
    if (has(changed, CMTypeComposite_PGSQL::PropMembers) && entry != nested.end() && entry->second != nullptr) {
        const std::string head = "ALTER TYPE " + schemaPrefix(obtainSchemaName(oldObject)) + quote(type->name) + " ";
        std::string actions;
        for (const auto* list : {&entry->second->dropSQLs(), &entry->second->createSQLs()}) {
            for (const std::string& action : *list) {
                actions += (actions.empty() ? "" : ", ") + action;
            }
        }
        // A rename runs on its own and ahead of the other changes, which may already use the new name.
        for (const std::string& rename : entry->second->alterSQLs()) {
            output.addCreateSQL(head + rename);
        }
        if (!actions.empty()) {
            output.addAlterSQL(head + actions);
        }
    }
    CSTypeBaseSQLGenerator_PGSQL::obtainAlterSQLs(newObject, oldObject, changed, nested, output);
}

void CSTypeEnumSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& set,
                                                    const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMTypeEnum_PGSQL>(object);
    if (type == nullptr) {
        return;
    }
    std::string sql = "CREATE TYPE ";
    if (has(set, 0)) {
        sql += schemaPrefix(obtainSchemaName(holder)) + quote(type->name);
    }
    sql += " AS ENUM (";
    if (has(set, CMTypeEnum_PGSQL::PropLabels)) {
        std::vector<std::string> labels;
        for (const std::string& label : type->getLabels()) {
            labels.push_back(literal(label));
        }
        sql += "\n" + joinLines(labels);
    }
    output.addCreateSQL(sql + ")");
}

void CSTypeEnumSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                   const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMTypeEnum_PGSQL>(newObject);
    if (type == nullptr) {
        return;
    }
    if (has(changed, CMTypeEnum_PGSQL::PropLabels) && !type->getLabels().empty()) {
        const auto* old = asKind<CMTypeEnum_PGSQL>(oldObject);
        static const CMStringList none;
        const std::vector<std::string>& before = (old != nullptr ? old->getLabels() : none).values();
        const std::vector<std::string>& after = type->getLabels().values();
        const std::string head =
            "ALTER TYPE " + schemaPrefix(obtainSchemaName(oldObject)) + quote(type->name) + " ADD VALUE ";
        std::size_t matched = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (matched < before.size() && after[i] == before[matched]) {
                ++matched;
                continue;
            }
            std::string sql = head + literal(after[i]);
            if (!before.empty()) {
                sql += matched > 0 ? " AFTER " + literal(after[i - 1]) : " BEFORE " + literal(before.front());
            }
            output.addAlterSQL(sql);
        }
    }
    if (has(changed, 3)) {
        writeOwner(newObject, type->name, type->owner, output);
    }
    if (has(changed, 6)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSTypeRangeSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& set,
                                                     const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMTypeRange_PGSQL>(object);
    if (type == nullptr) {
        return;
    }
    std::vector<std::string> lines{"SUBTYPE = " + reference(set, 37, type->subtypeSchema, type->subtype)};
    if (has(set, 40)) {
        lines.push_back("SUBTYPE_OPCLASS = " +
                        reference(set, 39, type->subtypeOperatorClassSchema, type->subtypeOperatorClass));
    }
    if (has(set, 42)) {
        lines.push_back("COLLATION = " + reference(set, 41, type->collationSchema, type->collation));
    }
    if (has(set, 44)) {
        lines.push_back("CANONICAL = " + reference(set, 43, type->canonicalFunctionSchema, type->canonicalFunction));
    }
    if (has(set, 46)) {
        lines.push_back("SUBTYPE_DIFF = " +
                        reference(set, 45, type->subtypeDiffFunctionSchema, type->subtypeDiffFunction));
    }
    std::string sql = "CREATE TYPE ";
    if (has(set, 0)) {
        sql += schemaPrefix(obtainSchemaName(holder)) + quote(type->name);
    }
    output.addCreateSQL(sql + " AS RANGE (\n" + joinLines(lines) + ")");
}

void CSTypePseudoSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet&,
                                                      const CSNestedResults&, CMSQLs& output) {
    if (asKind<CMType_PGSQL>(object) != nullptr) {
        output.addCreateSQL("CREATE TYPE " + schemaPrefix(obtainSchemaName(holder)) + quote(object->name));
    }
}

void CSTypePseudoSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                     const CSNestedResults&, CMSQLs& output) {
    const auto* type = asKind<CMType_PGSQL>(newObject);
    if (type != nullptr && has(changed, 3)) {
        writeOwner(oldObject, type->name, type->owner, output);
    }
}
