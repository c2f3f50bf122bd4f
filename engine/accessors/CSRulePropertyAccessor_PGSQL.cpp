// Rewrite rules and partition keys by property id.
#include "engine/accessors/CSRulePropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"

namespace {

using RewriteRule = CMRule_PGSQL;
using PartitionKey = CMTablePartitionKey_PGSQL;
namespace Rule = CSPropertyRule;

const CSPropertyRow kRuleRows[] = {
    rows::field<RewriteRule>(0, [](RewriteRule& m) -> auto& { return m.name; }),
    rows::field<RewriteRule>(1, [](RewriteRule& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<RewriteRule>(3, [](RewriteRule& m) -> auto& { return m.tableName; }),
    rows::field<RewriteRule>(4, [](RewriteRule& m) -> auto& { return m.comment; }),
    rows::field<RewriteRule>(5, [](RewriteRule& m) -> auto& { return m.event; }),
    rows::field<RewriteRule>(6, [](RewriteRule& m) -> auto& { return m.isInstead; }),
    rows::field<RewriteRule>(7, [](RewriteRule& m) -> auto& { return m.condition; }),
    rows::field<RewriteRule>(8, [](RewriteRule& m) -> auto& { return m.actions; }),
    rows::field<RewriteRule>(9, [](RewriteRule& m) -> auto& { return m.isEnabled; }),
    rows::field<RewriteRule>(10, [](RewriteRule& m) -> auto& { return m.oid; }),
};

const CSPropertyRow kPartitionKeyRows[] = {
    rows::field<PartitionKey>(0, [](PartitionKey& m) -> auto& { return m.name; }),
    rows::field<PartitionKey>(1, [](PartitionKey& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<PartitionKey>(3, [](PartitionKey& m) -> auto& { return m.collation; }),
    rows::field<PartitionKey>(4, [](PartitionKey& m) -> auto& { return m.collationSchema; }),
    rows::field<PartitionKey>(5, [](PartitionKey& m) -> auto& { return m.operatorClass; }),
    rows::field<PartitionKey>(6, [](PartitionKey& m) -> auto& { return m.operatorClassSchema; }),
};

}  // namespace

std::span<const CSPropertyRow> CSRulePropertyAccessor_PGSQL::properties() const { return kRuleRows; }

std::span<const CSPropertyRow> CSTablePartitionKeyPropertyAccessor_PGSQL::properties() const {
    return kPartitionKeyRows;
}
