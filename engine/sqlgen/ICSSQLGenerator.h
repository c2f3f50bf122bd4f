// The DDL generators: top-level generators write the statements of a whole object (CREATE, ALTER, RENAME, DROP),
// nested generators the clauses of a part of an object inside or against its parent's statements. Both write into
// a CMSQLs and never read the server; what they need is in the model objects, the set of property ids to write and
// the generation parameter block.
//
// Generators report nothing through their operations. When one meets a value it must not write as stored (a word
// outside its allowed set), it refuses the object: nothing is appended for it, and `refusal` answers the number of
// an error-centre entry that says why. Callers check `refusal` after each operation.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLs;
class CMSQLGenParam;

using CSPropertySet = std::set<std::int32_t>;
// What the nested generators of a child list wrote, by the property id of that list. Owned by the caller.
using CSNestedResults = std::map<std::int32_t, CMSQLs*>;

class ICSSQLGenerator {
public:
    virtual ~ICSSQLGenerator() = default;
    virtual void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                                  const CSNestedResults& nested, CMSQLs& output) = 0;
    virtual void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                 const CSNestedResults& nested, CMSQLs& output) = 0;
    virtual void obtainRenameSQL(CMBase* object, CMSQLs& output) = 0;
    virtual void obtainDropSQL(CMBase* object, CMSQLs& output) = 0;
    virtual void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) = 0;
    virtual std::string obtainSchemaName(const CMBase* object) const = 0;
    virtual std::string obtainSchemaName(const CMBase* first, const CMBase* second) const = 0;
    virtual std::string obtainObjectName(const CMBase* first, const CMBase* second) const = 0;
    // The error-centre number of the last refused object, 0 when nothing was refused.
    virtual std::int32_t refusal() const = 0;
};

class ICSNestedSQLGenerator {
public:
    virtual ~ICSNestedSQLGenerator() = default;
    // The part's clause inside its parent's CREATE; the target is only a place whose schema a kind may use.
    virtual void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                                     const CSNestedResults& nested, CMSQLs& output) = 0;
    // The clause that adds the part to an existing parent.
    virtual void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                              const CSNestedResults& nested, CMSQLs& output) = 0;
    virtual void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                 const CSNestedResults& nested, CMSQLs& output) = 0;
    virtual void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                                 const CSNestedResults& nested, CMSQLs& output) = 0;
    virtual void obtainDropSQL(CMBase* object, CMSQLs& output) = 0;
    virtual std::string obtainObjectName(const CMBase* newObject, const CMBase* oldObject) const = 0;
    virtual std::int32_t refusal() const = 0;
};

// Generators by object-type code; null for a code without one. The caller owns the generator; the block must
// outlive it.
class ICSSQLGeneratorFactory : public ICSFactory {
public:
    virtual ICSSQLGenerator* create(CMSQLGenParam* param, std::int32_t objectType) = 0;
};

class ICSNestedSQLGeneratorFactory : public ICSFactory {
public:
    virtual ICSNestedSQLGenerator* create(CMSQLGenParam* param, std::int32_t objectType) = 0;
};
