// The engine form of a data tab or foreign-key lookup window and its factory. Each operation makes the service that
// does the work (the data-view preparer, the manipulate-data form, the filter-profile service) for that one call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/datasets/ICSTableViewForm.h"
#include "engine/session/CSForm.h"

class CMConnSession;
class CMHolder;
class CMServer;
class ICSManipulateDataForm;
class ICSManipulateDataFormFactory;
class ICSPrepareDataForm;
class ICSPrepareDataFormFactory;
class ICSTableViewFilterProfileFactory;

class CSTableViewForm : public virtual ICSTableViewForm, public CSForm {
public:
    // The form owns the model; the context may be null (a nested lookup form).
    CSTableViewForm(ICSAppFactory* appFactory, CMContext* context, CMTableViewForm* model);
    ~CSTableViewForm() override;

    CMForm* getModel() override;
    std::int32_t open() override;
    std::int32_t close() override;

    std::int32_t applySort(const std::string& fieldName, std::int32_t direction) override;
    std::int32_t openTable(CMBase* object, bool quickMode) override;
    std::int32_t openForeignKeyLookup() override;
    std::int32_t refresh() override;
    void stop() override;
    std::int32_t firstPage() override;
    std::int32_t lastPage() override;
    std::int32_t nextPage() override;
    std::int32_t previousPage() override;
    std::int32_t goToPage(std::int32_t page) override;
    std::int32_t firstRow() override;
    std::int32_t lastRow() override;
    std::int32_t nextRow() override;
    std::int32_t previousRow() override;
    std::int32_t goToRow(std::int64_t row) override;
    std::int32_t setPaging(bool usePaging, std::int32_t recordsPerPage) override;
    std::int32_t setRecordsPerPage(std::int32_t recordsPerPage) override;
    std::int32_t applyFilter() override;
    std::int32_t clearFilter() override;
    std::int32_t saveFilterProfile(const std::string& name) override;
    std::int32_t loadFilterProfile(const std::string& name) override;
    std::int32_t deleteFilterProfile(const std::string& name) override;
    ICSTableViewForm* foreignKeyForm(std::int32_t column) override;
    std::int32_t setSQLTextMode(bool on) override;
    void addRow() override;
    void deleteRow(std::int32_t row) override;
    void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) override;
    void cancelCell(std::int32_t column, std::int32_t row) override;
    void cancelAll() override;
    std::int32_t postAll() override;
    std::int32_t beginTransaction() override;
    std::int32_t commitTransaction() override;
    std::int32_t rollbackTransaction() override;
    void queryTable() override;

    // The dataset of the model's result, or null.
    virtual CMDataset* currentDataset();

private:
    // The preparer for the shown object's type (with the lookup path's type as fallback unless objectOnly); null
    // when there is none.
    std::unique_ptr<ICSPrepareDataForm> preparer(bool objectOnly = false);
    // Runs one preparer operation; 0 when there is no preparer.
    template <class Operation>
    std::int32_t withPreparer(Operation&& operation, bool objectOnly = false);
    std::unique_ptr<ICSManipulateDataForm> manipulator();
    std::int32_t serverKind() const;
    // Ends an open transaction with a rollback and gives the session back to its pool.
    void giveBackSession(CMConnSession* session);
    std::int32_t endTransaction(bool commit);

    std::unique_ptr<CMTableViewForm> m_model;
    ICSPrepareDataFormFactory* m_prepareDataFormFactory;
    ICSManipulateDataFormFactory* m_manipulateDataFormFactory;
    ICSTableViewFilterProfileFactory* m_filterProfileFactory;
};

class CSTableViewFormFactory final : public ICSTableViewFormFactory {
public:
    explicit CSTableViewFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSTableViewForm* createTableViewForm(CMContext* context, CMTableViewForm* model) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
