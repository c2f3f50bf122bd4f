// The base of the statement builders the import writer uses on its target table. The relational layer and its
// PostgreSQL variant build the statements; this base answers empty texts.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMObject;

// Each operation takes the import's table mapping (the target table and the mapped fields).
class ICSImportSQLProvider {
public:
    virtual ~ICSImportSQLProvider() = default;
    virtual std::vector<std::string> createTableSQLs(CMObject* mapping) = 0;
    virtual std::vector<std::string> alterTableSQLs(CMObject* mapping) = 0;
    virtual std::string emptyTableSQL(CMObject* mapping) = 0;
    virtual std::string insertSQL(CMObject* mapping) = 0;
    // The statement that adds a row or updates it when its key exists; every concrete provider brings its own.
    virtual std::string insertOrUpdateSQL(CMObject* mapping) = 0;
    virtual std::string updateSQL(CMObject* mapping) = 0;
    virtual std::string deleteSQL(CMObject* mapping) = 0;
    virtual std::string countSQL(CMObject* mapping) = 0;
};

class CSImportSQLProvider : public ICSImportSQLProvider {
public:
    explicit CSImportSQLProvider(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::vector<std::string> createTableSQLs(CMObject*) override { return {}; }
    std::vector<std::string> alterTableSQLs(CMObject*) override { return {}; }
    std::string emptyTableSQL(CMObject*) override { return {}; }
    std::string insertSQL(CMObject*) override { return {}; }
    std::string updateSQL(CMObject*) override { return {}; }
    std::string deleteSQL(CMObject*) override { return {}; }
    std::string countSQL(CMObject*) override { return {}; }

protected:
    ICSAppFactory* m_appFactory;  // not owned
};
