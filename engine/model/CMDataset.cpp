// Datasets: fields, rows, change map and their variants per kind of connection.
#include "engine/model/CMDataset.h"

#include <memory>

#include "engine/runtime/ObjectTypes.h"

CMDataset::CMDataset(std::int32_t objectType) : CMDataset(objectType, 0, 65001) {}

CMDataset::CMDataset(std::int32_t objectType, std::int64_t serverVersion) : CMDataset(objectType, serverVersion, 65001) {}

CMDataset::CMDataset(std::int32_t objectType, std::int64_t serverVersion, std::int32_t codePage)
    : CMObject(objectType), codePage(codePage == 0 ? 65001 : codePage), serverVersion(serverVersion) {}

CMDataset::~CMDataset() {
    for (std::uint64_t i = 0; i < fields_.count(); ++i) {
        delete fields_.at(i);
    }
    for (std::uint64_t i = 0; i < rows_.count(); ++i) {
        delete rows_.at(i);
    }
}

void* CMDataset::fieldDetail(CMDatasetField* /*field*/) { return nullptr; }

CMDataset* CMDataset::copy() const {
    auto dataset = std::make_unique<CMDataset>(getObjectType(), 0, codePage);
    dataset->sqlTextMode = sqlTextMode;
    dataset->editable = editable;
    dataset->parent = parent;
    for (std::uint64_t i = 0; i < fields_.count(); ++i) {
        if (CMDatasetField* field = fields_.at(i)) {
            dataset->fields_.add(field->copy());
        }
    }
    for (std::uint64_t i = 0; i < rows_.count(); ++i) {
        if (CMDatasetRow* row = rows_.at(i)) {
            CMDatasetRow* copied = row->copy();
            copied->setDataset(dataset.get());
            dataset->rows_.add(copied);
        }
    }
    return dataset.release();
}

void CMDataset::renumberFrom(std::uint64_t position) {
    for (std::uint64_t i = position; i < fields_.count(); ++i) {
        if (CMDatasetField* field = fields_.at(i)) {
            field->index = static_cast<std::int32_t>(i);
        }
    }
}

void CMDataset::addField(CMDatasetField* field) {
    if (field == nullptr) {
        return;
    }
    field->index = static_cast<std::int32_t>(fields_.count());
    fields_.add(field);
}

void CMDataset::insertField(CMDatasetField* field, std::int32_t index) {
    if (field == nullptr) {
        return;
    }
    if (index < 0 || static_cast<std::uint64_t>(index) >= fields_.count()) {
        addField(field);
        return;
    }
    fields_.insert(static_cast<std::uint64_t>(index), field);
    renumberFrom(static_cast<std::uint64_t>(index));
}

void CMDataset::removeFieldAt(std::int32_t index) {
    CMDatasetField* field = fieldAt(index);
    if (field == nullptr) {
        return;
    }
    fields_.removeAt(static_cast<std::uint64_t>(index));
    delete field;
    renumberFrom(static_cast<std::uint64_t>(index));
}

void CMDataset::removeColumnAt(std::int32_t index) {
    removeFieldAt(index);
    if (index < 0) {
        return;
    }
    for (std::uint64_t i = 0; i < rows_.count(); ++i) {
        if (CMDatasetRow* row = rows_.at(i)) {
            row->removeValueAt(static_cast<std::uint32_t>(index));
        }
    }
}

void CMDataset::addRow(CMDatasetRow* row) {
    if (row == nullptr) {
        return;
    }
    row->setDataset(this);
    rows_.add(row);
}

void CMDataset::insertRow(CMDatasetRow* row, std::int32_t index) {
    if (row == nullptr) {
        return;
    }
    row->setDataset(this);
    insertByIndex(rows_, row, index);
}

bool CMDataset::removeRow(CMDatasetRow* row) {
    if (row == nullptr) {
        return false;
    }
    for (std::uint64_t i = 0; i < rows_.count(); ++i) {
        if (rows_.at(i) == row) {
            rows_.removeAt(i);
            delete row;
            return true;
        }
    }
    return false;
}

CMDatasetField* CMDataset::findField(const std::string& name) const {
    for (std::uint64_t i = 0; i < fields_.count(); ++i) {
        CMDatasetField* field = fields_.at(i);
        if (field != nullptr && field->name == name) {
            return field;
        }
    }
    return nullptr;
}

CMDatasetFieldType CMDataset::fieldTypeByName(const std::string& name) const {
    const CMDatasetField* field = findField(name);
    return field != nullptr ? field->type() : kFieldTypeUnknown;
}

CMDatasetField* CMDataset::fieldAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= fields_.count()) {
        return nullptr;
    }
    return fields_.at(static_cast<std::uint64_t>(index));
}

CMDatasetRow* CMDataset::rowAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= rows_.count()) {
        return nullptr;
    }
    return rows_.at(static_cast<std::uint64_t>(index));
}

CMDatasetFieldType CMDataset::fieldTypeAt(std::int32_t index) const {
    const CMDatasetField* field = fieldAt(index);
    if (field == nullptr) {
        return kFieldTypeUnknown;
    }
    return sqlTextMode ? kFieldTypeText : field->type();
}

void* CMDataset::fieldDetailAt(std::int32_t index) {
    CMDatasetField* field = fieldAt(index);
    return field != nullptr ? fieldDetail(field) : nullptr;
}

void CMDataset::sortRows(const RowComparison& comparison) { rows_.sort(comparison); }

// ---- variants

CMDataset_PGSQL::CMDataset_PGSQL() : CMDataset_PGSQL(0, 65001) {}
CMDataset_PGSQL::CMDataset_PGSQL(std::int64_t serverVersion) : CMDataset_PGSQL(serverVersion, 65001) {}
CMDataset_PGSQL::CMDataset_PGSQL(std::int64_t serverVersion, std::int32_t codePage)
    : CMDataset(ObjectType::CMDataset_PGSQL, serverVersion, codePage) {}
CMDataset_PGSQL::CMDataset_PGSQL(std::int32_t objectType, std::int64_t serverVersion, std::int32_t codePage)
    : CMDataset(objectType, serverVersion, codePage) {}

CMDataset_PGSQL_HTTP::CMDataset_PGSQL_HTTP() : CMDataset_PGSQL_HTTP(0, 65001) {}
CMDataset_PGSQL_HTTP::CMDataset_PGSQL_HTTP(std::int64_t serverVersion) : CMDataset_PGSQL_HTTP(serverVersion, 65001) {}
CMDataset_PGSQL_HTTP::CMDataset_PGSQL_HTTP(std::int64_t serverVersion, std::int32_t codePage)
    : CMDataset_PGSQL(ObjectType::CMDataset_PGSQL_HTTP, serverVersion, codePage) {}

CMDataset_ODBC::CMDataset_ODBC() : CMDataset_ODBC(0, 65001) {}
CMDataset_ODBC::CMDataset_ODBC(std::int64_t serverVersion) : CMDataset_ODBC(serverVersion, 65001) {}
CMDataset_ODBC::CMDataset_ODBC(std::int64_t serverVersion, std::int32_t codePage)
    : CMDataset(ObjectType::CMDataset_ODBC, serverVersion, codePage) {}
