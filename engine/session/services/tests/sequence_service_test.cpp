// The sequence service as the SQL builder data transfer uses: a sequence created without some settings and given
// them afterwards, statement by statement, on the sandbox server with the real SQL service, then read back.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

class SequenceServiceTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE t (id int8)");
        modelSchema.name = schema();
        sequence = new CMSequence_PGSQL;
        sequence->name = "q";
        sequence->startValue = 1;
        sequence->increment = 5;
        sequence->minimumValue = 1;
        sequence->maximumValue = 1000;
        sequence->cache = 1;
        sequence->lastValue = 10;
        sequence->isCalled = true;
        sequence->owner = queryValue(conn(), "SELECT current_user");
        sequence->ownedByTable = "t";
        sequence->ownedByColumn = "id";
        modelSchema.addSequence(sequence);
        param.serverVersionNumber = static_cast<std::uint32_t>(PQserverVersion(conn()));
        builder.reset(app.getObjectSQLBuilderFactory()->createObjectSQLBuilder(ObjectType::CMSequence_PGSQL));
        ASSERT_NE(builder, nullptr);
    }

    std::vector<std::string> propertySQLs(std::int32_t propertyId) {
        CMSQLs sqls;
        builder->obtainPropertySQLs(sequence, sqls, param, propertyId);
        std::vector<std::string> statements;
        sqls.copyTo(&statements);
        return statements;
    }
    std::string apply(const std::vector<std::string>& statements) {
        CMSQLs sqls;
        for (const std::string& statement : statements) sqls.addAlterSQL(statement);
        return applyScript(conn(), schema(), sqls);
    }
    std::string qualified(const std::string& name) { return schema() + "." + name; }

    CSAppFactory app;
    CMSchema_PGSQL modelSchema;
    CMSequence_PGSQL* sequence = nullptr;  // owned by the schema
    CMSQLGenParam param;
    std::unique_ptr<CSObjectSQLBuilder> builder;
};

TEST_F(SequenceServiceTest, ASequenceCreatedWithoutItsSettingsGetsEachOfThemAfterwards) {
    CMSQLs create;
    param.objectTypeProperties()[ObjectType::CMTable_PGSQL] = {3};
    const std::set<std::int32_t> leftOut = {CMSequence_PGSQL::PropOwner, CMSequence_PGSQL::PropLastValue,
                                            CMSequence_PGSQL::PropOwnedByTable, CMSequence_PGSQL::PropOwnedByColumn};
    builder->obtainCreateSQLs(sequence, create, param, leftOut);
    EXPECT_EQ(param.objectTypeProperties(),
              (CMSQLGenParam::ObjectTypeProperties{{ObjectType::CMSequence_PGSQL, leftOut}}));
    const std::string createText = create.toSQLText();
    EXPECT_EQ(createText.find("setval"), std::string::npos) << createText;
    EXPECT_EQ(createText.find("OWNER"), std::string::npos) << createText;
    EXPECT_EQ(createText.find("OWNED"), std::string::npos) << createText;
    ASSERT_EQ(applyScript(conn(), schema(), create), "");
    EXPECT_EQ(queryValue(conn(), "SELECT last_value::text FROM " + qualified("q")), "1");
    EXPECT_EQ(queryValue(conn(), "SELECT coalesce(pg_get_serial_sequence($1, 'id'), '<none>')", {qualified("t")}),
              "<none>");

    // The owner, the table's owner as well, as the server wants it for an owning column.
    const std::string role = schema() + "_owner";
    exec("CREATE ROLE " + role);
    exec("ALTER TABLE t OWNER TO " + role);
    sequence->owner = role;
    ASSERT_EQ(apply(propertySQLs(CMSequence_PGSQL::PropOwner)), "");
    EXPECT_EQ(queryValue(conn(), "SELECT sequenceowner FROM pg_sequences WHERE schemaname = $1 AND sequencename = 'q'",
                         {schema()}),
              role);

    // The owning table and column: one property or the other gives the same statements.
    // The block is the one the sequence was created with: it still leaves these properties out of a create.
    const std::vector<std::string> owning = propertySQLs(CMSequence_PGSQL::PropOwnedByTable);
    EXPECT_FALSE(owning.empty());
    EXPECT_EQ(owning, propertySQLs(CMSequence_PGSQL::PropOwnedByColumn));
    ASSERT_EQ(apply(owning), "");
    EXPECT_EQ(queryValue(conn(), "SELECT pg_get_serial_sequence($1, 'id')", {qualified("t")}), qualified("q"));

    // The current value: one increment past the last value.
    ASSERT_EQ(apply(propertySQLs(CMSequence_PGSQL::PropLastValue)), "");
    EXPECT_EQ(queryValue(conn(), "SELECT last_value::text FROM " + qualified("q")), "15");
    EXPECT_EQ(sequence->lastValue, 10);

    exec("DROP OWNED BY " + role);
    exec("DROP ROLE " + role);
}

TEST_F(SequenceServiceTest, SettingsThatCannotBeMovedGiveNoStatement) {
    EXPECT_TRUE(propertySQLs(CMSequence_PGSQL::PropComment).empty());
    EXPECT_TRUE(propertySQLs(CMSequence_PGSQL::PropIncrement).empty());
    sequence->lastValue = 0;
    EXPECT_TRUE(propertySQLs(CMSequence_PGSQL::PropLastValue).empty());
    sequence->lastValue = 10;
    sequence->increment = -1;
    EXPECT_TRUE(propertySQLs(CMSequence_PGSQL::PropLastValue).empty());
    sequence->owner.clear();
    EXPECT_TRUE(propertySQLs(CMSequence_PGSQL::PropOwner).empty());
}

}  // namespace
}  // namespace corelline::test
