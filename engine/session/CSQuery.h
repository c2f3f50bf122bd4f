// The object services of saved queries: naming (every proposed name is free), serialization with the external mark,
// the find-in-database match over the name and the file, and the path of the query's file.
#pragma once

#include <string>

#include "engine/connections/CSObjectNamer.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/session/CSSerializer.h"

class CMQuery;

class CSQuery : public CSObjectNamer,
                public CSSerializer,
                public ICSObjectValuePreparator,
                public CSFindInDBMatcher,
                public CSObjectPathProvider {
public:
    explicit CSQuery(ICSAppFactory* appFactory);

    // A query needs no starting values.
    void prepareNewObject(CMBase*, std::int64_t) override {}
    void prepareDesignedObject(CMBase*, std::int64_t) override {}
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}

    // The shared description with "IsExternalQuery".
    COJson* serialize(CMBase* object) override;
    // Null (and nothing left behind) for a description of any other kind.
    CMBase* deserialize(ICOJsonValue* value) override;

    // Matches the name (kind 36) and the whole file (kind 37) when it holds 1 to 1,485,760 bytes; the result (kind
    // 35) counts the matched contents.
    CMFindInDBResult* matchQuery(CMQuery* query, const std::string& searchText, std::int32_t option,
                                 bool caseSensitive) override;
    // matchQuery for a saved query, null for any other object.
    CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                   bool caseSensitive) override;

    // The holder's folder joined with the query's name (one folder level, encoded) and ".sql", ".js" under a
    // document-database server; empty without a holder.
    std::string objectFilePath(CMQuery* query);

private:
    ICSAppFactory* m_queryAppFactory;
};
