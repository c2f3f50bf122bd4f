// The object services of tables and triggers against the sandbox: free names taken from the server (every relation
// of the schema counts, triggers per table), a session that cannot be had, and the table's create statements
// without some constraint lists followed by the statements that add each list, run on the server.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

class ServerNamesTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema_ = addSchema(server_, PQdb(conn()));
        schema_->oid = static_cast<std::uint32_t>(
            std::stoul(queryValue(conn(), "SELECT oid FROM pg_namespace WHERE nspname = $1", {schema()})));
    }

    CMSchema_PGSQL* addSchema(CMServer_PGSQL* server, const std::string& database) {
        auto* catalog = new CMCatalog_PGSQL;
        catalog->name = database;
        server->addCatalog(catalog);
        auto* schema = new CMSchema_PGSQL;
        schema->name = this->schema();
        catalog->addSchema(schema);
        return schema;
    }

    CMTable_PGSQL* addTable(const std::string& name) {
        auto* table = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
        table->name = name;
        table->oid = std::stoll(queryValue(conn(), "SELECT oid FROM pg_class WHERE relname = $1 AND relnamespace = $2",
                                           {name, std::to_string(schema_->oid)}));
        schema_->addTable(table);
        return table;
    }

    // The free name for a copy of an object of the kind named `name`, and the status.
    std::pair<std::string, std::int32_t> freeName(std::int32_t code, const std::string& name, CMBase* container,
                                                  bool fromServer = true) {
        std::unique_ptr<ICSObjectNamer> namer(app_.getObjectNamerFactory()->create(code));
        CMView_PGSQL object;
        object.name = name;
        std::string found;
        const std::int32_t status = namer->generateUniqueName(&object, "_copy", container, fromServer, found);
        return {found, status};
    }

    CMSchema_PGSQL* schema_ = nullptr;  // owned by the server's catalog
};

TEST_F(ServerNamesTest, EveryRelationOfTheSchemaOnTheServerCounts) {
    exec("CREATE TABLE orders (id int)");
    exec("CREATE TABLE orders_copy1 (id int)");
    exec("CREATE SEQUENCE seq");
    exec("CREATE INDEX idx ON orders (id)");
    exec("CREATE TABLE \"Bä \"\"q\"\".x\" (id int)");
    // Only in the model, not on the server.
    auto* draft = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    draft->name = "draft";
    schema_->addTable(draft);

    const std::vector<std::pair<std::string, std::string>> rows = {
        {"orders", "orders_copy2"}, {"seq", "seq_copy1"},   {"idx", "idx_copy1"},
        {"Orders", "Orders"},       {"draft", "draft"},     {"Bä \"q\".x", "Bä \"q\".x_copy1"},
    };
    for (std::int32_t code : {ObjectType::CMTableNormal_PGSQL, ObjectType::CMView_PGSQL, ObjectType::CMIndex_PGSQL}) {
        for (const auto& [name, expected] : rows) {
            EXPECT_EQ(freeName(code, name, schema_), std::make_pair(expected, 0)) << code << " " << name;
        }
    }
    // The model's names are another source.
    EXPECT_EQ(freeName(ObjectType::CMTableNormal_PGSQL, "draft", schema_, false).first, "draft_copy1");
    EXPECT_EQ(freeName(ObjectType::CMTableNormal_PGSQL, "orders", schema_, false).first, "orders");
}

TEST_F(ServerNamesTest, TriggerNamesAreThoseOfTheTargetTable) {
    exec("CREATE TABLE a (id int)");
    exec("CREATE TABLE b (id int)");
    exec("CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    exec("CREATE TRIGGER trg BEFORE INSERT ON a FOR EACH ROW EXECUTE FUNCTION touch()");
    CMTable_PGSQL* a = addTable("a");
    CMTable_PGSQL* b = addTable("b");
    EXPECT_EQ(freeName(ObjectType::CMTrigger_PGSQL, "trg", a), std::make_pair(std::string("trg_copy1"), 0));
    EXPECT_EQ(freeName(ObjectType::CMTrigger_PGSQL, "trg", b), std::make_pair(std::string("trg"), 0));
    EXPECT_EQ(freeName(ObjectType::CMTrigger_PGSQL, "trg", schema_), std::make_pair(std::string("trg"), 0));
}

TEST_F(ServerNamesTest, SessionThatCannotBeHadGivesItsStatusAndStillAName) {
    auto* unreachable = new CMServer_PGSQL;
    unreachable->name = "unreachable";
    unreachable->getSettings()->setHost("127.0.0.1");
    unreachable->getSettings()->setPort(1);
    unreachable->getSettings()->setUserName("nobody");
    unreachable->getSettings()->setDefaultDatabase("postgres");
    context_.getLocalProject()->addObject(unreachable);
    CMSchema_PGSQL* elsewhere = addSchema(unreachable, "postgres");
    elsewhere->oid = 2200;
    const auto [name, status] = freeName(ObjectType::CMTableNormal_PGSQL, "orders", elsewhere);
    EXPECT_GT(status, 0);
    EXPECT_EQ(name, "orders");
}

// ---- The table's create statements in stages

class TableStagesTest : public PgTest {
protected:
    TableStagesTest() {
        schemaObject_->setParent(server_.get());
        table_ = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
        table_->name = "items";
        for (const char* name : {"id", "qty"}) {
            auto* field = new CMTableField_PGSQL;
            field->name = name;
            field->typeName = "int4";
            table_->insertField(field, -1);
        }
        auto* key = new CMPrimaryKey_PGSQL;
        key->name = "items_pkey";
        key->fieldNames.addValue("id");
        delete table_->setPrimaryKey(key);
        auto* check = new CMCheck_PGSQL;
        check->name = "items_qty_check";
        check->expression = "qty > 0";
        table_->insertCheck(check, -1);
        auto* unique = new CMUnique_PGSQL;
        unique->name = "items_qty_key";
        unique->fieldNames.addValue("qty");
        table_->insertUnique(unique, -1);
        foreignKey_ = new CMForeignKey_PGSQL;
        foreignKey_->name = "items_owner_fkey";
        foreignKey_->fieldNames.addValue("qty");
        foreignKey_->referencedTable = "owners";
        foreignKey_->referencedFieldNames.addValue("id");
        table_->insertForeignKey(foreignKey_, -1);
        schemaObject_->addTable(table_);
        param_.serverType = 2;
        param_.serverVersionNumber = 150000;
        param_.setServerVersion(150000);
    }
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schemaObject_->name = schema();
        foreignKey_->referencedSchema = schema();
        exec("CREATE TABLE owners (id int PRIMARY KEY)");
    }

    std::vector<std::string> constraints() {
        return queryColumn(conn(),
                           "SELECT conname || ':' || contype::text FROM pg_constraint WHERE conrelid = "
                           "($1 || '.items')::regclass ORDER BY conname",
                           {"\"" + schema() + "\""});
    }

    CSAppFactory app_;
    std::unique_ptr<CMServer_PGSQL> server_ = std::make_unique<CMServer_PGSQL>();
    std::unique_ptr<CMSchema_PGSQL> schemaObject_ = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* table_ = nullptr;             // owned by the schema
    CMForeignKey_PGSQL* foreignKey_ = nullptr;  // owned by the table
    CMSQLGenParam param_;
};

TEST_F(TableStagesTest, CreateLeavesTheListsOutAndEachListIsAddedLater) {
    std::unique_ptr<CSObjectSQLBuilder> builder(
        app_.getObjectSQLBuilderFactory()->createObjectSQLBuilder(ObjectType::CMTableNormal_PGSQL));
    ASSERT_NE(builder, nullptr);
    param_.objectTypeProperties()[ObjectType::CMView_PGSQL] = {CMView_PGSQL::PropComment};
    param_.objectTypeProperties()[ObjectType::CMTableNormal_PGSQL] = {CMTable_PGSQL::PropComment};

    CMSQLs create;
    const std::set<std::int32_t> leftOut = {CMTable_PGSQL::PropPrimaryKey, CMTable_PGSQL::PropForeignKeys,
                                            CMTable_PGSQL::PropChecks, CMTable_PGSQL::PropUniques};
    builder->obtainCreateSQLs(table_, create, param_, leftOut);
    EXPECT_EQ(param_.objectTypeProperties(),
              (CMSQLGenParam::ObjectTypeProperties{{ObjectType::CMTableNormal_PGSQL, leftOut}}));
    const std::string text = create.toSQLText();
    for (const char* absent : {"CHECK", "UNIQUE", "PRIMARY", "REFERENCES"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in " << text;
    }
    ASSERT_EQ(applyScript(conn(), schema(), create), "") << text;
    EXPECT_EQ(constraints(), (std::vector<std::string>{}));

    for (std::int32_t property : {CMTable_PGSQL::PropFields, CMTable_PGSQL::PropIndexes,
                                  CMTable_PGSQL::PropTriggers}) {
        CMSQLs nothing;
        builder->obtainPropertySQLs(table_, nothing, param_, property);
        EXPECT_EQ(nothing.toSQLText(), "") << property;
    }
    for (std::int32_t property : {CMTable_PGSQL::PropPrimaryKey, CMTable_PGSQL::PropChecks,
                                  CMTable_PGSQL::PropUniques, CMTable_PGSQL::PropForeignKeys}) {
        CMSQLs add;
        builder->obtainPropertySQLs(table_, add, param_, property);
        EXPECT_NE(add.toSQLText(), "") << property;
        ASSERT_EQ(applyScript(conn(), schema(), add), "") << add.toSQLText();
    }
    EXPECT_EQ(constraints(),
              (std::vector<std::string>{"items_owner_fkey:f", "items_pkey:p", "items_qty_check:c", "items_qty_key:u"}));
    // The table itself is untouched by the staging.
    EXPECT_EQ(table_->getChecks()->count(), 1u);
    EXPECT_EQ(table_->getForeignKeys()->count(), 1u);
    EXPECT_NE(table_->getPrimaryKey(), nullptr);
}

}  // namespace
}  // namespace corelline::test
