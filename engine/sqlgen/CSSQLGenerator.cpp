// The shared bases of the DDL generators.
#include "engine/sqlgen/CSSQLGenerator.h"

#include <cctype>
#include <map>

#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/sqlgen/CSCommentSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

ICSSQLHelper* sharedHelper(ICSAppFactory* appFactory) {
    return appFactory->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);
}

}  // namespace

CSGeneratorCommon::CSGeneratorCommon(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSGeneratorCommon(appFactory, param != nullptr ? static_cast<std::int64_t>(param->serverVersionNumber) : 0) {
    m_param = param;
}

CSGeneratorCommon::CSGeneratorCommon(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : m_appFactory(appFactory),
      m_helper(sharedHelper(appFactory)),
      m_commentFactory(appFactory->getCommentSQLGeneratorFactory()),
      m_serverVersion(serverVersion) {}

std::string CSGeneratorCommon::quote(const std::string& name) const {
    return m_helper->quoteIdentifier(name, static_cast<int>(m_serverVersion));
}

std::string CSGeneratorCommon::qualify(const std::string& schema, const std::string& name) const {
    return schema.empty() ? quote(name) : quote(schema) + "." + quote(name);
}

std::string CSGeneratorCommon::schemaPrefix(const std::string& schema) const {
    return schema.empty() ? std::string() : quote(schema) + ".";
}

std::string CSGeneratorCommon::literal(const std::string& text) const {
    return quoteStringLiteral_PGSQL(text, static_cast<int>(m_serverVersion));
}

void CSGeneratorCommon::writeComment(CMBase* object, CMBase* context, CMSQLs& output) const {
    if (m_commentFactory == nullptr) {
        return;
    }
    ICSCommentSQLGenerator* generator =
        m_commentFactory->createCommentSQLGenerator(DatabaseType::PostgreSQL, m_serverVersion);
    if (generator != nullptr) {
        generator->obtainCommentSQL(object, context, output);
        delete generator;
    }
}

std::string CSGeneratorCommon::renameStatement(const std::string& kind, const CMBase& object) const {
    return "ALTER " + kind + " " + quote(object.oldName) + " RENAME TO " + quote(object.name);
}

std::string CSGeneratorCommon::ownerStatement(const std::string& kind, const std::string& target,
                                              const std::string& owner) const {
    return "ALTER " + kind + " " + target + " OWNER TO " + quote(owner);
}

bool CSGeneratorCommon::cascades() const { return m_param != nullptr && m_param->dropCascade; }

std::string CSGeneratorCommon::optionListChanges(const COList<CMKeyValuePair*>* stored,
                                                 const COList<CMKeyValuePair*>& edited, bool caseSensitive) const {
    auto sameValue = [caseSensitive](const std::string& a, const std::string& b) {
        if (caseSensitive || a.size() != b.size()) {
            return a == b;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    };
    std::map<std::string, std::string> before;
    if (stored != nullptr) {
        for (const CMKeyValuePair* option : *stored) {
            before[option->key] = option->value;
        }
    }
    std::string text;
    for (const CMKeyValuePair* option : edited) {
        const auto found = before.find(option->key);
        if (found == before.end()) {
            text += "ADD " + quote(option->key) + " " + literal(option->value) + ",\n";
            continue;
        }
        if (!sameValue(found->second, option->value)) {
            text += "SET " + quote(option->key) + " " + literal(option->value) + ",\n";
        }
        before.erase(found);
    }
    for (const auto& dropped : before) {
        text += "DROP " + quote(dropped.first) + ",\n";
    }
    if (!text.empty()) {
        text.resize(text.size() - 2);
    }
    return text;
}

void CSGeneratorCommon::refuse(const std::string& message) {
    m_refusal = m_appFactory->getErrorCenterFactory()->getShared()->addError("", message);
}

std::string CSGeneratorCommon::schemaAbove(const CMBase* object) {
    const CMSchema* schema = findAncestorOfType<CMSchema>(object);
    return schema != nullptr ? schema->name : std::string();
}

std::string CSGeneratorCommon::joinedNames(const std::vector<CMBase*>& objects) const {
    std::string names;
    for (const CMBase* object : objects) {
        if (object != nullptr) {
            names += (names.empty() ? "" : ", ") + qualify(schemaAbove(object), object->name);
        }
    }
    return names;
}

void CSSQLGenerator::obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) {
    for (CMBase* object : objects) {
        obtainDropSQL(object, output);
    }
}

std::string CSSQLGenerator::qualifiedNames(const std::vector<CMBase*>& objects) const {
    std::string names;
    for (const CMBase* object : objects) {
        if (object != nullptr) {
            names += (names.empty() ? "" : ", ") + qualify(schemaAbove(object), object->name);
        }
    }
    return names;
}

std::string CSSQLGenerator::reference(const CSPropertySet& set, std::int32_t schemaId, const std::string& schema,
                                      const std::string& name) const {
    return (hasProperty(set, schemaId) ? schemaPrefix(schema) : std::string()) + quote(name);
}

std::string CSSQLGenerator::obtainSchemaName(const CMBase* object) const { return schemaAbove(object); }

std::string CSSQLGenerator::obtainSchemaName(const CMBase* first, const CMBase* second) const {
    if (second != nullptr && findAncestorOfType<CMSchema>(second) != nullptr) {
        return schemaAbove(second);
    }
    return schemaAbove(first);
}

std::string CSSQLGenerator::obtainObjectName(const CMBase* first, const CMBase* second) const {
    return sqlGenObjectName(first, second);
}

std::string CSNestedSQLGenerator::obtainObjectName(const CMBase* newObject, const CMBase* oldObject) const {
    return sqlGenObjectName(newObject, oldObject);
}

void CSNestedSQLGenerator::writeConstraintRename(const CMBase& constraint, CMSQLs& output) const {
    output.addAlterSQLWithTag("RENAME CONSTRAINT " + quote(constraint.oldName) + " TO " + quote(constraint.name),
                              CMSQLs::kRename);
}

void CSNestedSQLGenerator::writeConstraintDrop(const CMBase& constraint, CMSQLs& output) const {
    output.addDropSQLWithTag("DROP CONSTRAINT " + quote(constraint.name) + (cascades() ? " CASCADE" : ""),
                             CMSQLs::kDrop);
}

void CSNestedSQLGenerator::writeConstraintRenameThenAlter(const CMBase& constraint, CMBase* newObject,
                                                          CMBase* oldObject, const CSPropertySet& changed,
                                                          const CSNestedResults& nested, CMSQLs& output) {
    writeConstraintRename(constraint, output);
    if (changed.size() > (hasProperty(changed, 0) ? 1u : 0u)) {
        obtainAlterSQLs(newObject, oldObject, changed, nested, output);
    }
}

std::string sqlGenObjectName(const CMBase* first, const CMBase* second) {
    if (first != nullptr && second != nullptr && first->getObjectType() == second->getObjectType()) {
        return second->name;
    }
    if (first != nullptr) {
        return first->name;
    }
    return {};
}
