// The engine form of a data tab or foreign-key lookup window, as the windows and the preparers see it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;
class CMDataset;
class CMTableViewForm;

class ICSSortDataForm : public virtual ICSForm {
public:
    virtual std::int32_t applySort(const std::string& fieldName, std::int32_t direction) = 0;
};

// Codes are 0 or an error number of the error centre.
class ICSTableViewForm : public virtual ICSSortDataForm {
public:
    virtual std::int32_t openTable(CMBase* object, bool quickMode) = 0;
    virtual std::int32_t openForeignKeyLookup() = 0;
    virtual std::int32_t refresh() = 0;
    // Called from the window while a fetch runs.
    virtual void stop() = 0;
    virtual std::int32_t firstPage() = 0;
    virtual std::int32_t lastPage() = 0;
    virtual std::int32_t nextPage() = 0;
    virtual std::int32_t previousPage() = 0;
    virtual std::int32_t goToPage(std::int32_t page) = 0;
    virtual std::int32_t firstRow() = 0;
    virtual std::int32_t lastRow() = 0;
    virtual std::int32_t nextRow() = 0;
    virtual std::int32_t previousRow() = 0;
    virtual std::int32_t goToRow(std::int64_t row) = 0;
    virtual std::int32_t setPaging(bool usePaging, std::int32_t recordsPerPage) = 0;
    virtual std::int32_t setRecordsPerPage(std::int32_t recordsPerPage) = 0;
    virtual std::int32_t applyFilter() = 0;
    virtual std::int32_t clearFilter() = 0;
    virtual std::int32_t saveFilterProfile(const std::string& name) = 0;
    virtual std::int32_t loadFilterProfile(const std::string& name) = 0;
    virtual std::int32_t deleteFilterProfile(const std::string& name) = 0;
    // The nested lookup form of the column, or null.
    virtual ICSTableViewForm* foreignKeyForm(std::int32_t column) = 0;
    virtual std::int32_t setSQLTextMode(bool on) = 0;
    virtual void addRow() = 0;
    virtual void deleteRow(std::int32_t row) = 0;
    virtual void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) = 0;
    virtual void cancelCell(std::int32_t column, std::int32_t row) = 0;
    virtual void cancelAll() = 0;
    virtual std::int32_t postAll() = 0;
    virtual std::int32_t beginTransaction() = 0;
    virtual std::int32_t commitTransaction() = 0;
    virtual std::int32_t rollbackTransaction() = 0;
    // Opens a query tab reading the shown table.
    virtual void queryTable() = 0;
};

class ICSTableViewFormFactory : public ICSFactory {
public:
    // The form owns the model from then on; the context may be null (nested lookup forms).
    virtual ICSTableViewForm* createTableViewForm(CMContext* context, CMTableViewForm* model) = 0;
};
