// Platform variants of the MS Access data-access objects that the MS Access reader makes. The handles are the
// reader's: the variants only carry them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/tools/CMMSDataAccess.h"

class CMMSDataAccessDatabase_MAC : public CMMSDataAccessDatabase {
public:
    CMMSDataAccessDatabase_MAC();
    // The open MS Access file, null until opened.
    void* fileHandle = nullptr;
};

class CMMSDataAccessField_MAC : public CMMSDataAccessField {
public:
    CMMSDataAccessField_MAC();
};

class CMMSDataAccessForeignKey_MAC : public CMMSDataAccessForeignKey {
public:
    CMMSDataAccessForeignKey_MAC();
};

class CMMSDataAccessIndex_MAC : public CMMSDataAccessIndex {
public:
    CMMSDataAccessIndex_MAC();
};

class CMMSDataAccessQuery_MAC : public CMMSDataAccessQuery {
public:
    CMMSDataAccessQuery_MAC();
    std::int64_t value = 0;
};

class CMMSDataAccessRecordset_MAC : public CMMSDataAccessRecordset {
public:
    CMMSDataAccessRecordset_MAC();
    // One buffer per column of the table being read, bound to the reader; freed with the recordset.
    std::vector<std::vector<std::uint8_t>> columnBuffers;
    std::int64_t value = 0;
};

class CMMSDataAccessTable_MAC : public CMMSDataAccessTable {
public:
    CMMSDataAccessTable_MAC();
    // The table definition, null until the reader sets it.
    void* tableDefinitionHandle = nullptr;
};

class CMMSDataAccessUnique_MAC : public CMMSDataAccessUnique {
public:
    CMMSDataAccessUnique_MAC();
};
