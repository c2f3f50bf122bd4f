// Views, domains and databases by property id.
#include "engine/accessors/CSViewPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"

namespace {

using View = CMView_PGSQL;
using Domain = CMDomain_PGSQL;
using Catalog = CMCatalog_PGSQL;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kPart = Rule::Owned | Rule::Parented;

// The view's own rule operations keep each rule's table name in step with its membership.
constexpr CSPropertyHooks kViewRules = [] {
    CSPropertyHooks hooks = rows::listHooks<View>([](View& m) { return m.getRules(); });
    hooks.insert = [](CMObject* m, CMObject* rule, std::int32_t index) {
        static_cast<View*>(m)->insertRule(static_cast<CMRule_PGSQL*>(rule), index);
    };
    hooks.remove = [](CMObject* m, CMObject* rule) {
        static_cast<View*>(m)->removeRule(static_cast<CMRule_PGSQL*>(rule));
    };
    hooks.removeAt = [](CMObject* m, std::int32_t index) { static_cast<View*>(m)->removeRuleAt(index); };
    return hooks;
}();

const CSPropertyRow kViewRows[] = {
    rows::field<View>(0, [](View& m) -> auto& { return m.name; }),
    rows::field<View>(1, [](View& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<View>(4, [](View& m) -> auto& { return m.comment; }),
    rows::field<View>(5, [](View& m) -> auto& { return m.definition; }),
    rows::field<View>(6, [](View& m) -> auto& { return m.owner; }),
    rows::field<View>(7, [](View& m) -> auto& { return m.isSecurityBarrier; }),
    rows::field<View>(8, [](View& m) -> auto& { return m.checkOption; }),
    CSPropertyRow{9, CSPropertyKind::ObjectList, Rule::Owned | Rule::NoClear, nullptr, &kViewRules},
    rows::field<View>(10, [](View& m) -> auto& { return m.oid; }),
    rows::computed(11, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<View>(12, [](View& m) -> auto& { return m.acl; }),
    rows::field<View>(13, [](View& m) -> auto& { return m.schemaName; }),
};

const CSPropertyRow kDomainRows[] = {
    rows::field<Domain>(0, [](Domain& m) -> auto& { return m.name; }),
    rows::field<Domain>(1, [](Domain& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Domain>(3, [](Domain& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Domain>(5, [](Domain& m) -> auto& { return m.owner; }),
    rows::field<Domain>(6, [](Domain& m) -> auto& { return m.comment; }),
    rows::field<Domain>(7, [](Domain& m) -> auto& { return m.baseTypeOid; }),
    rows::field<Domain>(8, [](Domain& m) -> auto& { return m.baseTypeCategory; }),
    rows::field<Domain>(9, [](Domain& m) -> auto& { return m.baseTypeSchema; }),
    rows::field<Domain>(10, [](Domain& m) -> auto& { return m.baseType; }),
    rows::field<Domain>(11, [](Domain& m) -> auto& { return m.length; }),
    rows::field<Domain>(12, [](Domain& m) -> auto& { return m.scale; }),
    rows::field<Domain>(13, [](Domain& m) -> auto& { return m.dimensions; }),
    rows::field<Domain>(14, [](Domain& m) -> auto& { return m.collationSchema; }),
    rows::field<Domain>(15, [](Domain& m) -> auto& { return m.collation; }),
    rows::field<Domain>(16, [](Domain& m) -> auto& { return m.defaultValue; }),
    rows::field<Domain>(17, [](Domain& m) -> auto& { return m.isNotNull; }),
    rows::objects<Domain>(18, [](Domain& m) { return m.getChecks(); }, kPart),
};

// The schemas are the database's child holders: they are reached through the holder's own operations.
CMSchema_PGSQL* schemaAt(CMObject* m, std::int32_t index) {
    return dynamic_cast<CMSchema_PGSQL*>(static_cast<Catalog*>(m)->getSchemas()->at(static_cast<std::uint64_t>(index)));
}

constexpr CSPropertyHooks kSchemas{
    .accepts = &rows::isA<CMSchema_PGSQL>,
    .count = [](CMObject* m) { return static_cast<std::int32_t>(static_cast<Catalog*>(m)->getSchemas()->count()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* { return schemaAt(m, index); },
    .insert = [](CMObject* m, CMObject* schema, std::int32_t) {
        static_cast<Catalog*>(m)->addSchema(static_cast<CMSchema_PGSQL*>(schema));
    },
    .remove = [](CMObject* m, CMObject* schema) {
        static_cast<Catalog*>(m)->removeSchema(static_cast<CMSchema_PGSQL*>(schema));
    },
    .removeAt = [](CMObject* m, std::int32_t index) { static_cast<Catalog*>(m)->removeObjectAt(index); },
};

// The database's lists append whatever the index (casts, foreign servers, languages, queries, schemas) or insert at
// it (query groups and export profiles); none of them has a clear. The parent link goes through the element's own
// parent operation, so a saved query takes over the cloud mark of the project it now lies in.
constexpr std::uint32_t kAppended = Rule::Owned | Rule::Parented | Rule::AppendOnly | Rule::NoClear;
constexpr std::uint32_t kPlaced = Rule::Owned | Rule::Parented | Rule::NoClear;

const CSPropertyRow kCatalogRows[] = {
    rows::field<Catalog>(0, [](Catalog& m) -> auto& { return m.name; }),
    rows::field<Catalog>(1, [](Catalog& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Catalog>(3, [](Catalog& m) -> auto& { return m.owner; }),
    rows::field<Catalog>(4, [](Catalog& m) -> auto& { return m.tablespace; }),
    rows::field<Catalog>(5, [](Catalog& m) -> auto& { return m.path; }),
    rows::field<Catalog>(6, [](Catalog& m) -> auto& { return m.encoding; }),
    rows::field<Catalog>(7, [](Catalog& m) -> auto& { return m.encodingName; }),
    rows::field<Catalog>(8, [](Catalog& m) -> auto& { return m.connectionLimit; }),
    rows::field<Catalog>(10, [](Catalog& m) -> auto& { return m.comment; }),
    rows::field<Catalog>(11, [](Catalog& m) -> auto& { return m.oid; }),
    rows::computed(12, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Catalog>(13, [](Catalog& m) -> auto& { return m.collation; }),
    rows::field<Catalog>(14, [](Catalog& m) -> auto& { return m.characterClassification; }),
    rows::field<Catalog>(15, [](Catalog& m) -> auto& { return m.allowsConnections; }),
    rows::field<Catalog>(16, [](Catalog& m) -> auto& { return m.isTemplate; }),
    rows::field<Catalog>(17, [](Catalog& m) -> auto& { return m.templateName; }),
    rows::objects<Catalog>(19, [](Catalog& m) { return m.getCasts(); }, kAppended),
    rows::objects<Catalog>(20, [](Catalog& m) { return m.getForeignServers(); }, kAppended),
    rows::objects<Catalog>(21, [](Catalog& m) { return m.getLanguages(); }, kAppended),
    rows::objects<Catalog>(22, [](Catalog& m) { return m.getQueries(); }, kAppended),
    CSPropertyRow{23, CSPropertyKind::ObjectList, Rule::Owned | Rule::AppendOnly | Rule::NoClear, nullptr, &kSchemas},
    rows::objects<Catalog>(24, [](Catalog& m) { return m.getQueryGroups(); }, kPlaced),
    rows::objects<Catalog>(25, [](Catalog& m) { return m.getQueryExportProfiles(); }, kPlaced),
};

constexpr std::int32_t kViewOid = View::PropOid;

}  // namespace

std::span<const CSPropertyRow> CSViewPropertyAccessor_PGSQL::properties() const { return kViewRows; }

std::span<const CSPropertyRow> CSDomainPropertyAccessor_PGSQL::properties() const { return kDomainRows; }

std::span<const CSPropertyRow> CSCatalogPropertyAccessor_PGSQL::properties() const { return kCatalogRows; }

std::int64_t CSViewPropertyAccessor_PGSQL::getInt64(std::int32_t id, std::int32_t index) {
    if (id == kViewOid) return static_cast<View*>(m_accessedObject)->oid;  // widened without sign
    return CSPropertyAccessorBase::getInt64(id, index);
}

void CSViewPropertyAccessor_PGSQL::setInt64(std::int32_t id, std::int64_t value, std::int32_t index) {
    if (id != kViewOid) return CSPropertyAccessorBase::setInt64(id, value, index);
    static_cast<View*>(m_accessedObject)->oid = static_cast<std::uint32_t>(value);  // the low 32 bits
}
