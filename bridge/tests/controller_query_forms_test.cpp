// The controller's query-form operations on the sandbox: run and explain, a stop from another thread, result edits
// posted (values with zero bytes whole, a failing post reported once), the page controls, the query's holder, the
// tab's callbacks and outside files; and model-designer forms, of which this build has none.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCDivurur.h"
#include "bridge/tests/EventRecorder.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/ICSModelDesignForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

class ControllerQueryFormsTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        ASSERT_EQ(sandbox->connectOnce(), 0);
        form = controller.formCreate(77);
        ASSERT_NE(form, nullptr);
        model = dynamic_cast<CMQueryDesignForm*>(form->getModel());
        ASSERT_NE(model, nullptr);
        model->setTargetHolder(sandbox->schema);
    }
    void TearDown() override {
        if (form != nullptr) {
            controller.formClose(form);
            controller.formUnregister(form);
        }
        sandbox.reset();
        PgTest::TearDown();
    }
    void run(const std::string& script) {
        text = script;
        model->sqlText = text.c_str();
        CCDivurur::queryFormRun(form);
    }
    CMDataset* firstDataset() {
        return model->results.count() > 0 ? model->results.at(0)->dataset : nullptr;
    }
    std::string scalar(const std::string& sql) { return queryValue(conn(), sql); }

    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    std::unique_ptr<SandboxServer> sandbox;
    ICSForm* form = nullptr;
    CMQueryDesignForm* model = nullptr;
    std::string text;
};

TEST_F(ControllerQueryFormsTest, RunAndExplainFillTheirResults) {
    run("SELECT 1 AS a; SELECT 'x' AS b");
    ASSERT_EQ(model->results.count(), 2U);
    EXPECT_EQ(controller.datasetStringValue(model->results.at(1)->dataset, 0, 0), "x");

    text = "SELECT * FROM pg_class";
    model->sqlText = text.c_str();
    CCDivurur::queryFormExplain(form);
    ASSERT_GT(model->explainResults.count(), 0U);
    // Forms that run nothing are ignored.
    CCDivurur::queryFormRun(nullptr);
    ICSForm* history = controller.formCreate(39);
    ASSERT_NE(history, nullptr);
    CCDivurur::queryFormRun(history);
    controller.formClose(history);
    controller.formUnregister(history);
}

TEST_F(ControllerQueryFormsTest, StopFromAnotherThreadEndsTheRun) {
    std::atomic<bool> done{false};
    std::thread runner([&] {
        run("SELECT pg_sleep(60)");
        done = true;
    });
    const auto begun = std::chrono::steady_clock::now();
    // The statement may not have reached the server yet: stop until the run ends.
    while (!done) {
        CCDivurur::queryFormStop(form);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    runner.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(50));
}

TEST_F(ControllerQueryFormsTest, EditsArePostedWholeAndAFailedPostIsReportedOnce) {
    exec("CREATE TABLE t (id int PRIMARY KEY, payload bytea, note text)");
    exec("INSERT INTO t VALUES (1, NULL, 'one'), (2, NULL, 'two')");
    run("SELECT id, payload, note FROM t ORDER BY id");
    CMDataset* dataset = firstDataset();
    ASSERT_NE(dataset, nullptr);

    // Zero bytes inside the value: the count is passed on unchanged.
    const unsigned char bytes[] = {0x00, 0x41, 0x00, 0xff};
    CCDivurur::queryFormUpdateCell(form, dataset, 1, 0, bytes, sizeof bytes);
    EventRecorder errors(&app, CSNotificationName::UIPopError);
    EXPECT_TRUE(controller.queryFormPostAll(form, dataset));
    EXPECT_TRUE(errors.subjects.empty());
    EXPECT_EQ(scalar("SELECT encode(payload, 'hex') FROM t WHERE id = 1"), "004100ff");

    // A cancelled cell and cancelled edits never reach the server.
    CCDivurur::queryFormUpdateCell(form, dataset, 2, 1, "changed", 7);
    CCDivurur::queryFormCancelCell(form, dataset, 2, 1);
    CCDivurur::queryFormUpdateCell(form, dataset, 2, 0, "changed too", 11);
    CCDivurur::queryFormCancelAll(form, dataset);
    EXPECT_TRUE(controller.queryFormPostAll(form, dataset));
    EXPECT_EQ(scalar("SELECT string_agg(note, ',' ORDER BY id) FROM t"), "one,two");

    // A key the server refuses: false and one report whose subject is the form's model.
    CCDivurur::queryFormUpdateCell(form, dataset, 0, 1, "1", 1);
    EXPECT_FALSE(controller.queryFormPostAll(form, dataset));
    ASSERT_EQ(errors.subjects.size(), 1U);
    EXPECT_EQ(errors.subjects[0], form->getModel());
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM t"), "1,2");
    CCDivurur::queryFormCancelAll(form, dataset);

    // A row deleted, one added.
    CCDivurur::queryFormDeleteRow(form, dataset, 0);
    EXPECT_TRUE(controller.queryFormPostAll(form, dataset));
    CCDivurur::queryFormAddRow(form, dataset);
    const std::int32_t added = controller.datasetRowCount(dataset) - 1;
    CCDivurur::queryFormUpdateCell(form, dataset, 0, added, "3", 1);
    CCDivurur::queryFormUpdateCell(form, dataset, 2, added, "three", 5);
    EXPECT_TRUE(controller.queryFormPostAll(form, dataset));
    EXPECT_EQ(scalar("SELECT string_agg(id || ':' || note, ',' ORDER BY id) FROM t"), "2:two,3:three");
    EXPECT_EQ(errors.subjects.size(), 1U);
}

TEST_F(ControllerQueryFormsTest, PageControlsKeepTheRowsAndARowLimitStartsAtPageOne) {
    run("SELECT g FROM generate_series(1, 30) g");
    CMDataset* dataset = firstDataset();
    ASSERT_NE(dataset, nullptr);
    // Relational results arrive whole: the page controls leave them as they are.
    CCDivurur::queryFormNextPage(form, dataset);
    CCDivurur::queryFormLastPage(form, dataset);
    CCDivurur::queryFormPreviousPage(form, dataset);
    CCDivurur::queryFormFirstPage(form, dataset);
    CCDivurur::queryFormSetPageNumber(form, dataset, 3);
    EXPECT_EQ(controller.datasetRowCount(dataset), 30);

    // With per-result page settings (document results keep them), a new limit takes the reader to page 1.
    model->limitOn = {true};
    model->pageLimits = {10};
    model->pageNumbers = {3};
    CCDivurur::queryFormSetPageLimit(form, dataset, 25);
    EXPECT_EQ(model->pageLimits, (std::vector<std::int64_t>{25}));
    EXPECT_EQ(model->pageNumbers, (std::vector<std::int64_t>{1}));
    CCDivurur::queryFormSetPageLimit(nullptr, dataset, 5);
    EXPECT_EQ(model->pageLimits, (std::vector<std::int64_t>{25}));
}

TEST_F(ControllerQueryFormsTest, HolderCallbacksAndOutsideFiles) {
    controller.designFormPrepareNew(form, sandbox->catalog, ObjectType::CMQuery);
    auto* query = dynamic_cast<CMQuery*>(CCDivurur::designFormParentObject(form));
    ASSERT_NE(query, nullptr);
    CCDivurur::queryFormSetHolder(form, sandbox->schema);
    EXPECT_EQ(query->getParent(), sandbox->schema);

    // The save-to-file callback is the first, the load-from-file callback the second.
    std::vector<std::string> calls;
    CCDivurur::queryFormSetFileCallbacks(
        form, [&](const std::string& path, std::string&) { calls.push_back("save " + path); return true; },
        [&](const std::string& path, std::string&) { calls.push_back("load " + path); return true; });
    std::string message;
    ASSERT_TRUE(model->saveCallback && model->loadCallback);
    model->saveCallback("a.sql", message);
    model->loadCallback("b.sql", message);
    EXPECT_EQ(calls, (std::vector<std::string>{"save a.sql", "load b.sql"}));

    // The run asks the window's callback for the parameters' values.
    std::vector<std::string> asked;
    CCDivurur::queryFormSetParameterCallback(form, [&](std::vector<std::string> names, std::vector<std::string>* values) {
        asked = names;
        values->assign(names.size(), "41 + 1");
    });
    run("SELECT [$answer] AS a");
    EXPECT_EQ(asked, (std::vector<std::string>{"answer"}));
    ASSERT_NE(firstDataset(), nullptr);
    EXPECT_EQ(controller.datasetStringValue(firstDataset(), 0, 0), "42");

    EventRecorder errors(&app, CSNotificationName::UIPopError);
    controller.queryFormOpenExternalFile(form, "/tmp/outside.sql");
    auto* outside = dynamic_cast<CMQuery*>(CCDivurur::designFormParentObject(form));
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->isExternal);
    EXPECT_EQ(outside->getPath(), "/tmp/outside.sql");
    EXPECT_TRUE(errors.subjects.empty());

    // No form of this build is a model designer's: the model form operations do nothing.
    bool saved = false;
    CCDivurur::modelFormSetSaveCallback(form, [&](const std::string&) { return saved = true; });
    controller.modelFormOpenExternalFile(form, "/tmp/outside.model");
    EXPECT_FALSE(saved);
    EXPECT_EQ(dynamic_cast<ICSModelDesignForm*>(form), nullptr);
    ICSForm* modelDesigner = controller.formCreate(55);
    ASSERT_NE(modelDesigner, nullptr);
    EXPECT_EQ(dynamic_cast<ICSModelDesignForm*>(modelDesigner), nullptr);
    controller.formClose(modelDesigner);
    controller.formUnregister(modelDesigner);
}

}  // namespace
}  // namespace corelline::test
