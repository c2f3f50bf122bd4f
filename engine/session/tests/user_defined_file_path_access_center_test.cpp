// Access to user-chosen files: bookmarks as file identities, counted accesses, and refusal of changed files.
#include "engine/session/CSUserDefinedFilePathAccessCenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "engine/model/CMBookmarkedPath.h"
#include "engine/runtime/CSAppFactory.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class UserChosenFileTest : public TempDirTest {
protected:
    CMBookmarkedPath chosen(const std::string& name) {
        CMBookmarkedPath path;
        EXPECT_TRUE(createFileBookmark(tmp.write(name, "key material"), path));
        return path;
    }

    // Puts a new file (another inode) at the path, as an editor that saves by rename does.
    void replaceFile(const std::string& path) {
        const std::string fresh = tmp.write("fresh", "other bytes");
        ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
    }

    ICSUserDefinedFilePathAccessCenterFactory* factory =
        CSAppFactory::instance()->getUserDefinedFilePathAccessCenterFactory();
    std::unique_ptr<CSUserDefinedFilePathAccessCenter_MAC> center{
        dynamic_cast<CSUserDefinedFilePathAccessCenter_MAC*>(factory->create())};
};

TEST_F(UserChosenFileTest, EngineSharesOneCentre) {
    EXPECT_EQ(factory->getCenter(), factory->getCenter());
    EXPECT_NE(factory->getCenter(), center.get());
}

TEST_F(UserChosenFileTest, PathWithoutBookmarkIsAlwaysUsable) {
    CMBookmarkedPath plain;
    plain.setPath(tmp.file("never/created"));
    EXPECT_TRUE(center->startAccessing(plain));
    center->stopAccessing(plain);
    center->stopAccessing(plain);
    EXPECT_TRUE(center->startAccessing(plain));
}

TEST_F(UserChosenFileTest, ChangedFileIsRefused) {
    CMBookmarkedPath key = chosen("client.key");
    CMBookmarkedPath moved = chosen("moved.key");
    ASSERT_EQ(std::rename(moved.getPath().c_str(), tmp.file("elsewhere.key").c_str()), 0);
    CMBookmarkedPath deleted = chosen("deleted.key");
    std::remove(deleted.getPath().c_str());
    CMBookmarkedPath replaced = chosen("replaced.key");
    replaceFile(replaced.getPath());
    CMBookmarkedPath garbage = chosen("garbage.key");
    const std::uint8_t junk[] = {1, 2, 3};
    garbage.setBookmark(junk, 3);

    EXPECT_TRUE(center->startAccessing(key));
    EXPECT_FALSE(center->startAccessing(moved));  // the file still exists, but no longer at the chosen path
    EXPECT_FALSE(center->startAccessing(deleted));
    EXPECT_FALSE(center->startAccessing(replaced));
    EXPECT_FALSE(center->startAccessing(garbage));
}

TEST_F(UserChosenFileTest, AccessStaysOpenUntilLastStop) {
    CMBookmarkedPath key = chosen("client.key");
    ASSERT_TRUE(center->startAccessing(key));
    ASSERT_TRUE(center->startAccessing(key));
    EXPECT_EQ(center->openAccessCount(key.getPath()), 2);
    center->stopAccessing(key);
    EXPECT_EQ(center->openAccessCount(key.getPath()), 1);
    center->stopAccessing(key);
    EXPECT_EQ(center->openAccessCount(key.getPath()), 0);
    center->stopAccessing(key);
    EXPECT_EQ(center->openAccessCount(key.getPath()), 0);
}

TEST_F(UserChosenFileTest, FileChangedWhileOpenIsRefusedToFurtherUsers) {
    CMBookmarkedPath key = chosen("client.key");
    ASSERT_TRUE(center->startAccessing(key));
    replaceFile(key.getPath());
    EXPECT_FALSE(center->startAccessing(key));
    EXPECT_EQ(center->openAccessCount(key.getPath()), 1);
    center->stopAccessing(key);
    EXPECT_EQ(center->openAccessCount(key.getPath()), 0);
}

TEST_F(UserChosenFileTest, StopWithoutStartDoesNothing) {
    CMBookmarkedPath key = chosen("client.key");
    center->stopAccessing(key);
    EXPECT_EQ(center->openAccessCount(key.getPath()), 0);
    ASSERT_TRUE(center->startAccessing(key));
    EXPECT_EQ(center->openAccessCount(key.getPath()), 1);
}

TEST_F(UserChosenFileTest, CountsHoldUnderConcurrentUsers) {
    CMBookmarkedPath key = chosen("client.key");
    CMBookmarkedPath other = chosen("server.crt");
    std::vector<std::thread> users;
    for (int t = 0; t < 8; ++t) {
        users.emplace_back([&, t] {
            const CMBookmarkedPath& mine = t % 2 == 0 ? key : other;
            for (int i = 0; i < 500; ++i) {
                if (center->startAccessing(mine)) center->stopAccessing(mine);
            }
            EXPECT_TRUE(center->startAccessing(mine));  // one access left open per user
        });
    }
    for (auto& user : users) user.join();
    EXPECT_EQ(center->openAccessCount(key.getPath()), 4);
    EXPECT_EQ(center->openAccessCount(other.getPath()), 4);
}

}  // namespace
}  // namespace corelline::test
