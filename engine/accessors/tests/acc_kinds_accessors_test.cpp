// What the accessors of types, schemas, sequences, conversions, casts, operators and foreign servers do beyond
// plain fields: computed system flags and names, the schema's child lists, and the foreign server's mirrored
// options with their merge by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/accessors/CSTypePropertyAccessor_PGSQL.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

std::unique_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
    std::unique_ptr<ICSPropertyAccessor> accessor(
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(object));
    if (accessor) accessor->disableLock();
    return accessor;
}

// ---- System flags ----

struct SystemKind {
    const char* name;
    std::function<CMBase*()> make;
    std::int32_t oidId;
    std::int32_t flagId;
};

struct SystemScenario {
    const char* name;
    std::uint32_t oid;
    std::uint32_t lastSystemOid;
    bool underServer;
    bool expected;
};

const SystemKind kSystemKinds[] = {
    {"TypeBase", [] { return new CMTypeBase_PGSQL; }, 4, 5},
    {"TypeRange", [] { return new CMTypeBase_PGSQL(ObjectType::CMTypeRange_PGSQL); }, 4, 5},
    {"Tablespace", [] { return new CMTablespace_PGSQL; }, 5, 6},
    {"Sequence", [] { return new CMSequence_PGSQL; }, 3, 4},
    {"Conversion", [] { return new CMConversion_PGSQL; }, 3, 4},
    {"Cast", [] { return new CMCast_PGSQL; }, 3, 4},
    {"Operator", [] { return new CMOperator_PGSQL; }, 3, 4},
    {"ForeignServer", [] { return new CMForeignServer_PGSQL; }, 3, 4},
};

const SystemScenario kSystemScenarios[] = {
    {"AtLastSystemOid", 12000, 12000, true, true},
    {"AboveLastSystemOid", 12001, 12000, true, false},
    {"NotOnTheServerYet", 0, 12000, true, false},
    {"NoServer", 12000, 12000, false, false},
    {"HighestOidUnderHighestLast", 4294967295u, 4294967295u, true, true},
    {"ZeroUnderHighestLast", 0, 4294967295u, true, false},
    {"HighestOidUnderZero", 4294967295u, 0, true, false},
};

class KindsSystemFlagTest : public ::testing::TestWithParam<std::tuple<SystemKind, SystemScenario>> {};

// The OID is written through the accessor; the flag is the model's own test, asked again on every read.
TEST_P(KindsSystemFlagTest, FollowsTheOidAndTheServersLastSystemOid) {
    const auto& [kind, scenario] = GetParam();
    PgChain chain(scenario.lastSystemOid);
    std::unique_ptr<CMBase> object(kind.make());
    if (scenario.underServer) object->setParent(chain.schema);
    auto accessor = accessorOf(object.get());
    ASSERT_NE(accessor, nullptr);
    accessor->setUInt(kind.oidId, scenario.oid, -1);
    EXPECT_EQ(accessor->getUInt(kind.oidId, -1), scenario.oid);
    EXPECT_EQ(accessor->getBool(kind.flagId, -1), scenario.expected);
    accessor->setBool(kind.flagId, !scenario.expected, -1);  // no setter
    EXPECT_EQ(accessor->getBool(kind.flagId, -1), scenario.expected);
    if (scenario.underServer) {
        chain.server->lastSystemOID = scenario.oid == 0 ? 0 : scenario.oid - 1;
        EXPECT_FALSE(accessor->getBool(kind.flagId, -1)) << "read again after the server changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindsSystemFlagTest,
                         ::testing::Combine(::testing::ValuesIn(kSystemKinds), ::testing::ValuesIn(kSystemScenarios)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(KindsSchemaSystemFlagTest, FollowsTheName) {
    const struct {
        const char* name;
        bool expected;
    } cases[] = {{"information_schema", true}, {"pg_temp_1", true}, {"pg_catalog", true},   {"public", false},
                 {"pg", false},                {"", false},         {"information_schemas", false}};
    CMSchema_PGSQL schema;
    auto accessor = accessorOf(&schema);
    for (const auto& c : cases) {
        accessor->setString(0, c.name, -1);
        EXPECT_EQ(accessor->getBool(7, -1), c.expected) << c.name;
    }
}

// ---- Types ----

class PlainType : public CMType_PGSQL {
public:
    PlainType() : CMType_PGSQL(ObjectType::CMType_PGSQL) {}
    PlainType* copy() const override { return new PlainType(*this); }
};

// The plain accessor sees only the common ids of a type; the base-type accessor sees every field of the same
// object.
TEST(KindsTypeAccessorTest, PlainAccessorAnswersOnlyTheCommonIds) {
    PgChain chain(12000);
    auto* type = new PlainType;
    chain.schema->addType(type);
    type->oldName = "previous";
    type->oid = 100;
    type->relationOid = 4711;
    ICSAppFactory* app = CSAppFactory::instance();
    CSTypePropertyAccessor_PGSQL plain(app, type);
    CSTypeBasePropertyAccessor_PGSQL full(app, type);
    EXPECT_EQ(plain.getString(1, -1), "");
    EXPECT_EQ(full.getString(1, -1), "previous");
    EXPECT_EQ(plain.getUInt(36, -1), 0u);
    EXPECT_EQ(full.getUInt(36, -1), 4711u);
    EXPECT_FALSE(plain.getBool(5, -1));
    EXPECT_TRUE(full.getBool(5, -1));
    EXPECT_EQ(accessorOf(type)->getUInt(4, -1), 100u) << "the factory's accessor of a type of no kind";
}

TEST(KindsTypeAccessorTest, ValuesAreStoredUncheckedAndTheKindIsNotKeptInStep) {
    const struct {
        std::int32_t id;
        std::int32_t value;
    } cases[] = {{7, 9}, {7, 2}, {12, -1}, {12, 16}, {19, 7}, {20, -1}};
    CMTypeBase_PGSQL type;
    auto accessor = accessorOf(&type);
    for (const auto& c : cases) {
        accessor->setInt(c.id, c.value, -1);
        EXPECT_EQ(accessor->getInt(c.id, -1), c.value) << "id " << c.id;
    }
    EXPECT_EQ(type.getObjectType(), ObjectType::CMTypeBase_PGSQL);
    EXPECT_FALSE(accessor->getBool(13, -1)) << "a length of -1 does not set the variable-length flag";
}

// Base, pseudo and range types number the range subtype 38; composite and enum types number the same field 39.
TEST(KindsTypeAccessorTest, RangeSubtypeIsTheFieldOfEveryKind) {
    CMTypeBase_PGSQL range(ObjectType::CMTypeRange_PGSQL);
    auto accessor = accessorOf(&range);
    accessor->setString(38, "float8", -1);
    EXPECT_EQ(range.subtype, "float8");
    range.subtype = "int4";
    EXPECT_EQ(accessor->getString(38, -1), "int4");
    EXPECT_EQ(accessor->getString(37, -1), "");
    EXPECT_EQ(accessor->getString(39, -1), "");

    // One field under two ids: written through the composite type's own accessor, read as a base type's, and back.
    CMTypeComposite_PGSQL composite;
    auto asComposite = accessorOf(&composite);
    ASSERT_NE(asComposite, nullptr);
    CSTypeBasePropertyAccessor_PGSQL asBase(CSAppFactory::instance(), &composite);
    asComposite->setString(39, "numeric", -1);
    EXPECT_EQ(asBase.getString(38, -1), "numeric");
    asBase.setString(38, "date", -1);
    EXPECT_EQ(asComposite->getString(39, -1), "date");
    EXPECT_EQ(asComposite->getString(38, -1), "") << "the composite's 38 is the subtype's schema";
}

// ---- Sequences, casts, conversions and operators ----

TEST(KindsSequenceAccessorTest, SixtyFourBitValuesAreKeptInFull) {
    const std::int64_t values[] = {std::int64_t{1} << 40, -(std::int64_t{1} << 40), INT64_MAX, INT64_MIN};
    CMSequence_PGSQL sequence;
    auto accessor = accessorOf(&sequence);
    for (std::int32_t id : {8, 9, 10, 11, 13, 15}) {
        for (std::int64_t value : values) {
            accessor->setInt64(id, value, -1);
            EXPECT_EQ(accessor->getInt64(id, -1), value) << "id " << id;
        }
    }
    EXPECT_EQ(sequence.startValue, INT64_MIN);
    accessor->setInt64(11, 10, -1);
    accessor->setInt64(13, 1, -1);  // a minimum above the maximum is stored as given
    EXPECT_EQ(accessor->getInt64(11, -1), 10);
}

TEST(KindsCastAccessorTest, ContextAndMethodAreSeparateAndUnchecked) {
    CMCast_PGSQL cast;
    auto accessor = accessorOf(&cast);
    accessor->setInt(13, 1, -1);
    accessor->setInt(12, 2, -1);
    EXPECT_EQ(accessor->getInt(13, -1), 1);
    accessor->setInt(13, 5, -1);
    EXPECT_EQ(accessor->getInt(12, -1), 2);
    EXPECT_EQ(accessor->getInt(13, -1), 5);
}

TEST(KindsNameOnServerTest, OnlyTheOperatorAnswersIt) {
    CMConversion_PGSQL conversion;
    CMCast_PGSQL cast;
    CMOperator_PGSQL op;
    for (CMBase* object : std::initializer_list<CMBase*>{&conversion, &cast, &op}) object->oldName = "before";
    EXPECT_EQ(accessorOf(&conversion)->getString(1, -1), "");
    EXPECT_EQ(accessorOf(&cast)->getString(1, -1), "");
    EXPECT_EQ(accessorOf(&op)->getString(1, -1), "before");
    accessorOf(&cast)->setString(1, "after", -1);
    EXPECT_EQ(cast.oldName, "before");
    EXPECT_FALSE(accessorOf(&conversion)->getBool(11, -1));
}

TEST(KindsOperatorAccessorTest, DisplayNameIsTheSignature) {
    const struct {
        const char* name;
        const char* left;
        const char* leftSchema;
        const char* right;
        const char* rightSchema;
        const char* expected;
    } cases[] = {
        {"op", "", "", "int4", "pg_catalog", "op(None,pg_catalog.int4)"},
        {"op", "", "", "int4", "", "op(None,int4)"},
        {"op", "", "pg_catalog", "int4", "pg_catalog", "op(None,pg_catalog.int4)"},  // no type: the schema is unused
        {"+", "int4", "pg_catalog", "int8", "public", "+(pg_catalog.int4,public.int8)"},
        {"!", "int8", "", "", "", "!(int8,None)"},
        {"", "", "", "", "", "(None,None)"},
        {"=", "a\"b", "my schema", "c", "", "=(my schema.a\"b,c)"},
    };
    for (const auto& c : cases) {
        CMOperator_PGSQL op;
        auto accessor = accessorOf(&op);
        accessor->setString(0, c.name, -1);
        accessor->setString(7, c.left, -1);
        accessor->setString(8, c.leftSchema, -1);
        accessor->setString(9, c.right, -1);
        accessor->setString(10, c.rightSchema, -1);
        EXPECT_EQ(accessor->getString(2, -1), c.expected);
        EXPECT_EQ(accessor->getString(0, -1), c.name);
    }
}

// ---- Schema lists ----

struct SchemaList {
    std::int32_t id;
    std::function<CMBase*()> make;
    bool honoursIndex;
};

template <class T>
std::function<CMBase*()> maker() {
    return [] { return new T; };
}

std::vector<SchemaList> schemaLists() {
    std::vector<SchemaList> lists = {
        {8, maker<CMQuery>(), false},
        {9, maker<CMBackupFile>(), false},
        {10, maker<CMReport>(), false},
        {11, maker<CMTableNormal_PGSQL>(), false},
        {12, maker<CMView_PGSQL>(), false},
        {13, maker<CMFunction_PGSQL>(), false},
        {14, maker<CMAggregate_PGSQL>(), false},
        {15, maker<CMConversion_PGSQL>(), false},
        {16, maker<CMDomain_PGSQL>(), false},
        {17, maker<CMIndex_PGSQL>(), false},
        {18, maker<CMMaterializedView_PGSQL>(), false},
        {19, maker<CMOperator_PGSQL>(), false},
        {20, maker<CMOperatorClass_PGSQL>(), false},
        {21, maker<CMSequence_PGSQL>(), false},
        {22, maker<CMTrigger_PGSQL>(), false},
        {23, maker<CMTypeBase_PGSQL>(), false},
        {24, maker<CMTableImportProfile>(), true},
        {25, maker<CMTableExportProfile>(), true},
        {26, maker<CMViewExportProfile>(), true},
        {27, maker<CMMaterializedViewExportProfile>(), true},
        {28, maker<CMQueryExportProfile>(), true},
        {29, maker<CMBackupProfile>(), true},
    };
    for (std::int32_t id = 30; id <= 38; ++id) lists.push_back({id, maker<CMVirtualGroup>(), true});
    return lists;
}

void PrintTo(const SchemaList& list, std::ostream* os) { *os << "list " << list.id; }

class KindsSchemaListTest : public ::testing::TestWithParam<SchemaList> {};

TEST_P(KindsSchemaListTest, InsertsRemovesAndKeepsItsChildren) {
    const SchemaList& list = GetParam();
    CMVirtualGroup root;
    CMSchema_PGSQL schema;
    schema.setLockOwner(&root);
    auto accessor = accessorOf(&schema);

    CMBase* first = list.make();
    CMBase* second = list.make();
    CMBase* third = list.make();
    accessor->insertObject(list.id, first, -1);
    accessor->insertObject(list.id, second, 0);
    accessor->insertObject(list.id, third, 7);  // past the count: appended
    ASSERT_EQ(accessor->getCount(list.id), 3);
    EXPECT_EQ(accessor->getObject(list.id, 0), list.honoursIndex ? second : first);
    EXPECT_EQ(accessor->getObject(list.id, 1), list.honoursIndex ? first : second);
    EXPECT_EQ(accessor->getObject(list.id, 2), third);
    for (CMBase* child : {first, second, third}) {
        EXPECT_EQ(child->getParent(), &schema);
        EXPECT_EQ(child->getLockOwner(), &root) << "the child joins the schema's lock";
    }

    // Another class, or nothing, is dropped.
    std::unique_ptr<CMBase> stranger(list.id >= 30 ? static_cast<CMBase*>(new CMQuery) : new CMVirtualGroup);
    accessor->insertObject(list.id, stranger.get(), -1);
    accessor->insertObject(list.id, nullptr, -1);
    EXPECT_EQ(accessor->getCount(list.id), 3);
    EXPECT_EQ(stranger->getParent(), nullptr);

    // Reordering goes through remove and insert, so lists that append put the moved child last.
    accessor->moveObject(list.id, 0, 1);
    EXPECT_EQ(accessor->getObject(list.id, list.honoursIndex ? 1 : 2), list.honoursIndex ? second : first);

    accessor->removeAllObjects(list.id);
    EXPECT_EQ(accessor->getCount(list.id), 3) << "remove-all is not served";

    EXPECT_THROW(accessor->getObject(list.id, 3), std::out_of_range);
    EXPECT_THROW(accessor->removeObjectAt(list.id, -1), std::out_of_range);
    EXPECT_THROW(accessor->removeObjectAt(list.id, 3), std::out_of_range);
    EXPECT_EQ(accessor->getCount(list.id), 3);

    // Removal hands the child back undeleted: the caller owns it.
    accessor->removeObject(list.id, stranger.get());
    accessor->removeObject(list.id, second);
    std::unique_ptr<CMBase> taken(second);
    CMObject* atZero = accessor->getObject(list.id, 0);
    accessor->removeObjectAt(list.id, 0);
    std::unique_ptr<CMObject> takenAt(atZero);
    EXPECT_EQ(accessor->getCount(list.id), 1);
    EXPECT_EQ(accessor->getObject(list.id, 0), list.honoursIndex ? third : first == atZero ? third : first);
}

INSTANTIATE_TEST_SUITE_P(Ids, KindsSchemaListTest, ::testing::ValuesIn(schemaLists()),
                         [](const auto& info) { return "List" + std::to_string(info.param.id); });

TEST(KindsSchemaTest, TypesOfEveryKindShareOneList) {
    CMSchema_PGSQL schema;
    auto accessor = accessorOf(&schema);
    accessor->insertObject(23, new CMTypeBase_PGSQL(ObjectType::TypePseudo_PGSQL), -1);
    accessor->insertObject(23, new CMTypeComposite_PGSQL, -1);
    accessor->insertObject(23, new PlainType, -1);
    EXPECT_EQ(accessor->getCount(23), 3);
    EXPECT_EQ(accessor->getCount(22), 0);
    EXPECT_THROW(accessor->getObject(23, -1), std::out_of_range);
    EXPECT_EQ(accessor->getObject(7, 0), nullptr) << "a scalar id holds no object";
}

TEST(KindsSchemaTest, SavedQueriesTakeTheCloudMarkOfTheirProject) {
    for (std::int32_t kind : {CMProject::KindLocal, CMProject::KindCloud}) {
        CMProject project;
        project.kind = kind;
        PgChain chain;
        chain.server->setParent(&project);
        auto accessor = accessorOf(chain.schema);
        auto* query = new CMQuery;
        query->setCloudFile(kind != CMProject::KindCloud);
        accessor->insertObject(8, query, 0);
        EXPECT_EQ(query->isCloudFile(), kind == CMProject::KindCloud);
        auto* group = new CMVirtualGroup;
        accessor->insertObject(35, group, 0);
        EXPECT_EQ(accessor->getObject(35, 0), group);
        chain.server->setParent(nullptr);
    }
}

// ---- Foreign servers ----

class KindsForeignServerTest : public ::testing::Test {
protected:
    KindsForeignServerTest() { server.setLockOwner(&root); }

    std::vector<std::string> options(std::int32_t id, ICSPropertyAccessor& owner) {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < owner.getCount(id); ++i) {
            auto* option = static_cast<CMOptionEntry_PGSQL*>(owner.getObject(id, i));
            texts.push_back(option->name + "=" + option->value);
        }
        return texts;
    }

    static CMForeignServerOption_PGSQL* option(const std::string& name, const std::string& value) {
        auto* made = new CMForeignServerOption_PGSQL;
        made->name = name;
        made->value = value;
        return made;
    }

    CMVirtualGroup root;  // stands for the root of the tree the server hangs in
    CMForeignServer_PGSQL server;
    std::unique_ptr<ICSPropertyAccessor> accessor = accessorOf(&server);
};

// Each mirrored field writes its option: the first write makes it, later writes change it, an empty value
// included. The option made is a part of the owner's tree and locks with it.
TEST_F(KindsForeignServerTest, MirroredFieldsWriteTheirOptions) {
    auto* mapping = new CMForeignServerUserMapping_PGSQL;
    accessor->insertObject(16, mapping, -1);
    auto mappingAccessor = accessorOf(mapping);
    const struct {
        ICSPropertyAccessor* owner;
        CMBase* model;
        std::int32_t id;
        std::int32_t list;
        const char* option;
    } cases[] = {{accessor.get(), &server, 9, 12, "host"},
                 {accessor.get(), &server, 10, 12, "port"},
                 {accessor.get(), &server, 11, 12, "dbname"},
                 {mappingAccessor.get(), mapping, 3, 5, "user"},
                 {mappingAccessor.get(), mapping, 4, 5, "password"}};
    for (const auto& c : cases) {
        const std::int32_t before = c.owner->getCount(c.list);
        c.owner->setString(c.id, "first", -1);
        ASSERT_EQ(c.owner->getCount(c.list), before + 1) << c.option;
        auto* made = static_cast<CMOptionEntry_PGSQL*>(c.owner->getObject(c.list, before));
        EXPECT_EQ(made->name, c.option);
        EXPECT_EQ(made->value, "first");
        EXPECT_EQ(made->getParent(), c.model);
        EXPECT_EQ(made->getLockOwner(), &root) << c.option;
        for (const char* value : {"second", ""}) {
            c.owner->setString(c.id, value, -1);
            EXPECT_EQ(c.owner->getString(c.id, -1), value);
            EXPECT_EQ(made->value, value);
        }
        EXPECT_EQ(c.owner->getCount(c.list), before + 1) << c.option;
        // Editing the option leaves the field as it was.
        accessorOf(made)->setString(3, "edited", -1);
        EXPECT_EQ(c.owner->getString(c.id, -1), "");
    }
    EXPECT_EQ(options(12, *accessor), (std::vector<std::string>{"host=edited", "port=edited", "dbname=edited"}));
    EXPECT_EQ(options(5, *mappingAccessor), (std::vector<std::string>{"user=edited", "password=edited"}));
}

TEST_F(KindsForeignServerTest, EveryOptionOfTheNameTakesTheValue) {
    accessor->insertObject(12, option("host", "a"), -1);
    accessor->insertObject(12, option("Host", "b"), -1);
    accessor->insertObject(12, option("host", "c"), 2);  // a position: no merge
    accessor->setString(9, "db.example", -1);
    EXPECT_EQ(options(12, *accessor), (std::vector<std::string>{"host=db.example", "Host=b", "host=db.example"}));
    EXPECT_EQ(accessor->getString(9, -1), "db.example");
}

// Index -1 merges by name and disposes of the duplicate (AddressSanitizer sees a leak or a second delete);
// a position inserts whatever the name, past the count at the end.
TEST_F(KindsForeignServerTest, MinusOneMergesByNameAndAPositionInserts) {
    accessor->setString(10, "5432", -1);
    accessor->insertObject(12, option("port", "6543"), -1);
    EXPECT_EQ(options(12, *accessor), (std::vector<std::string>{"port=6543"}));
    EXPECT_EQ(accessor->getString(10, -1), "5432") << "the field keeps its value";

    accessor->insertObject(12, option("port", ""), -1);
    EXPECT_EQ(options(12, *accessor), (std::vector<std::string>{"port="}));

    auto* first = option("port", "7000");
    accessor->insertObject(12, first, 0);
    EXPECT_EQ(options(12, *accessor), (std::vector<std::string>{"port=7000", "port="}));
    EXPECT_EQ(first->getParent(), &server);
    EXPECT_EQ(first->getLockOwner(), &root);
    accessor->insertObject(12, option("port", "8000"), 9);
    accessor->insertObject(12, option("sslmode", "require"), -1);
    EXPECT_EQ(options(12, *accessor),
              (std::vector<std::string>{"port=7000", "port=", "port=8000", "sslmode=require"}));

    // The option already listed merges into the first of its name and stays where it is.
    accessor->insertObject(12, accessor->getObject(12, 2), -1);
    EXPECT_EQ(options(12, *accessor),
              (std::vector<std::string>{"port=8000", "port=", "port=8000", "sslmode=require"}));

    // Options of a user mapping belong in no server list.
    auto* stranger = new CMForeignServerUserMappingOption_PGSQL;
    stranger->name = "port";
    accessor->insertObject(12, stranger, -1);
    accessor->insertObject(16, stranger, -1);
    EXPECT_EQ(accessor->getCount(12), 4);
    EXPECT_EQ(accessor->getCount(16), 0);
    delete stranger;
}

TEST_F(KindsForeignServerTest, UserMappingOptionsMergeAsTheServersDo) {
    auto* mapping = new CMForeignServerUserMapping_PGSQL;
    accessor->insertObject(16, mapping, -1);
    auto mappingAccessor = accessorOf(mapping);
    mappingAccessor->setString(3, "alice", -1);
    auto* duplicate = new CMForeignServerUserMappingOption_PGSQL;
    duplicate->name = "user";
    duplicate->value = "bob";
    mappingAccessor->insertObject(5, duplicate, -1);
    EXPECT_EQ(options(5, *mappingAccessor), (std::vector<std::string>{"user=bob"}));
    EXPECT_EQ(mappingAccessor->getString(3, -1), "alice");

    std::unique_ptr<CMForeignServerOption_PGSQL> serverOption(option("user", "x"));
    mappingAccessor->insertObject(5, serverOption.get(), -1);
    EXPECT_EQ(mappingAccessor->getCount(5), 1);

    mappingAccessor->setString(1, "renamed", -1);  // read only
    EXPECT_EQ(mapping->oldName, "");
    EXPECT_EQ(mappingAccessor->getString(1, -1), "");
}

TEST_F(KindsForeignServerTest, NameOnTheServerIsWrittenButNotRead) {
    accessor->setString(0, "remote", -1);
    accessor->setString(1, "remote_before", -1);
    EXPECT_EQ(server.oldName, "remote_before");
    EXPECT_EQ(accessor->getString(1, -1), "");
    EXPECT_EQ(accessor->getString(2, -1), "remote");
}

// A mapping placed into the server brings its options into the server's lock; removals hand elements back.
TEST_F(KindsForeignServerTest, UserMappingsJoinTheServerAndLeaveUndeleted) {
    auto* mapping = new CMForeignServerUserMapping_PGSQL;
    mapping->setUser("alice");
    auto* other = new CMForeignServerUserMapping_PGSQL;
    accessor->insertObject(16, mapping, -1);
    accessor->insertObject(16, other, 0);
    EXPECT_EQ(accessor->getObject(16, 0), other);
    EXPECT_EQ(mapping->getParent(), &server);
    EXPECT_EQ(mapping->getOptions()->at(0)->getLockOwner(), &root);

    EXPECT_THROW(accessor->removeObjectAt(16, 2), std::out_of_range);
    EXPECT_THROW(accessor->getObject(12, 0), std::out_of_range);
    accessor->removeAllObjects(16);
    EXPECT_EQ(accessor->getCount(16), 0);
    delete mapping;
    delete other;

    accessor->setString(9, "h", -1);
    accessor->insertObject(12, option("port", "1"), -1);
    auto* host = accessor->getObject(12, 0);
    accessor->removeObject(12, host);
    EXPECT_EQ(accessor->getCount(12), 1);
    delete host;
    auto* port = accessor->getObject(12, 0);
    accessor->removeObjectAt(12, 0);
    delete port;
    accessor->insertObject(12, option("a", "1"), -1);
    auto* kept = accessor->getObject(12, 0);
    accessor->removeAllObjects(12);
    EXPECT_EQ(accessor->getCount(12), 0);
    delete kept;
    EXPECT_EQ(accessor->getString(9, -1), "h");
}

}  // namespace
}  // namespace corelline::test
