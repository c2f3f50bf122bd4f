// The primary-key and unique-constraint generators.
#include "engine/sqlgen/CSKeyConstraintSQLGenerator_PGSQL.h"

#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSKeyConstraintSQLGenerator_PGSQL::CSKeyConstraintSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param,
                                                                     std::int32_t objectType, const char* keyword,
                                                                     bool commentNeedsNames)
    : CSNestedSQLGenerator(appFactory, param),
      m_objectType(objectType),
      m_keyword(keyword),
      m_commentNeedsNames(commentNeedsNames) {}

CSPrimaryKeySQLGenerator_PGSQL::CSPrimaryKeySQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSKeyConstraintSQLGenerator_PGSQL(appFactory, param, ObjectType::CMPrimaryKey_PGSQL, "PRIMARY KEY (", false) {}

CSUniqueSQLGenerator_PGSQL::CSUniqueSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSKeyConstraintSQLGenerator_PGSQL(appFactory, param, ObjectType::CMUnique_PGSQL, "UNIQUE (", true) {}

CMKeyConstraint_PGSQL* CSKeyConstraintSQLGenerator_PGSQL::ownKind(CMBase* object) const {
    auto* key = asKind<CMKeyConstraint_PGSQL>(object);
    return key != nullptr && key->getObjectType() == m_objectType ? key : nullptr;
}

std::string CSKeyConstraintSQLGenerator_PGSQL::buildKeyConstraintClause(const CMKeyConstraint_PGSQL& key,
                                                                        const CSPropertySet& properties) const {
    std::string clause;
    if ((m_param == nullptr || m_param->nameConstraints) && has(properties, 0)) {
        clause += "CONSTRAINT " + quote(key.name) + " ";
    }
    if (has(properties, 3) && key.fieldNames.count() > 0) {
        std::string columns;
        for (const std::string& column : key.fieldNames) {
            columns += (columns.empty() ? "" : ", ") + quote(column);
        }
        clause += m_keyword + columns + ")";
    }
    if (has(properties, 4)) {
        clause += " WITH (fillfactor=" + std::to_string(key.fillFactor) + ")";
    }
    if (has(properties, 5)) {
        clause += " USING INDEX TABLESPACE " + quote(key.tablespace);
    }
    if (has(properties, 7)) {
        clause += key.isDeferrable ? " DEFERRABLE" : " NOT DEFERRABLE";
    }
    if (has(properties, 8)) {
        clause += key.isDeferred ? " INITIALLY DEFERRED" : " INITIALLY IMMEDIATE";
    }
    return clause;
}

void CSKeyConstraintSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                            const CSNestedResults&, CMSQLs& output) {
    const CMKeyConstraint_PGSQL* key = ownKind(object);
    const std::string clause = key != nullptr ? buildKeyConstraintClause(*key, properties) : std::string();
    if (!clause.empty()) {
        output.addCreateSQLWithTag(clause, CMSQLs::kAdd);
    }
}

void CSKeyConstraintSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                     const CSNestedResults&, CMSQLs& output) {
    const CMKeyConstraint_PGSQL* key = ownKind(object);
    const std::string clause = key != nullptr ? buildKeyConstraintClause(*key, properties) : std::string();
    if (!clause.empty()) {
        output.addAlterSQLWithTag("ADD " + clause, CMSQLs::kAdd);
    }
}

void CSKeyConstraintSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                        const CSPropertySet& changed, const CSNestedResults&,
                                                        CMSQLs& output) {
    if (ownKind(newObject) == nullptr || !has(changed, 6)) {
        return;
    }
    if (m_commentNeedsNames && m_param != nullptr && !m_param->nameConstraints) {
        return;
    }
    writeComment(newObject, oldObject, output);
}

void CSKeyConstraintSQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject,
                                                        const CSPropertySet& changed, const CSNestedResults& nested,
                                                        CMSQLs& output) {
    const CMKeyConstraint_PGSQL* key = ownKind(newObject);
    if (key == nullptr) {
        return;
    }
    writeConstraintRenameThenAlter(*key, newObject, oldObject, changed, nested, output);
}

void CSKeyConstraintSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const CMKeyConstraint_PGSQL* key = ownKind(object);
    if (key != nullptr) {
        writeConstraintDrop(*key, output);
    }
}
