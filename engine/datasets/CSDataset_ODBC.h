// The dataset service of ODBC results: columns described into ODBC fields, rows fetched in rowsets with bound
// columns, long values read in pieces, every non-binary value turned into text. Driver errors become the error
// centre's errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/datasets/CSDataset.h"

struct ColumnBuffer_ODBC;

class CSDataset_ODBC : public CSDataset {
public:
    CSDataset_ODBC(ICSAppFactory* appFactory, CMDataset* dataset) : CSDataset(appFactory, dataset) {}
    CSDataset_ODBC(ICSAppFactory* appFactory, CMDataset* dataset, std::int64_t startPosition)
        : CSDataset(appFactory, dataset), m_position(startPosition) {}

    std::int32_t fetchFields(CMSQLResult* result) override;
    std::int32_t fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) override;

    // The most rows one rowset holds; larger requests are fetched in several rowsets.
    static constexpr std::int64_t kLargestRowset = 65535;
    // Long values are read in pieces of this many bytes.
    static constexpr std::int64_t kLongPiece = 1048576;

protected:
    std::vector<std::string>* _obtainDateTimeFormats(CMDatasetField* field) override;
    std::int32_t _reportResultError(CMSQLResult* result) override;
    std::string _obtainErrorMessage(CMSQLResult*) override { return m_errorMessage; }
    bool _hasError(CMSQLResult*) override { return m_errorCode != 0; }

private:
    // Checks a call's result on the statement: 0, or the reported error's code.
    std::int32_t checkCall(std::int32_t returned, void* statement, bool invalidHandleAsDiagnostic);
    // Records a failure of the driver (the diagnostics, or a message of ours) and reports it.
    std::int32_t fail(const std::string& message);
    // Reads the cell of the buffer's current row into the row; 0 or the code of a reported failure.
    std::int32_t readCell(void* statement, ColumnBuffer_ODBC& column, std::int32_t columnNumber, bool bound,
                          std::uint64_t rowInRowset, CMDatasetRow* row);
    // Reads a whole value with SQLGetData into the buffer's current value; `isNull` for NULL, `readType` the C type
    // it was read in.
    std::int32_t readWhole(void* statement, ColumnBuffer_ODBC& column, std::int32_t columnNumber, bool& isNull,
                           std::int16_t& readType);

    std::int64_t m_position = -1;
    std::int32_t m_errorCode = 0;
    std::string m_errorMessage;
};
