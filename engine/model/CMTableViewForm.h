// CMTableViewForm: the whole lasting state of one open data tab of a table or view, or of one foreign-key lookup
// window: the object shown, the current page's result, the paging, sort, filter and mode settings, the session of an
// open manual transaction, and the nested lookup forms of the foreign-key columns.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"

class CMBase;
class CMConnSession;
class CMDataset;
class CMFilters;
class CMForeignKeyPath;
class CMReferenceTableViewForm;
class CMSQLResult;
class CMSorts;

class CMTableViewForm : public CMForm {
public:
    // How the form that owns the model gives a held session back: it ends an open transaction with a rollback and
    // returns the session to its pool. Sessions belong to their pool and are never deleted by the model.
    using SessionCloser = std::function<void(CMConnSession* session)>;

    CMTableViewForm();
    // Deletes the path, the result, the sorts, the filters and the nested lookup forms; a held session goes to the
    // session closer. The shown object is left alone.
    ~CMTableViewForm() override;
    CMTableViewForm(const CMTableViewForm&) = delete;
    CMTableViewForm& operator=(const CMTableViewForm&) = delete;

    // The model is never copied.
    CMTableViewForm* copy() const { return nullptr; }

    CMSorts* getSorts() const { return sorts_.get(); }
    CMFilters* getFilters() const { return filters_.get(); }
    CMForeignKeyPath* getForeignKeyPath() const { return foreignKeyPath_.get(); }
    // The model owns the path from then on; the one held before is deleted.
    void setForeignKeyPath(CMForeignKeyPath* path);
    // The nested lookup form of the column, or null.
    CMReferenceTableViewForm* foreignKeyFormAt(std::int32_t column) const;
    // The model owns the entry; one held before under the column is deleted.
    void setForeignKeyForm(std::int32_t column, CMReferenceTableViewForm* entry);
    void clearForeignKeyForms();
    bool hasForeignKeyForm(std::int32_t column) const { return foreignKeyForms_.count(column) != 0; }

    // The current page's result (owned) and its dataset, or null.
    CMDataset* dataset() const;
    // The rows received so far of the current result; 0 without one.
    std::uint64_t receivedRows() const;
    // The session's auto-commit flag (true without a session) and its in-transaction flag (false without one).
    bool sessionAutoCommit() const;
    bool sessionInTransaction() const;

    CMBase* object = nullptr;                 // 4: the table or view shown; not owned
    std::unique_ptr<CMSQLResult> result;      // 6, 19
    CMConnSession* session = nullptr;         // 13, 14: held while a manual transaction is open or a fetch runs
    SessionCloser sessionCloser;
    std::int32_t currentPage = 1;             // 0: counted from 1
    std::int32_t recordsPerPage = 1000;       // 1
    std::int32_t currentRow = 0;              // 2: within the page, from 0
    bool usePaging = true;                    // 3
    bool quickMode = false;                   // large binary values stay on the server
    bool sqlTextMode = false;                 // 18
    std::atomic<bool> stopRequested{false};   // 7: raised by the window while a fetch runs
    bool transactionsAvailable = true;        // 15
    bool hasPrimaryKey = false;               // 16
    bool filterActive = false;                // 9
    std::vector<std::string> filterProfileNames;  // 10
    std::string filterProfileName;            // 11
    std::string sql;                          // 20: the current page's SELECT

private:
    std::unique_ptr<CMForeignKeyPath> foreignKeyPath_;  // 5
    std::unique_ptr<CMSorts> sorts_;                    // 8
    std::unique_ptr<CMFilters> filters_;                // 12
    std::map<std::int32_t, std::unique_ptr<CMReferenceTableViewForm>> foreignKeyForms_;  // 17
};
