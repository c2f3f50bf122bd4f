// The data-view preparers: the base with the paging and navigation rules and the page's SELECT, the relational
// layer that runs it on a session and reads the rows, and the PostgreSQL preparer with quick view, json sorting,
// column details and foreign-key lookups; and their factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/datasets/ICSPrepareDataForm.h"

class CMServer;
class ICSConnActionFactory;
class ICSConnFactory;
class ICSConnRDBMS;
class ICSDatasetFactory;
class ICSDatasetHelperFactory;
class ICSFilterSQLProvider;
class ICSObjectConnActionFactory;
class ICSPropertyAccessorFactory;
class ICSSQLHelperFactory;

class CSPrepareDataForm : public virtual ICSPrepareDataForm {
public:
    CSPrepareDataForm(ICSAppFactory* appFactory, CMContext* context);
    ~CSPrepareDataForm() override;
    CSPrepareDataForm(const CSPrepareDataForm&) = delete;
    CSPrepareDataForm& operator=(const CSPrepareDataForm&) = delete;

    std::string obtainSelectSQL(CMTableViewForm* model) override;
    std::int32_t openObject(CMTableViewForm* model, CMBase* object, bool quickMode) override;
    std::int32_t openReference(CMTableViewForm* model, CMForeignKeyPath* path) override;
    std::int32_t reloadPage(CMTableViewForm* model, bool notify) override;
    std::int32_t obtainPageCount(CMTableViewForm* model, std::int32_t& pageCount) override;
    std::int32_t firstPage(CMTableViewForm* model) override;
    std::int32_t lastPage(CMTableViewForm* model) override;
    std::int32_t nextPage(CMTableViewForm* model) override;
    std::int32_t previousPage(CMTableViewForm* model) override;
    std::int32_t goToPage(CMTableViewForm* model, std::int32_t page) override;
    std::int32_t firstRecord(CMTableViewForm* model) override;
    std::int32_t lastRecord(CMTableViewForm* model) override;
    std::int32_t nextRecord(CMTableViewForm* model) override;
    std::int32_t previousRecord(CMTableViewForm* model) override;
    std::int32_t goToRecord(CMTableViewForm* model, std::int64_t record) override;
    std::int32_t setLimit(CMTableViewForm* model, bool enabled, std::int32_t recordsPerPage) override;
    std::int32_t setRecordsPerPage(CMTableViewForm* model, std::int32_t recordsPerPage) override;
    std::int32_t setRawMode(CMTableViewForm* model, bool raw) override;
    std::int32_t applySort(CMTableViewForm* model, const std::string& fieldName, std::int32_t order) override;
    std::int32_t applyFilter(CMTableViewForm* model) override;
    std::int32_t clearFilters(CMTableViewForm* model) override;
    std::int32_t captureContext(CMTableViewForm* model, CMBase* object, CMConnSession*& session) override;
    std::int32_t executePage(CMTableViewForm* model, bool notify) override;
    CMDataset* obtainResult(CMTableViewForm* model) override;
    std::string obtainObjectName() override { return m_objectName; }
    std::string obtainFilterText(CMTableViewForm* model) override;
    void obtainProjections(CMTableViewForm* model, CMProjections& projections) override;
    void obtainSorts(CMTableViewForm* model, CMSorts& sorts) override;
    std::int64_t obtainOffset(CMTableViewForm* model) override;

protected:
    void postEvent(const char* name, CMTableViewForm* model);
    // The server of the model's object, else of its foreign-key path.
    CMServer* serverOfModel(CMTableViewForm* model);

    ICSAppFactory* m_appFactory;
    ICSConnFactory* m_connFactory;
    ICSDatasetFactory* m_datasetFactory;
    ICSSQLHelperFactory* m_sqlHelperFactory;
    ICSPropertyAccessorFactory* m_accessorFactory;
    ICSObjectConnActionFactory* m_objectConnActionFactory;
    ICSConnActionFactory* m_connActionFactory;
    ICSDatasetHelperFactory* m_datasetHelperFactory;
    std::unique_ptr<ICSFilterSQLProvider> m_filterProvider;
    CMContext* m_context;
    CMServer* m_server = nullptr;
    std::string m_objectName;
    std::string m_schemaName;
    std::string m_databaseName;
    bool m_httpTunnel = false;
    std::int64_t m_serverVersion = 0;
    std::int32_t m_serverKind = 0;
};

class CSPrepareDataForm_RDBMS : public CSPrepareDataForm {
public:
    using CSPrepareDataForm::CSPrepareDataForm;
    ~CSPrepareDataForm_RDBMS() override;

    std::int32_t openReference(CMTableViewForm* model, CMForeignKeyPath* path) override;
    std::int32_t obtainPageCount(CMTableViewForm* model, std::int32_t& pageCount) override;
    std::int32_t captureContext(CMTableViewForm* model, CMBase* object, CMConnSession*& session) override;
    std::int32_t executePage(CMTableViewForm* model, bool notify) override;

    virtual std::int32_t openForeignKeySession(CMTableViewForm* model, CMForeignKeyPath* path,
                                               CMConnSession*& session);
    virtual void releaseForeignKeySession(CMForeignKeyPath* path, CMConnSession* session);
    virtual void markEditable(CMTableViewForm* model);
    virtual std::int32_t afterMetadataHook(CMTableViewForm* model);
    virtual std::int32_t loadTableMetadata(CMTableViewForm* model);
    virtual std::int32_t spareHook(CMTableViewForm* model);
    virtual std::int32_t fetchStructure(CMTableViewForm* model);
    virtual std::int32_t buildForeignKeyForms(CMTableViewForm* model);
    virtual std::string structureSQL();
    virtual void copyFieldDetails(CMTableViewForm* model, const CMDataset& fields);
    virtual void markPrimaryKey(CMTableViewForm* model);
    virtual void finishFilterProvider();

    std::int32_t prepareForeignKeyConnection(CMTableViewForm* model, CMForeignKeyPath* path, CMConnSession*& session);
    void releaseObjectConnection(CMBase* object, CMConnSession* session);
    void releaseForeignKeyConnection(CMForeignKeyPath* path, CMConnSession* session);

protected:
    // The object, the path and the model's session, read under the model's lock; the stop flag is cleared.
    struct Target {
        CMBase* object = nullptr;
        CMForeignKeyPath* path = nullptr;
        CMConnSession* modelSession = nullptr;
    };
    Target takeTarget(CMTableViewForm* model, bool clearStop);
    std::int32_t prepareTarget(CMTableViewForm* model, const Target& target, CMConnSession*& session);
    // Gives back what prepareTarget opened: the session only when the model held none.
    void releaseTarget(const Target& target, CMConnSession* session);
    std::string quoted(const std::string& name);

    std::unique_ptr<ICSConnRDBMS> m_connection;
};

class CSPrepareDataForm_PGSQL final : public CSPrepareDataForm_RDBMS {
public:
    using CSPrepareDataForm_RDBMS::CSPrepareDataForm_RDBMS;

    std::int32_t databaseKind() override { return 2; }
    std::int32_t openObject(CMTableViewForm* model, CMBase* object, bool quickMode) override;
    void obtainProjections(CMTableViewForm* model, CMProjections& projections) override;
    void obtainSorts(CMTableViewForm* model, CMSorts& sorts) override;
    std::int32_t openForeignKeySession(CMTableViewForm* model, CMForeignKeyPath* path,
                                       CMConnSession*& session) override;
    void markEditable(CMTableViewForm* model) override;
    std::int32_t loadTableMetadata(CMTableViewForm* model) override;
    std::int32_t buildForeignKeyForms(CMTableViewForm* model) override;
    void copyFieldDetails(CMTableViewForm* model, const CMDataset& fields) override;
    void markPrimaryKey(CMTableViewForm* model) override;
    std::int32_t executePage(CMTableViewForm* model, bool notify) override;

private:
    // The columns the quick view's SELECT reads as a stand-in marker.
    std::vector<std::string> m_markedColumns;
};

class CSPrepareDataFormFactory final : public ICSPrepareDataFormFactory {
public:
    explicit CSPrepareDataFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSPrepareDataForm* createPrepareDataForm(std::int32_t objectType, CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
