// The ODBC connection's catalog operations beside those of every relational connection.
#pragma once

#include <cstdint>
#include <string>

#include "engine/datasets/ICSConnRDBMS.h"

// Each operation hands out a new result (owned by the caller) of the catalog call; texts are UTF-8, an empty one
// is no filter. 0, or the error centre's number of the failure.
class ICSConnRDBMS_ODBC : public virtual ICSConnRDBMS {
public:
    virtual std::int32_t catalogTables(const std::string& catalog, const std::string& schema,
                                       const std::string& table, const std::string& tableType,
                                       CMSQLResult** result) = 0;
    virtual std::int32_t catalogColumns(const std::string& catalog, const std::string& schema,
                                        const std::string& table, const std::string& column,
                                        CMSQLResult** result) = 0;
    virtual std::int32_t catalogPrimaryKeys(const std::string& catalog, const std::string& schema,
                                            const std::string& table, CMSQLResult** result) = 0;
    virtual std::int32_t catalogForeignKeys(const std::string& primaryCatalog, const std::string& primarySchema,
                                            const std::string& primaryTable, const std::string& foreignCatalog,
                                            const std::string& foreignSchema, const std::string& foreignTable,
                                            CMSQLResult** result) = 0;
};
