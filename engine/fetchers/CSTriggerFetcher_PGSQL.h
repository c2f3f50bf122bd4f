// Reads PostgreSQL triggers from pg_trigger: a schema's trigger list, every trigger of a schema filed both into the
// schema's list and into its tables' lists, a table's triggers, or one trigger again. A trigger with several events
// or UPDATE OF columns comes back as several rows, all folded into one object.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTriggerFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTriggerFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version and detail level; each literal (quoted, or empty for no filter) narrows it to a
    // schema, a table and a trigger.
    static std::string statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& tableLiteral, const std::string& triggerLiteral);
    // The argument list of the function call at the end of a trigger definition, without its parentheses; empty
    // when the text holds no EXECUTE FUNCTION (or PROCEDURE) call.
    static std::string argumentsOfAction(const std::string& action);
    // The arguments as the oldest servers store them, each ended by \000, quoted and joined by ", ".
    static std::string argumentsOfStrings(const std::string& strings, std::int32_t count);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
