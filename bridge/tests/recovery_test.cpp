// Auto-save and recovery through the real information property list and real files: a child process that
// auto-saves and ends abruptly at each step of a pass, the restart that loads its entries, the recover form's OK
// and Cancel, a reopened form that goes on with the same files, a second begin, auto-save switched off or without
// a profiles folder, recovery files that are missing or unreadable, and the auto-save list's accessor.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/designforms/tests/FormStub.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/CSRecoverForm.h"
#include "engine/session/CSRecoveryCenter.h"
#include "platform/plist/PlistFile.h"

extern char** environ;

namespace corelline::test {
namespace {

namespace fs = std::filesystem;
using Scope = CSPropertyAccessorScope;

constexpr int kCrashStatus = 42;

// A designer whose texts are one string per location key, restored texts becoming its texts as in a real
// designer. Writing the key named by exitAtKey ends the process on the spot.
class TextForm : public CSDesignFormRecoverable, public FormStub {
public:
    TextForm(ICSAppFactory* app, CMContext* context, CMDesignFormRecoverable* model)
        : CSDesignFormRecoverable(app, context, model), model_(model) {}

    CMForm* getModel() override { return model_; }
    void _applyRestoredText(const std::string& key, const std::string& text) override {
        std::lock_guard lock(mutex_);
        texts_[key] = text;
    }
    std::string _obtainRecoveryText(const std::string& key) override {
        std::lock_guard lock(mutex_);
        if (exitAtKey && key == *exitAtKey) ::_exit(kCrashStatus);
        return texts_[key];
    }
    void setText(const std::string& key, const std::string& text) { _applyRestoredText(key, text); }
    std::string text(const std::string& key) {
        std::lock_guard lock(mutex_);
        return texts_.count(key) != 0 ? texts_[key] : "<none>";
    }

    std::optional<std::string> exitAtKey;

private:
    CMDesignFormRecoverable* model_;
    std::mutex mutex_;
    std::map<std::string, std::string> texts_;
};

// One recoverable form with its model and the query it edits; its own texts are written straight to the files.
struct OpenForm {
    OpenForm(ICSAppFactory* app, CMContext* context, const std::string& name) : form(app, context, &model) {
        query.name = name;
        model.editedObject = &query;
    }
    CMQuery query;
    CMDesignFormRecoverable model{ObjectType::CMDesignFormRecoverable};
    TextForm form;
};

// Counts the outcomes of the auto-save passes posted for one form.
class PassWatch {
public:
    PassWatch(ICSAppFactory* app, ICSForm* form) {
        observer_.reset(app->getNotificationCenterFactory()->getShared()->addObserver(
            "RecoveryCenterAutoSaved", form, [this](std::string, void*, void* outcome) {
                std::lock_guard lock(mutex_);
                outcomes_.push_back(*static_cast<bool*>(outcome));
                changed_.notify_all();
            }));
    }
    // The outcome of the n-th pass (1-based), waiting up to a minute for it.
    bool pass(std::size_t n) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(60), [&] { return outcomes_.size() >= n; })) {
            ADD_FAILURE() << "no pass " << n;
            return false;
        }
        return outcomes_[n - 1];
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return outcomes_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> outcomes_;
    std::unique_ptr<ICSObserver> observer_;
};

class RecoveryTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        useRoot(tmp.path().string());
    }
    void TearDown() override {
        restart(false);
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }

    // Points the settings root at the folder (the child shares its parent's) and starts an engine on it.
    void useRoot(const std::string& root) {
        root_ = root;
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("CORELLINE_SETTINGS_DIR", (root + "/settings").c_str(), 1);
        restart(true);
    }

    // Ends the engine (the factory first: its threads use the context) and, when asked, starts a new one.
    void restart(bool again) {
        app.reset();
        context.reset();
        resetShared();
        if (!again) return;
        CCCore::initializeCallback();
        context = std::make_unique<CMContext>();
        app = std::make_unique<CSAppFactory>();
        setOptions(true, 3600, profiles());
    }

    void setOptions(bool enabled, std::int32_t seconds, const std::string& profileFolder) {
        Scope options(app.get(), context->getCoreOptions(), Scope::Lock::Write);
        options->setBool(CMOptions::PropAutoSave, enabled, -1);
        options->setInt(CMOptions::PropAutoSaveInterval, seconds, -1);
        options->setString(CMOptions::PropProfileFolder, profileFolder, -1);
    }

    std::string profiles() const { return root_ + "/Profiles"; }
    std::string autoSaveFolder() const { return profiles() + "/AutoSave"; }
    ICSRecoveryCenter* center() { return app->getRecoveryCenterFactory()->getShared(context.get()); }
    std::unique_ptr<ICSJumpManager> autoSaveManager() {
        return std::unique_ptr<ICSJumpManager>(app->getJumpManagerFactory()->create(4, context.get()));
    }
    std::vector<CMJump*> listed() {
        Scope read(app.get(), context->getAutoSaveJumps(), Scope::Lock::Read);
        return context->getAutoSaveJumps()->getJumps()->items();
    }
    static CMAutoSaveJumpFollowUpInfo::Locations locationsOf(CMJump* jump) {
        return dynamic_cast<CMAutoSaveJumpFollowUpInfo*>(jump->getFollowUpInfo())->getLocations();
    }
    COPlistValue autoSaves() {
        COPlistValue info;
        if (readPlistFile(productLine() + "/info.plist", info)) return {};
        return info.member("autosaves") != nullptr ? *info.member("autosaves") : COPlistValue();
    }
    std::size_t storedEntries() {
        const COPlistValue section = autoSaves();
        return section.asDictionary() != nullptr ? section.asDictionary()->size() : 0;
    }
    std::vector<std::string> filesInFolder() {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(autoSaveFolder(), ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static unsigned modeOf(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    // Runs this binary's child test with the step; true when the child ended abruptly as planned.
    bool runChild(const std::string& step) {
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        const std::string filter = "--gtest_filter=RecoveryChild.AutoSavesThenEndsAbruptly";
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        env.push_back("CORELLINE_RECOVERY_CHILD_ROOT=" + root_);
        env.push_back("CORELLINE_RECOVERY_CHILD_STEP=" + step);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == kCrashStatus;
    }

    std::string root_;
    std::unique_ptr<CMContext> context;
    std::unique_ptr<CSAppFactory> app;
};

// The child's side: auto-saves, then ends in the middle of the step it is given. Skipped in a normal run.
class RecoveryChild : public RecoveryTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        const char* root = std::getenv("CORELLINE_RECOVERY_CHILD_ROOT");
        if (root == nullptr) GTEST_SKIP() << "runs as the child of the recovery tests only";
        useRoot(root);
        // The child ends without cleaning up: its own temporary folder goes now.
        std::error_code ignored;
        fs::remove_all(tmp.path(), ignored);
    }
};

TEST_F(RecoveryChild, AutoSavesThenEndsAbruptly) {
    const std::string step = std::getenv("CORELLINE_RECOVERY_CHILD_STEP");
    if (step == "three") {
        // Three windows auto-saved once each, then the process ends.
        std::vector<std::unique_ptr<OpenForm>> forms;
        for (const char* name : {"q1", "q2", "q3"}) {
            forms.push_back(std::make_unique<OpenForm>(app.get(), context.get(), name));
            forms.back()->form.setText("", std::string("text of ") + name);
            PassWatch watch(app.get(), &forms.back()->form);
            forms.back()->form.beginAutoSaveAsync();
            ASSERT_TRUE(watch.pass(1));
        }
        ::_exit(kCrashStatus);
    }
    OpenForm open(app.get(), context.get(), "orders");
    open.form.setText("a", "first a");
    open.form.setText("b", "first b");
    PassWatch watch(app.get(), &open.form);
    open.form.beginAutoSaveAsync({"a", "b"});
    ASSERT_TRUE(watch.pass(1));
    open.form.setText("a", "second a");
    open.form.setText("b", "second b");
    if (step == "stored") {
        // The end comes once the entry is stored incomplete, before any temporary file is written.
        open.form.exitAtKey = "a";
    } else if (step == "writing") {
        // The end comes while the temporary files are written: "a" is, "b" is not.
        open.form.exitAtKey = "b";
    } else {
        // The end comes once the entry is stored complete, before the temporary files are moved into place.
        STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
        auto write = callbacks.writeInfoData;
        callbacks.writeInfoData = [write](const std::string& key, const COPlistValue& value) {
            write(key, value);
            if (key != "autosaves" || value.asDictionary() == nullptr) return;
            for (const auto& [entryKey, entry] : *value.asDictionary()) {
                if (entry.member("autosavecomplete") != nullptr && entry.member("autosavecomplete")->getBool()) {
                    ::_exit(kCrashStatus);
                }
            }
        };
        CSBridgeCallbacks::install(callbacks);
    }
    open.form.autoSaveNow();
    ::_exit(3);  // the step was never reached
}

TEST_F(RecoveryTest, AnAbruptEndAtEachPassStepIsRecoveredAfterRestart) {
    struct Case {
        const char* step;
        bool storedComplete;
        const char* textA;
        const char* textB;
    };
    // Incomplete: the final files of the last complete pass. Complete: the temporary files of the pass that ended.
    for (const Case& c : {Case{"stored", false, "first a", "first b"}, Case{"writing", false, "first a", "first b"},
                          Case{"moving", true, "second a", "second b"}}) {
        SCOPED_TRACE(c.step);
        fs::remove_all(autoSaveFolder());
        restart(true);
        ASSERT_TRUE(runChild(c.step));
        EXPECT_EQ(modeOf(autoSaveFolder()), 0700u);
        const std::vector<std::string> left = filesInFolder();
        ASSERT_FALSE(left.empty());
        for (const std::string& name : left) EXPECT_EQ(modeOf(autoSaveFolder() + "/" + name), 0600u) << name;

        restart(true);
        ASSERT_EQ(storedEntries(), 1u);
        autoSaveManager()->loadJumps();
        ASSERT_EQ(listed().size(), 1u);
        CMJump* jump = listed()[0];
        const auto locations = locationsOf(jump);
        ASSERT_EQ(locations.size(), 2u);
        EXPECT_EQ(dynamic_cast<CMAutoSaveJumpFollowUpInfo*>(jump->getFollowUpInfo())->complete, c.storedComplete);
        EXPECT_EQ(jump->name, "orders");

        // The recover window: the entry is ticked and OK keeps it.
        CSRecoverForm recoverForm(app.get(), context.get(), new CMRecoverForm);
        recoverForm.loadEntries();
        auto* model = static_cast<CMRecoverForm*>(recoverForm.getModel());
        ASSERT_EQ(model->getInfos()->count(), 1u);
        EXPECT_TRUE(model->getInfos()->items()[0]->selected);
        recoverForm.discardUnchosen();
        ASSERT_EQ(listed().size(), 1u);

        // The window reopens from the jump, reloads its texts and goes on saving into the same files.
        OpenForm reopened(app.get(), context.get(), "orders");
        reopened.form.setRecoveryJump(jump);
        PassWatch watch(app.get(), &reopened.form);
        ASSERT_EQ(reopened.form.recover({"a", "b"}, true), 0);
        EXPECT_EQ(reopened.form.text("a"), c.textA);
        EXPECT_EQ(reopened.form.text("b"), c.textB);
        ASSERT_TRUE(watch.pass(1));
        ASSERT_EQ(listed().size(), 1u);
        EXPECT_EQ(listed()[0], jump);
        EXPECT_EQ(locationsOf(jump), locations);
        EXPECT_EQ(storedEntries(), 1u);
        for (const auto& [key, path] : locations) {
            EXPECT_EQ(TempDir::read(path), reopened.form.text(key));
            EXPECT_FALSE(fs::exists(path + ".tmp"));
        }

        // A normal end removes the entry and every file.
        reopened.form.endAutoSave();
        EXPECT_TRUE(listed().empty());
        EXPECT_EQ(storedEntries(), 0u);
        EXPECT_TRUE(filesInFolder().empty());
    }
}

TEST_F(RecoveryTest, TheRecoverFormKeepsTheTickedEntriesAndCancelDropsAll) {
    ASSERT_TRUE(runChild("three"));
    restart(true);
    ASSERT_EQ(storedEntries(), 3u);
    autoSaveManager()->loadJumps();
    ASSERT_EQ(listed().size(), 3u);
    std::vector<std::string> names;
    std::map<std::string, std::string> pathOf;
    for (CMJump* jump : listed()) {
        names.push_back(jump->name);
        pathOf[jump->name] = locationsOf(jump).at("");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"q1", "q2", "q3"})) << "the list is sorted when it is loaded";

    {
        CSRecoverForm recoverForm(app.get(), context.get(), new CMRecoverForm);
        recoverForm.loadEntries();
        auto* model = static_cast<CMRecoverForm*>(recoverForm.getModel());
        ASSERT_EQ(model->getInfos()->count(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(model->getInfos()->items()[i]->object, listed()[i]);
        model->getInfos()->items()[1]->selected = false;
        recoverForm.discardUnchosen();
    }
    names.clear();
    for (CMJump* jump : listed()) names.push_back(jump->name);
    EXPECT_EQ(names, (std::vector<std::string>{"q1", "q3"}));
    EXPECT_EQ(storedEntries(), 2u);
    EXPECT_FALSE(fs::exists(pathOf["q2"]));
    EXPECT_EQ(TempDir::read(pathOf["q1"]), "text of q1");
    EXPECT_EQ(TempDir::read(pathOf["q3"]), "text of q3");

    // Restarted again, Cancel drops every entry, ticked or not.
    restart(true);
    autoSaveManager()->loadJumps();
    ASSERT_EQ(listed().size(), 2u);
    CSRecoverForm recoverForm(app.get(), context.get(), new CMRecoverForm);
    recoverForm.loadEntries();
    recoverForm.discardAll();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(storedEntries(), 0u);
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(RecoveryTest, BeginningAgainStartsAfreshOrGoesOnWithTheReopenedJump) {
    OpenForm open(app.get(), context.get(), "orders");
    open.form.setText("a", "text a");
    open.form.setText("b", "text b");
    PassWatch watch(app.get(), &open.form);
    // A repeated key gives one location.
    open.form.beginAutoSaveAsync({"a", "b", "a"});
    ASSERT_TRUE(watch.pass(1));
    ASSERT_EQ(listed().size(), 1u);
    CMJump* first = listed()[0];
    const auto firstLocations = locationsOf(first);
    ASSERT_EQ(firstLocations.size(), 2u);
    EXPECT_NE(firstLocations.at("a"), firstLocations.at("b"));

    // Without a recovery jump the running auto-save ends (its files and jump go) and a new one begins.
    open.form.beginAutoSaveAsync({"a", "b"});
    ASSERT_TRUE(watch.pass(2));
    ASSERT_EQ(listed().size(), 1u);
    CMJump* second = listed()[0];
    EXPECT_NE(second, first);
    const auto secondLocations = locationsOf(second);
    for (const auto& [key, path] : firstLocations) {
        EXPECT_FALSE(fs::exists(path)) << key;
        EXPECT_NE(secondLocations.at(key), path);
    }
    EXPECT_EQ(filesInFolder().size(), 2u);

    // A form that goes on with the jump of its running auto-save keeps the jump and its files.
    open.form.setRecoveryJump(second);
    open.form.setText("a", "newer a");
    open.form.beginAutoSaveAsync({"a", "b"});
    ASSERT_TRUE(watch.pass(3));
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0], second);
    EXPECT_EQ(locationsOf(second), secondLocations);
    EXPECT_EQ(TempDir::read(secondLocations.at("a")), "newer a");
    EXPECT_EQ(storedEntries(), 1u);

    // Beginning again once auto-save is off ends the running one for good: nothing of it stays to be offered.
    setOptions(false, 30, profiles());
    open.form.beginAutoSaveAsync({"a", "b"});
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(storedEntries(), 0u);
    EXPECT_TRUE(filesInFolder().empty());
    // Ending a form that is not registered does nothing.
    open.form.endAutoSave();
    EXPECT_EQ(watch.count(), 3u);
}

TEST_F(RecoveryTest, NoAutoSaveWhenSwitchedOffOrWithoutAProfilesFolder) {
    struct Case {
        const char* what;
        bool enabled;
        std::int32_t seconds;
        bool withFolder;
    };
    for (const Case& c : {Case{"preference 0", false, 30, true}, Case{"interval 0", true, 0, true},
                          Case{"no profiles folder", true, 30, false}}) {
        SCOPED_TRACE(c.what);
        setOptions(c.enabled, c.seconds, c.withFolder ? profiles() : "");
        OpenForm open(app.get(), context.get(), "orders");
        PassWatch watch(app.get(), &open.form);
        open.form.beginAutoSaveAsync();
        open.form.autoSaveNow();
        EXPECT_TRUE(listed().empty());
        EXPECT_EQ(watch.count(), 0u);
        EXPECT_TRUE(filesInFolder().empty());
        EXPECT_FALSE(fs::exists(fs::current_path() / ".tmp"));
        open.form.endAutoSave();
    }
    EXPECT_EQ(storedEntries(), 0u);
}

TEST_F(RecoveryTest, RecoveryFilesThatAreMissingOrUnreadableFailWithOneError) {
    fs::create_directories(autoSaveFolder());
    struct Case {
        const char* what;
        bool makeA;       // whether "a" exists
        bool aIsFolder;   // "a" cannot be read as a file
        bool expectOk;
        const char* textA;
    };
    for (const Case& c : {Case{"files gone", false, false, false, "<none>"},
                          Case{"unreadable", true, true, false, "<none>"},
                          Case{"empty after truncation", true, false, true, ""}}) {
        SCOPED_TRACE(c.what);
        const std::string pathA = autoSaveFolder() + "/" + c.what + "-a.bak";
        const std::string pathB = tmp.write(std::string(c.what) + "-b.bak", "text b");
        if (c.makeA && c.aIsFolder) fs::create_directories(pathA);
        if (c.makeA && !c.aIsFolder) std::ofstream(pathA).flush();
        auto* info = new CMAutoSaveJumpFollowUpInfo;
        info->setLocations({{"a", pathA}, {"b", pathB}});
        info->complete = true;
        std::unique_ptr<ICSJumpManager> manager = autoSaveManager();
        CMJump* jump = manager->createJump(nullptr, "orders", 77, 0, info);
        info->setOwningJump(jump);
        manager->addJump(jump);

        OpenForm reopened(app.get(), context.get(), "orders");
        reopened.form.setRecoveryJump(jump);
        const std::int32_t code = reopened.form.recover({"a", "b"}, true);
        if (c.expectOk) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(reopened.form.text("a"), c.textA);
            EXPECT_EQ(reopened.form.text("b"), "text b");
            reopened.form.endAutoSave();
        } else {
            ASSERT_NE(code, 0);
            std::string kind;
            std::string message;
            ASSERT_TRUE(app->getErrorCenterFactory()->getShared()->takeError(code, kind, message));
            EXPECT_FALSE(message.empty());
            EXPECT_NE(message, "Failed to recover") << "the reader says what went wrong";
            EXPECT_EQ(reopened.form.text("b"), "<none>") << "no later location is read after a failure";
            // No auto-save began: the entry stays as it was for another attempt or the recover window.
            ASSERT_EQ(listed().size(), 1u);
            center()->discardAutoSave(jump);
        }
        EXPECT_TRUE(listed().empty());
        fs::remove_all(pathA);
    }
    // A form without a recovery jump has nothing to recover.
    OpenForm plain(app.get(), context.get(), "orders");
    bool hasJump = true;
    std::string message;
    EXPECT_FALSE(center()->recover(&plain.form, &hasJump, &message));
    EXPECT_FALSE(hasJump);
}

TEST_F(RecoveryTest, TheAutoSaveListAccessorEditsTheListInMemoryOnly) {
    CMAutoSaveJumps* list = context->getAutoSaveJumps();
    std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(list));
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(accessor->getCount(0), 0);
    auto jump = std::make_unique<CMJump>();
    CMQuery notAJump;
    accessor->insertObject(0, &notAJump, -1);
    EXPECT_EQ(accessor->getCount(0), 0);
    accessor->insertObject(0, jump.get(), -1);
    EXPECT_EQ(accessor->getCount(0), 1);
    EXPECT_EQ(accessor->getCount(1), 0);
    EXPECT_EQ(accessor->getObject(0, 0), jump.get());
    EXPECT_EQ(accessor->getObject(1, 0), nullptr);
    accessor->removeObject(0, jump.get());
    EXPECT_EQ(accessor->getCount(0), 0);
    EXPECT_EQ(jump->name, "") << "a removed jump stays alive";
    accessor->insertObject(0, jump.get(), 0);
    accessor->removeAllObjects(0);
    EXPECT_EQ(list->jumpCount(), 0u);
    EXPECT_TRUE(autoSaves().isAbsent()) << "the stored section is not touched";
}

}  // namespace
}  // namespace corelline::test
