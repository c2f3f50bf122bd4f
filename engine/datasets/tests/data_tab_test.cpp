// A data tab end to end on the sandbox: its engine form, the PostgreSQL data-view preparer and the form model.
// Opening normally and in quick view, paging over 2001 rows, row navigation, json sorting, filtering, a column
// change between refreshes, stopping a running fetch from another thread, foreign-key lookups, manual
// transactions and closing with one open, and the query-this-table jump.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSPrepareDataForm.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/datasets/tests/DataTabTestSupport.h"
#include "engine/designforms/CSPrepareDataForm.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMTableViewForm.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace corelline::test {
namespace {

std::vector<std::string> g_jumpedQueries;

// Records the query text of every jump instead of opening a window.
class RecordingJumper : public ICSJumper {
public:
    static ICSJumper* make(ICSAppFactory*, CMContext*) { return new RecordingJumper; }
    std::uint32_t jump(CMJump* jump) override {
        auto* followUp = dynamic_cast<CMQueryJumpFollowUpInfo*>(jump->getFollowUpInfo());
        g_jumpedQueries.push_back(followUp != nullptr ? followUp->query : std::string("<none>"));
        return 0;
    }
    bool isObjectFormType(std::int32_t) override { return true; }
    bool needsHolder(std::int32_t) override { return true; }
    bool needsObjectLookup(CMBase*, std::int32_t) override { return false; }
    std::int32_t resolveHolder(std::string, std::string, std::int32_t, std::string, std::string, std::int32_t,
                               std::string, std::string, std::string, CMBase*& holder) override {
        holder = nullptr;
        return 0;
    }
};

class DataTabFormTest : public DataTabTest {
protected:
    void SetUp() override {
        DataTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE " + qualified("big") +
             " (id int PRIMARY KEY, payload bytea, doc json, label text, note text)");
        exec("INSERT INTO " + qualified("big") +
             " SELECT g, CASE WHEN g % 2 = 0 THEN decode('0102', 'hex') END, json_build_object('k', 3000 - g), "
             "'label ' || (g % 7), 'n' FROM generate_series(1, 2001) g");
        big_ = tableObject("big");
        ICSNotificationCenter* centre = app_.getNotificationCenterFactory()->getShared();
        for (const char* name : {CSNotificationName::CMFormFetchStarted, CSNotificationName::CMFormFetchCompleted,
                                 CSNotificationName::CMFormTransactionBegin,
                                 CSNotificationName::CMFormTransactionRollback}) {
            observers_.emplace_back(centre->addObserver(name, nullptr, [this](std::string event, void*, void*) {
                events_.push_back(event);
            }));
        }
        form_.reset(app_.getTableViewFormFactory()->createTableViewForm(&context_, new CMTableViewForm));
    }
    void TearDown() override {
        form_.reset();
        observers_.clear();
        DataTabTest::TearDown();
    }

    CMTableViewForm* model() { return static_cast<CMTableViewForm*>(form_->getModel()); }
    CMDataset* rows() { return model()->dataset(); }
    std::int32_t count(const std::string& event) {
        return static_cast<std::int32_t>(std::count(events_.begin(), events_.end(), event));
    }
    std::string firstCell(const std::string& field) {
        return cell(*rows(), 0, rows()->findField(field)->index);
    }
    std::pair<std::int32_t, std::int32_t> place() { return {model()->currentPage, model()->currentRow}; }

    CMTable_PGSQL* big_ = nullptr;
    std::unique_ptr<ICSTableViewForm> form_;
    std::vector<std::unique_ptr<ICSObserver>> observers_;
    std::vector<std::string> events_;
};

TEST_F(DataTabFormTest, PagesOver2001RowsAndNavigatesRows) {
    ASSERT_EQ(form_->openTable(big_, false), 0);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchStarted), 1);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchCompleted), 1);
    ASSERT_NE(rows(), nullptr);
    EXPECT_EQ(rows()->getRows().count(), 1000u);
    EXPECT_TRUE(rows()->editable);
    EXPECT_TRUE(model()->hasPrimaryKey);
    EXPECT_EQ(model()->session, nullptr);  // the fetch's own session went back

    ASSERT_EQ(form_->lastPage(), 0);
    EXPECT_EQ(place(), std::make_pair(3, 0));
    EXPECT_EQ(rows()->getRows().count(), 1u);
    EXPECT_EQ(form_->nextRow(), 0);  // end of a short last page: nothing
    EXPECT_EQ(place(), std::make_pair(3, 0));
    ASSERT_EQ(form_->previousRow(), 0);
    EXPECT_EQ(place(), std::make_pair(2, 999));
    EXPECT_EQ(firstCell("id"), "1001");
    ASSERT_EQ(form_->nextRow(), 0);  // end of a full page turns it
    EXPECT_EQ(place(), std::make_pair(3, 0));
    ASSERT_EQ(form_->goToRow(1500), 0);
    EXPECT_EQ(place(), std::make_pair(2, 500));
    ASSERT_EQ(form_->firstRow(), 0);
    EXPECT_EQ(place(), std::make_pair(1, 0));

    ASSERT_EQ(form_->setPaging(false, 1000), 0);
    EXPECT_EQ(rows()->getRows().count(), 2001u);
    ASSERT_EQ(form_->lastPage(), 0);
    EXPECT_EQ(place().first, 1);
    // A page size below 1 puts every record on one page instead of dividing by it.
    ASSERT_EQ(form_->setPaging(true, 0), 0);
    EXPECT_EQ(form_->goToRow(5), 0);
    EXPECT_EQ(place(), std::make_pair(1, 5));
}

TEST_F(DataTabFormTest, SortsJsonByItsTextAndFilters) {
    ASSERT_EQ(form_->openTable(big_, false), 0);
    ASSERT_EQ(form_->applySort("doc", 1), 0);
    EXPECT_NE(model()->sql.find("\"doc\"::varchar"), std::string::npos) << model()->sql;
    EXPECT_EQ(firstCell("doc"), column("SELECT doc::text FROM " + qualified("big") + " ORDER BY doc::varchar LIMIT 1")[0]);

    auto* condition = new CMTableViewFilter;
    condition->fieldName = "label";
    condition->criteria = FilterCriteria::Equal;
    condition->value1 = "label 3";
    model()->getFilters()->add(condition);
    ASSERT_EQ(form_->applyFilter(), 0);
    EXPECT_EQ(rows()->getRows().count(), 286u);
    ASSERT_EQ(form_->lastPage(), 0);
    EXPECT_EQ(model()->currentPage, 1);
    ASSERT_EQ(form_->clearFilter(), 0);
    EXPECT_EQ(model()->getFilters()->count(), 0u);
    EXPECT_EQ(rows()->getRows().count(), 1000u);
}

// The page count fails: the window is still told that the fetch it was told about ended.
TEST_F(DataTabFormTest, LastPagePostsCompletedWhenCountingFails) {
    ASSERT_EQ(form_->openTable(big_, false), 0);
    auto* condition = new CMTableViewFilter;
    condition->criteria = FilterCriteria::Custom;
    condition->value1 = "1 / (id - id) = 1";
    model()->getFilters()->add(condition);
    model()->filterActive = true;
    events_.clear();
    const std::int32_t code = form_->lastPage();
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(code).find("division by zero"), std::string::npos);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchStarted), 1);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchCompleted), 1);
    EXPECT_EQ(model()->session, nullptr);
}

TEST_F(DataTabFormTest, QuickViewLeavesBinaryValuesOnTheServerAndSurvivesAColumnChange) {
    ASSERT_EQ(form_->openTable(big_, true), 0);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchCompleted), 1);
    EXPECT_NE(model()->sql.find("(CASE WHEN \"payload\" IS NOT NULL THEN E'\\\\377'::bytea END) AS \"payload\""),
              std::string::npos)
        << model()->sql;
    const auto payload = static_cast<std::uint32_t>(rows()->findField("payload")->index);
    EXPECT_EQ(rows()->rowAt(1)->value(payload).bytes(), std::string("\xff", 1));
    EXPECT_TRUE(rows()->rowAt(0)->value(payload).isNull());
    // The marker is not the value: the cell says so until a real value replaces it.
    EXPECT_TRUE(rows()->rowAt(1)->isNotFetched(payload));
    EXPECT_FALSE(rows()->rowAt(0)->isNotFetched(payload));
    EXPECT_FALSE(rows()->rowAt(1)->isNotFetched(0));
    std::unique_ptr<CMDatasetRow> copied(rows()->rowAt(1)->copy());
    EXPECT_TRUE(copied->isNotFetched(payload));
    copied->setValue(payload, "\x01\x02", 2);
    EXPECT_FALSE(copied->isNotFetched(payload));
    EXPECT_TRUE(static_cast<CMDatasetField_PGSQL*>(rows()->findField("id"))->primaryKey);

    // A column goes and another comes: the kept field details no longer fit and are not reused.
    exec("ALTER TABLE " + qualified("big") + " DROP COLUMN label");
    exec("ALTER TABLE " + qualified("big") + " ADD COLUMN label int");
    exec("ALTER TABLE " + qualified("big") + " ALTER COLUMN note SET NOT NULL");
    ASSERT_EQ(form_->refresh(), 0);
    const auto* label = static_cast<CMDatasetField_PGSQL*>(rows()->findField("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->typeOid, 23);
    EXPECT_FALSE(label->primaryKey);
    EXPECT_TRUE(static_cast<CMDatasetField_PGSQL*>(rows()->findField("note"))->notNull);
    EXPECT_TRUE(static_cast<CMDatasetField_PGSQL*>(rows()->findField("id"))->primaryKey);
}

TEST_F(DataTabFormTest, QuickViewMarkerFollowsTheServerVersion) {
    for (const auto& [version, marker] :
         {std::pair<std::int64_t, std::string>{90600, "(CASE WHEN \"payload\" IS NOT NULL THEN E'\\\\377'::bytea END) AS \"payload\""},
          std::pair<std::int64_t, std::string>{80100, "(CASE WHEN \"payload\" IS NOT NULL THEN '\\\\377' END) AS \"payload\""}}) {
        server_->serverVersion = version;
        CMTableViewForm lookup;
        lookup.quickMode = true;
        lookup.result = std::make_unique<CMSQLResult>(nullptr, new CMDataset_PGSQL, nullptr);
        for (const auto& [name, oid, key] : {std::tuple{"id", 23, true}, std::tuple{"payload", 17, false}}) {
            auto* field = new CMDatasetField_PGSQL;
            field->name = name;
            field->typeOid = oid;
            field->primaryKey = key;
            lookup.result->dataset->addField(field);
        }
        CSPrepareDataForm_PGSQL preparer(&app_, &context_);
        CMConnSession* none = nullptr;
        preparer.CSPrepareDataForm::captureContext(&lookup, big_, none);
        CMProjections projections;
        preparer.obtainProjections(&lookup, projections);
        ASSERT_EQ(projections.count(), 2u) << version;
        EXPECT_EQ(projections.items().at(0)->fieldName, "id");
        EXPECT_EQ(projections.items().at(1)->fieldName, marker);
        EXPECT_TRUE(projections.items().at(1)->custom);
    }
}

TEST_F(DataTabFormTest, StopFromAnotherThreadKeepsTheRowsReadAndGivesTheSessionBack) {
    exec("CREATE VIEW " + qualified("slow") +
         " AS SELECT g AS id, pg_sleep(0.002)::text AS pause FROM generate_series(1, 100000) g");
    CMView_PGSQL* slow = viewObject("slow");
    model()->usePaging = false;
    std::atomic<std::int32_t> code{-1};
    std::thread fetch([&] { code = form_->openTable(slow, false); });
    const bool started = eventually([&] { return model()->receivedRows() > 0; });
    form_->stop();
    fetch.join();
    ASSERT_TRUE(started);
    if (code > 0) takeMessage(code);
    ASSERT_NE(rows(), nullptr);
    EXPECT_GT(rows()->getRows().count(), 0u);
    EXPECT_LT(rows()->getRows().count(), 100000u);
    EXPECT_FALSE(rows()->editable);
    EXPECT_EQ(model()->session, nullptr);
    EXPECT_EQ(count(CSNotificationName::CMFormFetchCompleted), 1);
    // The session went back usable.
    ASSERT_EQ(form_->openTable(big_, false), 0);
    EXPECT_EQ(rows()->getRows().count(), 2001u);
}

TEST_F(DataTabFormTest, ForeignKeyColumnsGetLookupFormsThatShowTheReferencedRows) {
    exec("CREATE TABLE " + qualified("parent") + " (id int PRIMARY KEY, name text)");
    exec("INSERT INTO " + qualified("parent") + " VALUES (1, 'one'), (2, 'two')");
    exec("CREATE TABLE " + qualified("child") + " (id int PRIMARY KEY, parent_id int REFERENCES " +
         qualified("parent") + ", \"Parent_Id\" int)");
    CMTable_PGSQL* child = tableObject("child");
    ASSERT_EQ(form_->openTable(child, false), 0);
    ASSERT_EQ(child->getForeignKeys()->count(), 1u);
    EXPECT_EQ(form_->foreignKeyForm(0), nullptr);
    EXPECT_EQ(form_->foreignKeyForm(2), nullptr);  // a name that differs in case is another column
    ICSTableViewForm* lookup = form_->foreignKeyForm(1);
    ASSERT_NE(lookup, nullptr);
    std::unique_ptr<ICSPropertyAccessor> accessor(app_.getPropertyAccessorFactory()->createPropertyAccessor(model()));
    EXPECT_TRUE(accessor->getBool(17, 1));
    EXPECT_FALSE(accessor->getBool(17, 0));

    ASSERT_EQ(lookup->openForeignKeyLookup(), 0);
    auto* lookupModel = static_cast<CMTableViewForm*>(lookup->getModel());
    ASSERT_NE(lookupModel->dataset(), nullptr);
    EXPECT_EQ(lookupModel->dataset()->getRows().count(), 2u);
    EXPECT_FALSE(lookupModel->dataset()->editable);
    EXPECT_EQ(lookupModel->getForeignKeyPath()->referencedTable, "parent");
    EXPECT_EQ(lookupModel->getForeignKeyPath()->referencedFieldNames, (std::vector<std::string>{"id"}));
    EXPECT_EQ(lookup->openForeignKeyLookup(), 0);  // a result is there: nothing more
    EXPECT_EQ(lookupModel->session, nullptr);
}

TEST_F(DataTabFormTest, RollbackFetchesAgainAndClosingRollsAnOpenTransactionBack) {
    ASSERT_EQ(form_->openTable(big_, false), 0);
    ASSERT_EQ(form_->beginTransaction(), 0);
    EXPECT_EQ(count(CSNotificationName::CMFormTransactionBegin), 1);
    ASSERT_NE(model()->session, nullptr);
    const std::string text = "in transaction";
    form_->updateData(rows()->findField("note")->index, 0, text.data(), text.size());
    ASSERT_EQ(form_->postAll(), 0);
    ASSERT_EQ(form_->rollbackTransaction(), 0);
    EXPECT_EQ(count(CSNotificationName::CMFormTransactionRollback), 1);
    EXPECT_EQ(model()->session, nullptr);
    EXPECT_EQ(firstCell("note"), "n");  // fetched again from the server

    ASSERT_EQ(form_->beginTransaction(), 0);
    form_->updateData(rows()->findField("note")->index, 0, text.data(), text.size());
    ASSERT_EQ(form_->postAll(), 0);
    CMConnSession* held = model()->session;
    ASSERT_EQ(form_->close(), 0);
    EXPECT_EQ(model()->session, nullptr);
    EXPECT_EQ(model()->result, nullptr);
    EXPECT_FALSE(held->inTransaction.load());
    EXPECT_EQ(column("SELECT note FROM " + qualified("big") + " WHERE id = 1")[0], "n");

    model()->transactionsAvailable = false;
    events_.clear();
    EXPECT_EQ(form_->beginTransaction(), 0);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(model()->session, nullptr);
}

TEST_F(DataTabFormTest, PostWithoutTransactionUsesASessionOfItsOwn) {
    ASSERT_EQ(form_->openTable(big_, false), 0);
    const std::string text = "posted";
    form_->updateData(rows()->findField("note")->index, 2, text.data(), text.size());
    ASSERT_EQ(form_->postAll(), 0);
    EXPECT_EQ(model()->session, nullptr);
    EXPECT_EQ(column("SELECT note FROM " + qualified("big") + " WHERE id = 3")[0], "posted");
}

TEST_F(DataTabFormTest, QueryTableJumpsWithTheQuotedName) {
    app_.getJumperFactory()->registerJumper(&RecordingJumper::make);
    g_jumpedQueries.clear();
    ASSERT_EQ(form_->openTable(tableObject("big"), false), 0);
    form_->queryTable();
    exec("CREATE TABLE " + qualified("with blank") + " (id int PRIMARY KEY)");
    std::unique_ptr<ICSTableViewForm> other(app_.getTableViewFormFactory()->createTableViewForm(&context_, new CMTableViewForm));
    ASSERT_EQ(other->openTable(tableObject("with blank"), false), 0);
    other->queryTable();
    app_.getJumperFactory()->registerJumper(nullptr);
    EXPECT_EQ(g_jumpedQueries, (std::vector<std::string>{"SELECT * FROM \"big\"", "SELECT * FROM \"with blank\""}));
}

TEST_F(DataTabFormTest, NewModelThroughItsAccessor) {
    CMTableViewForm fresh;
    std::unique_ptr<ICSPropertyAccessor> accessor(app_.getPropertyAccessorFactory()->createPropertyAccessor(&fresh));
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(accessor->getInt(0, -1), 1);
    EXPECT_EQ(accessor->getInt(1, -1), 1000);
    EXPECT_EQ(accessor->getInt(2, -1), 0);
    EXPECT_TRUE(accessor->getBool(3, -1));
    EXPECT_EQ(accessor->getObject(6, -1), nullptr);
    EXPECT_EQ(accessor->getUInt64(19, -1), 0u);
    EXPECT_TRUE(accessor->getBool(13, -1));
    EXPECT_FALSE(accessor->getBool(14, -1));
    EXPECT_TRUE(accessor->getBool(15, -1));
    EXPECT_FALSE(accessor->getBool(17, 0));
    accessor->setObject(4, big_, -1);
    EXPECT_EQ(fresh.object, big_);
    accessor->setObject(4, &fresh, -1);  // not a navigation object
    EXPECT_EQ(fresh.object, nullptr);
}

}  // namespace
}  // namespace corelline::test
