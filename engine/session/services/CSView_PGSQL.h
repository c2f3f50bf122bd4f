// The object services of views and materialized views: named like every relation of the schema, started with
// their default values, and searched by name, definition and comment.
#pragma once

#include "engine/session/services/CSTable_PGSQL.h"

class CSView_PGSQL final : public CSRelationNamer,
                           public CSSerializer,
                           public CSNewObjectValuePreparator,
                           public CSKindMatcher {
public:
    explicit CSView_PGSQL(ICSAppFactory* appFactory)
        : CSRelationNamer(appFactory), CSSerializer(appFactory), CSKindMatcher(appFactory) {}

    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // Name, definition and comment (result kind 23).
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;
};

class CSMaterializedView_PGSQL final : public CSRelationNamer,
                                       public CSSerializer,
                                       public CSNewObjectValuePreparator,
                                       public CSKindMatcher {
public:
    explicit CSMaterializedView_PGSQL(ICSAppFactory* appFactory)
        : CSRelationNamer(appFactory), CSSerializer(appFactory), CSKindMatcher(appFactory) {}

    // A new materialized view is populated.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // Name, definition and comment (result kind 51).
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;
};
