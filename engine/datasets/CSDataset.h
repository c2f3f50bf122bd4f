// The dataset services: the base that reads and formats cells and keeps row edits, the PostgreSQL service that
// fills a dataset from libpq results (whole or as a single-row stream), and the service of the HTTP tunnel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/datasets/ICSDataset.h"

class ICSDataConverter;

class CSDataset : public virtual ICSDataset {
public:
    // Neither the application factory nor the dataset is owned.
    CSDataset(ICSAppFactory* appFactory, CMDataset* dataset);
    ~CSDataset() override = default;

    CMDataset::RowList& obtainRows() override { return m_dataset->getRows(); }
    CMDataset::FieldList& obtainFields() override { return m_dataset->getFields(); }
    CMDatasetField* findField(const std::string& name) override { return m_dataset->findField(name); }
    CMDataset* obtainDataset() override { return m_dataset; }
    bool isFieldUpdatable(std::int32_t fieldIndex) override;
    CMDatasetFieldType obtainFieldTypeByName(const std::string& name) override;
    CMDatasetFieldType obtainFieldTypeAtIndex(std::int32_t fieldIndex) override;
    void* obtainFieldDetailAtIndex(std::int32_t fieldIndex) override;
    std::string obtainFieldNameAtIndex(std::int32_t fieldIndex) override;

    std::string obtainDisplayData(CMDatasetRow* row, const std::string& fieldName) override;
    std::string obtainDisplayData(CMDatasetRow* row, std::int32_t fieldIndex) override;
    void obtainRawData(CMDatasetRow* row, const std::string& fieldName, const unsigned char*& bytes,
                       std::uint64_t& length) override;
    void obtainRawData(CMDatasetRow* row, std::int32_t fieldIndex, const unsigned char*& bytes,
                       std::uint64_t& length) override;
    std::string obtainStringData(CMDatasetRow* row, const std::string& fieldName) override;
    std::string obtainStringData(CMDatasetRow* row, std::int32_t fieldIndex) override;
    std::int32_t obtainInt(CMDatasetRow* row, const std::string& fieldName) override;
    std::int32_t obtainInt(CMDatasetRow* row, std::int32_t fieldIndex) override;
    std::uint32_t obtainUInt(CMDatasetRow* row, const std::string& fieldName) override;
    std::uint32_t obtainUInt(CMDatasetRow* row, std::int32_t fieldIndex) override;
    std::int64_t obtainInt64(CMDatasetRow* row, const std::string& fieldName) override;
    std::int64_t obtainInt64(CMDatasetRow* row, std::int32_t fieldIndex) override;
    std::uint64_t obtainUInt64(CMDatasetRow* row, const std::string& fieldName) override;
    std::uint64_t obtainUInt64(CMDatasetRow* row, std::int32_t fieldIndex) override;
    double obtainDouble(CMDatasetRow* row, const std::string& fieldName) override;
    double obtainDouble(CMDatasetRow* row, std::int32_t fieldIndex) override;
    float obtainFloat(CMDatasetRow* row, const std::string& fieldName) override;
    float obtainFloat(CMDatasetRow* row, std::int32_t fieldIndex) override;
    bool obtainBool(CMDatasetRow* row, const std::string& fieldName) override;
    bool obtainBool(CMDatasetRow* row, std::int32_t fieldIndex) override;
    STDateTime obtainDateTime(CMDatasetRow* row, const std::string& fieldName) override;
    STDateTime obtainDateTime(CMDatasetRow* row, std::int32_t fieldIndex) override;
    bool obtainDataIsNull(CMDatasetRow* row, const std::string& fieldName) override;
    bool obtainDataIsNull(CMDatasetRow* row, std::int32_t fieldIndex) override;
    bool obtainDataIsExist(CMDatasetRow* row, const std::string& fieldName) override;
    bool obtainDataIsExist(CMDatasetRow* row, std::int32_t fieldIndex) override;

    void addRow() override;
    void updateData(std::int32_t fieldIndex, std::int32_t rowIndex, const void* bytes, std::uint64_t length) override;
    void deleteRow(std::int32_t rowIndex) override;
    void cancelCell(std::int32_t fieldIndex, std::int32_t rowIndex) override;
    void cancelAll() override;
    void removeRowAtIndex(std::int32_t rowIndex) override;
    void removeRow(CMDatasetRow* row) override;
    CMDatasetRowState obtainRowStatus(std::int32_t rowIndex) override;
    bool obtainCellIsChanged(std::int32_t fieldIndex, std::int32_t rowIndex) override;
    bool isCellEditable(std::int32_t fieldIndex, std::int32_t rowIndex) override;
    bool isEditable() override { return m_dataset->editable; }
    bool isDatasetChanged() override { return !m_dataset->getChangedRows().empty(); }
    void setSQLTextMode(bool on) override;

    STDatasetSearch search(const STDatasetSearch& request) override;
    STDatasetSearch replace(const STDatasetSearch& request, bool replaceAll) override;

protected:
    // The cell walk of find (action 0), replace one (1) and replace all (2), and its event.
    STDatasetSearch _searchData(const STDatasetSearch& request, int action);
    // Match (and replace in) one cell; true when the cell matched.
    bool _searchCell(STDatasetSearch& request, CMDatasetRow* row, bool firstPass, int action,
                     std::int32_t startColumn, std::int32_t rowIndex, std::int32_t columnIndex,
                     STDatasetSearch& result);
    bool _searchColumnName(const STDatasetSearch& request, std::int32_t columnIndex, STDatasetSearch& result);
    // The column-name walk and its event.
    STDatasetSearch _searchColumns(const STDatasetSearch& request);

    // Hooks of the variants; each takes the row and the field of a cell.
    // A new list of strftime-style formats to try for the field (owned by the caller), or null.
    virtual std::vector<std::string>* _obtainDateTimeFormats(CMDatasetField* field) = 0;
    virtual std::int32_t _reportResultError(CMSQLResult* result);
    // Records an error with an empty name and the message; its number.
    virtual std::int32_t _reportError(const std::string& message);
    virtual std::string _obtainErrorMessage(CMSQLResult* result);
    virtual bool _hasError(CMSQLResult* result);
    virtual std::string _displayData(CMDatasetRow* row, CMDatasetField* field);
    virtual void _rawData(CMDatasetRow* row, CMDatasetField* field, const unsigned char*& bytes,
                          std::uint64_t& length);
    // The current value; a value that does not exist when the cell is not there.
    virtual CODatasetValue _valueBuffer(CMDatasetRow* row, CMDatasetField* field);
    virtual std::string _stringData(CMDatasetRow* row, CMDatasetField* field);
    virtual std::int32_t _intData(CMDatasetRow* row, CMDatasetField* field);
    virtual std::uint32_t _uintData(CMDatasetRow* row, CMDatasetField* field);
    virtual std::int64_t _int64Data(CMDatasetRow* row, CMDatasetField* field);
    virtual std::uint64_t _uint64Data(CMDatasetRow* row, CMDatasetField* field);
    virtual double _doubleData(CMDatasetRow* row, CMDatasetField* field);
    virtual float _floatData(CMDatasetRow* row, CMDatasetField* field);
    virtual std::string _decimalText(CMDatasetRow* row, CMDatasetField* field);
    virtual bool _boolData(CMDatasetRow* row, CMDatasetField* field);
    virtual STDateTime _dateTimeData(CMDatasetRow* row, CMDatasetField* field);
    virtual bool _isNull(CMDatasetRow* row, CMDatasetField* field);
    virtual bool _isExist(CMDatasetRow* row, CMDatasetField* field);

    // The field at the index, null out of range.
    CMDatasetField* fieldAt(std::int32_t index) const { return m_dataset->fieldAt(index); }
    CMDatasetRow* rowAt(std::int32_t index) const { return m_dataset->rowAt(index); }
    // Takes the row at the index out of the model and re-keys the change map around it.
    void removeRowAndRekey(std::int32_t index);

    ICSAppFactory* m_appFactory;
    ICSDataConverter* m_converter;
    CMDataset* m_dataset;
};

class CSDataset_PGSQL : public CSDataset {
public:
    // Whole-result mode.
    CSDataset_PGSQL(ICSAppFactory* appFactory, CMDataset* dataset);
    // Streaming mode from the given row on (counted from the start of the stream).
    CSDataset_PGSQL(ICSAppFactory* appFactory, CMDataset* dataset, std::int64_t startPosition);

    std::int32_t fetchFields(CMSQLResult* result) override;
    std::int32_t fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) override;

    std::int64_t targetPosition() const { return m_target; }
    std::int64_t currentPosition() const { return m_current; }

protected:
    std::vector<std::string>* _obtainDateTimeFormats(CMDatasetField* field) override;
    std::int32_t _reportResultError(CMSQLResult* result) override;
    std::string _obtainErrorMessage(CMSQLResult* result) override;
    bool _hasError(CMSQLResult* result) override;
    std::string _decimalText(CMDatasetRow* row, CMDatasetField* field) override;
    bool _boolData(CMDatasetRow* row, CMDatasetField* field) override;

private:
    // Appends the rows of one native result from the start row on; 0 or an error number.
    std::int32_t appendRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched);

    // The next row the caller wants, counted from the start of the stream; -1 in whole-result mode.
    std::int64_t m_target = -1;
    // Rows consumed so far.
    std::int64_t m_current = 0;
};

// Reads the tunnel's reply through the tunnel reader of the connection layer.
class CSDataset_PGSQL_HTTP : public CSDataset_PGSQL {
public:
    CSDataset_PGSQL_HTTP(ICSAppFactory* appFactory, CMDataset* dataset) : CSDataset_PGSQL(appFactory, dataset) {}

    std::int32_t fetchFields(CMSQLResult* result) override;
    std::int32_t fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) override;
};

class CSDatasetFactory final : public ICSDatasetFactory {
public:
    explicit CSDatasetFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSDataset* createDataset(std::int32_t serverKind, CMDataset* dataset, CMServerSettings* settings) override;
    ICSDataset* createStreamingDataset(std::int32_t serverKind, CMDataset* dataset, CMServerSettings* settings,
                                       std::int64_t startPosition) override;
    ICSDataset* createDatasetOfType(std::int32_t datasetType, CMDataset* dataset) override;
    ICSDataset* createDocumentDataset(std::int32_t, CMDataset*) override { return nullptr; }

private:
    ICSAppFactory* m_appFactory;
};
