// The user-mapping generator and its option generator: option names quoted as identifiers and values as literals,
// DROP clauses before ADD and SET, the password masked in what is shown, no statement for a rename; a mapping
// created, altered and dropped on the sandbox and read back from pg_user_mappings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/ServerObjectTests.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {
namespace {

// Foreign server s1 holding a mapping, and the two generators.
struct Mappings {
    explicit Mappings(const std::string& serverName = "s1", const std::string& user = "PUBLIC") {
        param.serverVersionNumber = 150000;
        server->name = serverName;
        mapping = new CMForeignServerUserMapping_PGSQL;
        mapping->name = user;
        server->addUserMapping(mapping);
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMForeignServerUserMapping_PGSQL));
        optionGenerator.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMForeignServerUserMappingOption_PGSQL));
    }
    CMForeignServerUserMappingOption_PGSQL* option(const std::string& name, const std::string& value) {
        auto* entry = new CMForeignServerUserMappingOption_PGSQL;
        entry->name = name;
        entry->value = value;
        return mapping->addOption(entry);
    }
    // The definition clause of every option, as the SQL service hands them to a new mapping.
    CMSQLs definitions() {
        CMSQLs clauses;
        for (CMForeignServerUserMappingOption_PGSQL* entry : mapping->getOptions()->items()) {
            optionGenerator->obtainDefinitionSQL(entry, nullptr, {0, 3}, {}, clauses);
        }
        return clauses;
    }
    CMSQLGenParam param;
    std::unique_ptr<CMForeignServer_PGSQL> server = std::make_unique<CMForeignServer_PGSQL>();
    CMForeignServerUserMapping_PGSQL* mapping = nullptr;
    std::unique_ptr<ICSSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> optionGenerator;
};

TEST(UserMappingGeneratorTest, CreateWithOptionsMasksThePasswordInWhatIsShown) {
    Mappings m;
    m.option("user", "bob");
    m.option("password", "it's \\ secret");
    CMSQLs clauses = m.definitions();
    CMSQLs out;
    m.generator->obtainCreateSQLs(m.mapping, m.mapping, {0, 5}, {{5, &clauses}}, out);
    EXPECT_EQ(out.createSQLs(), CMSQLs::Statements{"CREATE USER MAPPING FOR PUBLIC SERVER \"s1\" OPTIONS ( \"user\" "
                                                   "'bob',\n \"password\" E'it''s \\\\ secret')"});
    EXPECT_EQ(out.toDisplayText(), "CREATE USER MAPPING FOR PUBLIC SERVER \"s1\" OPTIONS ( \"user\" 'bob',\n "
                                   "\"password\" '********')");
    EXPECT_EQ(out.toDisplayText().find("secret"), std::string::npos);

    struct Case {
        std::string user;
        CSPropertySet properties;
        bool withOptions;
        std::string statement;
    };
    const Case cases[] = {
        {"public", {0}, false, "CREATE USER MAPPING FOR \"public\" SERVER \"s1\""},
        {"CURRENT_USER", {0, 5}, false, "CREATE USER MAPPING FOR CURRENT_USER SERVER \"s1\""},
        {"Ann \"A\"", {0, 5}, false, "CREATE USER MAPPING FOR \"Ann \"\"A\"\"\" SERVER \"s1\""},
        {"USER", {5}, true, "CREATE OPTIONS ( \"user\" 'bob',\n \"password\" E'it''s \\\\ secret')"},
    };
    for (const Case& c : cases) {
        m.mapping->name = c.user;
        CMSQLs empty;
        CMSQLs statement;
        m.generator->obtainCreateSQLs(m.mapping, m.mapping, c.properties, {{5, c.withOptions ? &clauses : &empty}},
                                      statement);
        EXPECT_EQ(statement.createSQLs(), CMSQLs::Statements{c.statement}) << c.user;
    }
}

TEST(UserMappingGeneratorTest, AlterDropsBeforeItAddsAndSetsAndWritesNothingWithoutChanges) {
    Mappings m("s1", "u");
    CMForeignServerUserMappingOption_PGSQL* removed = m.option("a", "1");
    CMForeignServerUserMappingOption_PGSQL* changed = m.option("b", "x");
    CMForeignServerUserMappingOption_PGSQL* added = m.option("password", "new");
    CMSQLs clauses;
    m.optionGenerator->obtainAddSQL(added, nullptr, {0, 3}, {}, clauses);
    m.optionGenerator->obtainAlterSQLs(changed, changed, {3}, {}, clauses);
    m.optionGenerator->obtainRenameSQL(changed, changed, {0}, {}, clauses);
    m.optionGenerator->obtainDropSQL(removed, clauses);
    CMSQLs out;
    m.generator->obtainAlterSQLs(m.mapping, m.mapping, {5}, {{5, &clauses}}, out);
    EXPECT_EQ(out.alterSQLs(), CMSQLs::Statements{"ALTER USER MAPPING FOR \"u\" SERVER \"s1\" OPTIONS ( DROP \"a\",\n "
                                                  "ADD \"password\" 'new',\n SET \"b\" 'x')"});
    EXPECT_EQ(out.alterDisplaySQLs(),
              CMSQLs::Statements{"ALTER USER MAPPING FOR \"u\" SERVER \"s1\" OPTIONS ( DROP \"a\",\n ADD \"password\" "
                                 "'********',\n SET \"b\" 'x')"});
    CMSQLs none;
    CMSQLs empty;
    m.generator->obtainAlterSQLs(m.mapping, m.mapping, {5}, {{5, &empty}}, none);
    m.generator->obtainAlterSQLs(m.mapping, m.mapping, {5}, {{5, nullptr}}, none);
    m.generator->obtainAlterSQLs(m.mapping, m.mapping, {0}, {{5, &clauses}}, none);
    EXPECT_FALSE(none.hasSQL());
}

TEST(UserMappingGeneratorTest, ARenameWritesNothingAndRefusesAndADropNeedsNoServer) {
    Mappings m("s1", "u");
    CMSQLs out;
    m.generator->obtainRenameSQL(m.mapping, out);
    EXPECT_FALSE(out.hasSQL());
    ASSERT_NE(m.generator->refusal(), 0);
    EXPECT_EQ(takeRefusal(m.generator->refusal()), "RENAME FOR USER MAPPING NOT SUPPORTED");
    m.param.dropCascade = true;
    CMForeignServerUserMapping_PGSQL loose;
    loose.name = "public";
    m.generator->obtainDropSQLs({m.mapping, &loose}, out);
    EXPECT_EQ(out.dropSQLs(), (CMSQLs::Statements{"DROP USER MAPPING IF EXISTS FOR \"u\" SERVER \"s1\"",
                                                  "DROP USER MAPPING IF EXISTS FOR \"public\""}));
}

class UserMappingApplyTest : public ServerObjectTest {};

TEST_F(UserMappingApplyTest, AMappingIsCreatedAlteredAndDroppedWhileItsPasswordIsShownMasked) {
    ensureForeignDataWrapper();
    const std::string server = unique("Fs");
    const std::string user = unique("Mapped");
    cleanupWith("DROP ROLE IF EXISTS \"" + user + "\"");
    cleanupWith("DROP SERVER IF EXISTS \"" + server + "\" CASCADE");
    exec("CREATE ROLE \"" + user + "\"");
    exec("CREATE SERVER \"" + server + "\" FOREIGN DATA WRAPPER postgres_fdw");
    Mappings m(server, user);
    m.option("user", "remote'one");
    CMForeignServerUserMappingOption_PGSQL* password = m.option("password", "it's \\ secret");
    CMSQLs clauses = m.definitions();
    CMSQLs create;
    m.generator->obtainCreateSQLs(m.mapping, m.mapping, {0, 5}, {{5, &clauses}}, create);
    ASSERT_EQ(applyScript(conn(), schema(), create), "");
    const std::string read = "SELECT array_to_string(umoptions, ';') FROM pg_user_mappings WHERE srvname = $1 AND "
                             "usename = $2";
    // The server holds the password; the text a preview or the history shows does not.
    EXPECT_EQ(queryValue(conn(), read, {server, user}), "user=remote'one;password=it's \\ secret");
    EXPECT_EQ(create.toDisplayText().find("secret"), std::string::npos);
    EXPECT_NE(create.toDisplayText().find("'********'"), std::string::npos);

    password->value = "changed";
    CMSQLs edit;
    m.optionGenerator->obtainAlterSQLs(password, password, {3}, {}, edit);
    m.optionGenerator->obtainDropSQL(m.mapping->getOptions()->items().front(), edit);
    CMSQLs alter;
    m.generator->obtainAlterSQLs(m.mapping, m.mapping, {5}, {{5, &edit}}, alter);
    ASSERT_EQ(applyScript(conn(), schema(), alter), "");
    EXPECT_EQ(queryValue(conn(), read, {server, user}), "password=changed");
    EXPECT_EQ(alter.toDisplayText().find("changed"), std::string::npos);

    CMSQLs drop;
    m.generator->obtainDropSQL(m.mapping, drop);
    m.generator->obtainDropSQL(m.mapping, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), read, {server, user}), "<none>");
}

}  // namespace
}  // namespace corelline::test
