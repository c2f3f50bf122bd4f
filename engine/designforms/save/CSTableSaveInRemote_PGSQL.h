// The saver of the PostgreSQL table designer (normal, foreign and partitioned tables). It creates only for a new
// table or a save as new (a duplicate is altered against its baseline), makes the SQL service only once it knows
// which, and carries a new table name into the table's indexes, rules and triggers. A generation failure answers
// its number with state 2 and sends nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/designforms/save/CSObjectSaveInRemote.h"

class CSTableSaveInRemote_PGSQL : public CSObjectSaveInRemote_PGSQL {
public:
    using CSObjectSaveInRemote_PGSQL::CSObjectSaveInRemote_PGSQL;

    std::int32_t save(CMDesignForm* model, bool forceCreate, std::int32_t& state) override;
    // Answers the generation's number (0 when the statements were built).
    std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                  std::string& text) override;
    // As the base, without making the SQL service.
    void _beginSave(CMDesignForm* model) override;
    // The table's name, then the table name recorded in each of its indexes, rules and triggers.
    void _setObjectName(CMBase* object, const std::string& name) override;

private:
    // Builds the statements into `sqls`: CREATE when creating, else ALTER against the baseline.
    std::int32_t generate(CMDesignForm* model, bool creating, bool forceCreate, const std::string& rememberedName,
                          CMSQLs& sqls);
};
