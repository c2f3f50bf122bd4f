// The MS Access data-access objects the import reader works with: a database, its tables, queries, indexes,
// uniques, fields, foreign keys and a recordset. Each takes its object-type code from its platform variant.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"

class CMMSDataAccessObject : public CMBase {
public:
    explicit CMMSDataAccessObject(std::int32_t objectType) : CMBase(objectType) {}
};

#define CORELLINE_MS_ACCESS_OBJECT(ClassName)                                             \
    class ClassName : public CMMSDataAccessObject {                                       \
    public:                                                                               \
        explicit ClassName(std::int32_t objectType) : CMMSDataAccessObject(objectType) {} \
    };

CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessDatabase)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessTable)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessQuery)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessIndex)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessUnique)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessField)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessRecordset)
CORELLINE_MS_ACCESS_OBJECT(CMMSDataAccessForeignKey)

#undef CORELLINE_MS_ACCESS_OBJECT
