// CMDataset: one result set in memory: its fields, its rows, the map of rows with pending edits and the settings
// every reader of the rows needs. A plain model object; the dataset services fill, read and edit it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/model/CMDatasetField.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/COList.h"

class CMDataset : public CMObject, public ICOCopy {
public:
    using FieldList = COList<CMDatasetField*>;
    using RowList = COList<CMDatasetRow*>;
    // Rows with pending edits by their position in the row list; the entries do not own the rows.
    using ChangeMap = std::map<std::uint32_t, CMDatasetRow*>;
    using RowComparison = RowList::Comparison;

    explicit CMDataset(std::int32_t objectType);
    CMDataset(std::int32_t objectType, std::int64_t serverVersion);
    // A code page of 0 is kept as 65001.
    CMDataset(std::int32_t objectType, std::int64_t serverVersion, std::int32_t codePage);
    CMDataset(const CMDataset&) = delete;
    CMDataset& operator=(const CMDataset&) = delete;
    ~CMDataset() override;

    // Per-field details for the services; no dataset of this system has any.
    virtual void* fieldDetail(CMDatasetField* field);
    // Fields, rows and flags; the server version stays 0 and the change map empty.
    CMDataset* copy() const override;

    FieldList& getFields() { return fields_; }
    const FieldList& getFields() const { return fields_; }
    RowList& getRows() { return rows_; }
    const RowList& getRows() const { return rows_; }
    ChangeMap& getChangedRows() { return changedRows_; }
    const ChangeMap& getChangedRows() const { return changedRows_; }

    // The dataset owns what it is handed; null is ignored.
    void addField(CMDatasetField* field);
    // Before the position, or appended when the index is not below the field count.
    void insertField(CMDatasetField* field, std::int32_t index);
    void removeFieldAt(std::int32_t index);
    // The field and the cell at the same position of every row.
    void removeColumnAt(std::int32_t index);
    void addRow(CMDatasetRow* row);
    // Before the position; an index past the end (or negative) appends.
    void insertRow(CMDatasetRow* row, std::int32_t index);
    // Takes the row out of the list and deletes it. A row the list does not hold is left alone: it stays its
    // holder's (it may belong to another dataset). True when the row was found and deleted.
    bool removeRow(CMDatasetRow* row);

    // The first field whose name is byte for byte the text.
    CMDatasetField* findField(const std::string& name) const;
    CMDatasetFieldType fieldTypeByName(const std::string& name) const;
    // 0 out of range; 7 for every field while the SQL-text mode is on.
    CMDatasetFieldType fieldTypeAt(std::int32_t index) const;
    void* fieldDetailAt(std::int32_t index);
    // The field at the index, null out of range.
    CMDatasetField* fieldAt(std::int32_t index) const;
    // The row at the index, null out of range.
    CMDatasetRow* rowAt(std::int32_t index) const;
    void sortRows(const RowComparison& comparison);

    std::int32_t codePage = 65001;
    std::int64_t serverVersion = 0;
    bool sqlTextMode = false;
    bool editable = false;
    // The dataset's parent as its maker hands it in (an opaque 64-bit value).
    std::int64_t parent = 0;

private:
    void renumberFrom(std::uint64_t position);

    FieldList fields_;
    RowList rows_;
    ChangeMap changedRows_;
};

class CMDataset_PGSQL : public CMDataset {
public:
    CMDataset_PGSQL();
    explicit CMDataset_PGSQL(std::int64_t serverVersion);
    CMDataset_PGSQL(std::int64_t serverVersion, std::int32_t codePage);

protected:
    CMDataset_PGSQL(std::int32_t objectType, std::int64_t serverVersion, std::int32_t codePage);
};

class CMDataset_PGSQL_HTTP : public CMDataset_PGSQL {
public:
    CMDataset_PGSQL_HTTP();
    explicit CMDataset_PGSQL_HTTP(std::int64_t serverVersion);
    CMDataset_PGSQL_HTTP(std::int64_t serverVersion, std::int32_t codePage);
};

class CMDataset_ODBC : public CMDataset {
public:
    CMDataset_ODBC();
    explicit CMDataset_ODBC(std::int64_t serverVersion);
    CMDataset_ODBC(std::int64_t serverVersion, std::int32_t codePage);
};
