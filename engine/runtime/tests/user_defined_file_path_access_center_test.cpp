// Access to user-chosen files: bookmarks as file identities, counted accesses, and refusal of changed files.
#include "engine/runtime/CSUserDefinedFilePathAccessCenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "engine/connections/CMBookmarkedPath.h"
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
    std::unique_ptr<ICSUserDefinedFilePathAccessCenter> center{factory->create()};
};

TEST_F(UserChosenFileTest, EngineSharesOneCentre) {
    EXPECT_EQ(factory->getShared(), factory->getShared());
    EXPECT_NE(factory->getShared(), center.get());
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
    replaceFile(key.getPath());

    // While an access is open the path is not resolved again, so a further user joins it.
    center->stopAccessing(key);
    EXPECT_TRUE(center->startAccessing(key));
    center->stopAccessing(key);
    center->stopAccessing(key);
    // Closed: the next start resolves the bookmark and finds another file at the path.
    EXPECT_FALSE(center->startAccessing(key));
}

TEST_F(UserChosenFileTest, StopWithoutStartDoesNothing) {
    CMBookmarkedPath key = chosen("client.key");
    center->stopAccessing(key);
    ASSERT_TRUE(center->startAccessing(key));
    replaceFile(key.getPath());
    EXPECT_TRUE(center->startAccessing(key));  // still open: the early stop took nothing away
}

TEST_F(UserChosenFileTest, CountsHoldUnderConcurrentUsers) {
    CMBookmarkedPath key = chosen("client.key");
    std::vector<std::thread> users;
    for (int t = 0; t < 8; ++t) {
        users.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                if (center->startAccessing(key)) center->stopAccessing(key);
            }
        });
    }
    for (auto& user : users) user.join();
    replaceFile(key.getPath());
    EXPECT_FALSE(center->startAccessing(key));  // every access was closed again
}

}  // namespace
}  // namespace corelline::test
