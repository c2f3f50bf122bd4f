// The data-view preparer: the paging, navigation, sort, filter and mode rules of a data tab and the database work
// behind them (the page's SELECT, counting, fetching rows, column details, foreign-key lookups). A data tab's form
// makes one per operation and deletes it afterwards; everything lasting is in the tab's model.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMConnSession;
class CMContext;
class CMDataset;
class CMForeignKeyPath;
class CMProjections;
class CMSorts;
class CMTableViewForm;

// Every operation that answers a code answers 0 or an error number of the error centre. Operations that change
// the model do so under its write lock and fetch again (reload) outside it; requests that change nothing answer 0
// without fetching.
class ICSPrepareDataForm {
public:
    virtual ~ICSPrepareDataForm() = default;

    // The SELECT of the current page.
    virtual std::string obtainSelectSQL(CMTableViewForm* model) = 0;
    virtual std::int32_t databaseKind() = 0;
    // Shows the object; quick mode leaves large binary values on the server.
    virtual std::int32_t openObject(CMTableViewForm* model, CMBase* object, bool quickMode) = 0;
    // Shows the table a foreign key refers to (a lookup window); the model takes the path over.
    virtual std::int32_t openReference(CMTableViewForm* model, CMForeignKeyPath* path) = 0;
    virtual std::int32_t reloadPage(CMTableViewForm* model, bool notify) = 0;
    virtual std::int32_t obtainPageCount(CMTableViewForm* model, std::int32_t& pageCount) = 0;
    virtual std::int32_t firstPage(CMTableViewForm* model) = 0;
    virtual std::int32_t lastPage(CMTableViewForm* model) = 0;
    virtual std::int32_t nextPage(CMTableViewForm* model) = 0;
    virtual std::int32_t previousPage(CMTableViewForm* model) = 0;
    virtual std::int32_t goToPage(CMTableViewForm* model, std::int32_t page) = 0;
    virtual std::int32_t firstRecord(CMTableViewForm* model) = 0;
    virtual std::int32_t lastRecord(CMTableViewForm* model) = 0;
    virtual std::int32_t nextRecord(CMTableViewForm* model) = 0;
    virtual std::int32_t previousRecord(CMTableViewForm* model) = 0;
    // The record counted from 0 over all pages.
    virtual std::int32_t goToRecord(CMTableViewForm* model, std::int64_t record) = 0;
    virtual std::int32_t setLimit(CMTableViewForm* model, bool enabled, std::int32_t recordsPerPage) = 0;
    virtual std::int32_t setRecordsPerPage(CMTableViewForm* model, std::int32_t recordsPerPage) = 0;
    // Cells as SQL literal text; nothing is fetched again.
    virtual std::int32_t setRawMode(CMTableViewForm* model, bool raw) = 0;
    virtual std::int32_t applySort(CMTableViewForm* model, const std::string& fieldName, std::int32_t order) = 0;
    virtual std::int32_t applyFilter(CMTableViewForm* model) = 0;
    virtual std::int32_t clearFilters(CMTableViewForm* model) = 0;
    // Learns the server, names and version of the object; the database layers also open a session (when none is
    // given) and a connection over it.
    virtual std::int32_t captureContext(CMTableViewForm* model, CMBase* object, CMConnSession*& session) = 0;
    virtual std::int32_t executePage(CMTableViewForm* model, bool notify) = 0;
    // The dataset of the model's result, or null.
    virtual CMDataset* obtainResult(CMTableViewForm* model) = 0;
    virtual std::string obtainObjectName() = 0;
    // " WHERE …" of the filter conditions while the filter is applied, else empty.
    virtual std::string obtainFilterText(CMTableViewForm* model) = 0;
    virtual void obtainProjections(CMTableViewForm* model, CMProjections& projections) = 0;
    virtual void obtainSorts(CMTableViewForm* model, CMSorts& sorts) = 0;
    // The first row of the page, or -1 without paging.
    virtual std::int64_t obtainOffset(CMTableViewForm* model) = 0;
};

class ICSPrepareDataFormFactory : public ICSFactory {
public:
    // The PostgreSQL preparer for the table kinds (476 to 480), views (544) and materialized views (266); null for
    // any other type. Owned by the caller.
    virtual ICSPrepareDataForm* createPrepareDataForm(std::int32_t objectType, CMContext* context) = 0;
};
