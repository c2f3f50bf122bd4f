// Which PostgreSQL objects count as built into their server: the OID rule (an unsigned comparison with the server's
// last system OID), the table rule with its partitions, the database and schema name rules, objects without a
// server above them, and the kinds that never count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMRoleMember_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;
const std::uint32_t kLastSystemOIDs[] = {0, 13000, kAllBits};
const std::uint32_t kOids[] = {0, 1, 12999, 13000, 13001, 16384, 0x7FFFFFFF, 0x80000000, kAllBits - 1, kAllBits};

// One class that follows the OID rule: how to make it and how to give it an OID.
struct OidRuleClass {
    std::string name;
    std::function<std::unique_ptr<CMBase>(std::uint32_t oid)> make;
};

template <class T>
OidRuleClass oidRule(const std::string& name) {
    return {name, [](std::uint32_t oid) {
                auto object = std::make_unique<T>();
                object->oid = oid;
                return std::unique_ptr<CMBase>(std::move(object));
            }};
}

std::vector<OidRuleClass> oidRuleClasses() {
    return {oidRule<CMIndex_PGSQL>("index"),
            oidRule<CMTrigger_PGSQL>("trigger"),
            oidRule<CMView_PGSQL>("view"),
            oidRule<CMMaterializedView_PGSQL>("materialized view"),
            oidRule<CMFunction_PGSQL>("function"),
            oidRule<CMAggregate_PGSQL>("aggregate"),
            oidRule<CMDomain_PGSQL>("domain"),
            oidRule<CMTypeBase_PGSQL>("base type"),
            oidRule<CMTypeRange_PGSQL>("range type"),
            oidRule<CMSequence_PGSQL>("sequence"),
            oidRule<CMTablespace_PGSQL>("tablespace"),
            oidRule<CMLanguage_PGSQL>("language"),
            oidRule<CMCast_PGSQL>("cast"),
            oidRule<CMConversion_PGSQL>("conversion"),
            oidRule<CMOperator_PGSQL>("operator"),
            oidRule<CMOperatorClass_PGSQL>("operator class"),
            oidRule<CMForeignServer_PGSQL>("foreign server")};
}

TEST(PgSystemItem, OidRuleComparesUnsignedAndNeverCountsOidZero) {
    for (const OidRuleClass& kind : oidRuleClasses()) {
        for (std::uint32_t last : kLastSystemOIDs) {
            PgChain chain(last);
            for (std::uint32_t oid : kOids) {
                std::unique_ptr<CMBase> object = kind.make(oid);
                object->setParent(chain.schema);
                const bool expected = oid != 0 && oid <= last;
                EXPECT_EQ(isCMObjectSystemItem(object.get()), expected)
                    << kind.name << " oid " << oid << " last system OID " << last;
            }
        }
    }
}

TEST(PgSystemItem, OidRuleWithoutAServerAboveNeverCounts) {
    CMSchema_PGSQL looseSchema;  // a schema that no database or server holds
    for (const OidRuleClass& kind : oidRuleClasses()) {
        for (std::uint32_t oid : kOids) {
            std::unique_ptr<CMBase> object = kind.make(oid);
            EXPECT_FALSE(isCMObjectSystemItem(object.get())) << kind.name << " oid " << oid;
            object->setParent(&looseSchema);
            EXPECT_FALSE(isCMObjectSystemItem(object.get())) << kind.name << " oid " << oid;
        }
    }
}

TEST(PgSystemItem, NewObjectsOfEveryKindAreNotSystemItemsUnderAFreshServer) {
    // A new object (OID 0 or unknown) under a server that was never fetched (last system OID 0).
    PgChain chain(0);
    for (const OidRuleClass& kind : oidRuleClasses()) {
        std::unique_ptr<CMBase> fresh = kind.make(0);
        fresh->setParent(chain.schema);
        EXPECT_FALSE(isCMObjectSystemItem(fresh.get())) << kind.name;
    }
    CMTable_PGSQL table;
    table.setParent(chain.schema);
    EXPECT_FALSE(table.isSystemItem());
}

TEST(PgSystemItem, TableRuleComparesTheSignedOidAndCountsPartitions) {
    const std::int64_t tableOids[] = {0, 1, 13000, 13001, 0xFFFFFFFFLL, 0x100000000LL};
    for (std::uint32_t last : kLastSystemOIDs) {
        PgChain chain(last);
        for (std::int64_t oid : tableOids) {
            for (bool partition : {false, true}) {
                CMTable_PGSQL table(ObjectType::CMTableNormal_PGSQL);
                table.oid = oid;
                table.isPartition = partition;
                table.setParent(chain.schema);
                const bool byOid = oid <= static_cast<std::int64_t>(last);
                EXPECT_EQ(table.isSystemItem(), oid != 0 && (byOid || partition))
                    << "oid " << oid << " last " << last << " partition " << partition;
                // Without a server only the partition flag counts.
                table.setParent(nullptr);
                EXPECT_EQ(table.isSystemItem(), oid != 0 && partition) << "oid " << oid;
            }
        }
    }
}

TEST(PgSystemItem, NeverCountingKinds) {
    PgChain chain(kAllBits);
    CMTableRedshiftExternal_PGSQL external;
    external.oid = 1;
    external.isPartition = true;
    external.setParent(chain.schema);
    EXPECT_FALSE(external.isSystemItem());
    // Its copy is a plain table object that still carries the external kind's code, and still never counts.
    std::unique_ptr<CMTable_PGSQL> externalCopy(external.copy());
    EXPECT_EQ(externalCopy->getObjectType(), ObjectType::CMTableRedshiftExternal_PGSQL);
    EXPECT_FALSE(externalCopy->isSystemItem());

    auto* role = new CMRole_PGSQL;
    auto* user = new CMUser_PGSQL;
    auto* group = new CMGroup_PGSQL;
    role->name = "postgres";
    role->oid = 10;
    user->oid = 10;
    group->oid = 10;
    chain.server->addRole(role);
    chain.server->addUser(user);
    chain.server->addGroup(group);
    EXPECT_FALSE(role->isSystemItem());
    EXPECT_FALSE(user->isSystemItem());
    EXPECT_FALSE(group->isSystemItem());

    // Objects that are no candidates answer false through the cross-cast.
    CMTableField_PGSQL field;
    field.setParent(chain.schema);
    EXPECT_FALSE(isCMObjectSystemItem(&field));
    EXPECT_FALSE(isCMObjectSystemItem(nullptr));
}

TEST(PgSystemItem, DatabaseRule) {
    struct Case {
        std::string name;
        std::uint32_t oid;
        std::uint32_t last;
        bool withServer;
        bool expected;
    };
    const Case cases[] = {
        {"template0", kAllBits, 0, true, true},
        {"Template0", kAllBits, 0, false, true},
        {"TEMPLATE0", 16384, 13000, true, true},
        {"template1", 1, 13000, true, true},
        {"template1", 16384, 13000, true, false},
        {"template1", 1, 13000, false, false},
        {"shop", 13000, 13000, true, true},
        {"shop", 13001, 13000, true, false},
        {"shop", kAllBits, 13000, true, false},
        {"shop", kAllBits, kAllBits, true, true},
        {"shop", 0, 0, true, false},
        {"template00", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        PgChain chain(c.last);
        CMCatalog_PGSQL database;
        database.name = c.name;
        database.oid = c.oid;
        if (c.withServer) {
            database.setParent(chain.server.get());
        }
        EXPECT_EQ(database.isSystemItem(), c.expected) << c.name << " oid " << c.oid << " last " << c.last;
    }
}

TEST(PgSystemItem, SchemaRuleLooksAtTheNameOnly) {
    struct Case {
        std::string name;
        bool expected;
    };
    const Case cases[] = {
        {"information_schema", true},
        {"Information_Schema", true},
        {"INFORMATION_SCHEMA", true},
        {"pg_catalog", true},
        {"PG_TOAST", true},
        {"PG_temp_3", true},
        {"pg_", true},
        {"pg", false},
        {"p", false},
        {"", false},
        {"public", false},
        {"xpg_a", false},
        {"information_schema2", false},
    };
    for (std::uint32_t last : kLastSystemOIDs) {
        for (const Case& c : cases) {
            PgChain chain(last);
            chain.schema->name = c.name;
            chain.schema->oid = 1;
            EXPECT_EQ(chain.schema->isSystemItem(), c.expected) << "'" << c.name << "' last " << last;
            CMSchema_PGSQL loose;
            loose.name = c.name;
            EXPECT_EQ(loose.isSystemItem(), c.expected) << "'" << c.name << "' without a server";
        }
    }
}

TEST(PgSystemItem, DatabaseKindOfTheModelClasses) {
    CMLanguage_PGSQL language;
    CMTableField_PGSQL field;
    CMCatalog_PGSQL database;
    CMSchema_PGSQL schema;
    CMServer_PGSQL server;
    CMRoleMember_PGSQL roleMember;
    EXPECT_EQ(language.getServerType(), 2);
    EXPECT_EQ(field.getServerType(), 2);
    EXPECT_EQ(database.getServerType(), 2);
    EXPECT_EQ(schema.getServerType(), 2);
    EXPECT_EQ(server.getServerType(), 2);
    EXPECT_EQ(roleMember.getServerType(), 0);
}

}  // namespace
}  // namespace corelline::test
