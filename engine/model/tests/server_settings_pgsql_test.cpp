// PostgreSQL and ODBC connection settings: defaults, and clones that copy every value and share nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/model/CMServerSettings_PGSQL.h"

namespace corelline::test {
namespace {

TEST(ServerSettingsPgsql, Defaults) {
    CMServerSettings_PGSQL settings;
    EXPECT_EQ(settings.getObjectType(), 428);
    EXPECT_EQ(settings.getServerType(), 2);
    EXPECT_EQ(settings.getUserName(), "postgres");
    EXPECT_EQ(settings.getHost(), "localhost");
    EXPECT_EQ(settings.getPort(), 5432);
    EXPECT_EQ(settings.getPassword(), "");
    EXPECT_TRUE(settings.isSavePassword());
    EXPECT_FALSE(settings.isAutoConnect());
    EXPECT_FALSE(settings.isKeepAlive());
    EXPECT_EQ(settings.getKeepAliveInterval(), 240);
    EXPECT_FALSE(settings.isUseCustomDbList());
    ASSERT_NE(settings.getCustomDbList(), nullptr);
    EXPECT_EQ(settings.getCustomDbList()->count(), 0u);
    settings.clearSavePassword();
    EXPECT_FALSE(settings.isSavePassword());
}

TEST(ServerSettingsPgsql, CloneCopiesEveryValueAndDeepCopiesTheDatabaseList) {
    CMServerSettings_PGSQL settings;
    settings.setSessionLimit(8);
    settings.setUserName("app");
    settings.setHost("db.internal");
    settings.setPort(6432);
    settings.setPassword("pw");
    settings.setSavePassword(false);
    settings.setAutoConnect(true);
    settings.setKeepAlive(true);
    settings.setKeepAliveInterval(60);
    settings.setUseCustomDbList(true);
    settings.setSavePath("/home/u/conn");
    const std::uint8_t bookmark[] = {1, 2, 3};
    settings.getSavePathRecord()->setBookmark(bookmark, 3);
    auto* entry = new CMServerSettingsCustomDbEntry;
    entry->name = "sales";
    entry->autoOpen = true;
    settings.getCustomDbList()->add(entry);

    std::unique_ptr<CMServerSettings_PGSQL> clone(settings.clone());
    EXPECT_EQ(clone->getSessionLimit(), 8u);
    EXPECT_EQ(clone->getUserName(), "app");
    EXPECT_EQ(clone->getHost(), "db.internal");
    EXPECT_EQ(clone->getPort(), 6432);
    EXPECT_EQ(clone->getPassword(), "pw");
    EXPECT_FALSE(clone->isSavePassword());
    EXPECT_TRUE(clone->isAutoConnect());
    EXPECT_TRUE(clone->isKeepAlive());
    EXPECT_EQ(clone->getKeepAliveInterval(), 60);
    EXPECT_TRUE(clone->isUseCustomDbList());
    EXPECT_EQ(clone->getSavePath(), "/home/u/conn");
    ASSERT_EQ(clone->getSavePathRecord()->getBookmarkLength(), 3);
    EXPECT_NE(clone->getSavePathRecord()->getBookmarkData(), settings.getSavePathRecord()->getBookmarkData());

    ASSERT_EQ(clone->getCustomDbList()->count(), 1u);
    CMServerSettingsCustomDbEntry* copied = clone->getCustomDbList()->at(0);
    EXPECT_NE(copied, entry);  // the clone owns entries of its own
    EXPECT_EQ(copied->name, "sales");
    EXPECT_TRUE(copied->autoOpen);
    entry->name = "changed";
    EXPECT_EQ(copied->name, "sales");
}

TEST(ServerSettingsPgsql, BookmarkBytesAreCopiedOrCleared) {
    CMBookmarkedPath path;
    const std::uint8_t bytes[] = {9, 8};
    path.setBookmark(bytes, 2);
    CMBookmarkedPath copy;
    copy = path;
    EXPECT_EQ(copy.getBookmarkLength(), 2);
    EXPECT_EQ(copy.getBookmarkData()[1], 8);
    path.setBookmark(bytes, 0);  // no length: no bytes
    EXPECT_EQ(path.getBookmarkData(), nullptr);
    copy = path;
    EXPECT_EQ(copy.getBookmarkLength(), 0);
    EXPECT_EQ(copy.getBookmarkData(), nullptr);
}

TEST(ServerSettingsOdbc, CloneCopiesLimitSavePathAndText) {
    CMServerSettings_ODBC settings;
    EXPECT_EQ(settings.getServerType(), 7);
    EXPECT_EQ(settings.getObjectType(), 426);
    settings.setSessionLimit(3);
    settings.setText("DSN=warehouse");
    settings.getSavePathRecord()->setPath("/odbc");
    settings.setSavePassword(true);  // not kept for ODBC sources
    std::unique_ptr<CMServerSettings_ODBC> clone(settings.clone());
    EXPECT_EQ(clone->getSessionLimit(), 3u);
    EXPECT_EQ(clone->getText(), "DSN=warehouse");
    EXPECT_EQ(clone->getSavePathRecord()->getPath(), "/odbc");
    EXPECT_FALSE(clone->isSavePassword());
}

}  // namespace
}  // namespace corelline::test
