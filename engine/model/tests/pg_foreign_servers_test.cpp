// Foreign servers and user mappings: the fields that mirror well-known options, the merge rule of the option lists
// with the ownership of every entry handed over, and deep copies. The fixture counts every option entry and user
// mapping made here, so an entry deleted twice (sanitizers) or never (count) shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

using PgForeignServersTest = LiveObjectTest;
using Pairs = std::vector<std::pair<std::string, std::string>>;

template <class Entry>
Entry* option(const std::string& optionName, const std::string& value) {
    auto* entry = new Live<Entry>(optionName);
    entry->value = value;
    return entry;
}

auto serverOption = option<CMForeignServerOption_PGSQL>;
auto mappingOption = option<CMForeignServerUserMappingOption_PGSQL>;

template <class List>
Pairs pairsOf(const List& list) {
    Pairs pairs;
    for (const auto* entry : list) {
        pairs.emplace_back(entry->name, entry->value);
    }
    return pairs;
}

TEST_F(PgForeignServersTest, MirroredFieldsKeepTheirOptionsInStep) {
    Live<CMForeignServer_PGSQL> server("remote");

    // No option yet: one entry named host is added, and a second call updates it.
    server.setHost("db1");
    server.setHost("db2");
    EXPECT_EQ(server.getHost(), "db2");
    EXPECT_EQ(pairsOf(*server.getOptions()), (Pairs{{"host", "db2"}}));
    EXPECT_EQ(server.getOptions()->at(0)->getParent(), &server);

    // Every entry of the name follows, not only the first; names match case-sensitively.
    server.insertOption(serverOption("port", "1"), -1);
    server.insertOption(serverOption("Port", "2"), -1);
    server.insertOption(serverOption("port", "3"), -1);
    server.setPort("5433");
    EXPECT_EQ(pairsOf(*server.getOptions()),
              (Pairs{{"host", "db2"}, {"port", "5433"}, {"Port", "2"}, {"port", "5433"}}));

    // The mirror runs one way: editing or removing the option leaves the field.
    server.setDbName("sales");
    CMForeignServerOption_PGSQL* dbname = server.getOptions()->at(4);
    ASSERT_EQ(dbname->name, "dbname");
    dbname->value = "other";
    EXPECT_EQ(server.getDbName(), "sales");
    server.removeOption(dbname);
    delete dbname;
    EXPECT_EQ(server.getDbName(), "sales");

    CMForeignServerUserMapping_PGSQL* mapping = new Live<CMForeignServerUserMapping_PGSQL>("alice");
    server.addUserMapping(mapping);
    mapping->insertOption(mappingOption("User", "x"), 0);
    mapping->setUser("remote_alice");
    mapping->setPassword("secret");
    mapping->setPassword("");
    EXPECT_EQ(mapping->getUser(), "remote_alice");
    EXPECT_EQ(mapping->getPassword(), "");
    EXPECT_EQ(pairsOf(*mapping->getOptions()), (Pairs{{"User", "x"}, {"user", "remote_alice"}, {"password", ""}}));
    EXPECT_EQ(mapping->getParent(), &server);
}

TEST_F(PgForeignServersTest, AddOptionMergesByNameAndOwnsWhatItIsGiven) {
    Live<CMForeignServer_PGSQL> server("remote");
    auto* host = serverOption("host", "a");
    EXPECT_EQ(server.addOption(host), host);

    // Same name: the listed entry takes the value, the count stays, and the entry handed over is deleted here
    // (the fixture sees it gone, the sanitizers see no second delete when the server goes).
    EXPECT_EQ(server.addOption(serverOption("host", "b")), host);
    EXPECT_EQ(pairsOf(*server.getOptions()), (Pairs{{"host", "b"}}));

    // Insert never merges.
    auto* second = serverOption("host", "c");
    server.insertOption(second, 0);
    EXPECT_EQ(pairsOf(*server.getOptions()), (Pairs{{"host", "c"}, {"host", "b"}}));
    EXPECT_EQ(second->getParent(), &server);

    // An entry that is already listed is never deleted, even when an earlier entry has its name.
    EXPECT_EQ(server.addOption(host), second);
    EXPECT_EQ(pairsOf(*server.getOptions()), (Pairs{{"host", "b"}, {"host", "b"}}));
    EXPECT_EQ(server.addOption(nullptr), nullptr);

    Live<CMForeignServerUserMapping_PGSQL> mapping("bob");
    auto* user = mappingOption("user", "u1");
    mapping.addOption(user);
    EXPECT_EQ(mapping.addOption(mappingOption("user", "u2")), user);
    auto* sslmode = mappingOption("sslmode", "require");
    EXPECT_EQ(mapping.addOption(sslmode), sslmode);
    EXPECT_EQ(pairsOf(*mapping.getOptions()), (Pairs{{"user", "u2"}, {"sslmode", "require"}}));
}

TEST_F(PgForeignServersTest, RemovalAndClearingHandEntriesToTheCaller) {
    Live<CMForeignServer_PGSQL> server("remote");
    auto* a = serverOption("a", "1");
    auto* b = serverOption("b", "2");
    server.addOption(a);
    server.addOption(b);
    auto* first = new Live<CMForeignServerUserMapping_PGSQL>("alice");
    auto* second = new Live<CMForeignServerUserMapping_PGSQL>("bob");
    server.addUserMapping(second);
    server.insertUserMapping(first, 0);
    EXPECT_EQ(server.getUserMappings()->items(), (std::vector<CMForeignServerUserMapping_PGSQL*>{first, second}));

    EXPECT_EQ(server.removeOptionAt(2), nullptr);
    EXPECT_EQ(server.removeOptionAt(-1), nullptr);
    std::unique_ptr<CMForeignServerOption_PGSQL> takenOption(server.removeOptionAt(1));
    EXPECT_EQ(takenOption.get(), b);
    EXPECT_EQ(server.removeUserMappingAt(5), nullptr);
    std::unique_ptr<CMForeignServerUserMapping_PGSQL> takenMapping(server.removeUserMappingAt(0));
    EXPECT_EQ(takenMapping.get(), first);

    std::unique_ptr<CMForeignServerOption_PGSQL> cleared(a);
    server.clearOptions();
    std::unique_ptr<CMForeignServerUserMapping_PGSQL> clearedMapping(second);
    server.clearUserMappings();
    EXPECT_EQ(server.getOptions()->count(), 0u);
    EXPECT_EQ(server.getUserMappings()->count(), 0u);

    auto* option = mappingOption("user", "x");
    second->addOption(option);
    EXPECT_EQ(second->removeOptionAt(1), nullptr);
    second->removeOption(option);
    std::unique_ptr<CMForeignServerUserMappingOption_PGSQL> takenMappingOption(option);
    EXPECT_EQ(second->getOptions()->count(), 0u);
}

TEST_F(PgForeignServersTest, CopiesAreDeep) {
    PgChain chain;
    auto* server = new Live<CMForeignServer_PGSQL>("remote");
    chain.catalog->addForeignServer(server);
    server->oldName = "remote_old";
    server->oid = 16400;
    server->owner = "postgres";
    server->wrapper = "postgres_fdw";
    server->serverType = "pg";
    server->serverVersion = "16";
    server->setHost("db.internal");
    server->setPort("5432");
    server->optionsText = "{host=db.internal,port=5432}";
    auto* mapping = new Live<CMForeignServerUserMapping_PGSQL>("alice");
    mapping->foreignServerName = "remote";
    // Two entries of one name (as insert may leave them): the copy keeps one, with the later value.
    mapping->insertOption(mappingOption("user", "first"), -1);
    mapping->insertOption(mappingOption("user", "second"), -1);
    mapping->setPassword("pw");
    server->addUserMapping(mapping);

    std::unique_ptr<CMForeignServer_PGSQL> copy(server->copy());
    EXPECT_EQ(copy->getParent(), chain.catalog);
    EXPECT_EQ(copy->oldName, "remote_old");
    EXPECT_EQ(copy->oid, 16400u);
    EXPECT_EQ(copy->wrapper, "postgres_fdw");
    EXPECT_EQ(copy->serverVersion, "16");
    EXPECT_EQ(copy->getHost(), "db.internal");
    EXPECT_EQ(copy->getPort(), "5432");
    EXPECT_EQ(copy->optionsText, "");
    EXPECT_EQ(pairsOf(*copy->getOptions()), pairsOf(*server->getOptions()));
    for (const auto* entry : *copy->getOptions()) {
        EXPECT_EQ(entry->getParent(), copy.get());
    }
    EXPECT_NE(copy->getOptions()->at(0), server->getOptions()->at(0));

    ASSERT_EQ(copy->getUserMappings()->count(), 1u);
    const CMForeignServerUserMapping_PGSQL* copiedMapping = copy->getUserMappings()->at(0);
    EXPECT_NE(copiedMapping, mapping);
    EXPECT_EQ(copiedMapping->getParent(), copy.get());
    EXPECT_EQ(copiedMapping->foreignServerName, "remote");
    EXPECT_EQ(copiedMapping->getPassword(), "pw");
    EXPECT_EQ(pairsOf(*copiedMapping->getOptions()), (Pairs{{"user", "second"}, {"password", "pw"}}));
    EXPECT_EQ(copiedMapping->getOptions()->at(0)->getParent(), copiedMapping);
    EXPECT_EQ(pairsOf(*mapping->getOptions()), (Pairs{{"user", "first"}, {"user", "second"}, {"password", "pw"}}));

    // Deleting the copy leaves the source whole.
    copy.reset();
    EXPECT_EQ(server->getUserMappings()->at(0)->getOptions()->count(), 3u);
}

}  // namespace
}  // namespace corelline::test
