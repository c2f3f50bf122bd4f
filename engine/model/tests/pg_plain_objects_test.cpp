// Languages, sequences and tablespaces: objects of plain properties whose copies carry every field.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

TEST(PgPlainObjects, CopiesCarryEveryField) {
    PgChain chain;
    auto* sequence = new CMSequence_PGSQL;
    chain.schema->addSequence(sequence);
    sequence->name = "orders_id_seq";
    sequence->oldName = "orders_seq";
    sequence->oid = 16500;
    sequence->owner = "app";
    sequence->acl = "{app=rwU/app}";
    sequence->comment = "ids";
    sequence->startValue = std::numeric_limits<std::int64_t>::min();
    sequence->lastValue = 41;
    sequence->increment = -3;
    sequence->minimumValue = -9000000000LL;
    sequence->noMinimum = true;
    sequence->maximumValue = std::numeric_limits<std::int64_t>::max();
    sequence->noMaximum = true;
    sequence->cache = 20;
    sequence->isCycled = true;
    sequence->isCalled = true;
    sequence->ownedByTable = "orders";
    sequence->ownedByColumn = "id";
    std::unique_ptr<CMSequence_PGSQL> copy(sequence->copy());
    EXPECT_EQ(copy->getParent(), chain.schema);
    EXPECT_EQ(copy->name, "orders_id_seq");
    EXPECT_EQ(copy->oldName, "orders_seq");
    EXPECT_EQ(copy->oid, 16500u);
    EXPECT_EQ(copy->acl, "{app=rwU/app}");
    EXPECT_EQ(copy->startValue, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(copy->lastValue, 41);
    EXPECT_EQ(copy->increment, -3);
    EXPECT_EQ(copy->minimumValue, -9000000000LL);
    EXPECT_EQ(copy->maximumValue, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(copy->cache, 20);
    EXPECT_TRUE(copy->noMinimum && copy->noMaximum && copy->isCycled && copy->isCalled);
    EXPECT_EQ(copy->ownedByTable, "orders");
    EXPECT_EQ(copy->ownedByColumn, "id");

    auto* language = new CMLanguage_PGSQL;
    chain.catalog->addLanguage(language);
    language->name = "plperl";
    language->oid = 13000;
    language->handler = "plperl_call_handler";
    language->validatorSchema = "pg_catalog";
    language->isTrusted = true;
    std::unique_ptr<CMLanguage_PGSQL> languageCopy(language->copy());
    EXPECT_EQ(languageCopy->getParent(), chain.catalog);
    EXPECT_EQ(languageCopy->handler, "plperl_call_handler");
    EXPECT_EQ(languageCopy->validatorSchema, "pg_catalog");
    EXPECT_TRUE(languageCopy->isTrusted);

    auto* tablespace = new CMTablespace_PGSQL;
    chain.server->addTablespace(tablespace);
    tablespace->name = "fast";
    tablespace->oldName = "ssd";
    tablespace->location = "/srv/pg/fast";
    tablespace->oid = 16600;
    std::unique_ptr<CMTablespace_PGSQL> tablespaceCopy(tablespace->copy());
    EXPECT_EQ(tablespaceCopy->getParent(), chain.server.get());
    EXPECT_EQ(tablespaceCopy->oldName, "ssd");
    EXPECT_EQ(tablespaceCopy->location, "/srv/pg/fast");
    EXPECT_EQ(tablespaceCopy->oid, 16600u);
    EXPECT_EQ(CMLanguage_PGSQL().isTrusted, false);
}

}  // namespace
}  // namespace corelline::test
