// Posting a data tab's edits through the manipulate-data form on the sandbox: server-generated values taken in,
// deletions before insertions with renumbered rows, a failure and a clean retry, statements that would change no
// row or several, read-backs, manual transactions and the auto-commit flag, UUID cells, and sources that cannot
// be written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/datasets/CSDatasetHelper.h"
#include "engine/datasets/CSDatasetPoster.h"
#include "engine/datasets/CSManipulateDataForm.h"
#include "engine/datasets/tests/DataTabTestSupport.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {
namespace {

struct Progress {
    std::int32_t written;
    std::int32_t total;
    std::string text;
};
struct Failure {
    std::int32_t kind;
    std::int32_t row;
};

class PostingTest : public DataTabTest {
protected:
    void SetUp() override {
        DataTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE " + qualified("items") +
             " (id serial PRIMARY KEY, name text NOT NULL, qty int NOT NULL DEFAULT 0 CHECK (qty >= 0))");
        for (int i = 1; i <= 7; ++i) {
            exec("INSERT INTO " + qualified("items") + " (name, qty) VALUES ('item " + std::to_string(i) + "', " +
                 std::to_string(i) + ")");
        }
        table_ = tableObject("items");
        setOption(CMOptions::PropStarted, true);
    }
    void TearDown() override {
        observers_.clear();
        dataset_.reset();
        DataTabTest::TearDown();
    }

    void setOption(int id, bool value) { *context_.getCoreOptions()->boolRef(id) = value; }

    // The table's rows as the data tab holds them, with the column rules it loads.
    void open(CMTable_PGSQL* table, const std::string& orderBy = "id") {
        observers_.clear();
        dataset_ = read(table, "SELECT * FROM " + qualified(table->name) + (orderBy.empty() ? "" : " ORDER BY " + orderBy));
        ASSERT_NE(dataset_, nullptr);
        std::unique_ptr<ICSDatasetHelper> helper(
            app_.getDatasetHelperFactory()->createDatasetHelper(&context_, 2, dataset_.get(), table));
        ASSERT_EQ(helper->loadColumnDetails(schema(), table->name), 0);
        dataset_->editable = true;
        ICSNotificationCenter* centre = app_.getNotificationCenterFactory()->getShared();
        observers_.emplace_back(centre->addObserver(
            CSNotificationName::CSDatasetPosterExecuted, dataset_.get(), [this](std::string, void*, void* info) {
                const auto* progress = static_cast<PosterProgressInfo*>(info);
                progress_.push_back({progress->written, progress->total, progress->text});
            }));
        observers_.emplace_back(centre->addObserver(
            CSNotificationName::CSDatasetPosterError, dataset_.get(), [this](std::string, void*, void* info) {
                const auto* failure = static_cast<PosterErrorInfo*>(info);
                failures_.push_back({failure->kind, failure->rowIndex});
            }));
        current_ = table;
    }

    std::unique_ptr<ICSManipulateDataForm> form() {
        return std::unique_ptr<ICSManipulateDataForm>(
            app_.getManipulateDataFormFactory()->createManipulateDataForm(&context_, current_, dataset_.get()));
    }
    void set(int row, const std::string& fieldName, const std::string& value) {
        form()->updateData(dataset_->findField(fieldName)->index, row, value.data(), value.size());
    }
    // Posts on a session of its own, as a tab without a manual transaction does.
    std::int32_t post() {
        CMConnSession* session = lendSession(current_);
        const std::int32_t code = form()->postAll(current_, session);
        returnSession(current_, session);
        return code;
    }
    std::string at(int row, const std::string& fieldName) {
        return cell(*dataset_, row, dataset_->findField(fieldName)->index);
    }
    std::vector<std::string> names() { return column("SELECT name FROM " + qualified("items") + " ORDER BY id"); }

    CMTable_PGSQL* table_ = nullptr;
    CMTable_PGSQL* current_ = nullptr;
    std::unique_ptr<CMDataset> dataset_;
    std::vector<std::unique_ptr<ICSObserver>> observers_;
    std::vector<Progress> progress_;
    std::vector<Failure> failures_;
};

class InsertTest : public PostingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InsertTest, TakesTheServerGeneratedKeyAndStoredValues) {
    setOption(CMOptions::PropStarted, GetParam());
    open(table_);
    form()->addRow();
    const int row = static_cast<int>(dataset_->getRows().count()) - 1;
    set(row, "name", "pen");
    ASSERT_EQ(post(), 0);

    EXPECT_EQ(at(row, "id"), column("SELECT max(id) FROM " + qualified("items"))[0]);
    EXPECT_EQ(at(row, "qty"), "0");  // the column default, from RETURNING
    EXPECT_EQ(at(row, "name"), "pen");
    EXPECT_EQ(dataset_->rowAt(row)->getState(), kRowUnchanged);
    EXPECT_FALSE(dataset_->rowAt(row)->isValueEdited(0));
    EXPECT_TRUE(dataset_->getChangedRows().empty());
    ASSERT_EQ(progress_.size(), 1u);
    EXPECT_EQ(progress_[0].written, 1);
    EXPECT_EQ(progress_[0].total, 1);
    EXPECT_NE(progress_[0].text.find("INSERT INTO"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Refresh, InsertTest, ::testing::Bool());

TEST_F(PostingTest, DeletesRunFirstAndLaterRowsAreNamedByTheirNewPlaceThenARetryWritesOnlyWhatIsLeft) {
    open(table_);
    form()->deleteRow(2);
    form()->deleteRow(5);
    form()->addRow();  // row 7
    set(7, "name", "new");
    set(7, "qty", "-1");  // refused by the check
    set(0, "name", "first");

    const std::int32_t code = post();
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(code).find("check"), std::string::npos);
    ASSERT_EQ(progress_.size(), 2u);
    EXPECT_EQ(progress_[1].written, 2);
    EXPECT_EQ(progress_[1].total, 4);
    EXPECT_NE(progress_[0].text.find("DELETE"), std::string::npos);
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0].kind, 1);
    EXPECT_EQ(failures_[0].row, 5);  // the new row, two places up
    EXPECT_EQ(dataset_->getRows().count(), 6u);
    EXPECT_EQ(names(), (std::vector<std::string>{"item 1", "item 2", "item 4", "item 5", "item 7"}));
    // Nothing written is pending again; the unwritten rows keep their edits.
    EXPECT_EQ(dataset_->getChangedRows().size(), 2u);
    EXPECT_EQ(dataset_->rowAt(5)->getState(), kRowInserted);
    EXPECT_EQ(at(5, "qty"), "-1");
    EXPECT_EQ(at(0, "name"), "first");

    set(5, "qty", "4");
    progress_.clear();
    failures_.clear();
    ASSERT_EQ(post(), 0);
    EXPECT_TRUE(failures_.empty());
    ASSERT_EQ(progress_.size(), 2u);
    EXPECT_EQ(progress_[1].total, 2);
    EXPECT_NE(progress_[0].text.find("INSERT"), std::string::npos);
    EXPECT_NE(progress_[1].text.find("UPDATE"), std::string::npos);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "item 2", "item 4", "item 5", "item 7", "new"}));
    EXPECT_TRUE(dataset_->getChangedRows().empty());
}

// A row changed on the server since it was read, and equal rows of a table without key: the statement would
// change no row or several; nothing is written and the edit stays.
struct MismatchCase {
    const char* label;
    const char* table;
    const char* serverChange;  // run before posting; "%t" stands for the table
    bool remove;               // delete the row instead of editing it
    const char* message;
};

class MismatchTest : public PostingTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(MismatchTest, WritesNothingAndKeepsTheEdit) {
    const MismatchCase& c = GetParam();
    exec("CREATE TABLE " + qualified("dupes") + " (a int, b text)");
    exec("INSERT INTO " + qualified("dupes") + " VALUES (1, 'x'), (1, 'x'), (2, 'y')");
    CMTable_PGSQL* table = std::string(c.table) == "items" ? table_ : tableObject(c.table);
    open(table, std::string(c.table) == "items" ? "id" : "");
    std::string change = c.serverChange;
    if (!change.empty()) {
        change.replace(change.find("%t"), 2, qualified(c.table));
        exec(change);
    }
    const std::vector<std::string> before =
        column("SELECT string_agg(t::text, ';' ORDER BY t::text) FROM " + qualified(c.table) + " t");
    const std::string field = std::string(c.table) == "items" ? "name" : "b";
    if (c.remove) {
        form()->deleteRow(0);
    } else {
        set(0, field, "edited");
    }

    const std::int32_t code = post();
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(code).find(c.message), std::string::npos);
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0].row, 0);
    EXPECT_EQ(column("SELECT string_agg(t::text, ';' ORDER BY t::text) FROM " + qualified(c.table) + " t"), before);
    EXPECT_EQ(dataset_->getChangedRows().size(), 1u);
    EXPECT_EQ(dataset_->rowAt(0)->getState(), c.remove ? kRowDeleted : kRowModified);
    if (!c.remove) {
        EXPECT_EQ(at(0, field), "edited");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MismatchTest,
    ::testing::Values(
        MismatchCase{"equal_rows_update", "dupes", "", false, "more than one row"},
        MismatchCase{"equal_rows_delete", "dupes", "", true, "more than one row"},
        MismatchCase{"changed_meanwhile", "items", "UPDATE %t SET id = 100 WHERE id = 1", false, "not found"},
        MismatchCase{"deleted_meanwhile", "items", "DELETE FROM %t WHERE id = 1", true, "not found"}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.label); });

class ReadBackTest : public PostingTest, public ::testing::WithParamInterface<bool> {};

// A trigger changes what is stored: with read-back on the row shows the stored text, with it off the typed one;
// either way the row is settled.
TEST_P(ReadBackTest, UpdatedRowShowsWhatTheServerStoredOnlyWithReadBack) {
    exec("CREATE FUNCTION " + qualified("shout") +
         "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.name := upper(NEW.name); RETURN NEW; END $$");
    exec("CREATE TRIGGER shout BEFORE UPDATE ON " + qualified("items") + " FOR EACH ROW EXECUTE FUNCTION " +
         qualified("shout") + "()");
    setOption(CMOptions::PropStarted, GetParam());
    open(table_);
    set(1, "name", "quiet");
    set(1, "qty", "12");
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(at(1, "name"), GetParam() ? "QUIET" : "quiet");
    EXPECT_EQ(at(1, "qty"), "12");
    EXPECT_FALSE(dataset_->rowAt(1)->isValueEdited(dataset_->findField("name")->index));
    EXPECT_EQ(dataset_->rowAt(1)->getState(), kRowUnchanged);
    EXPECT_EQ(names()[1], "QUIET");
}

INSTANTIATE_TEST_SUITE_P(Refresh, ReadBackTest, ::testing::Bool());

class TransactionTest : public PostingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransactionTest, RollbackAndCommitAndTheAutoCommitFlagFollowsTheOption) {
    const bool autoBegin = GetParam();
    setOption(CMOptions::PropAutoBeginTransaction, autoBegin);
    open(table_);
    EXPECT_EQ(form()->isAutoBeginTransaction(current_), autoBegin);

    CMConnSession* session = nullptr;
    ASSERT_EQ(form()->beginTransaction(session), 0);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->autoCommit);
    EXPECT_TRUE(session->inTransaction.load());
    CMConnSession* held = session;
    EXPECT_EQ(form()->beginTransaction(session), 0);  // already open: nothing sent
    EXPECT_EQ(session, held);

    set(0, "name", "in transaction");
    ASSERT_EQ(form()->postAll(current_, session), 0);
    EXPECT_EQ(names()[0], "item 1");  // not visible outside yet
    CMConnSession* released = session;
    ASSERT_EQ(form()->rollbackTransaction(session), 0);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(released->autoCommit, !autoBegin);
    EXPECT_FALSE(released->inTransaction.load());
    EXPECT_EQ(names()[0], "item 1");

    ASSERT_EQ(form()->beginTransaction(session), 0);
    set(0, "name", "kept");
    ASSERT_EQ(form()->postAll(current_, session), 0);
    // A row changed meanwhile fails inside the transaction without spoiling it.
    exec("UPDATE " + qualified("items") + " SET id = 300 WHERE id = 3");
    set(2, "name", "lost");
    const std::int32_t code = form()->postAll(current_, session);
    EXPECT_NE(code, 0);
    takeMessage(code);
    ASSERT_EQ(form()->commitTransaction(session), 0);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(names()[0], "kept");
    EXPECT_EQ(column("SELECT name FROM " + qualified("items") + " WHERE id = 300")[0], "item 3");

    CMConnSession* none = nullptr;
    EXPECT_EQ(form()->commitTransaction(none), 0);
    EXPECT_EQ(none, nullptr);
}

INSTANTIATE_TEST_SUITE_P(AutoBegin, TransactionTest, ::testing::Bool());

TEST_F(PostingTest, GenerateUUIDOnlyInAUUIDCellOfAnEditableDataset) {
    exec("CREATE TABLE " + qualified("tokens") + " (id int PRIMARY KEY, token uuid, label text)");
    exec("INSERT INTO " + qualified("tokens") + " VALUES (1, NULL, 'a')");
    open(tableObject("tokens"));
    const std::int32_t token = dataset_->findField("token")->index;
    const std::int32_t label = dataset_->findField("label")->index;

    form()->generateUUID(label, 0);
    EXPECT_FALSE(dataset_->rowAt(0)->isValueEdited(static_cast<std::uint32_t>(label)));
    form()->generateUUID(token, 5);  // no such row
    form()->setValueType(3, token, 0);
    EXPECT_TRUE(dataset_->getChangedRows().empty());
    dataset_->editable = false;
    form()->generateUUID(token, 0);
    EXPECT_TRUE(dataset_->getChangedRows().empty());

    dataset_->editable = true;
    form()->generateUUID(token, 0);
    EXPECT_EQ(at(0, "token").size(), 36u);
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(column("SELECT lower(token::text) FROM " + qualified("tokens"))[0],
              column("SELECT lower('" + at(0, "token") + "')")[0]);
}

TEST_F(PostingTest, NothingPendingWritesNothing) {
    open(table_);
    ASSERT_EQ(post(), 0);
    EXPECT_TRUE(progress_.empty());
    EXPECT_TRUE(failures_.empty());
}

// ODBC sources get no statement for an edited row: the post fails with a message, names the row and keeps it.
TEST_F(PostingTest, ODBCPostWithPendingRowsFails) {
    CMDataset_ODBC dataset;
    auto* field = new CMDatasetField_ODBC;
    field->name = "a";
    dataset.addField(field);
    dataset.editable = true;
    std::vector<Failure> failures;
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CSDatasetPosterError, &dataset, [&](std::string, void*, void* info) {
            failures.push_back({static_cast<PosterErrorInfo*>(info)->kind, static_cast<PosterErrorInfo*>(info)->rowIndex});
        }));
    std::unique_ptr<ICSDataset> service(app_.getDatasetFactory()->createDataset(7, &dataset, nullptr));
    service->addRow();
    service->updateData(0, 0, "1", 1);
    CMConnSession_ODBC session;
    std::unique_ptr<ICSDatasetPoster> poster(
        app_.getDatasetPosterFactory()->createDatasetPoster(7, &context_, &dataset, &session, "", "t", nullptr));
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(app_.getDatasetPosterFactory()->createDatasetPoster(5, &context_, &dataset, &session, "", "t", nullptr),
              nullptr);
    const std::int32_t code = poster->post(true);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(takeMessage(code).empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, 1);
    EXPECT_EQ(failures[0].row, 0);
    EXPECT_EQ(dataset.getChangedRows().size(), 1u);
    EXPECT_EQ(dataset.rowAt(0)->getState(), kRowInserted);
}

}  // namespace
}  // namespace corelline::test
