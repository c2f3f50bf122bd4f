// The dataset service base: cell reads, grid texts, field names and the bookkeeping of row edits.
#include "engine/datasets/CSDataset.h"

#include <memory>

#include "engine/datasets/ICSDatasetSQLProvider.h"
#include "engine/runtime/DateTimeFormat.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/NumberText.h"

namespace {

// The standard library's conversion of the whole text prefix it accepts; 0 when it throws (no number, or out of
// range).
template <class Number, class Convert>
Number parseNumber(const std::string& text, Convert convert) {
    try {
        return static_cast<Number>(convert(text));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

CSDataset::CSDataset(ICSAppFactory* appFactory, CMDataset* dataset)
    : m_appFactory(appFactory),
      m_converter(appFactory != nullptr ? appFactory->getDataConverterFactory()->getShared() : nullptr),
      m_dataset(dataset) {}

// ---- fields

bool CSDataset::isFieldUpdatable(std::int32_t fieldIndex) {
    const CMDatasetField* field = fieldAt(fieldIndex);
    return field != nullptr && field->updatable;
}

CMDatasetFieldType CSDataset::obtainFieldTypeByName(const std::string& name) { return m_dataset->fieldTypeByName(name); }

CMDatasetFieldType CSDataset::obtainFieldTypeAtIndex(std::int32_t fieldIndex) {
    return m_dataset->fieldTypeAt(fieldIndex);
}

void* CSDataset::obtainFieldDetailAtIndex(std::int32_t fieldIndex) { return m_dataset->fieldDetailAt(fieldIndex); }

std::string CSDataset::obtainFieldNameAtIndex(std::int32_t fieldIndex) {
    const CMDatasetField* field = fieldAt(fieldIndex);
    if (field == nullptr) {
        return {};
    }
    int earlier = 0;
    for (std::int32_t i = 0; i < fieldIndex; ++i) {
        const CMDatasetField* other = fieldAt(i);
        if (other != nullptr && other->name == field->name) {
            ++earlier;
        }
    }
    return earlier > 0 ? field->name + "(" + std::to_string(earlier) + ")" : field->name;
}

// ---- cell reads, by name and by index

#define CORELLINE_CELL_READ(Type, Operation, Hook)                                                     \
    Type CSDataset::Operation(CMDatasetRow* row, const std::string& fieldName) {                       \
        return Hook(row, m_dataset->findField(fieldName));                                             \
    }                                                                                                  \
    Type CSDataset::Operation(CMDatasetRow* row, std::int32_t fieldIndex) { return Hook(row, fieldAt(fieldIndex)); }

CORELLINE_CELL_READ(std::string, obtainDisplayData, _displayData)
CORELLINE_CELL_READ(std::string, obtainStringData, _stringData)
CORELLINE_CELL_READ(std::int32_t, obtainInt, _intData)
CORELLINE_CELL_READ(std::uint32_t, obtainUInt, _uintData)
CORELLINE_CELL_READ(std::int64_t, obtainInt64, _int64Data)
CORELLINE_CELL_READ(std::uint64_t, obtainUInt64, _uint64Data)
CORELLINE_CELL_READ(double, obtainDouble, _doubleData)
CORELLINE_CELL_READ(float, obtainFloat, _floatData)
CORELLINE_CELL_READ(bool, obtainBool, _boolData)
CORELLINE_CELL_READ(STDateTime, obtainDateTime, _dateTimeData)
CORELLINE_CELL_READ(bool, obtainDataIsNull, _isNull)
CORELLINE_CELL_READ(bool, obtainDataIsExist, _isExist)
#undef CORELLINE_CELL_READ

void CSDataset::obtainRawData(CMDatasetRow* row, const std::string& fieldName, const unsigned char*& bytes,
                              std::uint64_t& length) {
    _rawData(row, m_dataset->findField(fieldName), bytes, length);
}

void CSDataset::obtainRawData(CMDatasetRow* row, std::int32_t fieldIndex, const unsigned char*& bytes,
                              std::uint64_t& length) {
    _rawData(row, fieldAt(fieldIndex), bytes, length);
}

// ---- hooks

std::int32_t CSDataset::_reportResultError(CMSQLResult* /*result*/) { return 0; }

std::int32_t CSDataset::_reportError(const std::string& message) {
    ICSErrorCenter* errors = m_appFactory != nullptr ? m_appFactory->getErrorCenterFactory()->getShared() : nullptr;
    return errors != nullptr ? errors->addError("", message) : 0;
}

std::string CSDataset::_obtainErrorMessage(CMSQLResult* /*result*/) { return {}; }
bool CSDataset::_hasError(CMSQLResult* /*result*/) { return false; }

CODatasetValue CSDataset::_valueBuffer(CMDatasetRow* row, CMDatasetField* field) {
    if (row == nullptr || field == nullptr || field->index < 0) {
        return {};
    }
    return row->currentValue(static_cast<std::uint32_t>(field->index));
}

void CSDataset::_rawData(CMDatasetRow* row, CMDatasetField* field, const unsigned char*& bytes,
                         std::uint64_t& length) {
    const CODatasetValue value = _valueBuffer(row, field);
    if (value.exists()) {
        bytes = value.data();
        length = value.length();
    }
}

std::string CSDataset::_stringData(CMDatasetRow* row, CMDatasetField* field) { return _valueBuffer(row, field).toString(); }

std::int32_t CSDataset::_intData(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<std::int32_t>(_stringData(row, field), [](const std::string& t) { return std::stoi(t); });
}

std::uint32_t CSDataset::_uintData(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<std::uint32_t>(_stringData(row, field), [](const std::string& t) { return std::stoul(t); });
}

std::int64_t CSDataset::_int64Data(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<std::int64_t>(_stringData(row, field), [](const std::string& t) { return std::stoll(t); });
}

std::uint64_t CSDataset::_uint64Data(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<std::uint64_t>(_stringData(row, field), [](const std::string& t) { return std::stoull(t); });
}

double CSDataset::_doubleData(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<double>(_stringData(row, field), [](const std::string& t) { return std::stod(t); });
}

float CSDataset::_floatData(CMDatasetRow* row, CMDatasetField* field) {
    return parseNumber<float>(_stringData(row, field), [](const std::string& t) { return std::stof(t); });
}

std::string CSDataset::_decimalText(CMDatasetRow* row, CMDatasetField* field) {
    std::string text = _stringData(row, field);
    if (text.find('.') == std::string::npos) {
        return text;
    }
    const bool bareFraction = text.front() == '.';
    text = trimTrailingZeros(text);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // ".000" loses every digit: it is a zero.
    return text.empty() && bareFraction ? std::string("0") : text;
}

bool CSDataset::_boolData(CMDatasetRow* row, CMDatasetField* field) { return _intData(row, field) != 0; }

STDateTime CSDataset::_dateTimeData(CMDatasetRow* row, CMDatasetField* field) {
    STDateTime result;
    if (row == nullptr || field == nullptr) {
        return result;
    }
    std::unique_ptr<std::vector<std::string>> formats(_obtainDateTimeFormats(field));
    if (formats == nullptr) {
        return result;
    }
    const std::string text = _stringData(row, field);
    for (const std::string& format : *formats) {
        std::unique_ptr<STDateTime> parsed(parseDateTime(text, format));
        if (parsed != nullptr) {
            result = *parsed;
            break;
        }
    }
    return result;
}

bool CSDataset::_isNull(CMDatasetRow* row, CMDatasetField* field) {
    const CODatasetValue value = _valueBuffer(row, field);
    return !value.exists() || value.isNull();
}

bool CSDataset::_isExist(CMDatasetRow* row, CMDatasetField* field) { return row != nullptr && field != nullptr; }

std::string CSDataset::_displayData(CMDatasetRow* row, CMDatasetField* field) {
    if (row == nullptr || field == nullptr || field->index < 0 ||
        static_cast<std::uint64_t>(field->index) >= m_dataset->getFields().count()) {
        return {};
    }
    const auto index = static_cast<std::uint32_t>(field->index);
    if (m_dataset->sqlTextMode) {
        if (row->isValueEdited(index)) {
            return _stringData(row, field);
        }
        const CODatasetValue fetched = row->value(index);
        if (fetched.exists() && fetched.isNull()) {
            // The literal of the empty text would show a NULL as ''.
            return "NULL";
        }
        if (!row->sqlText(index).exists() && fetched.exists()) {
            ICSDatasetSQLProviderFactory* providers = m_appFactory->getDatasetSQLProviderFactory();
            std::unique_ptr<ICSDatasetSQLProvider> provider(
                providers->createDatasetSQLProvider(m_dataset->getObjectType()));
            if (provider != nullptr) {
                const std::string literal = provider->obtainFieldValueSQL(*field, fetched);
                row->setSQLText(index, literal.data(), literal.size());
            }
        }
        const CODatasetValue text = row->sqlText(index);
        if (text.exists()) {
            return text.toString();
        }
    }
    const CODatasetValue value = _valueBuffer(row, field);
    switch (m_dataset->fieldTypeAt(field->index)) {
        case kFieldTypeDecimal:
        case kFieldTypeFloat:
            return _decimalText(row, field);
        case kFieldTypeLongText:
        case kFieldTypeBinary: {
            std::string label = m_dataset->fieldTypeAt(field->index) == kFieldTypeLongText ? "(LOB)" : "(BLOB)";
            // One byte 0xFF marks a value that was not fetched yet: its size means nothing.
            const bool placeholder = value.length() == 1 && value.data()[0] == 0xFF;
            return placeholder ? label : label + " " + formatByteSize(value.length());
        }
        default:
            if (value.isNull() || value.length() == 0) {
                return _stringData(row, field);
            }
            return std::string(value.bytes());
    }
}

// ---- row editing

void CSDataset::addRow() {
    const auto cells = static_cast<std::uint32_t>(m_dataset->getFields().count());
    auto* row = new CMDatasetRow(m_dataset, cells);
    row->setState(kRowInserted);
    m_dataset->addRow(row);
    m_dataset->getChangedRows().emplace(static_cast<std::uint32_t>(m_dataset->getRows().count() - 1), row);
}

void CSDataset::updateData(std::int32_t fieldIndex, std::int32_t rowIndex, const void* bytes, std::uint64_t length) {
    CMDatasetRow* row = rowAt(rowIndex);
    if (row == nullptr || fieldAt(fieldIndex) == nullptr) {
        return;
    }
    row->setEditedValue(static_cast<std::uint32_t>(fieldIndex), bytes, length);
    if (row->getState() == kRowUnchanged) {
        row->setState(kRowModified);
    }
    m_dataset->getChangedRows().emplace(static_cast<std::uint32_t>(rowIndex), row);
}

void CSDataset::deleteRow(std::int32_t rowIndex) {
    CMDatasetRow* row = rowAt(rowIndex);
    if (row == nullptr) {
        return;
    }
    if (row->getState() == kRowInserted) {
        removeRowAndRekey(rowIndex);
        return;
    }
    row->setState(kRowDeleted);
    m_dataset->getChangedRows().emplace(static_cast<std::uint32_t>(rowIndex), row);
}

void CSDataset::cancelCell(std::int32_t fieldIndex, std::int32_t rowIndex) {
    CMDatasetRow* row = rowAt(rowIndex);
    if (row == nullptr || fieldAt(fieldIndex) == nullptr) {
        return;
    }
    if (row->getState() != kRowUnchanged) {
        row->revertValue(static_cast<std::uint32_t>(fieldIndex));
    }
    if (row->getState() == kRowUnchanged) {
        m_dataset->getChangedRows().erase(static_cast<std::uint32_t>(rowIndex));
    }
}

void CSDataset::cancelAll() {
    m_dataset->getChangedRows().clear();
    for (std::int32_t i = 0; CMDatasetRow* row = rowAt(i);) {
        if (row->getState() == kRowInserted) {
            m_dataset->removeRow(row);
            continue;
        }
        if (row->getState() == kRowModified || row->getState() == kRowDeleted) {
            row->revertRow();
        }
        ++i;
    }
}

void CSDataset::removeRowAndRekey(std::int32_t index) {
    CMDatasetRow* row = rowAt(index);
    if (row == nullptr || !m_dataset->removeRow(row)) {
        return;
    }
    CMDataset::ChangeMap rekeyed;
    const auto key = static_cast<std::uint32_t>(index);
    for (const auto& [position, changed] : m_dataset->getChangedRows()) {
        if (position < key) {
            rekeyed.emplace(position, changed);
        } else if (position > key) {
            rekeyed.emplace(position - 1, changed);
        }
    }
    m_dataset->getChangedRows().swap(rekeyed);
}

void CSDataset::removeRowAtIndex(std::int32_t rowIndex) { removeRowAndRekey(rowIndex); }

void CSDataset::removeRow(CMDatasetRow* row) {
    const CMDataset::RowList& rows = m_dataset->getRows();
    for (std::uint64_t i = 0; i < rows.count(); ++i) {
        if (rows.at(i) == row) {
            removeRowAndRekey(static_cast<std::int32_t>(i));
            return;
        }
    }
    // A row this dataset does not hold stays its holder's.
}

CMDatasetRowState CSDataset::obtainRowStatus(std::int32_t rowIndex) {
    const CMDatasetRow* row = rowAt(rowIndex);
    return row != nullptr ? row->getState() : kRowUnchanged;
}

bool CSDataset::obtainCellIsChanged(std::int32_t fieldIndex, std::int32_t rowIndex) {
    const CMDatasetRow* row = rowAt(rowIndex);
    return row != nullptr && fieldIndex >= 0 && row->isValueEdited(static_cast<std::uint32_t>(fieldIndex));
}

bool CSDataset::isCellEditable(std::int32_t fieldIndex, std::int32_t rowIndex) {
    const CMDatasetField* field = fieldAt(fieldIndex);
    return rowAt(rowIndex) != nullptr && field != nullptr && m_dataset->editable && field->updatable;
}

void CSDataset::setSQLTextMode(bool on) {
    if (m_dataset->sqlTextMode != on) {
        m_dataset->sqlTextMode = on;
    }
}
