// Snippet files: reading and writing through the handler, new file names, kind moves, and the fetch of a
// project's snippets with the presets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"
#include "engine/objects/CSSnippetFetcher.h"
#include "engine/objects/CSSnippetHandler.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

Ranges rangesOf(const CMSnippet& snippet) {
    Ranges ranges;
    for (std::uint64_t i = 0; i < snippet.getPlaceholders().count(); ++i)
        ranges.emplace_back(snippet.getPlaceholders().at(i)->location, snippet.getPlaceholders().at(i)->length);
    return ranges;
}

class SnippetFilesTest : public TempDirTest {
protected:
    SnippetFilesTest() {
        CSPropertyAccessorScope options(&app, context.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropSnippetFolder, tmp.file("Snippet"), -1);
        handler.setClock([this] { return now; });
        now.year = 2024;
        now.month = 3;
        now.day = 2;
        now.hour = 9;
        now.minute = 5;
        now.second = 7;
        now.milliseconds = 42.0;
    }
    CMProject* local() { return context.getLocalProject(); }
    std::string folder(const std::string& kind) { return tmp.file("Snippet/0/0/" + kind); }
    CMSnippet* addSnippet(std::int32_t connType, const std::string& text) {
        auto* snippet = new CMSnippet;
        snippet->connType = connType;
        snippet->name = "mine";
        snippet->text = text;
        local()->insertSnippet(snippet, -1);
        return snippet;
    }
    std::vector<std::string> fetchNames(CMProject* project) {
        std::unique_ptr<ICSFileFetcher> fetcher(app.getFileFetcherFactory()->create(ObjectType::CMSnippet));
        EXPECT_EQ(fetcher->fetchFiles(project), 0);
        std::vector<std::string> names;
        for (std::uint64_t i = 0; i < project->getSnippets()->count(); ++i)
            names.push_back(project->getSnippets()->at(i)->name);
        return names;
    }

    CSAppFactory app;
    CMContext context;
    CSSnippetHandler handler{&app};
    STDateTime now;
};

TEST_F(SnippetFilesTest, SavedSnippetGetsATimeNamedPrivateFileAndReadsBackTheSame) {
    CMSnippet* snippet = addSnippet(0, "SELECT é FROM t");
    snippet->label = "DML";
    snippet->comment = "one line";
    snippet->insertPlaceholder(new CMRange(7, 2), -1);
    ASSERT_EQ(handler.saveSnippet(snippet), 0);
    EXPECT_EQ(snippet->getPath(), folder("General") + "/20240302090507042.ksnippet");
    EXPECT_EQ(TempDir::read(snippet->getPath()),
              "{\n  \"name\": \"mine\",\n  \"connType\": \"General\",\n  \"label\": \"DML\",\n  \"comment\": \"one "
              "line\",\n  \"text\": \"SELECT é FROM t\",\n  \"placeholders\": [\n    [\n      7,\n      2\n    ]\n  ]\n}");

    // Same millisecond: the second snippet gets the next name, the first file stays.
    CMSnippet* second = addSnippet(0, "x");
    ASSERT_EQ(handler.saveSnippet(second), 0);
    EXPECT_EQ(second->getPath(), folder("General") + "/20240302090507043.ksnippet");
    EXPECT_NE(TempDir::read(snippet->getPath()).find("SELECT"), std::string::npos);

    CMSnippet reread;
    reread.setPath(snippet->getPath());
    EXPECT_EQ(handler.loadSnippet(&reread), 0);
    EXPECT_EQ(reread.name, "mine");
    EXPECT_EQ(reread.label, "DML");
    EXPECT_EQ(reread.text, "SELECT é FROM t");
    EXPECT_EQ(rangesOf(reread), (Ranges{{7, 2}}));
}

TEST_F(SnippetFilesTest, ReadingTakesWhatTheFileHoldsAndLeavesTheRest) {
    struct Case {
        std::string file;
        std::int32_t kind;
        std::string name;
        Ranges ranges;
    };
    const std::vector<Case> cases = {
        {R"({"name":"a","connType":"PostgreSQL","text":"0123456789ABCDEF","placeholders":[[3,4],[9],[12,2,7]]})", 2,
         "a", {{3, 4}, {12, 2}}},
        {R"({"name":"b","connType":"postgresql","text":"t"})", 5, "b", {}},
        {R"({"name":"c","connType":null,"text":"t"})", 5, "c", {}},
        {R"({"connType":"General","text":"abc","placeholders":[[-5,2],[2,100],[9,1]]})", 0, "kept", {{0, 2}, {2, 1},
                                                                                                        {3, 0}}},
        {"not json", 5, "kept", {{1, 1}}},
        {"", 5, "kept", {{1, 1}}},
    };
    for (const Case& c : cases) {
        CMSnippet snippet;
        snippet.name = "kept";
        snippet.connType = 5;
        snippet.insertPlaceholder(new CMRange(1, 1), -1);
        snippet.setPath(tmp.write("read.ksnippet", c.file));
        EXPECT_EQ(handler.loadSnippet(&snippet), 0);
        EXPECT_EQ(snippet.connType, c.kind) << c.file;
        EXPECT_EQ(snippet.name, c.name) << c.file;
        EXPECT_EQ(rangesOf(snippet), c.ranges) << c.file;
    }
    CMSnippet missing;
    missing.setPath(tmp.file("nowhere.ksnippet"));
    EXPECT_EQ(handler.loadSnippet(&missing), 0);
}

TEST_F(SnippetFilesTest, KindChangeMovesTheFileAndAFailedMoveKeepsTheOldOne) {
    CMSnippet* snippet = addSnippet(0, "SELECT 1");
    ASSERT_EQ(handler.saveSnippet(snippet), 0);
    const std::string oldPath = snippet->getPath();
    now.milliseconds = 500.0;
    ASSERT_EQ(handler.changeConnType(snippet, 2), 0);
    EXPECT_EQ(snippet->connType, 2);
    EXPECT_EQ(snippet->getPath(), folder("PostgreSQL") + "/20240302090507500.ksnippet");
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    ASSERT_EQ(handler.saveSnippet(snippet), 0);
    EXPECT_NE(TempDir::read(snippet->getPath()).find("\"connType\": \"PostgreSQL\""), std::string::npos);
    EXPECT_EQ(handler.changeConnType(snippet, 2), 0);  // same kind: nothing moves

    // The file vanished behind the handler's back: the move fails, the snippet keeps its kind and path.
    std::filesystem::remove(snippet->getPath());
    const std::string kept = snippet->getPath();
    EXPECT_NE(handler.changeConnType(snippet, 0), 0);
    EXPECT_EQ(snippet->connType, 2);
    EXPECT_EQ(snippet->getPath(), kept);
    EXPECT_TRUE(std::filesystem::is_empty(folder("General")));
}

TEST_F(SnippetFilesTest, AFailedWriteLeavesNoFileAndIsReported) {
    CMSnippet* snippet = addSnippet(0, "SELECT a rather long text that does not fit");
    std::filesystem::create_directories(folder("General"));
    std::int32_t code = 0;
    {
        FileSizeLimit full(16);  // as a full disk would
        code = handler.saveSnippet(snippet);
    }
    EXPECT_NE(code, 0);
    EXPECT_TRUE(snippet->getPath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder("General")));

    // An existing file stays whole when its rewrite fails.
    ASSERT_EQ(handler.saveSnippet(snippet), 0);
    const std::string before = TempDir::read(snippet->getPath());
    snippet->text += " and more";
    {
        FileSizeLimit full(16);
        EXPECT_NE(handler.saveSnippet(snippet), 0);
    }
    EXPECT_EQ(TempDir::read(snippet->getPath()), before);
}

TEST_F(SnippetFilesTest, PresetsMarkEachWordAfterThePreviousMatch) {
    CMProject project;
    CSSnippetFetcher fetcher(&app);
    fetcher.addPresetSnippets(&project);
    const std::vector<std::pair<std::string, Ranges>> expected = {
        {"GENERAL_000001", {{7, 11}, {24, 16}}},
        {"GENERAL_000002", {{12, 8}, {28, 4}, {34, 4}}},
        {"GENERAL_000003", {{7, 15}, {27, 9}, {37, 5}, {49, 15}}},
        {"GENERAL_000004", {{6, 18}}},
        {"PGSQL_000001", {{5, 10}, {22, 10}, {40, 14}, {63, 14}}},
        {"PGSQL_000002", {{3, 16}, {26, 14}, {47, 14}}},
        {"PGSQL_000003", {{6, 14}, {26, 14}}},
        {"PGSQL_000004", {{4, 3}, {11, 7}, {19, 1}, {22, 2}, {31, 14}}},
        {"PGSQL_000005", {{6, 16}, {29, 14}}},
    };
    ASSERT_EQ(project.getSnippets()->count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CMSnippet* preset = project.getSnippets()->at(i);
        EXPECT_EQ(preset->getPresetId(), expected[i].first);
        EXPECT_EQ(rangesOf(*preset), expected[i].second) << expected[i].first;
        EXPECT_EQ(preset->getParent(), &project);
        EXPECT_TRUE(preset->getPath().empty());
    }
    // Presets have no file: the handler leaves them alone; a copy is a user snippet.
    CMSnippet* preset = project.getSnippets()->at(0);
    EXPECT_EQ(handler.saveSnippet(preset), 0);
    EXPECT_TRUE(preset->getPath().empty());
    std::unique_ptr<CMSnippet> copy(preset->copy());
    EXPECT_FALSE(copy->isPreset());
    EXPECT_EQ(rangesOf(*copy), rangesOf(*preset));
}

TEST_F(SnippetFilesTest, FetchListsGeneralThenKindFilesThenPresetsOnlyWhileTheListIsEmpty) {
    std::filesystem::create_directories(folder("PostgreSQL"));
    std::filesystem::create_directories(folder("General"));
    tmp.write("Snippet/0/0/PostgreSQL/b.KSNIPPET", R"({"name":"pg"})");
    tmp.write("Snippet/0/0/General/a.ksnippet", R"({"name":"general"})");
    tmp.write("Snippet/0/0/General/old.ksnippet.bak", R"({"name":"backup"})");
    tmp.write("Snippet/0/0/General/noext", R"({"name":"noext"})");
    std::filesystem::create_directories(folder("General") + "/sub.ksnippet");
    int posted = 0;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ProjectObjectListFetched, local(), [&posted](std::string, void*, void* info) {
            posted += *static_cast<std::int32_t*>(info) == ObjectType::CMSnippet;
        }));

    std::vector<std::string> names = fetchNames(local());
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "general");
    EXPECT_EQ(names[1], "pg");
    EXPECT_EQ(names[2], "SELECT Syntax");
    EXPECT_EQ(names[10], "WHILE");
    EXPECT_EQ(posted, 1);

    // A filled list is not read again.
    tmp.write("Snippet/0/0/General/c.ksnippet", R"({"name":"late"})");
    EXPECT_EQ(fetchNames(local()).size(), 11u);
    EXPECT_EQ(posted, 2);
}

}  // namespace
}  // namespace corelline::test
