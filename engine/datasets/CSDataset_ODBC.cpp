// The ODBC dataset: describing columns, fetching rowsets with bound columns, reading long and cut-short values whole,
// and turning values into text.
#include "engine/datasets/CSDataset_ODBC.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/datasets/ODBCDiagnostics.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetField.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/ColumnBuffer_ODBC.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ODBCLibrary.h"

namespace {

constexpr SQLSMALLINT kTypeTimestampOffset = -155;
constexpr SQLSMALLINT kTypeTime2 = -154;

// The SQL Server structures of its time and time-with-offset types, as the driver hands them over in binary.
struct STTime2 {
    SQLUSMALLINT hour;
    SQLUSMALLINT minute;
    SQLUSMALLINT second;
    SQLUINTEGER fraction;
};
struct STTimestampOffset {
    SQLSMALLINT year;
    SQLUSMALLINT month;
    SQLUSMALLINT day;
    SQLUSMALLINT hour;
    SQLUSMALLINT minute;
    SQLUSMALLINT second;
    SQLUINTEGER fraction;
    SQLSMALLINT offsetHour;
    SQLSMALLINT offsetMinute;
};

struct STCTypeChoice {
    SQLSMALLINT cType;
    std::int64_t bufferLength;
};

STCTypeChoice chooseCType(std::int64_t sqlType, bool isUnsigned, std::int64_t length, std::int64_t scale,
                          std::int64_t octetLength) {
    switch (sqlType) {
        case SQL_NUMERIC:
        case SQL_DECIMAL:
        case SQL_BIT:
            return {SQL_C_CHAR, length <= 0 ? 0 : length + (scale > 0 ? scale : 0) + 1};
        case SQL_INTEGER:
            return {static_cast<SQLSMALLINT>(isUnsigned ? SQL_C_ULONG : SQL_C_SLONG), 4};
        case SQL_SMALLINT:
        case SQL_TINYINT:
            return {static_cast<SQLSMALLINT>(isUnsigned ? SQL_C_USHORT : SQL_C_SSHORT), 2};
        case SQL_BIGINT:
            return {static_cast<SQLSMALLINT>(isUnsigned ? SQL_C_UBIGINT : SQL_C_SBIGINT), 8};
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
            return {SQL_C_DOUBLE, 8};
        case SQL_DATETIME:
        case SQL_TYPE_TIMESTAMP:
            return {SQL_C_TIMESTAMP, 16};
        case SQL_TYPE_DATE:
            return {SQL_C_DATE, 6};
        case SQL_TYPE_TIME:
            return {SQL_C_TIME, 6};
        case kTypeTimestampOffset:
            return {SQL_C_BINARY, octetLength > 0 ? octetLength : 20};
        case kTypeTime2:
            return {SQL_C_BINARY, octetLength > 0 ? octetLength : 12};
        case SQL_GUID:
            return {SQL_C_CHAR, 37};
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_LONGVARBINARY:
            return {SQL_C_BINARY, 0};
        case SQL_BINARY:
        case SQL_VARBINARY:
            return {SQL_C_BINARY, octetLength};
        default:
            return {SQL_C_WCHAR, length <= 0 ? 0 : length * 4 + 4};
    }
}

bool isBinarySqlType(std::int64_t sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

// The bytes of the terminator a driver writes after character data of the C type.
std::int64_t terminatorOf(SQLSMALLINT cType) {
    if (cType == SQL_C_CHAR) return 1;
    if (cType == SQL_C_WCHAR) return static_cast<std::int64_t>(sizeof(SQLWCHAR));
    return 0;
}

// The fraction of a second, in nanoseconds, as `precision` digits.
std::string fractionText(std::uint64_t nanoseconds, std::int64_t precision) {
    std::uint64_t value = nanoseconds;
    if (precision < 10) {
        for (std::int64_t i = 0; i < 9 - precision; ++i) value /= 10;
    }
    std::string text = std::to_string(value);
    while (static_cast<std::int64_t>(text.size()) < precision) text.insert(text.begin(), '0');
    return text;
}

template <class T>
T valueAs(const void* bytes) {
    T value{};
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string format(const char* pattern, int a, int b, int c) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string dateTimeText(int year, int month, int day, int hour, int minute, int second) {
    return format("%04d-%02d-%02d", year, month, day) + " " + format("%02d:%02d:%02d", hour, minute, second);
}

}  // namespace

std::int32_t CSDataset_ODBC::fail(const std::string& message) {
    m_errorCode = 1;
    m_errorMessage = message;
    return _reportResultError(nullptr);
}

std::int32_t CSDataset_ODBC::_reportResultError(CMSQLResult*) {
    ICSErrorCenter* errors = m_appFactory != nullptr ? m_appFactory->getErrorCenterFactory()->getShared() : nullptr;
    return errors != nullptr ? errors->addError(std::to_string(m_errorCode), m_errorMessage) : 0;
}

std::vector<std::string>* CSDataset_ODBC::_obtainDateTimeFormats(CMDatasetField* field) {
    if (field == nullptr) return nullptr;
    return new std::vector<std::string>{"%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S"};
}

std::int32_t CSDataset_ODBC::checkCall(std::int32_t returned, void* statement, bool invalidHandleAsDiagnostic) {
    if (returned == SQL_INVALID_HANDLE) {
        if (!invalidHandleAsDiagnostic) return _reportError("SQL_INVALID_HANDLE");
        return fail("Invalid handle!");
    }
    if (returned != SQL_SUCCESS_WITH_INFO && returned != SQL_ERROR) return 0;
    std::string message;
    if (!readODBCDiagnostics(static_cast<SQLRETURN>(returned), SQL_HANDLE_STMT, statement, message)) return 0;
    m_errorCode = 1;
    m_errorMessage = message;
    const std::int32_t code = _reportResultError(nullptr);
    // Without an error centre the failure still ends the call.
    return code != 0 ? code : -1;
}

std::int32_t CSDataset_ODBC::fetchFields(CMSQLResult* result) {
    void* statement = result != nullptr ? result->nativeResult : nullptr;
    if (statement == nullptr || !isODBCLibraryLoaded()) return 0;
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    SQLSMALLINT count = 0;
    if (std::int32_t code = checkCall(odbc.SQLNumResultCols(statement, &count), statement, false)) return code;
    std::vector<std::unique_ptr<CMDatasetField_ODBC>> described;
    std::int32_t failure = 0;
    for (SQLUSMALLINT column = 1; column <= count && failure == 0; ++column) {
        auto field = std::make_unique<CMDatasetField_ODBC>();
        SQLWCHAR name[8192] = {};
        SQLSMALLINT nameLength = 0;
        failure = checkCall(odbc.SQLColAttributeW(statement, column, SQL_DESC_NAME, name, sizeof name - sizeof(SQLWCHAR),
                                                  &nameLength, nullptr),
                            statement, false);
        if (failure == 0) {
            field->name = wstringToUTF8(name, sizeof name / sizeof name[0]);
            field->secondName = field->name;
            const SQLUSMALLINT attributes[] = {SQL_DESC_AUTO_UNIQUE_VALUE, SQL_DESC_NULLABLE, SQL_DESC_PRECISION,
                                               SQL_DESC_SCALE,  SQL_DESC_TYPE,     SQL_DESC_LENGTH,
                                               SQL_DESC_OCTET_LENGTH,      SQL_DESC_UNSIGNED};
            for (SQLUSMALLINT attribute : attributes) {
                SQLLEN value = 0;
                failure = checkCall(odbc.SQLColAttributeW(statement, column, attribute, nullptr, 0, nullptr, &value),
                                    statement, false);
                if (failure != 0) break;
                switch (attribute) {
                    case SQL_DESC_AUTO_UNIQUE_VALUE: field->autoIncrement = value == 1; break;
                    case SQL_DESC_NULLABLE: field->nullable = static_cast<std::uint8_t>(value); break;
                    case SQL_DESC_PRECISION: field->precision = value; break;
                    case SQL_DESC_SCALE: field->scale = value; break;
                    case SQL_DESC_TYPE: field->sqlType = static_cast<std::int16_t>(value); break;
                    case SQL_DESC_LENGTH: field->length = value; break;
                    case SQL_DESC_OCTET_LENGTH: field->octetLength = value; break;
                    default: field->isUnsigned = value == 1; break;
                }
            }
        }
        described.push_back(std::move(field));
    }
    if (failure != 0) return failure;
    for (auto& field : described) {
        field->cType = chooseCType(field->sqlType, field->isUnsigned, field->length, field->scale, field->octetLength).cType;
        m_dataset->addField(field.release());
    }
    return 0;
}

std::int32_t CSDataset_ODBC::readWhole(void* statement, ColumnBuffer_ODBC& column, std::int32_t columnNumber,
                                       bool& isNull, std::int16_t& readType) {
    const STODBCEntryPoints& odbc = odbcEntryPoints();
    isNull = false;
    SQLSMALLINT type = column.cType;
    if (type == SQL_C_BINARY && !isBinarySqlType(column.sqlType) && column.sqlType != kTypeTime2 &&
        column.sqlType != kTypeTimestampOffset) {
        type = SQL_C_WCHAR;
    }
    const std::int64_t terminator = terminatorOf(type);
    column.currentLength = 0;
    for (;;) {
        auto* space = static_cast<unsigned char*>(reserveColumnCurrentValue(&column, column.currentLength + kLongPiece));
        if (space == nullptr) return fail("There is not enough memory for a value of column " +
                                          std::to_string(columnNumber) + ".");
        SQLLEN indicator = 0;
        const SQLRETURN got = odbc.SQLGetData(statement, static_cast<SQLUSMALLINT>(columnNumber), type,
                                              space + column.currentLength, kLongPiece, &indicator);
        if (got == SQL_SUCCESS_WITH_INFO) {
            if (indicator == SQL_NULL_DATA) {
                isNull = true;
                return 0;
            }
            // A piece the driver cut: the buffer holds everything but its terminator.
            std::int64_t piece = kLongPiece - terminator;
            if (indicator != SQL_NO_TOTAL && indicator < piece) piece = indicator;
            column.currentLength += piece;
            continue;
        }
        if (got == SQL_SUCCESS) {
            if (indicator == SQL_NULL_DATA) {
                isNull = true;
                return 0;
            }
            column.currentLength += indicator == SQL_NO_TOTAL ? kLongPiece - terminator : indicator;
            break;
        }
        if (got == SQL_NO_DATA) break;
        // A value that cannot be read is a failure, never an empty cell.
        if (std::int32_t code = checkCall(got, statement, true)) return code;
        return fail("The value of column " + std::to_string(columnNumber) + " cannot be read.");
    }
    readType = type;
    return 0;
}

std::int32_t CSDataset_ODBC::readCell(void* statement, ColumnBuffer_ODBC& column, std::int32_t columnNumber,
                                      bool bound, std::uint64_t rowInRowset, CMDatasetRow* row) {
    const unsigned char* bytes = nullptr;
    std::int64_t length = 0;
    const SQLSMALLINT boundType = column.cType;
    bool wholeRead = !bound;
    if (bound) {
        const std::int64_t indicator = column.indicators[rowInRowset];
        if (indicator == SQL_NULL_DATA) {
            row->appendValue(nullptr, 0);
            return 0;
        }
        const bool variable = boundType == SQL_C_CHAR || boundType == SQL_C_WCHAR || boundType == SQL_C_BINARY;
        if (variable && (indicator == SQL_NO_TOTAL || indicator > column.valueSize - terminatorOf(boundType))) {
            // The driver cut the value to the buffer: read it again whole from the row.
            if (column.rowCapacity > 1) {
                const SQLRETURN positioned = odbcEntryPoints().SQLSetPos(
                    statement, static_cast<SQLSETPOSIROW>(rowInRowset + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE);
                if (positioned != SQL_SUCCESS && positioned != SQL_SUCCESS_WITH_INFO) {
                    if (std::int32_t code = checkCall(positioned, statement, true)) return code;
                    return fail("The value of column " + std::to_string(columnNumber) + " cannot be read whole.");
                }
            }
            wholeRead = true;
        } else {
            column.currentValue = column.values[rowInRowset];
            column.currentBorrowed = true;
            column.currentLength = indicator;
            bytes = static_cast<const unsigned char*>(column.currentValue);
            length = indicator;
        }
    }
    if (wholeRead) {
        bool isNull = false;
        SQLSMALLINT readType = boundType;
        if (std::int32_t code = readWhole(statement, column, columnNumber, isNull, readType)) return code;
        if (isNull) {
            row->appendValue(nullptr, 0);
            return 0;
        }
        bytes = static_cast<const unsigned char*>(column.currentValue);
        length = column.currentLength;
        if (readType == SQL_C_WCHAR && boundType == SQL_C_BINARY) {
            const std::string text = wstringToUTF8(reinterpret_cast<const SQLWCHAR*>(bytes),
                                                   static_cast<std::size_t>(length) / sizeof(SQLWCHAR));
            row->appendValue(text.data(), text.size());
            return 0;
        }
    }

    std::string text;
    bool asText = true;
    const std::int64_t precision = column.precision;
    switch (boundType) {
        case SQL_C_SLONG: text = std::to_string(valueAs<std::int32_t>(bytes)); break;
        case SQL_C_ULONG: text = std::to_string(valueAs<std::uint32_t>(bytes)); break;
        case SQL_C_SSHORT: text = std::to_string(valueAs<std::int16_t>(bytes)); break;
        case SQL_C_USHORT: text = std::to_string(valueAs<std::uint16_t>(bytes)); break;
        case SQL_C_SBIGINT: text = std::to_string(valueAs<std::int64_t>(bytes)); break;
        case SQL_C_UBIGINT: text = std::to_string(valueAs<std::uint64_t>(bytes)); break;
        case SQL_C_DOUBLE: {
            // The shortest text that reads back as the same double.
            char buffer[64];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, valueAs<double>(bytes));
            text.assign(buffer, written.ptr);
            break;
        }
        case SQL_C_DATE: {
            if (length == 0) break;
            const auto date = valueAs<SQL_DATE_STRUCT>(bytes);
            text = format("%04d-%02d-%02d", date.year, date.month, date.day);
            break;
        }
        case SQL_C_TIME: {
            if (length == 0) break;
            const auto time = valueAs<SQL_TIME_STRUCT>(bytes);
            text = format("%02d:%02d:%02d", time.hour, time.minute, time.second);
            break;
        }
        case SQL_C_TIMESTAMP: {
            if (length == 0) break;
            const auto stamp = valueAs<SQL_TIMESTAMP_STRUCT>(bytes);
            text = dateTimeText(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
            if (precision > 0) text += "." + fractionText(stamp.fraction, precision);
            break;
        }
        case SQL_C_WCHAR:
            text = wstringToUTF8(reinterpret_cast<const SQLWCHAR*>(bytes),
                                 static_cast<std::size_t>(length) / sizeof(SQLWCHAR));
            break;
        case SQL_C_BINARY:
            if (column.sqlType == kTypeTime2 && length >= static_cast<std::int64_t>(sizeof(STTime2))) {
                const auto time = valueAs<STTime2>(bytes);
                text = format("%02d:%02d:%02d", time.hour, time.minute, time.second);
                if (precision > 0) text += "." + fractionText(time.fraction, precision);
            } else if (column.sqlType == kTypeTimestampOffset &&
                       length >= static_cast<std::int64_t>(sizeof(STTimestampOffset))) {
                const auto stamp = valueAs<STTimestampOffset>(bytes);
                text = dateTimeText(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
                if (precision > 0) {
                    text += "." + fractionText(stamp.fraction, precision);
                    if (stamp.offsetHour != 0) text += "+" + std::to_string(stamp.offsetHour);
                    if (stamp.offsetMinute != 0) text += ":" + std::to_string(stamp.offsetMinute);
                }
            } else {
                asText = false;
            }
            break;
        default:
            asText = false;
            break;
    }
    if (asText) {
        row->appendValue(text.data(), text.size());
    } else {
        // Bytes as the driver gave them; an empty value stays apart from NULL.
        static const unsigned char kEmpty = 0;
        row->appendValue(length == 0 ? &kEmpty : bytes, static_cast<std::uint64_t>(length));
    }
    return 0;
}

std::int32_t CSDataset_ODBC::fetchRows(CMSQLResult* result, std::int64_t maximum, std::int64_t& fetched) {
    fetched = 0;
    void* statement = result != nullptr ? result->nativeResult : nullptr;
    if (statement == nullptr || !isODBCLibraryLoaded()) return 0;
    if (m_dataset->getFields().count() == 0) {
        if (std::int32_t code = fetchFields(result)) return code;
    }
    const auto count = static_cast<std::int32_t>(m_dataset->getFields().count());
    if (count == 0) return 0;
    const STODBCEntryPoints& odbc = odbcEntryPoints();

    std::int64_t rowset = maximum > 0 ? std::min(maximum, kLargestRowset) : 1;
    std::vector<bool> isLong(static_cast<std::size_t>(count));
    std::vector<STCTypeChoice> choices(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* field = dynamic_cast<CMDatasetField_ODBC*>(fieldAt(i));
        if (field == nullptr) return fail("The dataset's fields are not ODBC fields.");
        choices[i] = chooseCType(field->sqlType, field->isUnsigned, field->length, field->scale, field->octetLength);
        // A column without a buffer size is read in pieces as well.
        isLong[i] = isLongDataColumn(static_cast<std::int32_t>(field->length), static_cast<std::int32_t>(field->octetLength),
                                     field->sqlType) ||
                    choices[i].bufferLength <= 0;
        if (isLong[i]) rowset = 1;
    }
    ColumnBuffer_ODBC* columns = allocColumnBuffers(count, rowset);
    if (columns == nullptr) return fail("There is not enough memory for the rowset.");
    SQLULEN rowsFetched = 0;
    std::vector<SQLUSMALLINT> statuses(static_cast<std::size_t>(rowset));
    // The statement keeps pointers into this call's buffers: they are taken back before the buffers go.
    struct Release {
        const STODBCEntryPoints& odbc;
        void* statement;
        ColumnBuffer_ODBC* columns;
        std::int32_t count;
        ~Release() {
            for (std::int32_t i = 0; i < count; ++i) {
                odbc.SQLBindCol(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_C_DEFAULT, nullptr, 0, nullptr);
            }
            odbc.SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
            odbc.SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
            freeColumnBuffers(columns, count);
        }
    } release{odbc, statement, columns, count};

    for (std::int32_t i = 0; i < count; ++i) {
        const auto* field = static_cast<CMDatasetField_ODBC*>(fieldAt(i));
        ColumnBuffer_ODBC& column = columns[i];
        column.sqlType = field->sqlType;
        column.cType = choices[i].cType;
        column.precision = field->precision;
        column.scale = field->scale;
        column.length = field->length;
        column.octetLength = field->octetLength;
        column.valueSize = isLong[i] ? 0 : choices[i].bufferLength;
        if (isLong[i]) continue;
        if (!allocColumnBlock(&column)) return fail("There is not enough memory for the rowset.");
        if (std::int32_t code = checkCall(odbc.SQLBindCol(statement, static_cast<SQLUSMALLINT>(i + 1), column.cType,
                                                          column.values[0], column.valueSize,
                                                          reinterpret_cast<SQLLEN*>(column.indicators)),
                                          statement, true)) {
            return code;
        }
    }

    const auto setRowsetSize = [&](std::int64_t size) {
        return checkCall(odbc.SQLSetStmtAttrW(statement, SQL_ATTR_ROW_ARRAY_SIZE,
                                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(size)), 0),
                         statement, true);
    };
    if (std::int32_t code = setRowsetSize(rowset)) return code;
    if (std::int32_t code = checkCall(odbc.SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched, 0),
                                      statement, true)) {
        return code;
    }
    if (std::int32_t code = checkCall(odbc.SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, statuses.data(), 0),
                                      statement, true)) {
        return code;
    }

    std::int64_t currentSize = rowset;
    for (;;) {
        const std::int64_t wanted = maximum > 0 ? std::min(rowset, maximum - fetched) : rowset;
        if (wanted != currentSize) {
            if (std::int32_t code = setRowsetSize(wanted)) return code;
            currentSize = wanted;
        }
        const SQLSMALLINT orientation = m_position < 0 ? SQL_FETCH_NEXT : SQL_FETCH_ABSOLUTE;
        const SQLLEN offset = m_position < 0 ? 0 : static_cast<SQLLEN>(m_position + 1);
        const SQLRETURN got = odbc.SQLFetchScroll(statement, orientation, offset);
        if (got == SQL_NO_DATA) break;
        if (got != SQL_SUCCESS && got != SQL_SUCCESS_WITH_INFO) {
            if (std::int32_t code = checkCall(got, statement, true)) return code;
            return fail("The rows cannot be fetched.");
        }
        for (SQLULEN k = 0; k < rowsFetched; ++k) {
            const SQLUSMALLINT status = statuses[k];
            if (status == SQL_ROW_ERROR) return fail("Row " + std::to_string(fetched + 1) + " cannot be fetched.");
            if (status != SQL_ROW_SUCCESS && status != SQL_ROW_SUCCESS_WITH_INFO) continue;
            resetColumnBuffers(columns, count);
            auto* row = new CMDatasetRow(m_dataset);
            for (std::int32_t i = 0; i < count; ++i) {
                columns[i].currentRow = static_cast<std::uint32_t>(k);
                if (std::int32_t code = readCell(statement, columns[i], i + 1, !isLong[i], k, row)) {
                    delete row;
                    resetColumnBuffers(columns, count);
                    return code;
                }
            }
            m_dataset->addRow(row);
            result->addFetchedRow();
            ++fetched;
            if (m_position >= 0) ++m_position;
            resetColumnBuffers(columns, count);
        }
        if (maximum > 0 && fetched >= maximum) break;
    }
    return 0;
}
