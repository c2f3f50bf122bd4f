// The generators of declarative partitioning: one key item of a partitioned table's PARTITION BY list, and the
// statement that makes a partition part of its table (CREATE TABLE ... PARTITION OF for a new table, ALTER TABLE
// ... ATTACH PARTITION for one that exists) or takes it out again (DETACH PARTITION, which keeps the table).
#pragma once

#include <initializer_list>
#include <string>

#include "engine/model/CMStringList.h"
#include "engine/sqlgen/CSElementSQLGenerator.h"

class CMPartition_PGSQL;
class CMTablePartitionKey_PGSQL;

class CSTablePartitionKeySQLGenerator_PGSQL final : public CSElementSQLGenerator {
public:
    CSTablePartitionKeySQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // The key as a column (quoted) or an expression (as stored), then COLLATE and the operator class.
    std::string buildPartitionKeyDefinition(const CMTablePartitionKey_PGSQL& key,
                                            const CSPropertySet& properties) const;

protected:
    std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) override;
};

class CSPartitionSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSPartitionSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // One CREATE TABLE ... PARTITION OF or ALTER TABLE ... ATTACH PARTITION into the create list.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // A partition whose values or name changed gets no statement here.
    void obtainAlterSQLs(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    // ALTER TABLE ... DETACH PARTITION into the drop list.
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // Each value on a line of its own, separated by ",": a value that reads as one of the keywords (in any case)
    // bare as stored, every other value as a string literal.
    std::string valueLines(const CMStringList& values, std::initializer_list<const char*> keywords) const;
};
