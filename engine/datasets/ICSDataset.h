// ICSDataset: the service over one CMDataset: fills it from a statement's result, reads and formats its cells, and
// keeps row edits in it. A service is a thin facade made per use by the dataset factory; every lasting state lives
// in the model, so services made one after another see the same rows and edits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/datasets/STDatasetSearch.h"
#include "engine/model/CMDataset.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/STDateTime.h"

class CMConnSession;
class CMObject;
class CMServerSettings;
class CMSQLResult;

// Every operation that takes an index or a field name answers its empty answer (empty text, 0, false, an empty
// date) when the index is out of range or no field has the name. Result codes are 0 or an error number of the
// error centre.
class ICSDataset {
public:
    virtual ~ICSDataset() = default;

    virtual std::int32_t fetchFields(CMSQLResult* result) = 0;
    // Appends up to `maximum` rows (0: no limit); `fetched` counts the rows this call added.
    virtual std::int32_t fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) = 0;
    virtual CMDataset::RowList& obtainRows() = 0;
    virtual CMDataset::FieldList& obtainFields() = 0;
    virtual CMDatasetField* findField(const std::string& name) = 0;
    virtual CMDataset* obtainDataset() = 0;
    virtual bool isFieldUpdatable(std::int32_t fieldIndex) = 0;
    virtual CMDatasetFieldType obtainFieldTypeByName(const std::string& name) = 0;
    virtual CMDatasetFieldType obtainFieldTypeAtIndex(std::int32_t fieldIndex) = 0;
    virtual void* obtainFieldDetailAtIndex(std::int32_t fieldIndex) = 0;
    // The name, with "(n)" added when n earlier fields have exactly the same name.
    virtual std::string obtainFieldNameAtIndex(std::int32_t fieldIndex) = 0;

    // The text the grid shows for the cell.
    virtual std::string obtainDisplayData(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::string obtainDisplayData(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    // The current value's bytes; the outputs stay as they were when the cell is not there.
    virtual void obtainRawData(CMDatasetRow* row, const std::string& fieldName, const unsigned char*& bytes,
                               std::uint64_t& length) = 0;
    virtual void obtainRawData(CMDatasetRow* row, std::int32_t fieldIndex, const unsigned char*& bytes,
                               std::uint64_t& length) = 0;
    virtual std::string obtainStringData(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::string obtainStringData(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual std::int32_t obtainInt(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::int32_t obtainInt(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual std::uint32_t obtainUInt(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::uint32_t obtainUInt(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual std::int64_t obtainInt64(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::int64_t obtainInt64(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual std::uint64_t obtainUInt64(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual std::uint64_t obtainUInt64(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual double obtainDouble(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual double obtainDouble(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual float obtainFloat(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual float obtainFloat(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual bool obtainBool(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual bool obtainBool(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual STDateTime obtainDateTime(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual STDateTime obtainDateTime(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual bool obtainDataIsNull(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual bool obtainDataIsNull(CMDatasetRow* row, std::int32_t fieldIndex) = 0;
    virtual bool obtainDataIsExist(CMDatasetRow* row, const std::string& fieldName) = 0;
    virtual bool obtainDataIsExist(CMDatasetRow* row, std::int32_t fieldIndex) = 0;

    // Row editing with change tracking.
    virtual void addRow() = 0;
    virtual void updateData(std::int32_t fieldIndex, std::int32_t rowIndex, const void* bytes,
                            std::uint64_t length) = 0;
    virtual void deleteRow(std::int32_t rowIndex) = 0;
    virtual void cancelCell(std::int32_t fieldIndex, std::int32_t rowIndex) = 0;
    virtual void cancelAll() = 0;
    virtual void removeRowAtIndex(std::int32_t rowIndex) = 0;
    virtual void removeRow(CMDatasetRow* row) = 0;
    virtual CMDatasetRowState obtainRowStatus(std::int32_t rowIndex) = 0;
    virtual bool obtainCellIsChanged(std::int32_t fieldIndex, std::int32_t rowIndex) = 0;
    virtual bool isCellEditable(std::int32_t fieldIndex, std::int32_t rowIndex) = 0;
    virtual bool isEditable() = 0;
    virtual bool isDatasetChanged() = 0;
    virtual void setSQLTextMode(bool on) = 0;

    // Search and replace over the cells (mode 0) or the column names (mode 1). Each posts its completion event with
    // the dataset as subject and the result record as user information, and answers the same result: a copy of the
    // request holding the first match found (row -1 when none) and the counts. Replacements are stored as edits.
    virtual STDatasetSearch search(const STDatasetSearch& request) = 0;
    virtual STDatasetSearch replace(const STDatasetSearch& request, bool replaceAll) = 0;
};

// Dataset services by server kind (2 PostgreSQL, 7 ODBC) and settings, or by dataset type (69, 70, 76). Every
// service belongs to the caller.
class ICSDatasetFactory : public ICSFactory {
public:
    virtual ICSDataset* createDataset(std::int32_t serverKind, CMDataset* dataset, CMServerSettings* settings) = 0;
    // A service that reads a single-row stream from the given row on.
    virtual ICSDataset* createStreamingDataset(std::int32_t serverKind, CMDataset* dataset,
                                               CMServerSettings* settings, std::int64_t startPosition) = 0;
    virtual ICSDataset* createDatasetOfType(std::int32_t datasetType, CMDataset* dataset) = 0;
    // No service of this kind exists; always null.
    virtual ICSDataset* createDocumentDataset(std::int32_t serverKind, CMDataset* dataset) = 0;
};

// Reads the complete value of one cell of a table grid again from the server and puts it into the grid's row.
class ICSDatasetBinaryFetcher {
public:
    virtual ~ICSDatasetBinaryFetcher() = default;
    // Reports nothing: a failed statement, an empty result or a missing column leave the row as it was.
    virtual void fetchFullValue(std::int32_t fieldIndex, std::int32_t rowIndex) = 0;
};

class ICSDatasetBinaryFetcherFactory : public ICSFactory {
public:
    virtual ICSDatasetBinaryFetcher* createBinaryFetcher(std::int32_t serverKind, CMObject* owner,
                                                         CMDataset* dataset, CMConnSession* session,
                                                         const std::string& schemaName,
                                                         const std::string& tableName) = 0;
    // Only for PostgreSQL datasets reached directly (type 69).
    virtual ICSDatasetBinaryFetcher* createBinaryFetcherForDataset(CMObject* owner, CMDataset* dataset,
                                                                   CMConnSession* session,
                                                                   const std::string& schemaName,
                                                                   const std::string& tableName) = 0;
};
