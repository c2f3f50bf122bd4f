// The object services of triggers, rules, partitions and partition keys. A pasted trigger is named against the
// other triggers of its target table only; a partition is named like every relation; a copied rule or partition
// key keeps its name. The trigger writes its own description, with the name of its table.
#pragma once

#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/session/services/CSTableParts_PGSQL.h"

class CSTrigger_PGSQL final : public CSObjectNamer,
                              public CSSerializer,
                              public CSNewObjectValuePreparator,
                              public CSKindMatcher {
public:
    explicit CSTrigger_PGSQL(ICSAppFactory* appFactory)
        : CSObjectNamer(appFactory), CSSerializer(appFactory), CSKindMatcher(appFactory) {}

    // The triggers of the target table; nothing for a schema or any other container (a view).
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    std::int32_t collectServerNames(CSUsedNames& usedNames, CMBase* container) override;

    // {"Name", "TableName", "ObjectType"} in this order.
    COJson* serialize(CMBase* object) override;
    // A new trigger with name and table name; null when a member is missing or not a text, or the kind is not a
    // trigger.
    CMBase* deserialize(ICOJsonValue* value) override;

    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // The trigger's name and comment (result kind 43); the body is not searched.
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;
};

class CSRule_PGSQL final : public CSPartService<CMRule_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMRule_PGSQL& rule) override;
};

class CSTablePartitionKey_PGSQL final : public CSPartService<CMTablePartitionKey_PGSQL> {
public:
    using CSPartService::CSPartService;

protected:
    void reset(CMTablePartitionKey_PGSQL& key) override;
};

class CSPartition_PGSQL final : public CSRelationNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSPartition_PGSQL(ICSAppFactory* appFactory) : CSRelationNamer(appFactory), CSSerializer(appFactory) {}

    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};
