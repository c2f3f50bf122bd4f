// The dataset helpers: the PostgreSQL helper reads a dataset's source table, key and column rules from the catalog.
#include "engine/datasets/CSDatasetHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/sqltext/CSSQLHelper.h"

CSDatasetHelper::CSDatasetHelper(ICSAppFactory* appFactory, CMContext* context, std::int32_t serverKind,
                                 CMDataset* dataset, CMObject* object)
    : m_appFactory(appFactory), m_context(context), m_serverKind(serverKind), m_dataset(dataset), m_object(object) {}

std::int32_t CSDatasetHelper::identifyTableAndKey(std::string& /*schemaName*/, std::string& /*tableName*/) {
    return 0;
}

std::int32_t CSDatasetHelper::loadColumnDetails(const std::string& /*schemaName*/, const std::string& /*tableName*/) {
    return 0;
}

ICSDatasetHelper* CSDatasetHelperFactory::createDatasetHelper(CMContext* context, std::int32_t serverKind,
                                                              CMDataset* dataset, CMObject* object) {
    if (serverKind == 7) return new CSDatasetHelper_ODBC(m_appFactory, context, serverKind, dataset, object);
    if (serverKind == 2) return new CSDatasetHelper_PGSQL(m_appFactory, context, serverKind, dataset, object);
    return nullptr;
}

namespace {

// A session of the helper's object with one connection over it, for catalog queries run one after the other. The
// session goes back to its pool when the runner ends.
class CatalogQueries {
public:
    CatalogQueries(ICSAppFactory* appFactory, CMContext* context, std::int32_t kind, CMObject* object)
        : m_appFactory(appFactory), m_kind(kind), m_object(object),
          m_action(appFactory->getObjectConnActionFactory()->create(kind, context)) {}
    ~CatalogQueries() {
        m_connection.reset();
        if (m_action != nullptr && m_session != nullptr) m_action->releaseSession(m_object, m_session, false);
    }
    CatalogQueries(const CatalogQueries&) = delete;
    CatalogQueries& operator=(const CatalogQueries&) = delete;

    // 0 when the session and its connection stand.
    std::int32_t open() {
        if (m_action == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        if (const std::int32_t code = m_action->acquireSession(m_object, &m_session); code != 0) return code;
        if (m_session == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        m_connection.reset(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(m_kind, m_session, m_object));
        if (m_connection == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        return 0;
    }

    // Runs the text and hands every row of its result to `use` with a dataset service over the rows. The code of
    // the execution, or of reading the rows when that failed (`use` then sees nothing); `readFailed` tells which.
    template <class Use>
    std::int32_t run(const std::string& sql, Use&& use, bool* readFailed = nullptr) {
        if (readFailed != nullptr) *readFailed = false;
        CMSQLResult* result = nullptr;
        std::int32_t code = m_connection->executeQuery(sql, &result);
        if (code == 0 && result != nullptr && result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(m_appFactory->getDatasetFactory()->createDataset(
                m_kind, result->dataset, m_session->getServerSettings()));
            if (rows != nullptr) {
                std::int64_t fetched = 0;
                code = rows->fetchRows(result, 0, fetched);
                if (code != 0) {
                    if (readFailed != nullptr) *readFailed = true;
                } else {
                    use(*rows);
                }
            }
        }
        m_connection->freeResult(result);
        return code;
    }

private:
    ICSAppFactory* m_appFactory;
    std::int32_t m_kind;
    CMObject* m_object;
    std::unique_ptr<ICSObjectConnAction> m_action;
    CMConnSession* m_session = nullptr;
    std::unique_ptr<ICSConnRDBMS> m_connection;
};

std::vector<CMDatasetField_PGSQL*> pgFields(CMDataset* dataset) {
    std::vector<CMDatasetField_PGSQL*> fields;
    for (CMDatasetField* field : dataset->getFields()) {
        fields.push_back(dynamic_cast<CMDatasetField_PGSQL*>(field));
    }
    return fields;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text holds the word with a word boundary on both sides, as "\bword\b" finds it.
bool containsBoundedWord(const std::string& text, const std::string& word) {
    if (word.empty()) return false;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && isWordCharacter(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool after = end < text.size() && isWordCharacter(text[end]);
        if (before != isWordCharacter(word.front()) && after != isWordCharacter(word.back())) return true;
    }
    return false;
}

std::string cellText(CMDatasetRow* row, std::uint32_t index) {
    const CODatasetValue value = row->value(index);
    return value.isNull() ? std::string() : value.toString();
}

}  // namespace

std::int32_t CSDatasetHelper_PGSQL::identifyTableAndKey(std::string& schemaName, std::string& tableName) {
    m_dataset->editable = false;
    schemaName.clear();
    tableName.clear();
    const std::vector<CMDatasetField_PGSQL*> fields = pgFields(m_dataset);
    if (fields.empty()) return 0;

    std::uint32_t table = 0;
    for (const CMDatasetField_PGSQL* field : fields) {
        if (field == nullptr || field->tableOid == 0) continue;
        const auto oid = static_cast<std::uint32_t>(field->tableOid);
        if (table != 0 && table != oid) return 0;
        table = oid;
    }
    if (table == 0) return 0;

    std::string keyText;
    std::int32_t keyCode = 0;
    {
        CatalogQueries queries(m_appFactory, m_context, m_serverKind, m_object);
        if (const std::int32_t code = queries.open(); code != 0) return code;
        bool readFailed = false;
        keyCode = queries.run(
            "SELECT c.conkey FROM pg_constraint c WHERE c.contype = 'p' and c.conrelid = " + std::to_string(table),
            [&](ICSDataset& rows) {
                if (rows.obtainRows().count() > 0) keyText = rows.obtainStringData(rows.obtainRows().at(0), 0);
            },
            &readFailed);
        if (readFailed) return keyCode;
    }

    std::int32_t counted = 0;
    for (CMDatasetField_PGSQL* field : fields) {
        if (field == nullptr) continue;
        if (containsBoundedWord(keyText, std::to_string(field->tableColumn))) {
            field->primaryKey = true;
            ++counted;
        }
    }
    std::int32_t keyColumns = 1;
    for (const char c : keyText) keyColumns += c == ',' ? 1 : 0;
    if (counted == 0 || counted != keyColumns) return keyCode;

    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i] == nullptr || fields[i]->tableOid == 0) continue;
        const std::int32_t before = fields[i - 1] != nullptr ? fields[i - 1]->tableOid : 0;
        if (fields[i]->tableOid != before) return keyCode;
    }

    CatalogQueries queries(m_appFactory, m_context, m_serverKind, m_object);
    if (const std::int32_t code = queries.open(); code != 0) return code;
    std::int32_t keyCount = -1;
    std::string schema;
    std::string name;
    const std::int32_t code = queries.run(
        "SELECT nsp.nspname, cl.relname, array_upper(conkey,1) as pkeycount FROM pg_class cl LEFT JOIN pg_namespace "
        "nsp ON nsp.oid = cl.relnamespace LEFT JOIN pg_constraint con ON con.conrelid = cl.oid WHERE con.contype = "
        "'p' AND cl.oid = " +
            std::to_string(table),
        [&](ICSDataset& rows) {
            if (rows.obtainRows().count() == 0) return;
            CMDatasetRow* first = rows.obtainRows().at(0);
            keyCount = rows.obtainInt(first, std::string("pkeycount"));
            schema = rows.obtainStringData(first, std::string("nspname"));
            name = rows.obtainStringData(first, std::string("relname"));
        });
    if (code != 0) return code;
    if (keyCount == counted) {
        m_dataset->editable = true;
        schemaName = schema;
        tableName = name;
    }
    return code;
}

std::int32_t CSDatasetHelper_PGSQL::loadColumnDetails(const std::string& schemaName, const std::string& tableName) {
    const std::vector<CMDatasetField_PGSQL*> fields = pgFields(m_dataset);
    if (fields.empty()) return 0;
    // Every name goes into the statements as a complete literal, whatever the server reads backslashes as.
    auto literal = [](const std::string& text) { return quoteStringLiteral_PGSQL(text, -1); };
    const std::string schema = literal(schemaName);
    const std::string table = literal(tableName);
    auto fieldNamed = [&](const std::string& name) -> CMDatasetField_PGSQL* {
        for (CMDatasetField_PGSQL* field : fields) {
            if (field != nullptr && field->name == name) return field;
        }
        return nullptr;
    };

    CatalogQueries queries(m_appFactory, m_context, m_serverKind, m_object);
    if (const std::int32_t code = queries.open(); code != 0) return code;

    // Partitioned and foreign tables are tables here as well; a column fed by several sequences is still fed.
    std::string columns =
        "SELECT attname AS name, attrelid AS tid,coalesce((SELECT attnum = ANY (conkey) FROM pg_constraint WHERE "
        "contype = 'p' AND conrelid = attrelid), false) AS primarykey,not(attnotnull) AS allownull,EXISTS (SELECT "
        "seq.oid FROM pg_class seq LEFT JOIN pg_depend dep ON seq.oid = dep.objid WHERE seq.relkind = 'S'::char AND "
        "dep.refobjsubid = attnum AND dep.refobjid = attrelid) AS autoincrement FROM pg_attribute WHERE attisdropped "
        "= false AND attrelid = (SELECT tbl.oid FROM pg_class tbl LEFT JOIN pg_namespace sch ON tbl.relnamespace = "
        "sch.oid WHERE tbl.relkind IN ('r'::\"char\", 'p'::\"char\", 'f'::\"char\") AND tbl.relname = " +
        table + " AND sch.nspname = " + schema + ") AND (";
    for (const CMDatasetField_PGSQL* field : fields) {
        if (field != nullptr) columns += "attname = " + literal(field->name) + " OR ";
    }
    columns.resize(columns.size() - 4);
    columns += ")";
    bool readFailed = false;
    const std::int32_t columnsCode = queries.run(
        columns,
        [&](ICSDataset& rows) {
            for (CMDatasetRow* row : rows.obtainRows()) {
                CMDatasetField_PGSQL* field = fieldNamed(cellText(row, 0));
                if (field == nullptr) continue;
                field->primaryKey = cellText(row, 2) == "t";
                field->notNull = cellText(row, 3) != "t";
                field->autoIncrement = cellText(row, 4) == "t";
            }
        },
        &readFailed);
    if (readFailed) return columnsCode;

    std::int32_t code = queries.run(
        "SELECT cl.column_name, ty.typtype, cl.udt_schema, ty.typname, cl.column_default FROM "
        "information_schema.columns cl LEFT JOIN pg_type ty ON ty.typname = cl.udt_name LEFT JOIN pg_namespace nsp "
        "ON nsp.oid = ty.typnamespace WHERE nsp.nspname = cl.udt_schema AND cl.table_schema = " +
            schema + " AND cl.table_name = " + table,
        [&](ICSDataset& rows) {
            for (CMDatasetRow* row : rows.obtainRows()) {
                if (CMDatasetField_PGSQL* field = fieldNamed(cellText(row, 0))) field->isEnum = cellText(row, 1) == "e";
            }
        });

    std::string enums = "SELECT enumtypid, enumlabel from pg_enum where ";
    std::vector<std::uint32_t> types;
    for (CMDatasetField_PGSQL* field : fields) {
        if (field == nullptr || !field->isEnum) continue;
        field->enumLabels.clear();
        const auto type = static_cast<std::uint32_t>(field->typeOid);
        if (std::find(types.begin(), types.end(), type) != types.end()) continue;
        if (!types.empty()) enums += " OR ";
        enums += "enumtypid = " + std::to_string(type);
        types.push_back(type);
    }
    enums += " order by enumsortorder";
    if (types.empty()) return code;
    code = queries.run(enums, [&](ICSDataset& rows) {
        for (CMDatasetField_PGSQL* field : fields) {
            if (field == nullptr || !field->isEnum) continue;
            const std::string type = std::to_string(static_cast<std::uint32_t>(field->typeOid));
            for (CMDatasetRow* row : rows.obtainRows()) {
                if (cellText(row, 0) == type) field->enumLabels.push_back(cellText(row, 1));
            }
        }
    });
    return code;
}
