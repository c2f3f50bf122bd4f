// The object services of the parts of a table: fields, indexes and their fields, primary keys, foreign keys,
// uniques, checks, excludes and their elements. They give new parts their starting values and name copies; the
// index takes part in find in database and is named like every relation, the field also guesses a column's type
// from its name. A copied field, key, check or element keeps its own name.
#pragma once

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/runtime/ICSFieldTypeGuesser.h"
#include "engine/session/services/CSTable_PGSQL.h"

// A part kind with the base naming, the shared serializer and starting values from `reset`.
template <class Model>
class CSPartService : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSPartService(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

    // The object must be of the kind; any other object is left alone.
    void prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) override {
        if (auto* part = dynamic_cast<Model*>(object)) reset(*part);
    }

protected:
    virtual void reset(Model& part) = 0;
};

class CSTableField_PGSQL final : public CSPartService<CMTableField_PGSQL>, public ICSFieldTypeGuesser {
public:
    using CSPartService::CSPartService;

    // Rules in order, case ignored: "int4" for names ending in ID, NO or NUM, holding NUMBER or QTY, or being AGE or
    // COUNT; "decimal" for names ending in COST, PRICE or SALARY; "float8" for names holding DISTANCE, HEIGHT,
    // LENGTH, SIZE, SPEED, WEIGHT or WIDTH; "date" for names holding DATE or TIME; "varchar" otherwise.
    std::string guessFieldType(const std::string& fieldName) override;
    // varchar 255, decimal 10; -1 for any other type.
    std::int32_t guessFieldLength(const std::string& typeName) override;
    // varchar 0, decimal 2; -1 for any other type.
    std::int32_t guessFieldScale(const std::string& typeName) override;

    static ICSFieldTypeGuesser* makeGuesser(ICSAppFactory* appFactory) { return new CSTableField_PGSQL(appFactory); }

protected:
    void reset(CMTableField_PGSQL& field) override;
};

class CSIndex_PGSQL final : public CSRelationNamer,
                            public CSSerializer,
                            public CSNewObjectValuePreparator,
                            public CSKindMatcher {
public:
    explicit CSIndex_PGSQL(ICSAppFactory* appFactory)
        : CSRelationNamer(appFactory), CSSerializer(appFactory), CSKindMatcher(appFactory) {}

    // Resets the index's own settings; its owner, page count and index fields stay.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // The index's name and comment and the names of its fields (result kind 39).
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;
};

class CSIndexField_PGSQL final : public CSPartService<CMIndexField_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMIndexField_PGSQL& field) override;
};

class CSPrimaryKey_PGSQL final : public CSPartService<CMPrimaryKey_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMPrimaryKey_PGSQL& key) override;
};

class CSUnique_PGSQL final : public CSPartService<CMUnique_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMUnique_PGSQL& unique) override;
};

class CSForeignKey_PGSQL final : public CSPartService<CMForeignKey_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMForeignKey_PGSQL& key) override;
};

class CSCheck_PGSQL final : public CSPartService<CMCheck_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMCheck_PGSQL& check) override;
};

class CSExclude_PGSQL final : public CSPartService<CMExclude_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMExclude_PGSQL& exclude) override;
};

class CSExcludeElement_PGSQL final : public CSPartService<CMExcludeElement_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMExcludeElement_PGSQL& element) override;
};
