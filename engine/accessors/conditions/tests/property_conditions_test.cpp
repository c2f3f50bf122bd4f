// The PostgreSQL conditional-mappings providers: which kind gets which provider and which tables, and each
// provider's conditions as a table of (object set-up, table, property id, version, expected answer), including
// objects without a parent, objects of another class and no object at all.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using Ids = std::set<std::int32_t>;

ICSPropertyConditionalMappingsProvider* providerFor(std::int32_t objectType) {
    CMSQLGenParam param;
    return CSAppFactory::instance()->getPropertyConditionalMappingsProviderFactory()->create(objectType, &param);
}

// Keeps every object of a case alive; parents are plain links, so nothing here owns anything else.
class Scene {
public:
    template <class T, class... Args>
    T* make(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        objects_.push_back(std::move(object));
        return raw;
    }
    template <class T>
    T* makeUnder(CMBase* parent) {
        T* object = make<T>();
        object->setParent(parent);
        return object;
    }

private:
    std::vector<std::unique_ptr<CMBase>> objects_;
};

enum class Table { Supported, Values, Creatable };

using Builder = CMBase* (*)(Scene&);

struct ConditionCase {
    const char* what;
    std::int32_t providerType;
    Table table;
    std::int32_t id;
    std::uint64_t version;
    bool expected;
    Builder build;
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.what << ", id " << c.id << " on " << c.version; }

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, AnswerAsTheKindsRuleSays) {
    const ConditionCase& c = GetParam();
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(providerFor(c.providerType));
    ASSERT_NE(provider, nullptr);
    std::unique_ptr<CMPropertyConditionalMappings> mappings;
    const PropertyCondition* condition = nullptr;
    switch (c.table) {
        case Table::Supported:
            mappings.reset(provider->obtainConditionalPropertiesSupportMappings());
            ASSERT_NE(mappings, nullptr);
            condition = mappings->findMapping(c.id);
            break;
        case Table::Values:
            mappings.reset(provider->obtainConditionalValuesSupportMappings());
            ASSERT_NE(mappings, nullptr);
            condition = mappings->findValuesMapping(c.id);
            break;
        case Table::Creatable:
            mappings.reset(provider->obtainConditionalCreatableMappings());
            ASSERT_NE(mappings, nullptr);
            condition = mappings->findCreatableMapping(c.id);
            break;
    }
    ASSERT_NE(condition, nullptr) << "no condition for the id";
    Scene scene;
    EXPECT_EQ((*condition)(c.build(scene), c.version), c.expected);
}

// --- Set-ups -------------------------------------------------------------------------------------------------

constexpr std::uint32_t kLastSystemOid = 16383;

// A column of the given type under a table of the given kind under a server (last system OID 16383); kind 0
// leaves the column without a table, serverless builds the table without a server.
CMTableField_PGSQL* column(Scene& scene, const char* type, std::int32_t length, std::int32_t scale,
                           std::int64_t typeOid, std::int32_t tableKind = ObjectType::CMTableNormal_PGSQL,
                           bool withServer = true) {
    CMBase* parent = nullptr;
    if (withServer) {
        auto* server = scene.make<CMServer_PGSQL>();
        server->lastSystemOID = kLastSystemOid;
        parent = server;
    }
    if (tableKind != 0) {
        auto* table = scene.make<CMTable_PGSQL>(tableKind);
        table->setParent(parent);
        parent = table;
    }
    auto* field = scene.makeUnder<CMTableField_PGSQL>(parent);
    field->typeName = type;
    field->length = length;
    field->scale = scale;
    field->typeOid = typeOid;
    return field;
}

constexpr std::int64_t kBuiltinOid = 1700;
constexpr std::int32_t F = ObjectType::CMTableField_PGSQL;
constexpr std::int32_t kForeign = ObjectType::CMTableForeign_PGSQL;

CMBase* otherClass(Scene& scene) { return scene.make<CMView_PGSQL>(); }
CMBase* nothing(Scene&) { return nullptr; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(TableFields, Conditions, ::testing::Values(
    ConditionCase{"numeric 10,2", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "numeric", 10, 2, kBuiltinOid); }},
    ConditionCase{"numeric 10,2", F, Table::Supported, 9, 150000, true, [](Scene& s) -> CMBase* { return column(s, "numeric", 10, 2, kBuiltinOid); }},
    ConditionCase{"NUMERIC 10,2", F, Table::Supported, 9, 150000, true, [](Scene& s) -> CMBase* { return column(s, "NUMERIC", 10, 2, kBuiltinOid); }},
    ConditionCase{"numeric 0", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", 0, 2, kBuiltinOid); }},
    ConditionCase{"numeric 0", F, Table::Supported, 9, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", 0, 2, kBuiltinOid); }},
    ConditionCase{"numeric 1001", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", 1001, 2, kBuiltinOid); }},
    ConditionCase{"numeric 1001", F, Table::Supported, 9, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", 1001, 2, kBuiltinOid); }},
    ConditionCase{"numeric scale -1", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "numeric", 10, -1, kBuiltinOid); }},
    ConditionCase{"numeric scale -1", F, Table::Supported, 9, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", 10, -1, kBuiltinOid); }},
    ConditionCase{"float 53", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "float", 53, 0, 701); }},
    ConditionCase{"float 54", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "float", 54, 0, 701); }},
    ConditionCase{"float 53", F, Table::Supported, 9, 150000, false, [](Scene& s) -> CMBase* { return column(s, "float", 53, 0, 701); }},
    ConditionCase{"float, type OID 0", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "float", 54, 0, 0); }},
    ConditionCase{"float, type OID 0", F, Table::Supported, 9, 150000, true, [](Scene& s) -> CMBase* { return column(s, "float", 54, 0, 0); }},
    ConditionCase{"varchar 0", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "varchar", 0, 0, 1043); }},
    ConditionCase{"VarChar 1", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "VarChar", 1, 0, 1043); }},
    ConditionCase{"timestamp 0", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "timestamp", 0, 0, 1114); }},
    ConditionCase{"timestamp -1", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "timestamp", -1, 0, 1114); }},
    ConditionCase{"integer", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "integer", 4, 0, 23); }},
    ConditionCase{"integer, type OID 0", F, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { return column(s, "integer", 0, 0, 0); }},
    ConditionCase{"numeric, type OID 0, length -5", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "numeric", -5, 0, 0); }},
    ConditionCase{"(Domain)", F, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return column(s, "(Domain)", 5, 0, 20000); }},
    // Serial columns: no nullability and no default expression when the type is a built-in one.
    ConditionCase{"serial without server", F, Table::Supported, 13, 150000, false, [](Scene& s) -> CMBase* { return column(s, "serial", -1, 0, 23, ObjectType::CMTableNormal_PGSQL, false); }},
    ConditionCase{"serial without server", F, Table::Supported, 15, 150000, false, [](Scene& s) -> CMBase* { return column(s, "serial", -1, 0, 23, ObjectType::CMTableNormal_PGSQL, false); }},
    ConditionCase{"serial, type OID 0", F, Table::Supported, 13, 150000, true, [](Scene& s) -> CMBase* { return column(s, "serial", -1, 0, 0); }},
    ConditionCase{"serial, type OID 0", F, Table::Supported, 15, 150000, true, [](Scene& s) -> CMBase* { return column(s, "serial", -1, 0, 0); }},
    // Foreign tables before 9.3: no defaults, no collation; options always; identity never.
    ConditionCase{"foreign text on 9.2", F, Table::Supported, 14, 90299, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text on 9.2", F, Table::Supported, 15, 90299, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text on 9.2", F, Table::Supported, 11, 90299, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text on 9.2", F, Table::Supported, 12, 90299, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text on 9.3", F, Table::Supported, 14, 90300, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text on 9.3", F, Table::Supported, 11, 90300, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign text", F, Table::Supported, 18, 90299, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, kForeign); }},
    ConditionCase{"foreign bigint", F, Table::Supported, 19, 150000, false, [](Scene& s) -> CMBase* { return column(s, "bigint", -1, 0, 20, kForeign); }},
    ConditionCase{"text", F, Table::Supported, 11, 150000, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25); }},
    ConditionCase{"bytea", F, Table::Supported, 11, 150000, false, [](Scene& s) -> CMBase* { return column(s, "bytea", -1, 0, 17); }},
    ConditionCase{"(Domain)", F, Table::Supported, 12, 150000, true, [](Scene& s) -> CMBase* { return column(s, "(Domain)", -1, 0, 20000); }},
    ConditionCase{"(Domain)", F, Table::Supported, 5, 150000, true, [](Scene& s) -> CMBase* { return column(s, "(Domain)", -1, 0, 20000); }},
    ConditionCase{"(type)", F, Table::Supported, 6, 150000, true, [](Scene& s) -> CMBase* { return column(s, "(type)", -1, 0, 20000); }},
    ConditionCase{"text", F, Table::Supported, 5, 150000, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25); }},
    ConditionCase{"(Domain)", F, Table::Supported, 10, 150000, false, [](Scene& s) -> CMBase* { return column(s, "(Domain)", -1, 0, 20000); }},
    ConditionCase{"text[] dimensions -1", F, Table::Supported, 10, 150000, false, [](Scene& s) -> CMBase* { auto* c = column(s, "text", -1, 0, 25); c->dimensions = -1; return c; }},
    ConditionCase{"text", F, Table::Supported, 10, 150000, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25); }},
    ConditionCase{"(Domain) data type text", F, Table::Values, 4, 150000, false, [](Scene& s) -> CMBase* { return column(s, "(Domain)", -1, 0, 20000); }},
    ConditionCase{"text data type text", F, Table::Values, 4, 150000, true, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25); }},
    ConditionCase{"int8 of an ordinary table", F, Table::Supported, 19, 150000, true, [](Scene& s) -> CMBase* { return column(s, "int8", -1, 0, 20); }},
    ConditionCase{"int8 without identity", F, Table::Supported, 20, 150000, false, [](Scene& s) -> CMBase* { return column(s, "int8", -1, 0, 20); }},
    ConditionCase{"int8 identity", F, Table::Supported, 27, 150000, true, [](Scene& s) -> CMBase* { auto* c = column(s, "int8", -1, 0, 20); c->isIdentity = true; return c; }},
    ConditionCase{"column without parent", F, Table::Supported, 18, 150000, false, [](Scene& s) -> CMBase* { return column(s, "text", -1, 0, 25, 0, false); }},
    ConditionCase{"column without parent", F, Table::Supported, 19, 150000, false, [](Scene& s) -> CMBase* { return column(s, "int4", -1, 0, 23, 0, false); }},
    ConditionCase{"column without parent", F, Table::Supported, 14, 90299, true, [](Scene& s) -> CMBase* { return column(s, "int4", -1, 0, 23, 0, false); }},
    ConditionCase{"another class", F, Table::Supported, 13, 150000, false, &otherClass},
    ConditionCase{"no object", F, Table::Supported, 8, 150000, false, &nothing}));
// clang-format on

CMBase* tableOfKind(Scene& scene, std::int32_t kind) { return scene.make<CMTable_PGSQL>(kind); }
constexpr std::int32_t T = ObjectType::CMTable_PGSQL;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tables, Conditions, ::testing::Values(
    ConditionCase{"foreign table", T, Table::Supported, 7, 90499, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 11, 90499, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 20, 90499, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 23, 90499, true, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 7, 90500, true, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 20, 90500, true, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 23, 90399, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 24, 999999, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"foreign table", T, Table::Supported, 25, 90100, true, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"ordinary table", T, Table::Supported, 17, 80000, true, [](Scene& s) { return tableOfKind(s, 477); }},
    ConditionCase{"ordinary table", T, Table::Supported, 22, 80000, true, [](Scene& s) { return tableOfKind(s, 477); }},
    ConditionCase{"ordinary table", T, Table::Supported, 26, 80000, false, [](Scene& s) { return tableOfKind(s, 477); }},
    ConditionCase{"ordinary table", T, Table::Supported, 34, 150000, false, [](Scene& s) { return tableOfKind(s, 477); }},
    ConditionCase{"partitioned table", T, Table::Supported, 30, 150000, true, [](Scene& s) { return tableOfKind(s, 479); }},
    ConditionCase{"partitioned table", T, Table::Supported, 12, 150000, true, [](Scene& s) { return tableOfKind(s, 479); }},
    ConditionCase{"partitioned table", T, Table::Supported, 19, 150000, false, [](Scene& s) { return tableOfKind(s, 479); }},
    ConditionCase{"partitioned table", T, Table::Supported, 22, 150000, false, [](Scene& s) { return tableOfKind(s, 479); }},
    ConditionCase{"external table", T, Table::Supported, 15, 150000, true, [](Scene& s) { return tableOfKind(s, 480); }},
    ConditionCase{"external table", T, Table::Supported, 17, 150000, false, [](Scene& s) { return tableOfKind(s, 480); }},
    ConditionCase{"external table", T, Table::Supported, 33, 150000, false, [](Scene& s) { return tableOfKind(s, 480); }},
    ConditionCase{"base-code table", T, Table::Supported, 24, 150000, true, [](Scene& s) { return tableOfKind(s, 476); }},
    ConditionCase{"base-code table", T, Table::Supported, 21, 150000, false, [](Scene& s) { return tableOfKind(s, 476); }},
    ConditionCase{"foreign table WITH OIDS", T, Table::Creatable, 7, 999999, false, [](Scene& s) { return tableOfKind(s, 478); }},
    ConditionCase{"ordinary table WITH OIDS", T, Table::Creatable, 7, 90000, true, [](Scene& s) { return tableOfKind(s, 477); }},
    ConditionCase{"another class", T, Table::Supported, 24, 150000, false, &otherClass}));
// clang-format on

CMBase* partitionUnder(Scene& scene, std::int32_t tableKind, std::int32_t strategy) {
    auto* table = scene.make<CMTable_PGSQL>(tableKind);
    table->partitionStrategy = strategy;
    return scene.makeUnder<CMPartition_PGSQL>(table);
}

CMBase* indexFieldUnder(Scene& scene, std::int32_t method) {
    auto* index = scene.make<CMIndex_PGSQL>();
    index->indexMethod = method;
    return scene.makeUnder<CMIndexField_PGSQL>(index);
}

CMBase* castWithMethod(Scene& scene, std::int32_t method) {
    auto* cast = scene.make<CMCast_PGSQL>();
    cast->method = method;
    return cast;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TableParts, Conditions, ::testing::Values(
    ConditionCase{"partition of LIST", 309, Table::Supported, 4, 150000, true, [](Scene& s) { return partitionUnder(s, 479, 1); }},
    ConditionCase{"partition of LIST", 309, Table::Supported, 5, 150000, false, [](Scene& s) { return partitionUnder(s, 479, 1); }},
    ConditionCase{"partition of LIST", 309, Table::Supported, 6, 150000, false, [](Scene& s) { return partitionUnder(s, 479, 1); }},
    ConditionCase{"partition of RANGE", 309, Table::Supported, 4, 150000, false, [](Scene& s) { return partitionUnder(s, 479, 2); }},
    ConditionCase{"partition of RANGE", 309, Table::Supported, 6, 150000, true, [](Scene& s) { return partitionUnder(s, 479, 2); }},
    ConditionCase{"partition, no strategy", 309, Table::Supported, 4, 150000, false, [](Scene& s) { return partitionUnder(s, 479, 0); }},
    ConditionCase{"partition, no strategy", 309, Table::Supported, 5, 150000, false, [](Scene& s) { return partitionUnder(s, 479, 0); }},
    ConditionCase{"partition of an ordinary table", 309, Table::Supported, 5, 150000, true, [](Scene& s) { return partitionUnder(s, 477, 1); }},
    ConditionCase{"partition without parent", 309, Table::Supported, 4, 150000, true, [](Scene& s) -> CMBase* { return s.make<CMPartition_PGSQL>(); }},
    ConditionCase{"another class", 309, Table::Supported, 4, 150000, false, &otherClass},
    ConditionCase{"B-Tree index column", 234, Table::Supported, 7, 150000, true, [](Scene& s) { return indexFieldUnder(s, 2); }},
    ConditionCase{"index column, no method", 234, Table::Supported, 8, 150000, true, [](Scene& s) { return indexFieldUnder(s, 0); }},
    ConditionCase{"GiST index column", 234, Table::Supported, 7, 150000, false, [](Scene& s) { return indexFieldUnder(s, 4); }},
    ConditionCase{"GiST index column", 234, Table::Supported, 8, 150000, false, [](Scene& s) { return indexFieldUnder(s, 4); }},
    ConditionCase{"index column without index", 234, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMIndexField_PGSQL>(); }},
    ConditionCase{"cast WITHOUT FUNCTION", 20, Table::Supported, 11, 150000, false, [](Scene& s) { return castWithMethod(s, 1); }},
    ConditionCase{"cast WITH INOUT", 20, Table::Supported, 10, 150000, false, [](Scene& s) { return castWithMethod(s, 2); }},
    ConditionCase{"cast WITH FUNCTION", 20, Table::Supported, 10, 150000, true, [](Scene& s) { return castWithMethod(s, 0); }},
    ConditionCase{"unique, not deferrable", 524, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMUnique_PGSQL>(); }},
    ConditionCase{"unique, deferrable", 524, Table::Supported, 8, 150000, true, [](Scene& s) -> CMBase* { auto* u = s.make<CMUnique_PGSQL>(); u->isDeferrable = true; return u; }},
    ConditionCase{"primary key as unique", 524, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { auto* k = s.make<CMPrimaryKey_PGSQL>(); k->isDeferrable = true; return k; }}));
// clang-format on

CMBase* checkUnderDomain(Scene& scene) { return scene.makeUnder<CMCheck_PGSQL>(scene.make<CMDomain_PGSQL>()); }
CMBase* checkUnderTable(Scene& scene) {
    return scene.makeUnder<CMCheck_PGSQL>(scene.make<CMTable_PGSQL>(ObjectType::CMTableNormal_PGSQL));
}
CMBase* primaryKey(Scene& scene, bool withColumn, bool deferrable) {
    auto* key = scene.make<CMPrimaryKey_PGSQL>();
    if (withColumn) {
        key->fieldNames.addValue("id");
    }
    key->isDeferrable = deferrable;
    return key;
}
CMBase* excludeWithMethod(Scene& scene, std::int32_t method) {
    auto* exclude = scene.make<CMExclude_PGSQL>();
    exclude->indexMethod = method;
    return exclude;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KeysRolesTypes, Conditions, ::testing::Values(
    ConditionCase{"check of a domain", 28, Table::Supported, 4, 90400, false, &checkUnderDomain},
    ConditionCase{"check of a domain", 28, Table::Supported, 4, 90500, true, &checkUnderDomain},
    ConditionCase{"check of a domain", 28, Table::Supported, 5, 90500, false, &checkUnderDomain},
    ConditionCase{"check of a table", 28, Table::Supported, 4, 70400, true, &checkUnderTable},
    ConditionCase{"check of a table", 28, Table::Supported, 5, 90200, true, &checkUnderTable},
    ConditionCase{"check of a domain inside a table", 28, Table::Supported, 4, 90400, false, [](Scene& s) -> CMBase* { auto* domain = s.makeUnder<CMDomain_PGSQL>(s.make<CMTable_PGSQL>()); return s.makeUnder<CMCheck_PGSQL>(domain); }},
    ConditionCase{"check without parent", 28, Table::Supported, 4, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMCheck_PGSQL>(); }},
    ConditionCase{"check without parent", 28, Table::Supported, 5, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMCheck_PGSQL>(); }},
    ConditionCase{"primary key without columns", 319, Table::Supported, 0, 150000, false, [](Scene& s) { return primaryKey(s, false, true); }},
    ConditionCase{"primary key without columns", 319, Table::Supported, 8, 150000, false, [](Scene& s) { return primaryKey(s, false, true); }},
    ConditionCase{"primary key with a column", 319, Table::Supported, 0, 150000, true, [](Scene& s) { return primaryKey(s, true, false); }},
    ConditionCase{"primary key with a column", 319, Table::Supported, 7, 150000, true, [](Scene& s) { return primaryKey(s, true, false); }},
    ConditionCase{"primary key with a column", 319, Table::Supported, 8, 150000, false, [](Scene& s) { return primaryKey(s, true, false); }},
    ConditionCase{"deferrable primary key", 319, Table::Supported, 8, 150000, true, [](Scene& s) { return primaryKey(s, true, true); }},
    ConditionCase{"foreign key, not deferrable", 127, Table::Supported, 12, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMForeignKey_PGSQL>(); }},
    ConditionCase{"foreign key, deferrable", 127, Table::Supported, 12, 150000, true, [](Scene& s) -> CMBase* { auto* k = s.make<CMForeignKey_PGSQL>(); k->isDeferrable = true; return k; }},
    ConditionCase{"GIN exclude", 108, Table::Supported, 5, 150000, false, [](Scene& s) { return excludeWithMethod(s, 5); }},
    ConditionCase{"GIN exclude", 108, Table::Supported, 6, 150000, false, [](Scene& s) { return excludeWithMethod(s, 5); }},
    ConditionCase{"exclude, no method", 108, Table::Supported, 6, 150000, true, [](Scene& s) { return excludeWithMethod(s, 0); }},
    ConditionCase{"exclude, no method", 108, Table::Supported, 5, 150000, false, [](Scene& s) { return excludeWithMethod(s, 0); }},
    ConditionCase{"GiST exclude", 108, Table::Supported, 5, 150000, true, [](Scene& s) { return excludeWithMethod(s, 4); }},
    ConditionCase{"exclude, method 8", 108, Table::Supported, 6, 150000, false, [](Scene& s) { return excludeWithMethod(s, 8); }},
    ConditionCase{"exclude, not deferrable", 108, Table::Supported, 10, 150000, false, [](Scene& s) { return excludeWithMethod(s, 4); }},
    ConditionCase{"role without login", 395, Table::Supported, 7, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMRole_PGSQL>(); }},
    ConditionCase{"role without login", 395, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMRole_PGSQL>(); }},
    ConditionCase{"role with login", 395, Table::Supported, 7, 150000, true, [](Scene& s) -> CMBase* { auto* r = s.make<CMRole_PGSQL>(); r->canLogin = true; return r; }},
    ConditionCase{"variable-length type", 516, Table::Supported, 12, 150000, false, [](Scene& s) -> CMBase* { auto* t = s.make<CMTypeBase_PGSQL>(); t->isVariableLength = true; return t; }},
    ConditionCase{"fixed-length type", 516, Table::Supported, 12, 150000, true, [](Scene& s) -> CMBase* { return s.make<CMTypeBase_PGSQL>(); }},
    ConditionCase{"another class", 395, Table::Supported, 7, 150000, false, &otherClass},
    ConditionCase{"no object", 516, Table::Supported, 12, 150000, false, &nothing}));
// clang-format on

CMBase* trigger(Scene& scene, std::int32_t tableType, const char* fireTime, const char* level, bool update = false,
                bool constraint = false, bool deferrable = false) {
    auto* t = scene.make<CMTrigger_PGSQL>();
    t->tableType = tableType;
    t->fireTime = fireTime;
    t->forEach = level;
    t->isEventUpdate = update;
    t->isConstraint = constraint;
    t->isDeferrable = deferrable;
    return t;
}
constexpr std::int32_t TR = ObjectType::CMTrigger_PGSQL;

CMBase* indexWithMethod(Scene& scene, std::int32_t method) {
    auto* index = scene.make<CMIndex_PGSQL>();
    index->indexMethod = method;
    return index;
}
constexpr std::int32_t IX = ObjectType::CMIndex_PGSQL;

// clang-format off
INSTANTIATE_TEST_SUITE_P(TriggersIndexes, Conditions, ::testing::Values(
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 8, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row after trigger, lower case", TR, Table::Supported, 8, 150000, true, [](Scene& s) { return trigger(s, 0, "after", "row"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 21, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 26, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 15, 150000, false, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 22, 150000, false, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 24, 150000, false, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER trigger", TR, Table::Supported, 16, 150000, false, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW"); }},
    ConditionCase{"row AFTER UPDATE trigger", TR, Table::Supported, 16, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW", true); }},
    ConditionCase{"INSTEAD OF trigger on a view", TR, Table::Supported, 8, 150000, false, [](Scene& s) { return trigger(s, 3, "INSTEAD OF", "ROW", true); }},
    ConditionCase{"INSTEAD OF trigger on a view", TR, Table::Supported, 16, 150000, false, [](Scene& s) { return trigger(s, 3, "INSTEAD OF", "ROW", true); }},
    ConditionCase{"INSTEAD OF trigger on a view", TR, Table::Supported, 21, 150000, false, [](Scene& s) { return trigger(s, 3, "INSTEAD OF", "ROW", true); }},
    ConditionCase{"INSTEAD OF trigger on a view", TR, Table::Supported, 26, 150000, false, [](Scene& s) { return trigger(s, 3, "INSTEAD OF", "ROW", true); }},
    ConditionCase{"statement trigger, partitioned", TR, Table::Supported, 15, 150000, true, [](Scene& s) { return trigger(s, 2, "AFTER", "STATEMENT"); }},
    ConditionCase{"statement trigger, foreign", TR, Table::Supported, 15, 150000, false, [](Scene& s) { return trigger(s, 1, "AFTER", "STATEMENT"); }},
    ConditionCase{"constraint trigger", TR, Table::Supported, 22, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW", false, true); }},
    ConditionCase{"constraint trigger", TR, Table::Supported, 25, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW", false, true); }},
    ConditionCase{"constraint trigger", TR, Table::Supported, 23, 150000, false, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW", false, true); }},
    ConditionCase{"deferrable constraint trigger", TR, Table::Supported, 23, 150000, true, [](Scene& s) { return trigger(s, 0, "AFTER", "ROW", false, true, true); }},
    ConditionCase{"empty time and level", TR, Table::Supported, 8, 150000, false, [](Scene& s) { return trigger(s, 0, "", "", true, true, true); }},
    ConditionCase{"empty time and level", TR, Table::Supported, 23, 150000, false, [](Scene& s) { return trigger(s, 0, "", "", true, true, true); }},
    ConditionCase{"empty time and level", TR, Table::Supported, 21, 150000, true, [](Scene& s) { return trigger(s, 0, "", "", true); }},
    ConditionCase{"empty time and level", TR, Table::Supported, 16, 150000, true, [](Scene& s) { return trigger(s, 0, "", "", true); }},
    ConditionCase{"relation kind -1", TR, Table::Supported, 26, 150000, false, [](Scene& s) { return trigger(s, -1, "AFTER", "ROW"); }},
    ConditionCase{"relation kind -1", TR, Table::Supported, 8, 150000, false, [](Scene& s) { return trigger(s, -1, "AFTER", "ROW"); }},
    ConditionCase{"another class", TR, Table::Supported, 21, 150000, false, &otherClass},
    ConditionCase{"index, no method", IX, Table::Supported, 12, 150000, true, [](Scene& s) { return indexWithMethod(s, 0); }},
    ConditionCase{"index, no method", IX, Table::Supported, 13, 150000, false, [](Scene& s) { return indexWithMethod(s, 0); }},
    ConditionCase{"GIN index", IX, Table::Supported, 13, 150000, true, [](Scene& s) { return indexWithMethod(s, 5); }},
    ConditionCase{"GIN index", IX, Table::Supported, 15, 150000, true, [](Scene& s) { return indexWithMethod(s, 5); }},
    ConditionCase{"GIN index", IX, Table::Supported, 12, 150000, false, [](Scene& s) { return indexWithMethod(s, 5); }},
    ConditionCase{"GIN index", IX, Table::Supported, 14, 150000, false, [](Scene& s) { return indexWithMethod(s, 5); }},
    ConditionCase{"BRIN index", IX, Table::Supported, 16, 150000, true, [](Scene& s) { return indexWithMethod(s, 7); }},
    ConditionCase{"BRIN index", IX, Table::Supported, 12, 150000, false, [](Scene& s) { return indexWithMethod(s, 7); }},
    ConditionCase{"GiST index", IX, Table::Supported, 14, 150000, true, [](Scene& s) { return indexWithMethod(s, 4); }},
    ConditionCase{"R-Tree index", IX, Table::Supported, 12, 150000, false, [](Scene& s) { return indexWithMethod(s, 1); }},
    ConditionCase{"index method -1", IX, Table::Supported, 12, 150000, false, [](Scene& s) { return indexWithMethod(s, -1); }},
    ConditionCase{"index method 8", IX, Table::Supported, 12, 150000, false, [](Scene& s) { return indexWithMethod(s, 8); }},
    ConditionCase{"index method 8", IX, Table::Supported, 16, 150000, false, [](Scene& s) { return indexWithMethod(s, 8); }},
    ConditionCase{"no object", IX, Table::Supported, 12, 150000, false, &nothing}));
// clang-format on

CMBase* aggregate(Scene& scene, int arguments, bool orderedSet) {
    auto* a = scene.make<CMAggregate_PGSQL>();
    for (int i = 0; i < arguments; ++i) {
        a->getInputTypes()->add(new CMAggregateInputType_PGSQL());
    }
    a->hasDirectArguments = orderedSet;
    return a;
}
constexpr std::int32_t AG = ObjectType::CMAggregate_PGSQL;

CMBase* domainOver(Scene& scene, const char* schema, const char* type, std::int32_t category = 0) {
    auto* d = scene.make<CMDomain_PGSQL>();
    d->baseTypeSchema = schema;
    d->baseType = type;
    d->baseTypeCategory = category;
    return d;
}
constexpr std::int32_t DO = ObjectType::CMDomain_PGSQL;

// clang-format off
INSTANTIATE_TEST_SUITE_P(AggregatesDomains, Conditions, ::testing::Values(
    ConditionCase{"aggregate on 9.3", AG, Table::Supported, 23, 90300, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.3", AG, Table::Supported, 35, 90300, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.3", AG, Table::Supported, 33, 90300, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.3", AG, Table::Supported, 17, 90300, true, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.4", AG, Table::Supported, 19, 90400, true, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.4", AG, Table::Supported, 34, 90400, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate on 9.4", AG, Table::Supported, 8, 90400, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"two-argument aggregate on 9.6", AG, Table::Supported, 30, 90600, true, [](Scene& s) { return aggregate(s, 2, false); }},
    ConditionCase{"two-argument aggregate on 9.6", AG, Table::Supported, 39, 90600, true, [](Scene& s) { return aggregate(s, 2, false); }},
    ConditionCase{"two-argument aggregate on 9.6", AG, Table::Supported, 16, 90600, false, [](Scene& s) { return aggregate(s, 2, false); }},
    ConditionCase{"ordered-set aggregate on 9.6", AG, Table::Supported, 33, 90600, true, [](Scene& s) { return aggregate(s, 1, true); }},
    ConditionCase{"ordered-set aggregate on 9.6", AG, Table::Supported, 8, 90600, true, [](Scene& s) { return aggregate(s, 1, true); }},
    ConditionCase{"ordered-set aggregate on 9.6", AG, Table::Supported, 17, 90600, false, [](Scene& s) { return aggregate(s, 1, true); }},
    ConditionCase{"ordered-set aggregate on 9.6", AG, Table::Supported, 22, 90600, false, [](Scene& s) { return aggregate(s, 1, true); }},
    ConditionCase{"ordered-set aggregate on 9.6", AG, Table::Supported, 36, 90600, false, [](Scene& s) { return aggregate(s, 1, true); }},
    ConditionCase{"aggregate on 8.0", AG, Table::Supported, 17, 80000, false, [](Scene& s) { return aggregate(s, 1, false); }},
    ConditionCase{"aggregate without arguments", AG, Table::Supported, 16, 90600, false, [](Scene& s) { return aggregate(s, 0, false); }},
    ConditionCase{"another class", AG, Table::Supported, 22, 90600, false, &otherClass},
    ConditionCase{"domain over varchar", DO, Table::Supported, 11, 150000, true, [](Scene& s) { return domainOver(s, "pg_catalog", "varchar"); }},
    ConditionCase{"domain over varchar", DO, Table::Supported, 12, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "varchar"); }},
    ConditionCase{"domain over varchar", DO, Table::Supported, 13, 150000, true, [](Scene& s) { return domainOver(s, "pg_catalog", "varchar"); }},
    ConditionCase{"domain over NUMERIC", DO, Table::Supported, 11, 150000, true, [](Scene& s) { return domainOver(s, "pg_catalog", "NUMERIC"); }},
    ConditionCase{"domain over NUMERIC", DO, Table::Supported, 12, 150000, true, [](Scene& s) { return domainOver(s, "pg_catalog", "NUMERIC"); }},
    ConditionCase{"domain over timestamptz on 8.2", DO, Table::Supported, 11, 80200, false, [](Scene& s) { return domainOver(s, "pg_catalog", "timestamptz"); }},
    ConditionCase{"domain over timestamptz on 8.3", DO, Table::Supported, 11, 80300, true, [](Scene& s) { return domainOver(s, "pg_catalog", "timestamptz"); }},
    ConditionCase{"domain over text", DO, Table::Supported, 11, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "text"); }},
    ConditionCase{"domain over integer", DO, Table::Supported, 12, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "integer"); }},
    ConditionCase{"domain over public.varchar", DO, Table::Supported, 11, 150000, false, [](Scene& s) { return domainOver(s, "public", "varchar"); }},
    ConditionCase{"domain over an enum", DO, Table::Supported, 11, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "varchar", 3); }},
    ConditionCase{"domain over a domain", DO, Table::Supported, 13, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "numeric", 2); }},
    ConditionCase{"domain over a domain", DO, Table::Supported, 12, 150000, false, [](Scene& s) { return domainOver(s, "pg_catalog", "numeric", 2); }},
    ConditionCase{"no object", DO, Table::Supported, 13, 150000, false, &nothing}));
// clang-format on

CMBase* member(Scene& scene, const char* type, std::int32_t length, std::int32_t scale = -1,
               const char* schema = "", const char* name = "") {
    auto* m = scene.make<CMTypeCompositeMember_PGSQL>();
    m->dataType = type;
    m->length = length;
    m->scale = scale;
    m->typeSchema = schema;
    m->typeName = name;
    return m;
}
constexpr std::int32_t CM = ObjectType::CMTypeCompositeMember_PGSQL;

CMBase* operatorClass(Scene& scene, std::int32_t method) {
    auto* c = scene.make<CMOperatorClass_PGSQL>();
    c->indexMethod = method;
    return c;
}
CMBase* elementOf(Scene& scene, std::int32_t method) {
    auto* exclude = scene.make<CMExclude_PGSQL>();
    exclude->indexMethod = method;
    return scene.makeUnder<CMExcludeElement_PGSQL>(exclude);
}
CMBase* rule(Scene& scene, CMBase* owner, const char* event) {
    auto* r = scene.makeUnder<CMRule_PGSQL>(owner);
    r->event = event;
    return r;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(MembersOperatorClassesElementsRules, Conditions, ::testing::Values(
    ConditionCase{"varchar(20) attribute", CM, Table::Supported, 1, 150000, true, [](Scene& s) { return member(s, "varchar", 20); }},
    ConditionCase{"varchar(20) attribute", CM, Table::Supported, 4, 150000, true, [](Scene& s) { return member(s, "varchar", 20); }},
    ConditionCase{"varchar(20) attribute", CM, Table::Supported, 2, 150000, false, [](Scene& s) { return member(s, "varchar", 20); }},
    ConditionCase{"varchar(20) attribute", CM, Table::Supported, 5, 150000, false, [](Scene& s) { return member(s, "varchar", 20); }},
    ConditionCase{"varchar(20) attribute", CM, Table::Supported, 6, 150000, true, [](Scene& s) { return member(s, "varchar", 20); }},
    ConditionCase{"varchar attribute, length -1", CM, Table::Supported, 4, 150000, false, [](Scene& s) { return member(s, "varchar", -1); }},
    ConditionCase{"timestamp(0) attribute", CM, Table::Supported, 4, 150000, true, [](Scene& s) { return member(s, "timestamp", 0); }},
    ConditionCase{"timestamp attribute, -1", CM, Table::Supported, 4, 150000, false, [](Scene& s) { return member(s, "timestamp", -1); }},
    ConditionCase{"NUMERIC(10,2) attribute", CM, Table::Supported, 4, 150000, true, [](Scene& s) { return member(s, "NUMERIC", 10, 2); }},
    ConditionCase{"NUMERIC(10,2) attribute", CM, Table::Supported, 5, 150000, true, [](Scene& s) { return member(s, "NUMERIC", 10, 2); }},
    ConditionCase{"numeric(10,0) attribute", CM, Table::Supported, 5, 150000, false, [](Scene& s) { return member(s, "numeric", 10, 0); }},
    ConditionCase{"(Domain) attribute", CM, Table::Supported, 2, 150000, true, [](Scene& s) { return member(s, "(Domain)", 5); }},
    ConditionCase{"(Domain) attribute", CM, Table::Supported, 5, 150000, true, [](Scene& s) { return member(s, "(Domain)", 5); }},
    ConditionCase{"(Domain) attribute", CM, Table::Supported, 1, 150000, false, [](Scene& s) { return member(s, "(Domain)", 5); }},
    ConditionCase{"(Domain) attribute", CM, Table::Supported, 4, 150000, false, [](Scene& s) { return member(s, "(Domain)", 5); }},
    ConditionCase{"(Domain) attribute", CM, Table::Supported, 6, 150000, false, [](Scene& s) { return member(s, "(Domain)", 5); }},
    ConditionCase{"(Type) postgres.varchar(10)", CM, Table::Supported, 4, 150000, true, [](Scene& s) { return member(s, "(Type)", 10, -1, "postgres", "varchar"); }},
    ConditionCase{"(Type) pg_catalog.varchar(10)", CM, Table::Supported, 4, 150000, false, [](Scene& s) { return member(s, "(Type)", 10, -1, "pg_catalog", "varchar"); }},
    ConditionCase{"text attribute", CM, Table::Supported, 4, 150000, false, [](Scene& s) { return member(s, "text", 5, 5); }},
    ConditionCase{"text attribute", CM, Table::Supported, 5, 150000, false, [](Scene& s) { return member(s, "text", 5, 5); }},
    ConditionCase{"another class", CM, Table::Supported, 1, 150000, false, &otherClass},
    ConditionCase{"GIN operator class", 303, Table::Supported, 10, 150000, true, [](Scene& s) { return operatorClass(s, 5); }},
    ConditionCase{"BRIN operator class", 303, Table::Supported, 11, 150000, true, [](Scene& s) { return operatorClass(s, 7); }},
    ConditionCase{"SP-GiST operator class", 303, Table::Supported, 10, 150000, false, [](Scene& s) { return operatorClass(s, 6); }},
    ConditionCase{"B-Tree operator class", 303, Table::Supported, 11, 150000, false, [](Scene& s) { return operatorClass(s, 2); }},
    ConditionCase{"Hash operator class", 303, Table::Supported, 10, 150000, false, [](Scene& s) { return operatorClass(s, 3); }},
    ConditionCase{"operator class, no method", 303, Table::Supported, 10, 150000, false, [](Scene& s) { return operatorClass(s, 0); }},
    ConditionCase{"operator class, method -1", 303, Table::Supported, 10, 150000, false, [](Scene& s) { return operatorClass(s, -1); }},
    ConditionCase{"element of a GiST exclude", 109, Table::Supported, 7, 150000, false, [](Scene& s) { return elementOf(s, 4); }},
    ConditionCase{"element of a B-Tree exclude", 109, Table::Supported, 8, 150000, true, [](Scene& s) { return elementOf(s, 2); }},
    ConditionCase{"element without owner", 109, Table::Supported, 7, 150000, false, [](Scene& s) -> CMBase* { return s.make<CMExcludeElement_PGSQL>(); }},
    ConditionCase{"element under a table", 109, Table::Supported, 8, 150000, false, [](Scene& s) -> CMBase* { return s.makeUnder<CMExcludeElement_PGSQL>(s.make<CMTable_PGSQL>()); }},
    ConditionCase{"UPDATE rule on a table", 389, Table::Supported, 9, 150000, true, [](Scene& s) { return rule(s, s.make<CMTable_PGSQL>(), "update"); }},
    ConditionCase{"select rule on a table", 389, Table::Supported, 9, 150000, false, [](Scene& s) { return rule(s, s.make<CMTable_PGSQL>(), "select"); }},
    ConditionCase{"SELECT rule on a table", 389, Table::Supported, 9, 150000, false, [](Scene& s) { return rule(s, s.make<CMTable_PGSQL>(), "SELECT"); }},
    ConditionCase{"rule on a view", 389, Table::Supported, 9, 150000, false, [](Scene& s) { return rule(s, s.make<CMView_PGSQL>(), "UPDATE"); }},
    ConditionCase{"rule without owner", 389, Table::Supported, 9, 150000, false, [](Scene& s) { return rule(s, nullptr, "UPDATE"); }}));
// clang-format on

// Enum labels: a stored label list can be altered into the edited one only by adding labels.
struct LabelCase {
    std::vector<std::string> stored;
    std::vector<std::string> edited;
    bool alterable;
};

class EnumLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(EnumLabels, CanBeAlteredOnlyWhenEveryStoredLabelStaysInOrder) {
    const LabelCase& c = GetParam();
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(providerFor(ObjectType::CMTypeEnum_PGSQL));
    std::unique_ptr<CMPropertyConditionalMappings> mappings(provider->obtainConditionalAlterableMappings());
    ASSERT_NE(mappings, nullptr);
    const AlterCondition* condition = mappings->findAlterableMapping(CMTypeEnum_PGSQL::PropLabels);
    ASSERT_NE(condition, nullptr);
    CMTypeEnum_PGSQL stored;
    CMTypeEnum_PGSQL edited;
    for (const std::string& label : c.stored) {
        stored.addLabel(label);
    }
    for (const std::string& label : c.edited) {
        edited.addLabel(label);
    }
    EXPECT_EQ((*condition)(&edited, &stored, 150000), c.alterable);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EnumLabels,
    ::testing::Values(LabelCase{{"a", "b"}, {"a", "x", "b"}, true}, LabelCase{{"a", "b"}, {"b", "a"}, false},
                      LabelCase{{"a", "b"}, {"a"}, false}, LabelCase{{"a", "b"}, {"A", "b"}, false},
                      LabelCase{{}, {"z", "y"}, true}, LabelCase{{"a", "b"}, {"a", "b"}, true},
                      LabelCase{{"a", "b"}, {"x", "a", "b", "y"}, true},
                      // Duplicates need a match each, in order.
                      LabelCase{{"a", "a"}, {"a"}, false}, LabelCase{{"a", "a"}, {"a", "x", "a"}, true}));

TEST(EnumLabelCondition, AnswersFalseForObjectsOfAnotherClassOrNone) {
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(providerFor(ObjectType::CMTypeEnum_PGSQL));
    std::unique_ptr<CMPropertyConditionalMappings> mappings(provider->obtainConditionalAlterableMappings());
    const AlterCondition& condition = *mappings->findAlterableMapping(CMTypeEnum_PGSQL::PropLabels);
    CMTypeEnum_PGSQL type;
    CMView_PGSQL view;
    EXPECT_FALSE(condition(&type, nullptr, 0));
    EXPECT_FALSE(condition(nullptr, &type, 0));
    EXPECT_FALSE(condition(&view, &type, 0));
    EXPECT_EQ(provider->obtainConditionalPropertiesSupportMappings(), nullptr);
}

TEST(ConditionalMappingsProviderFactory, ServesEveryKindOfItsTableWithItsProviderClass) {
    const std::vector<std::pair<std::int32_t, const std::type_info*>> table{
        {0, &typeid(CSAggregatePropertyConditionalMappingsProvider_PGSQL)},
        {20, &typeid(CSCastPropertyConditionalMappingsProvider_PGSQL)},
        {28, &typeid(CSCheckPropertyConditionalMappingsProvider_PGSQL)},
        {103, &typeid(CSDomainPropertyConditionalMappingsProvider_PGSQL)},
        {108, &typeid(CSExcludePropertyConditionalMappingsProvider_PGSQL)},
        {109, &typeid(CSExcludeElementPropertyConditionalMappingsProvider_PGSQL)},
        {127, &typeid(CSForeignKeyPropertyConditionalMappingsProvider_PGSQL)},
        {226, &typeid(CSIndexPropertyConditionalMappingsProvider_PGSQL)},
        {234, &typeid(CSIndexFieldPropertyConditionalMappingsProvider_PGSQL)},
        {303, &typeid(CSOperatorClassPropertyConditionalMappingsProvider_PGSQL)},
        {309, &typeid(CSPartitionPropertyConditionalMappingsProvider_PGSQL)},
        {319, &typeid(CSPrimaryKeyPropertyConditionalMappingsProvider_PGSQL)},
        {389, &typeid(CSRulePropertyConditionalMappingsProvider_PGSQL)},
        {395, &typeid(CSRolePropertyConditionalMappingsProvider_PGSQL)},
        {476, &typeid(CSTablePropertyConditionalMappingsProvider_PGSQL)},
        {477, &typeid(CSTablePropertyConditionalMappingsProvider_PGSQL)},
        {478, &typeid(CSTablePropertyConditionalMappingsProvider_PGSQL)},
        {479, &typeid(CSTablePropertyConditionalMappingsProvider_PGSQL)},
        {480, &typeid(CSTablePropertyConditionalMappingsProvider_PGSQL)},
        {487, &typeid(CSTableFieldPropertyConditionalMappingsProvider_PGSQL)},
        {492, &typeid(CSTablePartitionKeyPropertyConditionalMappingsProvider_PGSQL)},
        {506, &typeid(CSTriggerPropertyConditionalMappingsProvider_PGSQL)},
        {516, &typeid(CSTypeBasePropertyConditionalMappingsProvider_PGSQL)},
        {518, &typeid(CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL)},
        {519, &typeid(CSTypeEnumPropertyConditionalMappingsProvider_PGSQL)},
        {524, &typeid(CSUniquePropertyConditionalMappingsProvider_PGSQL)},
    };
    for (const auto& [code, type] : table) {
        std::unique_ptr<ICSPropertyConditionalMappingsProvider> provider(providerFor(code));
        ASSERT_NE(provider, nullptr) << code;
        EXPECT_EQ(typeid(*provider), *type) << code;
    }
    for (std::int32_t code : {21, 406, 412, 520, 521, 2}) {
        EXPECT_EQ(std::unique_ptr<ICSPropertyConditionalMappingsProvider>(providerFor(code)), nullptr) << code;
    }
}

TEST(ConditionalMappingsProviders, FillOnlyTheTablesTheirKindsHave) {
    std::unique_ptr<ICSPropertyConditionalMappingsProvider> trigger(providerFor(ObjectType::CMTrigger_PGSQL));
    EXPECT_EQ(trigger->obtainConditionalValuesSupportMappings(), nullptr);
    EXPECT_EQ(trigger->obtainConditionalCreatableMappings(), nullptr);
    EXPECT_EQ(trigger->obtainConditionalAlterableMappings(), nullptr);
    EXPECT_EQ(trigger->obtainCreateRetainedProperties(), Ids{});
    EXPECT_EQ(trigger->obtainAlterExcludedProperties(), Ids{});
    EXPECT_EQ(trigger->obtainDropFirstListProperties(), Ids{});

    std::unique_ptr<ICSPropertyConditionalMappingsProvider> keys(providerFor(ObjectType::CMTablePartitionKey_PGSQL));
    std::unique_ptr<CMPropertyConditionalMappings> empty(keys->obtainConditionalPropertiesSupportMappings());
    ASSERT_NE(empty, nullptr) << "partition keys answer an empty table";
    EXPECT_EQ(empty->findMapping(0), nullptr);
    EXPECT_EQ(keys->obtainConditionalValuesSupportMappings(), nullptr);

    std::unique_ptr<ICSPropertyConditionalMappingsProvider> fields(providerFor(ObjectType::CMTableField_PGSQL));
    EXPECT_EQ(fields->obtainAlterExcludedProperties(), (Ids{11, 12}));
    EXPECT_EQ(fields->obtainConditionalCreatableMappings(), nullptr);
    std::unique_ptr<CMPropertyConditionalMappings> values(fields->obtainConditionalValuesSupportMappings());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->findMapping(4), nullptr) << "only the values table is filled";

    std::unique_ptr<ICSPropertyConditionalMappingsProvider> members(
        providerFor(ObjectType::CMTypeCompositeMember_PGSQL));
    EXPECT_EQ(members->obtainAlterExcludedProperties(), (Ids{1, 2, 3, 4, 5, 6, 7, 8}));

    std::unique_ptr<ICSPropertyConditionalMappingsProvider> tables(providerFor(ObjectType::CMTableForeign_PGSQL));
    std::unique_ptr<CMPropertyConditionalMappings> creatable(tables->obtainConditionalCreatableMappings());
    ASSERT_NE(creatable, nullptr);
    EXPECT_EQ(creatable->findCreatableMapping(11), nullptr);
    EXPECT_EQ(tables->obtainConditionalAlterableMappings(), nullptr);
}

}  // namespace
}  // namespace corelline::test
