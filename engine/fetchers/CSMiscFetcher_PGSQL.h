// The PostgreSQL misc-information answerer: the pick lists of the designers, the privilege manager, the object
// browser and the tool windows. A request first reads the server into the model when its kind's rule says so
// (object lists through the catalog fetchers, catalog lists into the database's and the views' caches) and then
// builds its list from the model; the fixed lists are built in code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher.h"

class CMCatalog_PGSQL;
class CMSchema_PGSQL;
class CMServer_PGSQL;
class ICSDataset;
class ICSPropertyAccessor;

class CSMiscFetcher_PGSQL : public CSMiscFetcher {
public:
    using CSMiscFetcher::CSMiscFetcher;
    ~CSMiscFetcher_PGSQL() override = default;

    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    bool needsFetch(CMMiscInfo kind, bool refresh, bool cached) override;
    std::int32_t fetchToCache(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;

    // Object-name lists.
    std::int32_t fetchToCache_Catalog(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_ForeignServer(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Group(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Language(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_MaterializedView(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Owner(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Schema(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Sequence(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Table(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Tablespace(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_View(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    // The five saved-profile kinds share one reading.
    std::int32_t fetchToCache_Profile(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t obtainFromCache_Catalog(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                         CSMiscResultList& list);
    std::int32_t obtainFromCache_ForeignServer(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                               CSMiscResultList& list);
    std::int32_t obtainFromCache_Group(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                       CSMiscResultList& list);
    std::int32_t obtainFromCache_Language(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                          CSMiscResultList& list);
    std::int32_t obtainFromCache_MaterializedView(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                  CSMiscResultList& list);
    std::int32_t obtainFromCache_Owner(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                       CSMiscResultList& list);
    std::int32_t obtainFromCache_Schema(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                        CSMiscResultList& list);
    std::int32_t obtainFromCache_Sequence(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                          CSMiscResultList& list);
    std::int32_t obtainFromCache_Table(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                       CSMiscResultList& list);
    std::int32_t obtainFromCache_Tablespace(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                            CSMiscResultList& list);
    std::int32_t obtainFromCache_View(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                      CSMiscResultList& list);
    std::int32_t obtainFromCache_Profile(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                         CSMiscResultList& list);

    // Catalog lists kept by the database.
    std::int32_t fetchToCache_Collation(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_ForeignDataWrapper(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_OperatorFamily(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Type(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t obtainFromCache_Collation(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                           CSMiscResultList& list);
    std::int32_t obtainFromCache_ForeignDataWrapper(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                    CSMiscResultList& list);
    std::int32_t obtainFromCache_OperatorFamily(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                CSMiscResultList& list);
    std::int32_t obtainFromCache_Type(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                      CSMiscResultList& list);

    // Column lists.
    std::int32_t fetchToCache_MaterializedViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_ViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_TableField(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t obtainFromCache_MaterializedViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                       CSMiscResultList& list);
    std::int32_t obtainFromCache_ViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                           CSMiscResultList& list);
    std::int32_t obtainFromCache_TableField(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                            CSMiscResultList& list);

    // Routine and operator lists.
    std::int32_t fetchToCache_Function(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_SchemaFunction(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_Operator(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t fetchToCache_OperatorClass(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    std::int32_t obtainFromCache_Function(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                          CSMiscResultList& list);
    std::int32_t obtainFromCache_SchemaFunction(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                CSMiscResultList& list);
    std::int32_t obtainFromCache_Operator(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                          CSMiscResultList& list);
    std::int32_t obtainFromCache_OperatorClass(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                               CSMiscResultList& list);

    // The statements of the catalog lists, as they are sent.
    static std::string collationStatement();
    static std::string foreignDataWrapperStatement();
    static std::string operatorFamilyStatement();
    static std::string typeStatement();
    // Names go into the statements escaped; `viewName` empty: every view of the schema.
    std::string materializedViewFieldStatement(const std::string& schemaName, const std::string& viewName);
    std::string viewFieldStatement(const std::string& schemaName, const std::string& viewName);
    // The index-method code of an access method's name; 0 for a name the system does not know.
    static std::int32_t indexMethodCode(const std::string& accessMethod);

private:
    using Accessor = std::unique_ptr<ICSPropertyAccessor>;
    // Runs the catalog fetcher of the object type on the container; 0 or its error number.
    std::int32_t fetchObjectsOf(CMBase* container, std::int32_t objectType, int scope, int detailLevel);
    // Fetches the kind in every schema of the database that the model holds, one schema at a time.
    std::int32_t fetchEverySchema(CMCatalog_PGSQL* database, std::int32_t objectType);
    Accessor accessorOf(CMObject* object);
    // The database named (the request object's own for an empty name), and a schema of a database by name.
    CMCatalog_PGSQL* databaseNamed(CMBase* object, const char* catalogName);
    CMSchema_PGSQL* schemaNamed(CMCatalog_PGSQL* database, const std::string& schemaName);
    // The schema a list is built from: the named one, or the request object's schema when no name is given.
    CMSchema_PGSQL* listedSchema(CMBase* object, const char* catalogName, const std::string& schemaName);
    // A schema for the request: the object's own schema when its name is exactly `schemaName`, else the one of that
    // name in the object's database.
    CMSchema_PGSQL* schemaOfRequest(CMBase* object, const std::string& schemaName);
    // Appends (text, handle) for every child in the holder's list that `keep` accepts (both read under the
    // child's lock); the text is the child's name unless `text` is given.
    void appendChildren(CMObject* holder, std::int32_t listId, CSMiscResultList& list,
                        const std::function<bool(CMBase*, ICSPropertyAccessor&)>& keep,
                        const std::function<std::string(ICSPropertyAccessor&)>& text = nullptr);
    // The names of the holder's list (system items left out when asked), the default item when asked, sorted.
    void appendNames(CMObject* holder, std::int32_t listId, CSMiscResultList& list, bool dropSystemItems,
                     bool defaultItem, std::int64_t defaultValue = 0);
    bool isListEmpty(CMObject* holder, std::int32_t listId);
    std::int32_t fetchViewColumns(CMBase* object, CMMiscInfo kind, STMiscParams* params);
    void obtainViewColumns(CMBase* object, CMMiscInfo kind, STMiscParams* params, CSMiscResultList& list);
    // Runs a catalog statement into a database cache: `fill` gets the dataset's rows under the database's write lock.
    std::int32_t fillDatabaseCache(CMBase* object, const std::string& statement,
                                   const std::function<void(CMCatalog_PGSQL&, ICSDataset&, CMDataset::RowList&)>& fill);
};
