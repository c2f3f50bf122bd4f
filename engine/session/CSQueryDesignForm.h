// The query tab's engine form and its two helpers: the prepare form of saved queries and the file fetcher that
// lists a holder's query files as its saved queries. The form binds the tab's model to a saved query of the tree or
// to an outside file, checks and saves names, loads the text through the tab's callbacks, and stands between the
// tab and query execution and result editing.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/fetchers/CSFileFetcher.h"
#include "engine/session/CSDesignForm.h"
#include "engine/sqlexec/ICSExecuteQueryDesignForm.h"

class CMHolder;
class CMQuery;
class CMQueryDesignForm;

class ICSQueryDesignForm : public virtual ICSForm {
public:
    using ParameterValuesCallback =
        std::function<void(std::vector<std::string> names, std::vector<std::string>* values)>;
    using FileCallback = std::function<bool(const std::string& path, std::string& errorText)>;

    virtual void setSaveHolder(CMHolder* holder) = 0;
    virtual void setParameterValuesCallback(ParameterValuesCallback callback) = 0;
    virtual void addRow(CMDataset* dataset) = 0;
    virtual void deleteRow(CMDataset* dataset, std::int32_t row) = 0;
    virtual void updateValue(CMDataset* dataset, std::int32_t column, std::int32_t row, const char* bytes,
                             std::int64_t length) = 0;
    virtual void cancelCell(CMDataset* dataset, std::int32_t column, std::int32_t row) = 0;
    virtual void cancelAll(CMDataset* dataset) = 0;
    virtual std::int32_t postAll(CMDataset* dataset) = 0;
    virtual void movePriorRecord(CMDataset* dataset) = 0;
    virtual void moveNextRecord(CMDataset* dataset) = 0;
    virtual void moveFirstRecord(CMDataset* dataset) = 0;
    virtual void moveLastRecord(CMDataset* dataset) = 0;
    virtual void moveToRecord(CMDataset* dataset, std::int64_t record) = 0;
    virtual void goToPage(CMDataset* dataset, std::int32_t page) = 0;
    virtual void previousPage(CMDataset* dataset) = 0;
    virtual void nextPage(CMDataset* dataset) = 0;
    virtual void firstPage(CMDataset* dataset) = 0;
    virtual void lastPage(CMDataset* dataset) = 0;
    virtual void applyLimit(CMDataset* dataset, bool on, std::int64_t count) = 0;
    virtual void setLimit(CMDataset* dataset, std::int64_t count) = 0;
    virtual void setSaveCallback(FileCallback callback) = 0;
    virtual void setLoadCallback(FileCallback callback) = 0;
    virtual std::int32_t openExternalFile(const std::string& path) = 0;
};

class CSQueryDesignForm final : public CSDesignForm,
                                public virtual ICSExecuteQueryDesignForm,
                                public virtual ICSQueryDesignForm,
                                public CSDesignFormRecoverable {
public:
    // Form kind 77 of the design-form factory.
    static constexpr std::int32_t kFormKind = 77;
    // A query name that would leave its holder's folder.
    static constexpr char kInvalidQueryName[] = "Query names cannot contain \"/\" or NUL characters.";

    // The form owns the model.
    CSQueryDesignForm(ICSAppFactory* appFactory, CMContext* context, CMQueryDesignForm* model);
    ~CSQueryDesignForm() override;
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    CMQueryDesignForm* queryModel() const;

    std::int32_t open() override;
    std::int32_t close() override;
    std::int32_t fetch() override;
    std::int32_t save(bool newName, std::int32_t* state, std::int32_t* secondError) override;
    // 1 when the query can be saved under the name, 0 when it cannot.
    std::int32_t saveWithName(const std::string& name);

    using CSDesignForm::isNameAvailable;
    bool isNameAvailable(const std::string& name, CMBase* holder);
    std::int32_t saveToHolder(CMBase* holder, const std::string& name, std::int32_t* secondError);
    std::int32_t saveToFile(const std::string& path);
    // The query file of the name in the holder's folder (".js" for document servers, else ".sql").
    std::string queryFilePath(CMBase* holder, const std::string& name);

    void run() override;
    void explain() override;
    void stop() override;
    void setSaveHolder(CMHolder* holder) override;
    void setParameterValuesCallback(ParameterValuesCallback callback) override;
    void addRow(CMDataset* dataset) override;
    void deleteRow(CMDataset* dataset, std::int32_t row) override;
    void updateValue(CMDataset* dataset, std::int32_t column, std::int32_t row, const char* bytes,
                     std::int64_t length) override;
    void cancelCell(CMDataset* dataset, std::int32_t column, std::int32_t row) override;
    void cancelAll(CMDataset* dataset) override;
    std::int32_t postAll(CMDataset* dataset) override;
    void movePriorRecord(CMDataset* dataset) override;
    void moveNextRecord(CMDataset* dataset) override;
    void moveFirstRecord(CMDataset* dataset) override;
    void moveLastRecord(CMDataset* dataset) override;
    void moveToRecord(CMDataset* dataset, std::int64_t record) override;
    void goToPage(CMDataset* dataset, std::int32_t page) override;
    std::int64_t pageCount(CMDataset* dataset, std::int64_t limit) override;
    void previousPage(CMDataset* dataset) override;
    void nextPage(CMDataset* dataset) override;
    void firstPage(CMDataset* dataset) override;
    void lastPage(CMDataset* dataset) override;
    void applyLimit(CMDataset* dataset, bool on, std::int64_t count) override;
    void setLimit(CMDataset* dataset, std::int64_t count) override;
    void setSaveCallback(FileCallback callback) override;
    void setLoadCallback(FileCallback callback) override;
    std::int32_t openExternalFile(const std::string& path) override;

    // The held execution form, null before the first run (tests reach its chunk sizes through it).
    ICSExecuteQueryDesignForm* executionForm() const { return m_executionForm; }

private:
    CMQuery* workingQuery() const;
    // The held execution form, replaced when the target changed; null for targets no form serves.
    ICSExecuteQueryDesignForm* heldExecutionForm();
    // A short-lived execution form for one call.
    template <class Call>
    void withNewExecutionForm(Call&& call);
    template <class Call>
    auto withManipulateForm(CMDataset* dataset, Call&& call);
    void rememberRecent();
    // Binds the model to an outside query of the path (saved copy and working copy); the design mode and server
    // version are set only when asked.
    void bindOutsideFile(const std::string& path, bool setModeAndVersion);
    std::int32_t registerError(const std::string& message);

    // Guards the held execution form: a stop arrives from another thread while the run uses it.
    std::mutex m_executionFormLock;
    ICSExecuteQueryDesignForm* m_executionForm = nullptr;  // owned
};

class CSPrepareFormQueryDesign final : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    std::int32_t prepareNew(ICSForm* form, CMBase* parent) override;
    std::int32_t reprepareAfterSave(ICSForm* form, bool refresh) override;
    std::int32_t _fetchObjectDetails(ICSForm*, CMBase*) override { return 0; }
    CMBase* newObject(CMBase* parent) override;
    CMBase* obtainParentHolder(CMBase* object) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;
};

class CSQueryFetcher final : public CSFileFetcher {
public:
    using CSFileFetcher::CSFileFetcher;
    static ICSFileFetcher* make(ICSAppFactory* appFactory);

    std::int32_t fetchFiles(CMObject* holder) override;
    void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                             const std::string& path, const STDateTime& creation, const STDateTime& modification,
                             const STDateTime& access, std::int64_t size) override;
};
