// The snippet design form, the snippet accessor and the snippet deleter over real snippet files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMSnippetForm.h"
#include "engine/objects/CSSnippetFetcher.h"
#include "engine/objects/CSSnippetHandler.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSSnippetDesignForm.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class SnippetFormTest : public TempDirTest {
protected:
    SnippetFormTest() {
        CSPropertyAccessorScope options(&app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropSnippetFolder, tmp.file("Snippet"), -1);
    }
    std::unique_ptr<CSSnippetDesignForm> newForm() {
        ICSForm* form = app.getDesignFormFactory()->create(CSSnippetDesignForm::kFormKind, &context);
        return std::unique_ptr<CSSnippetDesignForm>(dynamic_cast<CSSnippetDesignForm*>(form));
    }
    CMProject* local() { return context.getLocalProject(); }
    // A user snippet saved in the General folder.
    CMSnippet* savedSnippet(const std::string& name) {
        auto form = newForm();
        EXPECT_EQ(form->prepareNew(local(), ObjectType::CMSnippet), 0);
        auto* edited = static_cast<CMSnippet*>(form->getEditingObject());
        edited->name = name;
        edited->text = "SELECT " + name;
        edited->insertPlaceholder(new CMRange(7, 1), -1);
        std::int32_t state = -1;
        std::int32_t second = -1;
        EXPECT_EQ(form->save(false, &state, &second), 0);
        EXPECT_EQ(state, 0);
        return static_cast<CMSnippet*>(form->getDesignedObject());
    }
    std::vector<std::filesystem::path> files(const std::string& kind) {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.file("Snippet/0/0/" + kind), ec))
            found.push_back(entry.path());
        return found;
    }

    CSAppFactory app;
    CMContext context;
};

TEST_F(SnippetFormTest, DuplicateSavesASecondFileAndLeavesTheOriginal) {
    CMSnippet* original = savedSnippet("orig");
    const std::string originalFile = TempDir::read(original->getPath());
    auto form = newForm();
    std::vector<CMObject*> seen;
    form->setPreparedCallback([&seen](ICSForm*, CMObject* working) { seen.push_back(working); });
    ASSERT_EQ(form->prepareWithDuplicateObject(original), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(form->getDesignedObject(), nullptr);
    std::int32_t state = -1;
    std::int32_t second = -1;
    ASSERT_EQ(form->save(false, &state, &second), 0);
    auto* duplicate = static_cast<CMSnippet*>(form->getDesignedObject());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate, original);
    EXPECT_NE(duplicate->getPath(), original->getPath());
    EXPECT_EQ(duplicate->text, original->text);
    EXPECT_EQ(duplicate->getPlaceholders().count(), 1u);
    EXPECT_EQ(local()->getSnippets()->at(local()->getSnippets()->count() - 1), duplicate);
    EXPECT_EQ(TempDir::read(original->getPath()), originalFile);
    EXPECT_EQ(files("General").size(), 2u);
}

TEST_F(SnippetFormTest, EditingMovesAKindChangeAndFetchDiscardsUnsavedText) {
    CMSnippet* snippet = savedSnippet("edit");
    const std::string oldPath = snippet->getPath();
    auto form = newForm();
    ASSERT_EQ(form->prepareWithExistingObject(snippet), 0);
    auto* edited = static_cast<CMSnippet*>(form->getEditingObject());
    edited->connType = 2;
    edited->text = "SELECT 2";
    std::int32_t state = -1;
    std::int32_t second = -1;
    ASSERT_EQ(form->save(false, &state, &second), 0);
    EXPECT_EQ(snippet->connType, 2);
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    ASSERT_EQ(files("PostgreSQL").size(), 1u);
    EXPECT_NE(TempDir::read(snippet->getPath()).find("\"connType\": \"PostgreSQL\""), std::string::npos);

    static_cast<CMSnippet*>(form->getEditingObject())->text = "unsaved";
    ASSERT_EQ(form->fetch(), 0);
    EXPECT_EQ(static_cast<CMSnippet*>(form->getEditingObject())->text, "SELECT 2");
    EXPECT_EQ(static_cast<CMSnippetForm*>(form->getModel())->baseSnippet()->text, "SELECT 2");

    // A fetched form, like one prepared for a new snippet, refuses the other preparations.
    EXPECT_EQ(form->prepareWithExistingObject(snippet), 101);
    auto fresh = newForm();
    ASSERT_EQ(fresh->prepareNew(local(), ObjectType::CMSnippet), 0);
    EXPECT_EQ(fresh->prepareWithExistingObject(snippet), 101);
    EXPECT_EQ(fresh->prepareWithDuplicateObject(snippet), 101);
}

TEST_F(SnippetFormTest, DeleteStopsAtTheFirstFileThatCannotGo) {
    CMSnippet* first = savedSnippet("one");
    CMSnippet* second = savedSnippet("two");
    CMSnippet* third = savedSnippet("three");
    // The second file's folder refuses the deletion: its file is a folder now.
    std::filesystem::remove(second->getPath());
    std::filesystem::create_directories(second->getPath() + "/blocked");
    int posted = 0;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ProjectObjectListFetched, local(), [&posted](std::string, void*, void*) { ++posted; }));
    CSSnippetAction action(&app);
    COList<CMBase*> doomed;
    for (CMSnippet* s : {first, second, third}) doomed.add(s);
    EXPECT_NE(action.deleteObjects(doomed), 0);
    EXPECT_EQ(posted, 1);
    ASSERT_EQ(local()->getSnippets()->count(), 2u);
    EXPECT_EQ(local()->getSnippets()->at(0), second);
    EXPECT_EQ(local()->getSnippets()->at(1), third);
    EXPECT_TRUE(std::filesystem::exists(third->getPath()));
}

TEST_F(SnippetFormTest, AccessorServesTheFieldsAndHandsRangesBackToTheCaller) {
    CMProject project;
    CSSnippetFetcher(&app).addPresetSnippets(&project);
    CMSnippet* preset = project.getSnippets()->at(0);
    std::unique_ptr<ICSPropertyAccessor> presetAccessor(app.getPropertyAccessorFactory()->createPropertyAccessor(preset));
    EXPECT_TRUE(presetAccessor->getBool(1, -1));
    presetAccessor->setBool(1, false, -1);
    EXPECT_TRUE(presetAccessor->getBool(1, -1));

    CMSnippet user;
    std::unique_ptr<ICSPropertyAccessor> accessor(app.getPropertyAccessorFactory()->createPropertyAccessor(&user));
    EXPECT_FALSE(accessor->getBool(1, -1));
    accessor->setString(0, "n", -1);
    accessor->setInt(2, 2, -1);
    accessor->setString(3, "DML", -1);
    accessor->setString(4, "c", -1);
    accessor->setString(5, "t", -1);
    EXPECT_EQ(user.name + user.label + user.comment + user.text, "nDMLct");
    EXPECT_EQ(accessor->getInt(2, -1), 2);
    auto* kept = new CMRange(0, 1);
    accessor->insertObject(6, kept, -1);
    accessor->insertObject(6, new CMRange(1, 0), 0);
    CMProject notARange;
    accessor->insertObject(6, &notARange, -1);
    ASSERT_EQ(accessor->getCount(6), 2);
    EXPECT_EQ(accessor->getObject(6, 1), kept);
    EXPECT_THROW(accessor->getObject(6, 2), std::out_of_range);
    std::vector<CMObject*> removed = {accessor->getObject(6, 0), accessor->getObject(6, 1)};
    accessor->removeAllObjects(6);
    EXPECT_EQ(accessor->getCount(6), 0);
    for (CMObject* range : removed) delete range;  // freed once, by the caller
}

}  // namespace
}  // namespace corelline::test
