// The object service of PostgreSQL tables (codes 476 to 480), and the naming shared by every relation kind: tables,
// indexes, partitions, views and materialized views share one name space per schema, so a copy of any of them is
// named against all of them (and, from the server, against sequences and every other relation too).
#pragma once

#include "engine/session/services/CSObjectServices.h"

class CMSchema_PGSQL;
class ICSPropertyAccessor;

// The namer of relation kinds.
class CSRelationNamer : public CSObjectNamer {
public:
    explicit CSRelationNamer(ICSAppFactory* appFactory) : CSObjectNamer(appFactory) {}

    // The names of the schema's indexes, materialized views, tables and views, in this order, each list read under
    // the schema's read lock. A container outside any schema gives none.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // Every relation name of the schema on the server (pg_class by the schema's OID).
    std::int32_t collectServerNames(CSUsedNames& usedNames, CMBase* container) override;
};

// Find-in-database matching with the stops of a search: each text is matched unless the owner has stopped the
// search, and a result carries the count of its contents.
class CSKindMatcher : public CSFindInDBMatcher {
public:
    explicit CSKindMatcher(ICSAppFactory* appFactory) : CSFindInDBMatcher(appFactory) {}

protected:
    // A new result holding the object, its name and the result kind.
    static CMFindInDBResult* beginResult(CMObject* object, const std::string& name, std::int32_t resultKind);
    // Sets the count and answers the result, or deletes it and answers null when nothing matched.
    static CMFindInDBResult* finishResult(CMFindInDBResult* result);
    // One text: a name reports its first hit only (findAll false), a comment or body every hit.
    void matchOne(CMObject* object, const std::string& text, const std::string& searchTerm, std::int32_t mode,
                  bool caseSensitive, bool findAll, std::int32_t labelCode, CMFindInDBResult* result);
};

class CSTable_PGSQL : public CSRelationNamer,
                      public CSSerializer,
                      public CSNewObjectValuePreparator,
                      public CSKindMatcher,
                      public CSObjectSQLBuilder {
public:
    explicit CSTable_PGSQL(ICSAppFactory* appFactory);
    ~CSTable_PGSQL() override;

    // Resets the table's own properties; the sub-object lists, the access list, the options text and the
    // inheritance and partition flags keep their values.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // The table's name and comment, then the names and comments of its fields, indexes, foreign keys, triggers,
    // uniques, checks, excludes and rules (result kind 2).
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;

    // The statements that add the table's list of the property (primary key 17, foreign keys 18, uniques 19,
    // checks 20, excludes 21, rules 24) to the existing table: the alter from a copy without that list to the
    // table. Nothing for any other property.
    void obtainPropertySQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param, std::int32_t propertyId) override;
};
