// The SQL service over the engine's real generators, version supports and determinators: the order of inline and
// separate children, pairing of two versions, exclusions, warnings, drops grouped by kind, and what cannot be
// applied. Scripts that change a table are run on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/sqlexec/CSSQLService.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

std::vector<std::string> script(const CMSQLs& sqls) {
    std::vector<std::string> statements;
    sqls.copyTo(&statements);
    return statements;
}

// A table under a schema, with columns and indexes; each part keeps its fetched name like a table read back.
struct TableModel {
    explicit TableModel(const std::string& schemaName, const std::string& name = "t") {
        schema->name = schemaName;
        schema->oldName = schemaName;
        schema->setParent(server.get());
        table = new CMTable_PGSQL(477);
        table->name = name;
        table->oldName = name;
        schema->addTable(table);
    }
    CMTableField_PGSQL* field(const std::string& name, const std::string& type) {
        auto* column = new CMTableField_PGSQL;
        column->name = name;
        column->oldName = name;
        column->typeName = type;
        table->insertField(column, -1);
        return column;
    }
    CMIndex_PGSQL* index(const std::string& name, const std::vector<std::string>& columns) {
        auto* made = new CMIndex_PGSQL;
        made->name = name;
        made->oldName = name;
        made->tableName = table->name;
        for (const std::string& column : columns) {
            auto* part = new CMIndexField_PGSQL;
            part->name = column;
            made->addField(part);
        }
        table->insertIndex(made, -1);
        return made;
    }

    std::unique_ptr<CMServer_PGSQL> server = std::make_unique<CMServer_PGSQL>();
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table = nullptr;
};

std::unique_ptr<CMSQLGenParam> param15() {
    auto param = std::make_unique<CMSQLGenParam>();
    param->serverType = 2;
    param->serverVersionNumber = 150000;
    param->setServerVersion(150000);
    return param;
}

// Runs one operation of a service made for the parameter block through the factory, on read-locked accessors.
struct ServiceRun {
    explicit ServiceRun(std::unique_ptr<CMSQLGenParam> param = param15())
        : service(app()->getSQLServiceFactory()->createSQLService(std::move(param), 477)) {}

    std::int32_t create(CMBase* object) {
        CSPropertyAccessorScope scope(app(), object, CSPropertyAccessorScope::Lock::Read);
        return service->obtainCreateSQLs(scope.get(), sqls);
    }
    std::int32_t alter(CMBase* edited, CMBase* stored) {
        CSPropertyAccessorScope newScope(app(), edited, CSPropertyAccessorScope::Lock::Read);
        CSPropertyAccessorScope oldScope(app(), stored, CSPropertyAccessorScope::Lock::Read);
        return service->obtainAlterSQLs(newScope.get(), oldScope.get(), sqls);
    }
    std::int32_t ddlType(CMBase* edited, CMBase* stored) {
        CSPropertyAccessorScope newScope(app(), edited, CSPropertyAccessorScope::Lock::Read);
        CSPropertyAccessorScope oldScope(app(), stored, CSPropertyAccessorScope::Lock::Read);
        return service->obtainDDLType(newScope.get(), oldScope.get());
    }

    std::unique_ptr<ICSSQLService> service;
    CMSQLs sqls;
};

class SQLServiceTest : public PgTest {};

TEST_F(SQLServiceTest, TableWithColumnsAndIndexesIsOneCreateThenEachIndexInOrder) {
    TableModel model(schema());
    model.field("id", "int4");
    model.field("Name", "text");
    model.index("by_name", {"Name"});
    model.index("by_both", {"id", "Name"});

    ServiceRun run;
    ASSERT_NE(run.service, nullptr);
    EXPECT_EQ(run.create(model.table), 0);
    const std::vector<std::string> statements = script(run.sqls);
    ASSERT_EQ(statements.size(), 3u) << run.sqls.toSQLText();
    EXPECT_EQ(statements[0].rfind("CREATE TABLE", 0), 0u) << statements[0];
    EXPECT_NE(statements[0].find("\"Name\""), std::string::npos);
    EXPECT_NE(statements[1].find("\"by_name\""), std::string::npos) << statements[1];
    EXPECT_NE(statements[2].find("\"by_both\""), std::string::npos) << statements[2];

    ASSERT_EQ(applyScript(conn(), schema(), run.sqls), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT indexname FROM pg_indexes WHERE schemaname = $1 AND tablename = 't' ORDER BY 1",
                          {schema()}),
              (std::vector<std::string>{"by_both", "by_name"}));
}

// Two versions of one table on the sandbox: the stored one is created first, the edit's script is run after it.
class SQLServiceAlterTest : public SQLServiceTest {
protected:
    void SetUp() override {
        SQLServiceTest::SetUp();
        if (IsSkipped()) return;
        for (TableModel* model : {&stored, &edited}) {
            model->schema->name = schema();
            model->schema->oldName = schema();
            model->field("id", "int4");
            model->field("label", "text");
        }
        stored.index("by_label", {"label"});
        stored.index("by_id", {"id"});
        ServiceRun run;
        ASSERT_EQ(run.create(stored.table), 0);
        ASSERT_EQ(applyScript(conn(), schema(), run.sqls), "") << run.sqls.toSQLText();
    }
    std::vector<std::string> indexes() {
        return queryColumn(conn(),
                           "SELECT indexname || ': ' || indexdef FROM pg_indexes WHERE schemaname = $1 AND "
                           "tablename = 't' ORDER BY 1",
                           {schema()});
    }

    TableModel stored{""};
    TableModel edited{""};
};

TEST_F(SQLServiceAlterTest, SameChildrenInAnotherOrderAreNoChange) {
    edited.index("by_id", {"id"});
    edited.index("by_label", {"label"});
    ServiceRun run;
    EXPECT_EQ(run.alter(edited.table, stored.table), 0);
    EXPECT_FALSE(run.sqls.hasSQL()) << run.sqls.toSQLText();
    EXPECT_EQ(ServiceRun().ddlType(edited.table, stored.table), 0);
}

TEST_F(SQLServiceAlterTest, RenamedIndexIsRenamedAndAnotherChangeAltersItToo) {
    CMIndex_PGSQL* renamed = edited.index("by_label_renamed", {"label"});
    renamed->oldName = "by_label";
    edited.index("by_id", {"id"});
    ServiceRun rename;
    EXPECT_EQ(rename.alter(edited.table, stored.table), 0);
    const std::vector<std::string> renameOnly = script(rename.sqls);
    ASSERT_EQ(renameOnly.size(), 1u) << rename.sqls.toSQLText();
    EXPECT_NE(renameOnly[0].find("RENAME TO \"by_label_renamed\""), std::string::npos) << renameOnly[0];

    renamed->fillFactor = 70;
    ServiceRun both;
    EXPECT_EQ(both.alter(edited.table, stored.table), 0);
    ASSERT_GE(script(both.sqls).size(), 2u) << both.sqls.toSQLText();
    ASSERT_EQ(applyScript(conn(), schema(), both.sqls), "");
    const std::vector<std::string> after = indexes();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].rfind("by_label_renamed: ", 0), 0u) << after[1];
    EXPECT_NE(after[1].find("fillfactor='70'"), std::string::npos) << after[1];
}

TEST_F(SQLServiceAlterTest, RenamedIndexWhoseStoredVersionIsGoneIsCreated) {
    // Its fetched name names no stored index: it is made anew, not left out.
    CMIndex_PGSQL* orphan = edited.index("by_both", {"id", "label"});
    orphan->oldName = "vanished";
    edited.index("by_label", {"label"});
    edited.index("by_id", {"id"});
    ServiceRun run;
    EXPECT_EQ(run.alter(edited.table, stored.table), 0);
    ASSERT_EQ(applyScript(conn(), schema(), run.sqls), "") << run.sqls.toSQLText();
    const std::vector<std::string> after = indexes();
    ASSERT_EQ(after.size(), 3u) << run.sqls.toSQLText();
    EXPECT_EQ(after[0].rfind("by_both: ", 0), 0u);
}

TEST_F(SQLServiceAlterTest, AddedColumnDroppedIndexAndExcludedPropertyOnSandbox) {
    edited.field("extra", "numeric(10,2)");
    edited.index("by_id", {"id"});
    edited.table->comment = "written nowhere";
    auto param = param15();
    param->objectTypeProperties()[477] = {CMTable_PGSQL::PropComment};
    ServiceRun run(std::move(param));
    EXPECT_EQ(run.alter(edited.table, stored.table), 0);
    EXPECT_EQ(run.sqls.toSQLText().find("written nowhere"), std::string::npos) << run.sqls.toSQLText();
    ASSERT_EQ(applyScript(conn(), schema(), run.sqls), "") << run.sqls.toSQLText();
    EXPECT_EQ(indexes().size(), 1u);
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT string_agg(attname, ',' ORDER BY attnum) FROM pg_attribute WHERE attrelid = "
                          "($1 || '.t')::regclass AND attnum > 0 AND NOT attisdropped",
                          {"\"" + schema() + "\""}),
              (std::vector<std::string>{"id,label,extra"}));
}

TEST(SQLServiceKindsTest, TableTypeWarningIsWrittenForPlainForeignAndPartitionedTablesOnly) {
    CSSQLWarningProvider_PGSQL provider;
    for (std::int32_t kind : {476, 477, 478, 479, 480}) {
        CMTable_PGSQL table(kind);
        table.name = "t";
        CMSQLs notes;
        const CSPropertySet warned = provider.warnings(&table, &table, 2, notes);
        const bool expected = kind >= 477 && kind <= 479;
        EXPECT_EQ(warned, expected ? CSPropertySet{2} : CSPropertySet{}) << kind;
        EXPECT_EQ(notes.notes(), expected ? std::vector<std::string>{"/* Warning: Tables t are different types. Table "
                                                                     "type change requires drop & create */"}
                                          : std::vector<std::string>{})
            << kind;
        CMSQLs other;
        EXPECT_TRUE(provider.warnings(&table, &table, 3, other).empty());
        EXPECT_FALSE(other.hasSQL());
    }
}

TEST(SQLServiceKindsTest, DatabaseEncodingChangeCannotBeApplied) {
    CMServer_PGSQL server;
    CMCatalog_PGSQL stored;
    stored.name = "db";
    stored.oldName = "db";
    stored.setParent(&server);
    std::unique_ptr<CMCatalog_PGSQL> edited(static_cast<CMCatalog_PGSQL*>(stored.copy()));
    ASSERT_NE(edited, nullptr);
    {
        CSPropertyAccessorScope scope(app(), edited.get(), CSPropertyAccessorScope::Lock::Write);
        scope->setInt(CMCatalog_PGSQL::PropEncoding, 8, -1);
        scope->setString(CMCatalog_PGSQL::PropEncodingName, "LATIN1", -1);
    }
    ServiceRun run;
    EXPECT_EQ(run.ddlType(edited.get(), &stored), 4);
    const std::int32_t refusal = run.alter(edited.get(), &stored);
    ASSERT_NE(refusal, 0);
    EXPECT_FALSE(run.sqls.hasSQL()) << run.sqls.toSQLText();
    std::string code;
    std::string message;
    ASSERT_TRUE(app()->getErrorCenterFactory()->getShared()->takeError(refusal, code, message));
    EXPECT_NE(message.find("cannot be applied"), std::string::npos) << message;
}

TEST(SQLServiceKindsTest, DropAndCreateSetHoldsItsKindsAndNotThePlainTableKinds) {
    const std::set<std::int32_t>& types = CSSQLService::dropAndCreateTypes();
    EXPECT_EQ(types.size(), 172u);
    for (std::int32_t code : {0, 20, 103, 139, 226, 266, 412, 478, 515, 544, 549}) EXPECT_EQ(types.count(code), 1u);
    for (std::int32_t code : {21, 406, 476, 477, 479, 480, 501}) EXPECT_EQ(types.count(code), 0u) << code;
}

TEST(SQLServiceKindsTest, DropsAreGroupedByKindInAscendingTypeOrder) {
    TableModel model("s", "t1");
    auto* second = new CMTable_PGSQL(479);
    second->name = "t2";
    second->oldName = "t2";
    model.schema->addTable(second);
    auto* index = model.index("i", {"id"});
    ServiceRun run;
    EXPECT_EQ(run.service->obtainDropSQLs({second, index, model.table}, run.sqls), 0);
    const std::vector<std::string> statements = script(run.sqls);
    ASSERT_EQ(statements.size(), 3u) << run.sqls.toSQLText();
    EXPECT_NE(statements[0].find("\"i\""), std::string::npos);   // 226
    EXPECT_NE(statements[1].find("\"t1\""), std::string::npos);  // 477
    EXPECT_NE(statements[2].find("\"t2\""), std::string::npos);  // 479
}

}  // namespace
}  // namespace corelline::test
