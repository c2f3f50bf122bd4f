// Conditions of tables: storage options, keys and indexes belong to ordinary tables, the foreign server and its
// options to foreign tables, partitioning to partitioned tables; foreign tables gain a few properties with later
// servers.
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

using conditions::as;
using conditions::signedVersion;

namespace {

using Table = CMTable_PGSQL;

// True for a table whose kind code passes the test.
template <bool (*Test)(std::int32_t kind, std::int32_t version)>
bool tableKind(CMBase* object, std::uint64_t serverVersion) {
    const Table* table = as<Table>(object);
    return table != nullptr && Test(table->getObjectType(), signedVersion(serverVersion));
}

bool notForeign(std::int32_t kind, std::int32_t) { return kind != ObjectType::CMTableForeign_PGSQL; }
// Foreign tables have OIDs, parents and checks from 9.5.
bool notForeignBefore95(std::int32_t kind, std::int32_t version) { return notForeign(kind, version) || version > 90499; }
// Foreign tables have triggers from 9.4.
bool notForeignBefore94(std::int32_t kind, std::int32_t version) { return notForeign(kind, version) || version > 90399; }
bool ordinary(std::int32_t kind, std::int32_t) { return kind == ObjectType::CMTableNormal_PGSQL; }
bool foreign(std::int32_t kind, std::int32_t) { return kind == ObjectType::CMTableForeign_PGSQL; }
bool partitioned(std::int32_t kind, std::int32_t) { return kind == ObjectType::CMTablePartitioned_PGSQL; }

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

constexpr PropertyConditionRow kTableRows[] = {
    {Supported, Table::PropHasOids, &tableKind<notForeignBefore95>},
    {Supported, Table::PropInherits, &tableKind<notForeignBefore95>},
    {Supported, Table::PropFillFactor, &tableKind<notForeign>},
    {Supported, Table::PropIsUnlogged, &tableKind<notForeign>},
    {Supported, Table::PropTablespace, &tableKind<notForeign>},
    {Supported, Table::PropClusterIndex, &tableKind<notForeign>},
    {Supported, Table::PropPrimaryKey, &tableKind<ordinary>},
    {Supported, Table::PropForeignKeys, &tableKind<ordinary>},
    {Supported, Table::PropUniques, &tableKind<ordinary>},
    {Supported, Table::PropChecks, &tableKind<notForeignBefore95>},
    {Supported, Table::PropExcludes, &tableKind<ordinary>},
    {Supported, Table::PropIndexes, &tableKind<ordinary>},
    {Supported, Table::PropTriggers, &tableKind<notForeignBefore94>},
    {Supported, Table::PropRules, &tableKind<notForeign>},
    {Supported, Table::PropForeignServer, &tableKind<foreign>},
    {Supported, Table::PropForeignOptions, &tableKind<foreign>},
    {Supported, Table::PropPartitionStrategy, &tableKind<partitioned>},
    {Supported, Table::PropPartitionKeys, &tableKind<partitioned>},
    {Supported, Table::PropPartitions, &tableKind<partitioned>},
    // A foreign table is never created WITH OIDS, even where the flag can be altered.
    {ConditionTable::Creatable, Table::PropHasOids, &tableKind<notForeign>},
};

}  // namespace

CSTablePropertyConditionalMappingsProvider_PGSQL::CSTablePropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kTableRows) {}
