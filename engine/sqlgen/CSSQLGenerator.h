// The shared bases of the DDL generators: name lookups, quoting, literals, comments and the one way to refuse an
// object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sqlgen/ICSSQLGenerator.h"

class ICSSQLHelper;
class ICSCommentSQLGeneratorFactory;
class CMKeyValuePair;
template <class T>
class COList;

// What every generator keeps: the application factory, the shared PostgreSQL SQL helper, the comment-generator
// factory, the server version and, when it was made with one, the generation parameter block. Nothing is owned.
class CSGeneratorCommon {
public:
    CSGeneratorCommon(ICSAppFactory* appFactory, CMSQLGenParam* param);
    CSGeneratorCommon(ICSAppFactory* appFactory, std::int64_t serverVersion);

    std::int64_t serverVersion() const { return m_serverVersion; }
    CMSQLGenParam* param() const { return m_param; }

    // The name between double quotes, inner double quotes doubled.
    std::string quote(const std::string& name) const;
    // The quoted schema, ".", the quoted name; the name alone when the schema is empty.
    std::string qualify(const std::string& schema, const std::string& name) const;
    // The quoted schema and "."; empty when the schema is empty.
    std::string schemaPrefix(const std::string& schema) const;
    // A string literal safe whatever the server's standard_conforming_strings says.
    std::string literal(const std::string& text) const;
    // The COMMENT ON statement of the object through the comment generator; nothing when there is none.
    void writeComment(CMBase* object, CMBase* context, CMSQLs& output) const;
    // "ALTER <kind> <quoted old name> RENAME TO <quoted name>" of an object named without schema.
    std::string renameStatement(const std::string& kind, const CMBase& object) const;
    // "ALTER <kind> <target> OWNER TO <quoted owner>".
    std::string ownerStatement(const std::string& kind, const std::string& target, const std::string& owner) const;
    // Whether the block says DROP statements cascade (never for generators made with the version alone).
    bool cascades() const;
    // The actions of an OPTIONS (...) change, one per line and joined by ",\n": ADD for each edited option the
    // stored list (may be null) lacks, SET for each whose value differs, then DROP for each stored option the
    // edited list lacks, in name order. Empty when nothing changed.
    std::string optionListChanges(const COList<CMKeyValuePair*>* stored, const COList<CMKeyValuePair*>& edited,
                                  bool caseSensitive) const;

    // Records why the object is not written and remembers the error-centre number.
    void refuse(const std::string& message);
    std::int32_t refusalNumber() const { return m_refusal; }

    // The name of the first schema met walking up from the object itself; empty when none.
    static std::string schemaAbove(const CMBase* object);
    // Each object's quoted name, qualified by the schema above it when there is one, joined by ", "; null objects
    // are skipped.
    std::string joinedNames(const std::vector<CMBase*>& objects) const;

protected:
    ICSAppFactory* m_appFactory;
    ICSSQLHelper* m_helper;
    ICSCommentSQLGeneratorFactory* m_commentFactory;
    std::int64_t m_serverVersion;
    CMSQLGenParam* m_param = nullptr;
    std::int32_t m_refusal = 0;
};

// Checked cast of a model object to the generator's own kind: null for a null object or one of another class.
template <class T>
T* asKind(CMBase* object) {
    return dynamic_cast<T*>(object);
}

class CSSQLGenerator : public ICSSQLGenerator, protected CSGeneratorCommon {
public:
    using CSGeneratorCommon::CSGeneratorCommon;

    // Each object's own DROP, in the vector's order.
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;
    std::string obtainSchemaName(const CMBase* object) const override;
    // The second object's chain first, then the first object's.
    std::string obtainSchemaName(const CMBase* first, const CMBase* second) const override;
    std::string obtainObjectName(const CMBase* first, const CMBase* second) const override;
    std::int32_t refusal() const override { return m_refusal; }

protected:
    // The objects' schema-qualified quoted names (each under its nearest schema), joined by ", ".
    std::string qualifiedNames(const std::vector<CMBase*>& objects) const;
    // The quoted name, after its quoted schema and "." when the schema's id is in the set and the schema is not
    // empty.
    std::string reference(const CSPropertySet& set, std::int32_t schemaId, const std::string& schema,
                          const std::string& name) const;
};

class CSNestedSQLGenerator : public ICSNestedSQLGenerator, protected CSGeneratorCommon {
public:
    using CSGeneratorCommon::CSGeneratorCommon;

    std::string obtainObjectName(const CMBase* newObject, const CMBase* oldObject) const override;
    std::int32_t refusal() const override { return m_refusal; }

protected:
    // The clauses every table constraint shares: RENAME CONSTRAINT from the old name (tag 3) and DROP CONSTRAINT,
    // cascading when the block says so (tag 4).
    void writeConstraintRename(const CMBase& constraint, CMSQLs& output) const;
    void writeConstraintDrop(const CMBase& constraint, CMSQLs& output) const;
    // The rename clause, then this generator's alterations when anything besides the name changed.
    void writeConstraintRenameThenAlter(const CMBase& constraint, CMBase* newObject, CMBase* oldObject,
                                        const CSPropertySet& changed, const CSNestedResults& nested, CMSQLs& output);
};

// Whether the id is in the set.
inline bool hasProperty(const CSPropertySet& set, std::int32_t id) { return set.count(id) != 0; }

// When both objects are given and of one object-type code, the second's name; else the first's; else empty.
std::string sqlGenObjectName(const CMBase* first, const CMBase* second);
