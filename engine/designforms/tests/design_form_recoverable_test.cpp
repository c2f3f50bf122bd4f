// Design-form recovery: item files read and written whole, the direct-write count that lets restored text reach the
// files before the window's handler holds it, a failed item write that keeps the previous item, the recover
// form's list, and a model that is not recoverable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// A recovery centre that records what the form asks of it and answers recoveries as told.
class RecordingCenter : public ICSRecoveryCenter {
public:
    void beginAutoSave(ICSDesignFormRecoverable* form) override { beginAutoSaveAsync(form, {}); }
    void beginAutoSaveAsync(ICSDesignFormRecoverable*, const std::vector<std::string>& keys) override {
        begun.push_back(keys);
    }
    void autoSaveNow(ICSDesignFormRecoverable*) override { ++savedNow; }
    void endAutoSave(ICSDesignFormRecoverable*) override { ++ended; }
    void discardAutoSave(CMJump*) override {}
    void discardAllAutoSaves() override {}
    bool recover(ICSDesignFormRecoverable*, bool* attempted, std::string* message) override {
        if (attempted != nullptr) *attempted = attempt;
        if (message != nullptr) *message = failureText;
        return succeed;
    }

    std::vector<std::vector<std::string>> begun;
    int savedNow = 0;
    int ended = 0;
    bool attempt = false;
    bool succeed = true;
    std::string failureText;
};

// A designer whose text is one string per item key.
class TextForm : public CSDesignFormRecoverable, public FormStub {
public:
    TextForm(ICSAppFactory* app, CMDesignFormRecoverable* model, RecordingCenter* centre)
        : CSDesignFormRecoverable(app, nullptr, model), model_(model), centre_(centre) {}

    CMForm* getModel() override { return model_; }

    void _applyRestoredText(const std::string& key, const std::string& text) override { restored[key] = text; }
    std::string _obtainRecoveryText(const std::string& key) override { return texts[key]; }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> restored;

protected:
    ICSRecoveryCenter* center() override { return centre_; }

private:
    CMDesignFormRecoverable* model_;
    RecordingCenter* centre_;
};

class DesignFormRecoverableTest : public ::testing::Test {
protected:
    CSAppFactory app;
    TempDir tmp;
    RecordingCenter centre;
    CMDesignFormRecoverable model{ObjectType::CMDesignFormRecoverable};
};

TEST_F(DesignFormRecoverableTest, ItemTextsTravelWholeThroughTheirFiles) {
    TextForm form(&app, &model, &centre);
    form.texts["sql"] = "SELECT 1;\r\n\n  -- note\n\n";
    const std::string path = tmp.file("item-sql");
    std::string message;
    ASSERT_TRUE(form.saveRecoveryItem("sql", path, &message)) << message;
    EXPECT_EQ(TempDir::read(path), form.texts["sql"]);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "items may hold passwords";

    ASSERT_TRUE(form.loadRecoveryItem("sql", path, &message)) << message;
    EXPECT_EQ(form.restored["sql"], form.texts["sql"]);
    // Nothing but the item is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
}

TEST_F(DesignFormRecoverableTest, FailedReadsAndWritesAnswerTheReasonAndLeaveNoError) {
    TextForm form(&app, &model, &centre);
    std::string message;
    EXPECT_FALSE(form.loadRecoveryItem("sql", tmp.file("missing"), &message));
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(form.restored.empty());
    message.clear();
    EXPECT_FALSE(form.saveRecoveryItem("sql", tmp.file("no-folder/item"), &message));
    EXPECT_FALSE(message.empty());
}

TEST_F(DesignFormRecoverableTest, AnItemWhoseWriteFailsKeepsThePreviousFile) {
    TextForm form(&app, &model, &centre);
    const std::string path = tmp.write("item-sql", "SELECT 'previous';");
    form.texts["sql"] = std::string(64 * 1024, 'x');
    std::string message;
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(form.saveRecoveryItem("sql", path, &message));
    }
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(TempDir::read(path), "SELECT 'previous';");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1) << "no half-written file left";
}

TEST_F(DesignFormRecoverableTest, CountedRecoveryWritesRestoredTextBeforeTheHandlerTakesOver) {
    TextForm form(&app, &model, &centre);
    int handled = 0;
    form.setRecoverySaveHandler([&handled](const std::string&, const std::string&, std::string&) {
        ++handled;
        return true;
    });
    form.texts["a"] = "restored";
    ASSERT_EQ(form.recover({"a", "b", "c"}, true), 0);
    ASSERT_EQ(centre.begun.size(), 1u);
    EXPECT_EQ(centre.begun[0], (std::vector<std::string>{"a", "b", "c"}));
    std::string message;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(form.saveRecoveryItem("a", tmp.file("a"), &message)) << message;
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(TempDir::read(tmp.file("a")), "restored");
    EXPECT_TRUE(form.saveRecoveryItem("a", tmp.file("a"), &message));
    EXPECT_EQ(handled, 1);

    // Without counting, the handler serves every save; an empty key list counts as one item.
    ASSERT_EQ(form.recover(false), 0);
    EXPECT_TRUE(form.saveRecoveryItem("a", tmp.file("a"), &message));
    EXPECT_EQ(handled, 2);
    ASSERT_EQ(form.recover(true), 0);
    EXPECT_EQ(model.recoveryKeyCount(), 1);
}

TEST_F(DesignFormRecoverableTest, AFailedRecoveryIsAnErrorAndBeginsNoAutoSave) {
    TextForm form(&app, &model, &centre);
    ICSErrorCenter* errors = app.getErrorCenterFactory()->getShared();
    struct Case {
        std::string centreText;
        std::string expected;
    };
    for (const Case& c : {Case{"", "Failed to recover"}, Case{"item file damaged", "item file damaged"}}) {
        centre.attempt = true;
        centre.succeed = false;
        centre.failureText = c.centreText;
        const std::int32_t code = form.recover({"a"}, false);
        ASSERT_NE(code, 0);
        std::string kind;
        std::string message;
        ASSERT_TRUE(errors->takeError(code, kind, message));
        EXPECT_EQ(message, c.expected);
    }
    EXPECT_TRUE(centre.begun.empty());
    // Nothing to recover is not a failure.
    centre.attempt = false;
    EXPECT_EQ(form.recover({"a"}, false), 0);
    EXPECT_EQ(centre.begun.size(), 1u);
}

TEST_F(DesignFormRecoverableTest, AModelThatIsNotRecoverableIgnoresEverything) {
    TextForm form(&app, nullptr, &centre);
    bool called = false;
    form.setRecoveryLoadHandler([&called](const std::string&, const std::string&, std::string&) { return called = true; });
    form.setRecoverySaveHandler([&called](const std::string&, const std::string&, std::string&) { return called = true; });
    form.beginAutoSaveAsync({"a"});
    form.autoSaveNow();
    form.endAutoSave();
    EXPECT_TRUE(centre.begun.empty());
    EXPECT_EQ(centre.savedNow + centre.ended, 0);
    const std::string path = tmp.write("item", "text");
    std::string message;
    EXPECT_FALSE(form.loadRecoveryItem("a", path, &message));
    EXPECT_FALSE(form.saveRecoveryItem("a", path, &message));
    EXPECT_FALSE(called);
    EXPECT_EQ(TempDir::read(path), "text");
}

TEST_F(DesignFormRecoverableTest, HandlersAndJumpServeTheRecoverableModel) {
    TextForm form(&app, &model, &centre);
    std::vector<std::string> calls;
    form.setRecoveryLoadHandler([&calls](const std::string& key, const std::string& path, std::string&) {
        calls.push_back("load " + key + " " + path);
        return true;
    });
    form.setRecoverySaveHandler([&calls](const std::string& key, const std::string& path, std::string& message) {
        calls.push_back("save " + key + " " + path);
        message = "disk full";
        return false;
    });
    CMJump jump;
    form.setRecoveryJump(&jump);
    EXPECT_EQ(model.recoveryJump(), &jump);
    std::string message;
    EXPECT_TRUE(form.loadRecoveryItem("k", "/p", &message));
    EXPECT_FALSE(form.saveRecoveryItem("k", "/q", &message));
    EXPECT_EQ(message, "disk full") << "the window's reason reaches the caller";
    EXPECT_EQ(calls, (std::vector<std::string>{"load k /p", "save k /q"}));
    // Only a jump is taken as the recovery jump.
    CMRecoverFormInfo notAJump;
    form.setRecoveryJump(&notAJump);
    EXPECT_EQ(model.recoveryJump(), nullptr);
    form.autoSaveNow();
    form.endAutoSave();
    EXPECT_EQ(centre.savedNow, 1);
    EXPECT_EQ(centre.ended, 1);
}

TEST(DesignFormRecoverableModelTest, ANewModelIsEmptyAndItsCallbacksAreCopies) {
    CMDesignFormRecoverable model(ObjectType::CMDesignFormRecoverable);
    EXPECT_FALSE(model.recoverCallback());
    EXPECT_FALSE(model.saveCallback());
    EXPECT_EQ(model.recoveryJump(), nullptr);
    EXPECT_EQ(model.recoveryKeyCount(), 0);

    struct Form : CSDesignFormRecoverable, FormStub {
        Form(ICSAppFactory* app, CMDesignFormRecoverable* m) : CSDesignFormRecoverable(app, nullptr, m), model(m) {}
        CMForm* getModel() override { return model; }
        CMDesignFormRecoverable* model;
    };
    CSAppFactory app;
    Form form(&app, &model);
    form.setRecoverySaveHandler([](const std::string&, const std::string&, std::string&) { return true; });
    CMDesignFormRecoverable::RecoveryCallback copy = model.saveCallback();
    copy = nullptr;
    EXPECT_TRUE(model.saveCallback()) << "clearing a copy leaves the model's callback";
}

TEST(RecoverFormTest, EntriesStartSelectedAndBelongToTheForm) {
    CMRecoverForm form;
    auto* first = new CMRecoverFormInfo;
    EXPECT_TRUE(first->selected);
    form.insertInfo(first, -1);
    auto* second = new CMRecoverFormInfo;
    form.insertInfo(second, 0);
    ASSERT_EQ(form.getInfos()->count(), 2u);
    EXPECT_EQ(form.getInfos()->items()[0], second);
    std::unique_ptr<CMRecoverForm> empty(form.newEmptyForm());
    EXPECT_EQ(empty->getInfos()->count(), 0u);
    form.removeAllInfos();
    EXPECT_EQ(form.getInfos()->count(), 0u);
}

}  // namespace
}  // namespace corelline::test
