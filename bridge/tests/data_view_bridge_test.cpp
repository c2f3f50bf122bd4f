// The controller's data view operations: empty answers for bad indexes and missing objects, the post command's
// answer and error report, row statement copies from a table view, and the wizard's statements on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/datasets/tests/DataTabTestSupport.h"
#include "engine/model/CMDatasetNode.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {
namespace {

// A two-by-two PostgreSQL dataset: (1, "a"), (NULL, "b").
std::unique_ptr<CMDataset> smallDataset() {
    auto dataset = std::make_unique<CMDataset_PGSQL>();
    for (const auto& [name, oid] : {std::pair{"n", 23}, std::pair{"t", 1043}}) {
        auto* field = new CMDatasetField_PGSQL;
        field->name = name;
        field->typeOid = oid;
        dataset->addField(field);
    }
    for (const char* n : {"1", static_cast<const char*>(nullptr)}) {
        auto* row = new CMDatasetRow(dataset.get());
        row->appendValue(n, n != nullptr ? 1 : 0);
        const std::string t = n != nullptr ? "a" : "b";
        row->appendValue(t.data(), t.size());
        dataset->addRow(row);
    }
    return dataset;
}

class DataViewBridgeTest : public ::testing::Test {
protected:
    CSAppFactory app_;
    CMContext context_;
    CCDivurur controller_{&app_, &context_};
};

TEST_F(DataViewBridgeTest, BadIndexesGiveTheEmptyAnswers) {
    std::unique_ptr<CMDataset> dataset = smallDataset();
    CMDataset* d = dataset.get();
    EXPECT_EQ(controller_.datasetDisplayValue(d, 1, 0), "a");
    EXPECT_EQ(controller_.datasetStringValue(d, 0, 0), "1");
    EXPECT_TRUE(controller_.datasetIsNull(d, 0, 1));
    EXPECT_TRUE(controller_.datasetCellExists(d, 1, 1));
    for (const auto& [column, row] : {std::pair{0, -1}, std::pair{0, 2}, std::pair{-1, 0}}) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        EXPECT_EQ(controller_.datasetDisplayValue(d, column, row), "");
        EXPECT_EQ(controller_.datasetStringValue(d, column, row), "");
        EXPECT_TRUE(controller_.datasetIsNull(d, column, row));
        EXPECT_FALSE(controller_.datasetCellExists(d, column, row));
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>("x");
        std::uint64_t length = 9;
        controller_.datasetRawValue(d, column, row, bytes, length);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0u);
    }
    EXPECT_EQ(controller_.datasetRowStatus(d, 7), 0);
    EXPECT_FALSE(controller_.datasetFieldUpdatable(d, 2));
    EXPECT_EQ(controller_.datasetFieldName(d, -1), "");
    EXPECT_EQ(controller_.datasetFieldNameAt(d, 5), "");
    EXPECT_EQ(controller_.datasetFieldName(d, 1), "t");
    EXPECT_EQ(controller_.datasetServerKind(d), 2);
    EXPECT_EQ(controller_.datasetColumnCount(nullptr), 0);
    EXPECT_EQ(controller_.datasetCopyInsertStatement(d, nullptr, 0), "");

    std::string directory = "d";
    std::string file = "f";
    EXPECT_EQ(controller_.datasetFilePickerInfo(d, 0, 0, directory, file), 0);
    EXPECT_TRUE(directory.empty() && file.empty());

    // A document database's cells read as empty text.
    CMDataset mongo(66);
    EXPECT_EQ(controller_.datasetServerKind(&mongo), 8);
    EXPECT_EQ(controller_.datasetStringValue(&mongo, 0, 0), "");

    EXPECT_EQ(controller_.datasetNodeChildCount(nullptr), 0);
    EXPECT_EQ(controller_.datasetNodeChildAt(nullptr, 0), nullptr);
    EXPECT_EQ(controller_.datasetNodeKey(nullptr), "");
    auto* tree = new CMDatasetTree;
    CMDatasetNode* child = controller_.datasetNodeAddChild(tree);
    controller_.datasetNodeSetKey(child, "k");
    EXPECT_EQ(controller_.datasetNodeFindChild(tree, "K", false), child);
    controller_.datasetTreeFree(d);  // not a tree: ignored
    controller_.datasetTreeFree(tree);
}

// A form whose post fails with a recorded error: the command answers false and the error reaches the window.
class FailingPostForm final : public ICSTableViewForm {
public:
    explicit FailingPostForm(std::int32_t code) : code_(code) {}
    CMForm* getModel() override { return &model_; }
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}
    std::int32_t applySort(const std::string&, std::int32_t) override { return 0; }
    std::int32_t openTable(CMBase*, bool) override { return 0; }
    std::int32_t openForeignKeyLookup() override { return 0; }
    std::int32_t refresh() override { return 0; }
    void stop() override {}
    std::int32_t firstPage() override { return 0; }
    std::int32_t lastPage() override { return 0; }
    std::int32_t nextPage() override { return 0; }
    std::int32_t previousPage() override { return 0; }
    std::int32_t goToPage(std::int32_t) override { return 0; }
    std::int32_t firstRow() override { return 0; }
    std::int32_t lastRow() override { return 0; }
    std::int32_t nextRow() override { return 0; }
    std::int32_t previousRow() override { return 0; }
    std::int32_t goToRow(std::int64_t) override { return 0; }
    std::int32_t setPaging(bool, std::int32_t) override { return 0; }
    std::int32_t setRecordsPerPage(std::int32_t) override { return 0; }
    std::int32_t applyFilter() override { return 0; }
    std::int32_t clearFilter() override { return 0; }
    std::int32_t saveFilterProfile(const std::string&) override { return 0; }
    std::int32_t loadFilterProfile(const std::string&) override { return 0; }
    std::int32_t deleteFilterProfile(const std::string&) override { return 0; }
    ICSTableViewForm* foreignKeyForm(std::int32_t) override { return nullptr; }
    std::int32_t setSQLTextMode(bool) override { return 0; }
    void addRow() override {}
    void deleteRow(std::int32_t) override {}
    void updateData(std::int32_t, std::int32_t, const void*, std::uint64_t) override {}
    void cancelCell(std::int32_t, std::int32_t) override {}
    void cancelAll() override {}
    std::int32_t postAll() override { return code_; }
    std::int32_t beginTransaction() override { return 0; }
    std::int32_t commitTransaction() override { return 0; }
    std::int32_t rollbackTransaction() override { return 0; }
    void queryTable() override {}

private:
    std::int32_t code_;
    CMTableViewForm model_;
};

TEST_F(DataViewBridgeTest, PostAllAnswersAndReportsWithTheFormsModel) {
    std::vector<std::pair<void*, std::string>> reported;
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::UIPopError, nullptr, [&](std::string, void* subject, void* info) {
            reported.emplace_back(subject, static_cast<const char*>(info));
        }));
    FailingPostForm fine(0);
    EXPECT_TRUE(controller_.tableViewPostAll(&fine));
    EXPECT_TRUE(reported.empty());
    const auto code = static_cast<std::int32_t>(app_.getErrorCenterFactory()->getShared()->addError("", "it failed"));
    FailingPostForm failing(code);
    EXPECT_FALSE(controller_.tableViewPostAll(&failing));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, failing.getModel());
    EXPECT_EQ(reported[0].second, "it failed");
    EXPECT_FALSE(controller_.tableViewPostAll(nullptr));
    EXPECT_EQ(controller_.tableViewFormForeignKeyForm(nullptr, 0), nullptr);
}

class DataViewBridgeServerTest : public DataTabTest {
protected:
    CCDivurur controller() { return CCDivurur(&app_, &context_); }
};

TEST_F(DataViewBridgeServerTest, CopiesARowAsStatementsOfTheShownTable) {
    exec("CREATE TABLE " + qualified("copied") + " (id int PRIMARY KEY, name text)");
    exec("INSERT INTO " + qualified("copied") + " VALUES (1, 'it''s')");
    std::unique_ptr<ICSTableViewForm> form(
        app_.getTableViewFormFactory()->createTableViewForm(&context_, new CMTableViewForm));
    ASSERT_EQ(form->openTable(tableObject("copied"), false), 0);
    CMDataset* dataset = static_cast<CMTableViewForm*>(form->getModel())->dataset();
    CCDivurur bridge = controller();
    const std::string update = bridge.datasetCopyUpdateStatement(dataset, form.get(), 0);
    EXPECT_EQ(update.rfind("UPDATE \"" + schema() + "\".\"copied\"", 0), 0u) << update;
    EXPECT_EQ(update.back(), ';');
    const std::string insert = bridge.datasetCopyInsertStatement(dataset, form.get(), 0);
    EXPECT_NE(insert.find("'it''s'"), std::string::npos) << insert;
    EXPECT_EQ(bridge.datasetCopyUpdateStatement(dataset, form.get(), 1), "");
    // A cell whose value stayed on the server is never copied as data.
    dataset->rowAt(0)->markNotFetched(1);
    EXPECT_EQ(bridge.datasetCopyInsertStatement(dataset, form.get(), 0), "");
    dataset->rowAt(0)->setValue(1, "it's", 4);
    // The copied INSERT is runnable as it stands.
    exec("DELETE FROM " + qualified("copied"));
    exec(insert);
    EXPECT_EQ(column("SELECT name FROM " + qualified("copied")), (std::vector<std::string>{"it's"}));
}

// A query tab's form: its model records where each result was read from.
class QueryTabForm : public ICSForm {
public:
    CMForm* getModel() override { return &model; }
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}

    CMQueryDesignForm model;
};

TEST_F(DataViewBridgeServerTest, CopiesAQueryResultRowAsStatementsOfItsSourceTable) {
    exec("CREATE TABLE " + qualified("origin") + " (id int PRIMARY KEY, name text)");
    exec("INSERT INTO " + qualified("origin") + " VALUES (7, 'seven')");
    std::unique_ptr<ICSTableViewForm> view(
        app_.getTableViewFormFactory()->createTableViewForm(&context_, new CMTableViewForm));
    ASSERT_EQ(view->openTable(tableObject("origin"), false), 0);
    CMDataset* dataset = static_cast<CMTableViewForm*>(view->getModel())->dataset();
    CCDivurur bridge = controller();

    QueryTabForm query;
    // Nothing recorded for the result: the statement names no table.
    EXPECT_EQ(bridge.datasetCopyUpdateStatement(dataset, &query, 0).rfind("UPDATE \"" + schema() + "\"", 0),
              std::string::npos);
    auto* schemaOrigin = new CMSchema_PGSQL;
    schemaOrigin->name = schema();
    auto* tableOrigin = new CMTable_PGSQL;
    tableOrigin->name = "origin";
    query.model.resultSchemaMap()[dataset] = schemaOrigin;
    query.model.resultTableMap()[dataset] = tableOrigin;
    const std::string update = bridge.datasetCopyUpdateStatement(dataset, &query, 0);
    EXPECT_EQ(update.rfind("UPDATE \"" + schema() + "\".\"origin\"", 0), 0u) << update;
    const std::string insert = bridge.datasetCopyInsertStatement(dataset, &query, 0);
    exec("DELETE FROM " + qualified("origin"));
    exec(insert);
    EXPECT_EQ(column("SELECT name FROM " + qualified("origin")), (std::vector<std::string>{"seven"}));
    EXPECT_EQ(bridge.datasetCopyInsertStatement(dataset, &query, 3), "");
}

TEST_F(DataViewBridgeServerTest, WizardStatementsKeepTheLastResultAndHandBackTheMessage) {
    CCDivurur bridge = controller();
    CMSQLResult* result = bridge.modelSyncCompareQuery(server_, "SELECT 1; SELECT 2, 3; SELECT g FROM generate_series(1, 4) g",
                                                       {"SET application_name = 'wizard'"}, 1, true);
    ASSERT_NE(result, nullptr);
    CMDataset* rows = bridge.sqlResultDataset(result);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getRows().count(), 4u);
    EXPECT_EQ(rows->getFields().count(), 1u);
    bridge.sqlResultFree(result);

    std::string message;
    EXPECT_TRUE(bridge.modelSyncExecuteQuery(server_, "SELECT 1", {}, 1, true, message));
    EXPECT_TRUE(message.empty());
    EXPECT_FALSE(bridge.modelSyncExecuteQuery(server_, "SELECT * FROM no_such_table_here", {}, 1, false, message));
    EXPECT_NE(message.find("no_such_table_here"), std::string::npos);

    CMConnSession* session = bridge.consoleOpenSession(server_);
    ASSERT_NE(session, nullptr);
    bridge.consoleCloseSession(server_, session, false);
}

}  // namespace
}  // namespace corelline::test
