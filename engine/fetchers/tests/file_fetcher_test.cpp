// The file fetcher's two listings over a temporary folder: accepted kinds, stems with several kinds, what is not a
// regular file, refetching, vanished files, missing and unreadable folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/fetchers/CSFileFetcher.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

constexpr std::int32_t kQueries = 9;  // a PostgreSQL server's list of saved queries

// Lists saved queries: the object's name is the stem, its path the file, and the kind is remembered.
class QueryFileFetcher : public CSFileFetcher {
public:
    using CSFileFetcher::CSFileFetcher;
    std::int32_t fetchFiles(CMObject*) override { return 0; }
    void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                             const std::string& path, const STDateTime&, const STDateTime& modification,
                             const STDateTime&, std::int64_t size) override {
        auto* query = static_cast<CMQuery*>(object);
        query->name = stem;
        query->setPath(path);
        query->setFileSize(size);
        kinds[path] = extension;
        modified[path] = modification.year != 0;
    }
    std::map<std::string, std::string> kinds;
    std::map<std::string, bool> modified;
};

class FileFetcherTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& content = "x") {
        return folder_.write(name, content);
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (CMQuery* query : server_.getQueries()->items()) names.push_back(query->name + "|" + fetcher_.kinds[query->getPath()]);
        return names;
    }
    std::int32_t listPlain(const std::set<std::string>& kinds, std::vector<std::string> folders = {}) {
        if (folders.empty()) folders = {folder_.path().string()};
        return fetcher_._fetchObjectList(&server_, folders, kinds, kQueries, 377);
    }
    std::int32_t listByStem(const std::vector<std::string>& kinds, std::vector<std::string> folders = {}) {
        if (folders.empty()) folders = {folder_.path().string()};
        return fetcher_._fetchObjectListWithAvailableExtChecking(&server_, folders, kinds, kQueries, 377);
    }

    CSAppFactory app_;
    TempDir folder_;
    CMServer_PGSQL server_;
    QueryFileFetcher fetcher_{&app_};
};

TEST_F(FileFetcherTest, OnlyRegularFilesOfAcceptedKindsCaseFolded) {
    file("a.SQL");
    file("b.txt");
    file(".hidden");
    file("notes");
    file("x.y.sql");
    std::filesystem::create_directory(folder_.path() / "old.sql");
    std::filesystem::create_symlink(folder_.path() / "a.SQL", folder_.path() / "link.sql");
    const std::string odd = std::string("bad\xff") + ".sql";
    std::ofstream(folder_.path() / odd) << "x";
    ASSERT_EQ(listPlain({"Sql"}), 0);
    std::vector<std::string> names = listed();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a|SQL", "x.y|sql"}));
    for (CMQuery* query : server_.getQueries()->items()) EXPECT_TRUE(fetcher_.modified[query->getPath()]);
}

// The empty kind takes names without a dot; ".hidden" has the kind "hidden" and an empty stem.
TEST_F(FileFetcherTest, NamesWithoutKindAndDotFiles) {
    file(".hidden");
    file("notes");
    ASSERT_EQ(listPlain({"", "hidden"}), 0);
    std::vector<std::string> names = listed();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"notes|", "|hidden"}));
}

TEST_F(FileFetcherTest, OneObjectPerStemInTheOrderOfTheKinds) {
    file("x.sql");
    file("x.JS");
    file("b.js");
    file("a.txt");
    ASSERT_EQ(listByStem({"sql", "js"}), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"b|js", "x|sql"}));
    QueryFileFetcher again{&app_};
    CMServer_PGSQL second;
    ASSERT_EQ(again._fetchObjectListWithAvailableExtChecking(&second, {folder_.path().string()}, {"js", "sql"},
                                                             kQueries, 377),
              0);
    ASSERT_EQ(second.getQueries()->count(), 2u);
    EXPECT_EQ(again.kinds[second.getQueries()->at(1)->getPath()], "JS");
}

TEST_F(FileFetcherTest, RefetchKeepsObjectsAppendsNewOnesAndDropsVanishedOnes) {
    file("one.sql");
    const std::string two = file("two.sql");
    ASSERT_EQ(listPlain({"sql"}), 0);
    ASSERT_EQ(server_.getQueries()->count(), 2u);
    const std::vector<CMQuery*> before = server_.getQueries()->items();

    ASSERT_EQ(listPlain({"sql"}), 0);
    EXPECT_EQ(server_.getQueries()->items(), before);

    std::filesystem::remove(two);
    file("three.sql");
    CMQuery* gone = nullptr;
    for (CMQuery* query : before) {
        if (query->getPath() == two) gone = query;
    }
    ASSERT_EQ(listPlain({"sql"}), 0);
    std::vector<std::string> names = listed();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one|sql", "three|sql"}));
    for (CMQuery* query : server_.getQueries()->items()) EXPECT_NE(query, gone);
    EXPECT_EQ(server_.getQueries()->at(1)->name, "three") << "new objects follow the kept ones";
    // The vanished object went to the garbage centre, which deletes it with the factory.
    EXPECT_EQ(gone->getParent(), &server_);
}

TEST_F(FileFetcherTest, AMissingFolderIsEmptyButAnUnreadableOneKeepsItsObjects) {
    const std::string sub = (folder_.path() / "sub").string();
    std::filesystem::create_directory(sub);
    std::ofstream(sub + "/kept.sql") << "x";
    file("top.sql");
    ASSERT_EQ(listPlain({"sql"}, {folder_.path().string(), sub}), 0);
    ASSERT_EQ(server_.getQueries()->count(), 2u);

    if (::geteuid() != 0) {
        ::chmod(sub.c_str(), 0);
        const std::int32_t code = listPlain({"sql"}, {folder_.path().string(), sub});
        ::chmod(sub.c_str(), 0700);
        EXPECT_NE(code, 0);
        std::string kind, message;
        app_.getErrorCenterFactory()->getShared()->takeError(code, kind, message);
        EXPECT_NE(message.find(sub), std::string::npos);
        EXPECT_EQ(server_.getQueries()->count(), 2u);
    }
    // A plain file where a folder is expected cannot be read as one either.
    const std::int32_t code = listPlain({"sql"}, {folder_.path().string(), folder_.path().string() + "/top.sql"});
    EXPECT_NE(code, 0);
    std::string kind, message;
    app_.getErrorCenterFactory()->getShared()->takeError(code, kind, message);

    std::filesystem::remove_all(sub);
    ASSERT_EQ(listPlain({"sql"}, {folder_.path().string(), sub}), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"top|sql"}));
}

}  // namespace
}  // namespace corelline::test
