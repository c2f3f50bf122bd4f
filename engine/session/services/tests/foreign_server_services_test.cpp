// Services of foreign servers and user mappings: the roles each kind is made for, starting values, and names
// numbered against the database's foreign servers.
#include "engine/session/services/CSForeignServer_PGSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/session/services/tests/ObjectServiceTest.h"

namespace corelline::test {
namespace {

using ForeignServerServicesTest = ObjectServiceTest;

TEST_F(ForeignServerServicesTest, EachKindIsMadeOnlyForItsRoles) {
    struct Row {
        std::int32_t code;
        bool namer;
        bool serializer;
    };
    for (const Row& row : {Row{ObjectType::CMForeignServer_PGSQL, true, true},
                           Row{ObjectType::CMForeignServerOption_PGSQL, false, false},
                           Row{ObjectType::CMForeignServerUserMapping_PGSQL, false, true},
                           Row{ObjectType::CMForeignServerUserMappingOption_PGSQL, false, false}}) {
        SCOPED_TRACE(row.code);
        EXPECT_NE(preparator(row.code), nullptr);
        EXPECT_EQ(namer(row.code) != nullptr, row.namer);
        EXPECT_EQ(serializer(row.code) != nullptr, row.serializer);
        EXPECT_EQ(app.getFindInDBMatcherFactory()->create(row.code), nullptr);
    }
}

TEST_F(ForeignServerServicesTest, ANewForeignServerUsesTheWrapperAndKeepsItsConnectionOptions) {
    CMForeignServer_PGSQL server;
    server.name = "remote";
    server.oldName = "remote";
    server.owner = "alice";
    server.comment = "old";
    server.serverType = "pg";
    server.serverVersion = "15";
    server.wrapper = "file_fdw";
    server.setHost("db.local");
    server.setPort("5433");
    server.setDbName("sales");
    server.acl = "{alice=U/alice}";

    preparator(ObjectType::CMForeignServer_PGSQL)->prepareDesignedObject(&server, 150000);

    EXPECT_EQ(server.wrapper, "postgres_fdw");
    for (const std::string* text :
         {&server.name, &server.oldName, &server.owner, &server.comment, &server.serverType, &server.serverVersion}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(server.getHost(), "db.local");
    EXPECT_EQ(server.getPort(), "5433");
    EXPECT_EQ(server.getDbName(), "sales");
    EXPECT_EQ(server.acl, "{alice=U/alice}");
    EXPECT_EQ(server.getOptions()->count(), 3u);
}

// A reset mapping holds exactly one "user" and one "password" option, both empty, whatever it held before.
TEST_F(ForeignServerServicesTest, ANewUserMappingHasEmptyUserAndPasswordOptions) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> options;
        std::size_t expectedCount;
    };
    for (const Case& c : {Case{"no options", {}, 2u}, Case{"both options", {{"user", "bob"}, {"password", "pw"}}, 2u},
                          Case{"one other option", {{"sslmode", "require"}, {"user", "bob"}}, 3u}}) {
        SCOPED_TRACE(c.name);
        CMForeignServerUserMapping_PGSQL mapping;
        mapping.name = "alice";
        mapping.oldName = "alice";
        mapping.foreignServerName = "remote";
        for (const auto& [name, value] : c.options) {
            auto* option = new CMForeignServerUserMappingOption_PGSQL;
            option->name = name;
            option->value = value;
            mapping.addOption(option);
        }
        preparator(ObjectType::CMForeignServerUserMapping_PGSQL)->prepareNewObject(&mapping, -1);

        EXPECT_EQ(mapping.name, "");
        EXPECT_EQ(mapping.oldName, "");
        EXPECT_EQ(mapping.foreignServerName, "");
        EXPECT_EQ(mapping.getUser(), "");
        EXPECT_EQ(mapping.getPassword(), "");
        ASSERT_EQ(mapping.getOptions()->count(), c.expectedCount);
        int users = 0, passwords = 0;
        for (auto* option : mapping.getOptions()->items()) {
            if (option->name == "user" || option->name == "password") {
                EXPECT_EQ(option->value, "");
            }
            users += option->name == "user";
            passwords += option->name == "password";
        }
        EXPECT_EQ(users, 1);
        EXPECT_EQ(passwords, 1);
    }
}

TEST_F(ForeignServerServicesTest, ANewOptionOfEitherKindIsEmpty) {
    CMForeignServerOption_PGSQL serverOption;
    CMForeignServerUserMappingOption_PGSQL mappingOption;
    for (CMOptionEntry_PGSQL* option : std::vector<CMOptionEntry_PGSQL*>{&serverOption, &mappingOption}) {
        option->name = "host";
        option->oldName = "host";
        option->value = "x";
        preparator(option->getObjectType())->prepareNewObject(option, -1);
        EXPECT_EQ(option->name, "");
        EXPECT_EQ(option->oldName, "");
        EXPECT_EQ(option->value, "");
    }
}

// Model names: numbered against the foreign servers of the database, asked with the database or a schema in it.
// Names from the server: none are collected, so the name stays.
TEST_F(ForeignServerServicesTest, CopiesAreNumberedAgainstTheDatabasesForeignServers) {
    CMCatalog_PGSQL database;
    for (const char* name : {"remote", "remote_copy1", "Remote_copy2"}) {
        auto* server = new CMForeignServer_PGSQL;
        server->name = name;
        database.addForeignServer(server);
    }
    auto* schema = new CMSchema_PGSQL;
    database.addSchema(schema);
    CMForeignServer_PGSQL* source = database.getForeignServers()->items().front();

    auto names = namer(ObjectType::CMForeignServer_PGSQL);
    std::string name;
    for (CMBase* container : std::vector<CMBase*>{&database, schema}) {
        EXPECT_EQ(names->generateUniqueName(source, "_copy", container, false, name), 0);
        EXPECT_EQ(name, "remote_copy2");
    }
    EXPECT_EQ(names->generateUniqueName(source, "_copy", &database, true, name), 0);
    EXPECT_EQ(name, "remote");
    EXPECT_FALSE(names->isNameAvailable(source, &database));

    CMForeignServer_PGSQL outside;
    outside.name = "remote";
    EXPECT_TRUE(names->isNameAvailable(&outside, nullptr));  // a container in no database has no foreign servers
}

}  // namespace
}  // namespace corelline::test
