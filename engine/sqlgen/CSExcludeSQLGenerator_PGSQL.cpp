// The exclusion constraint generator.
#include "engine/sqlgen/CSExcludeSQLGenerator_PGSQL.h"

#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/sqlgen/CSElementSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSExcludeSQLGenerator_PGSQL::CSExcludeSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param)
    : CSNestedSQLGenerator(appFactory, param) {}

bool CSExcludeSQLGenerator_PGSQL::namesConstraints() const { return m_param == nullptr || m_param->nameConstraints; }

std::optional<std::string> CSExcludeSQLGenerator_PGSQL::buildExcludeDefinition(const CMExclude_PGSQL& exclude,
                                                                               const CSPropertySet& properties,
                                                                               const CSNestedResults& nested) {
    const std::optional<std::string> buffering = bufferingWord(exclude.buffering);
    if (has(properties, 5) && !buffering) {
        refuse("The exclusion constraint \"" + exclude.name +
               "\" has an unknown buffering value: " + exclude.buffering);
        return std::nullopt;
    }
    std::string clause;
    if (namesConstraints() && has(properties, 0)) {
        clause += "CONSTRAINT " + quote(exclude.name) + " ";
    }
    clause += "EXCLUDE";
    const std::string method = indexMethodName(exclude.indexMethod);
    if (has(properties, 4) && !method.empty()) {
        clause += " USING " + method;
    }
    const auto elements = nested.find(3);
    if (has(properties, 3) && elements != nested.end() && elements->second != nullptr) {
        std::string list;
        for (const std::string& element : elements->second->createSQLs()) {
            list += element + ", ";
        }
        if (list.size() > 2) {
            list.resize(list.size() - 2);
        }
        if (!list.empty()) {
            clause += " (" + list + ")";
        }
    }
    std::string options;
    if (has(properties, 6)) {
        options += "fillfactor=" + std::to_string(exclude.fillFactor);
    }
    if (has(properties, 5)) {
        options += (options.empty() ? "" : ", ") + std::string("buffering=") + *buffering;
    }
    if (!options.empty()) {
        clause += " WITH (" + options + ")";
    }
    if (has(properties, 7)) {
        clause += " USING INDEX TABLESPACE " + quote(exclude.tablespace);
    }
    if (has(properties, 8)) {
        clause += " WHERE (" + exclude.predicate + ")";
    }
    if (has(properties, 9)) {
        clause += exclude.isDeferrable ? " DEFERRABLE" : " NOT DEFERRABLE";
    }
    if (has(properties, 10)) {
        clause += exclude.isDeferred ? " INITIALLY DEFERRED" : " INITIALLY IMMEDIATE";
    }
    return clause;
}

void CSExcludeSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                      const CSNestedResults& nested, CMSQLs& output) {
    const auto* exclude = asKind<CMExclude_PGSQL>(object);
    if (exclude == nullptr) {
        return;
    }
    if (const std::optional<std::string> clause = buildExcludeDefinition(*exclude, properties, nested)) {
        output.addCreateSQLWithTag(*clause, CMSQLs::kAdd);
    }
}

void CSExcludeSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                               const CSNestedResults& nested, CMSQLs& output) {
    const auto* exclude = asKind<CMExclude_PGSQL>(object);
    if (exclude == nullptr) {
        return;
    }
    if (const std::optional<std::string> clause = buildExcludeDefinition(*exclude, properties, nested)) {
        output.addAlterSQLWithTag("ADD " + *clause, CMSQLs::kAdd);
    }
}

void CSExcludeSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                  const CSNestedResults&, CMSQLs& output) {
    if (asKind<CMExclude_PGSQL>(newObject) != nullptr && namesConstraints() && has(changed, 11)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSExcludeSQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                                  const CSNestedResults& nested, CMSQLs& output) {
    const auto* exclude = asKind<CMExclude_PGSQL>(newObject);
    if (exclude == nullptr) {
        return;
    }
    writeConstraintRenameThenAlter(*exclude, newObject, oldObject, changed, nested, output);
}

void CSExcludeSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* exclude = asKind<CMExclude_PGSQL>(object);
    if (exclude != nullptr) {
        writeConstraintDrop(*exclude, output);
    }
}
