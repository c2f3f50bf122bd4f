// The dataset helper: reads from the catalog which table a dataset's columns come from, which of them form its
// primary key, and the column rules the grid shows (NULL allowed, fed by a sequence, enum labels).
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMDataset;
class CMObject;

// Every operation answers 0 or an error number of the error centre.
class ICSDatasetHelper {
public:
    virtual ~ICSDatasetHelper() = default;
    // Finds the one table behind the dataset's columns and flags its key columns; marks the dataset editable and
    // names the table only when the dataset holds the whole key and nothing but that table's columns.
    virtual std::int32_t identifyTableAndKey(std::string& schemaName, std::string& tableName) = 0;
    // Writes the key, NULL, sequence and enum details of the named table into the dataset's matching fields.
    virtual std::int32_t loadColumnDetails(const std::string& schemaName, const std::string& tableName) = 0;
    // Kept free for later use; answers 0.
    virtual std::int32_t reservedOperation() = 0;
};

class ICSDatasetHelperFactory : public ICSFactory {
public:
    // Server kind 2 gives the PostgreSQL helper, 7 the ODBC helper (which changes nothing), any other kind null.
    // The helper belongs to the caller; the dataset and the object (whose session the helper uses) are not owned.
    virtual ICSDatasetHelper* createDatasetHelper(CMContext* context, std::int32_t serverKind, CMDataset* dataset,
                                                  CMObject* object) = 0;
};
